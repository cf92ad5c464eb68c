/*
 * Keeps a separate count for each variable name, advanced only while that variable holds a
 * positive number; at 2, the second call exits with status 9.
 */
#include "common/files/testexit.h"

#include <QByteArray>
#include <QHash>

#include <unistd.h>

namespace zt {

void exitForTestAt(const char *variable)
{
    static QHash<QByteArray, int> passed;
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return;
    bool ok = false;
    const int at = value.toInt(&ok);
    if (ok && at > 0 && ++passed[QByteArray(variable)] >= at)
        ::_exit(9);
}

} // namespace zt
