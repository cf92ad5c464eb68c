#include "net/media/storedfilesfiledemand.h"

#include "document/content/titlefilesinfo.h"

namespace zt {

StoredFilesFileDemand::StoredFilesFileDemand(const QString &listPath, QObject *parent)
    : FilesFileDemand(parent), m_listPath(listPath)
{
}

int StoredFilesFileDemand::start(QByteArray *raw, char *flag, TitleFilesInfo *list, int reserved, bool allowDownload)
{
    Q_UNUSED(raw)
    Q_UNUSED(flag)
    Q_UNUSED(reserved)
    Q_UNUSED(allowDownload)
    TitleFilesInfo read;
    if (readStoredFilesList(m_listPath, read) != 0)
        return -1;
    if (list)
        *list = read;
    return 0;
}

} // namespace zt
