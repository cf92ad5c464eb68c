#include "update/updatereport.h"

#include "config/debuglog.h"
#include "config/programpaths.h"
#include "net/service/service2.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

QString readJobKey()
{
    const QString path = QFileInfo(iniFilePath()).absolutePath() + QStringLiteral("/dbjob.key");
    // A regular file only, read through no link.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return QString();
    struct stat st;
    QByteArray text(66, '\0');
    ssize_t got = -1;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        got = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (got <= 0)
        return QString();
    text = text.left(int(got)).trimmed();
    if (text.size() != 32)
        return QString();
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return QString();
    }
    return QString::fromLatin1(text);
}

void reportUpdateResult(bool fromInstaller, const QString &message, bool wait)
{
    const QString key = readJobKey();
    if (key.isEmpty()) {
        debugLog(QStringLiteral("update report not sent: the job key of the installation cannot be read"));
        return;
    }
    auto *call = new Service2;
    call->calls.append(Service2::op_sendNotif(
        fromInstaller ? QStringLiteral("updateZT") : QStringLiteral("ZTExeFileUpdate"), message));
    const QString login = QStringLiteral("dbjob");
    if (wait) {
        call->startAndWait(key, login, -1, nullptr, nullptr, nullptr, nullptr);
        delete call;
        return;
    }
    if (call->start(key, login))
        QObject::connect(call, &Service2::finished, call, &QObject::deleteLater, Qt::QueuedConnection);
    else
        delete call;
}

} // namespace zt
