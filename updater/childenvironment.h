#pragma once
// The environment of the zt3 that the updater service starts as root: a
// clean one, with the one variable of the service's own start that the
// program's web requests need where the school's server has a CA of its own.

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/types.h>

namespace zt {

// "ZT_EXTRA_CA_FILE=" + value when value (the variable as the service was
// started with it; null when unset) is the absolute path of a regular file,
// not a symbolic link, owned by the user `owner` or by root and writable
// neither by its group nor by others; else empty, with the reason in *refusal
// (never the file's content). An unset or empty variable is no refusal.
QByteArray passedCaFileVariable(const QByteArray &value, uid_t owner, QString *refusal = nullptr);

// The whole environment of the candidate: PATH, QT_QPA_PLATFORM=offscreen,
// HOME of the effective user, and the CA file variable of the service's own
// environment when passedCaFileVariable lets it pass (a refusal is written as
// one line to the service's error output).
QList<QByteArray> candidateEnvironment();

} // namespace zt
