#include "titles/titleindexhost.h"

#include <QFile>

namespace zt {

namespace {
TitleIndexHost *titleindexhostInstalled = nullptr;
}

TitleIndexHost::~TitleIndexHost()
{
    if (titleindexhostInstalled == this)
        titleindexhostInstalled = nullptr;
}

bool TitleIndexHost::openTitleAtPage(QString &path, int)
{
    return openTitleFile(path, nullptr);
}

bool TitleIndexHost::openTitleForUpdate(const QString &path)
{
    QString opened = path;
    return openTitleFile(opened, nullptr);
}

void TitleIndexHost::refreshPanelsAndPreviews() {}

bool TitleIndexHost::openDocumentDamaged()
{
    return false;
}

int TitleIndexHost::upgradeOpenTitle(QFile *database, TitleFilesInfo &)
{
    // A host without a window has no document to upgrade.
    delete database;
    return -1;
}

void TitleIndexHost::reopenDocument(const QString &path, int)
{
    QString opened = path;
    openTitleFile(opened, nullptr);
}

bool TitleIndexHost::keepProgramUpdateDownload(QWidget *)
{
    return false;
}

TitleIndexHost *titleIndexHost()
{
    return titleindexhostInstalled;
}

void setTitleIndexHost(TitleIndexHost *host)
{
    titleindexhostInstalled = host;
}

} // namespace zt
