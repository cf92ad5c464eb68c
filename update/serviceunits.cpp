#include "update/serviceunits.h"

#include <QList>

namespace zt {

namespace {

// A path as a unit may hold it: "%" starts a specifier there.
bool unitPathText(const QString &path, QByteArray *text)
{
    const QByteArray bytes = path.toUtf8();
    for (const char c : bytes) {
        if (c == '"' || c == '\\' || uchar(c) < 0x20 || uchar(c) == 0x7f)
            return false;
    }
    *text = QByteArray(bytes).replace("%", "%%");
    return !bytes.isEmpty();
}

} // namespace

bool makeUpdaterUnitTexts(const QString &serviceProgram, const QString &socketPath, UpdaterUnitTexts *texts)
{
    QByteArray program;
    QByteArray socket;
    if (!unitPathText(serviceProgram, &program) || !unitPathText(socketPath, &socket))
        return false;
    texts->service = "[Unit]\n"
                     "Description=Quorvane Updater\n"
                     "Requires=zt3-updater.socket\n"
                     "After=zt3-updater.socket\n"
                     "\n"
                     "[Service]\n"
                     "Type=notify\n"
                     // The update helper that the started zt3 hands over to
                     // must outlive the service's own processes.
                     "KillMode=process\n"
                     "ExecStart=\"" + program + "\"\n";
    texts->socket = "[Unit]\n"
                    "Description=Quorvane Updater requests\n"
                    "\n"
                    "[Socket]\n"
                    "ListenStream=" + socket + "\n"
                    "SocketMode=0666\n"
                    "Accept=no\n"
                    "\n"
                    "[Install]\n"
                    "WantedBy=sockets.target\n";
    texts->timer = "[Unit]\n"
                   "Description=Quorvane Updater start after boot\n"
                   "\n"
                   "[Timer]\n"
                   "OnBootSec=5min\n"
                   "\n"
                   "[Install]\n"
                   "WantedBy=timers.target\n";
    return true;
}

QString serviceUnitProgram(const QByteArray &serviceUnit)
{
    for (const QByteArray &raw : serviceUnit.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (!line.startsWith("ExecStart="))
            continue;
        QByteArray value = line.mid(int(qstrlen("ExecStart="))).trimmed();
        // Prefixes that change how systemd runs the command, not which.
        while (!value.isEmpty() && QByteArray("-@:+!").contains(value.at(0)))
            value.remove(0, 1);
        if (value.startsWith('"')) {
            const int end = value.indexOf('"', 1);
            value = end < 0 ? value.mid(1) : value.mid(1, end - 1);
        }
        return QString::fromUtf8(value.replace("%%", "%"));
    }
    return QString();
}

} // namespace zt
