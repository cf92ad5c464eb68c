#include "common/files/fileaccessreport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// Opens the file in that mode without waiting (a FIFO would hold the caller
// until a writer came) and closes it again; true only for a regular file.
// Opening for writing this way truncates nothing.
bool fileaccessreportOpens(const QString &path, int mode)
{
    const int fd = ::open(QFile::encodeName(path).constData(), mode | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    ::close(fd);
    return regular;
}

QString fileaccessreportTr(const char *text)
{
    return QCoreApplication::translate("QObject", text);
}

// "Soubor "<path>" " with the path in native separators.
QString fileaccessreportStart(const QString &path)
{
    return fileaccessreportTr("Soubor ") + QLatin1Char('"') + QDir::toNativeSeparators(path) + QLatin1String("\" ");
}

} // namespace

QString fileAccessReport(const QString &path)
{
    const auto tr = fileaccessreportTr;
    const QString s = fileaccessreportStart(path);
    if (!QFileInfo::exists(path))
        return s + tr("neexistuje.");
    const QString rights =
        s + tr("má přístupová práva 0x%1").arg(QString::number(uint(QFile::permissions(path)), 16));
    // A folder, a FIFO or a device is not opened as a document would be: it
    // counts as a file that cannot be opened for reading.
    if (!fileaccessreportOpens(path, O_RDONLY))
        return rights + tr(" a nelze jej otevřít pro čtení.");
    if (fileaccessreportOpens(path, O_RDWR))
        return rights + tr(" a lze jej otevřít pro čtení i pro zápis.");
    return rights + tr(", lze jej otevřít pro čtení ale nelze jej otevřít pro zápis.");
}

QString fileStateInWords(const QString &path)
{
    const auto tr = fileaccessreportTr;
    const QString s = fileaccessreportStart(path);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return s + tr("neexistuje.");
    if (!fileaccessreportOpens(path, O_RDONLY)) {
        if (info.isDir())
            return s + tr("je složka, ne soubor.");
        if (!info.isFile())
            return s + tr("není obyčejný soubor (je to například roura nebo zařízení).");
        return s + tr("nelze otevřít pro čtení.");
    }
    if (fileaccessreportOpens(path, O_RDWR))
        return s + tr("lze číst i zapisovat.");
    return s + tr("lze číst, ale nelze do něj zapisovat.");
}

} // namespace zt
