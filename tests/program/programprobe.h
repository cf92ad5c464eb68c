#pragma once
// What every program test needs around the running program besides the X
// server: the staged program tree, the state file the window writes for tests
// (ZT_STATE_PROBE, "key=value" lines), the command file it reads
// (ZT_TEST_COMMANDS) and colours looked up on a screen picture.

#include <QColor>
#include <QImage>
#include <QMap>
#include <QRect>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zt::xtest {

// The folder the build staged the program tree in (ZT_STAGE_DIR).
QString stageDir();

// The state the window wrote last; empty while there is none.
QMap<QString, QString> readProbe(const QString &path);
// Reads the state until key has the value or timeoutMs passed; the last state read.
QMap<QString, QString> waitForProbe(const QString &path, const QString &key, const QString &value,
                                    int timeoutMs = 20000);

// Appends one command line ("invoke <slot>" or "invoke <slot> <int>") for the window.
bool appendCommand(const QString &path, const QByteArray &line);

// The bounding rectangle of the pixels whose channels all lie less than
// tolerance away from the colour; empty when there are none.
QRect findColour(const QImage &screen, const QColor &colour, int tolerance = 6);

// The items rows of a saved document (opened read-only), in id order, each as
// column name to value; and the same by type (the last row of a type wins).
QList<QVariantMap> readItemRows(const QString &documentPath);
QMap<QString, QVariantMap> readItemsByType(const QString &documentPath);

} // namespace zt::xtest
