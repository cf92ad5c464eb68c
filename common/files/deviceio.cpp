/*
 * Reads and writes through QIODevice, so apart from readTextFile, which opens a file by its path,
 * the helpers work on any device.
 */
#include "common/files/deviceio.h"

#include <QFile>
#include <QIODevice>

namespace zt {

QByteArray readLineWithoutEol(QIODevice &device)
{
    // At the end of the device the result is empty, just as for a blank line; callers must tell
    // the two apart themselves.
    QByteArray line = device.readLine();
    if (line.endsWith('\n')) {
        line.chop(1);
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return line;
}

bool writeAll(QIODevice &device, const char *data, qint64 length)
{
    while (length > 0) {
        const qint64 n = device.write(data, length);
        if (n <= 0)
            return false;
        data += n;
        length -= n;
    }
    return true;
}

bool appendDeviceText(QIODevice &device, QString &text)
{
    // A device that is already open is read from its current position and in its own mode, so
    // "\r\n" is translated only if that mode has Text.
    if (!device.isOpen() && !device.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QByteArray all = device.readAll();
    const int nul = all.indexOf('\0');
    text += QString::fromUtf8(all.constData(), nul < 0 ? all.size() : nul);
    return true;
}

QString readTextFile(const QString &path)
{
    QFile f(path);
    // Empty but not null, so an empty file differs from one that cannot be opened.
    QString text = QStringLiteral("");
    text.reserve(int(qMin<qint64>(f.size(), 1 << 28)));
    if (!appendDeviceText(f, text))
        return QString();
    return text;
}

} // namespace zt
