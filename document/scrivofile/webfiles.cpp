// Where the files of web and game rows are: the document's own folder, the
// user's home copy of it, or nowhere yet.

#include "document/scrivofile.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "document/content/webitemfiles.h"
#include "document/content/webitemtemplatepage.h"

#include <QDir>
#include <QFileInfo>

namespace zt {

namespace {

// Request flag of page items that ask for a missing file.
constexpr unsigned webfilesItemRequest = 0x4000000;

// The row's page is there; a template's page comes from the program's
// resources, so its exercise folder is what must be there.
bool webfilesIsFile(bool home, const QString &source)
{
    const QString path = itemMediaFilePath(home, source);
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (isWebTemplatePage(info.fileName()))
        return info.absoluteDir().exists();
    return info.isFile();
}

} // namespace

int ScrivoFile::prepareWebItemSource(const FileItem &row, bool webRow, bool oldPlayer, bool mainScene)
{
    if (row.home)
        return 1;
    // The download manager makes the row's files available: its whole folder,
    // or the file alone, checked by its group; the item on the shown page and
    // the page itself are shown again when they are there.
    ItemMediaRequest request;
    request.path = row.src;
    request.singleFile = webRow;
    request.author = row.createdBy;
    request.webItemId = row.id;
    request.priority = webfilesItemRequest;
    request.pageId = row.pgId;
    request.waitPageId = mainScene ? row.pgId : 0;
    request.waitItemId = row.id;
    request.videoPlayerPage = oldPlayer;
    request.allowFetch = true;
    const int resolved = resolveItemMedia(request);
    // A web row's file that nothing fetches (no group takes a path of one
    // folder level) is still missing: the item shows the checkerboard, not an
    // empty page. A game builds its item without its configuration.
    if ((webRow || oldPlayer) && (resolved == ItemFileInDocumentFolder || resolved == ItemFileInHomeCopy))
        return webfilesIsFile(resolved == ItemFileInHomeCopy, row.src) ? resolved : ItemFileNotAvailable;
    if (resolved != ItemFileNotAvailable)
        return resolved;
    const int state = homeFolderState(row.createdBy);
    if (state == 1 || state == 0) {
        if (webfilesIsFile(state == 1, row.src))
            return state;
    } else {
        const bool inTitle = webfilesIsFile(false, row.src);
        const bool inHome = webfilesIsFile(true, row.src);
        if (inTitle && inHome) {
            QString source = row.src;
            return webItemFilesPresent(source, false, row.createdBy, row.id) ? 1 : 0;
        }
        if (inTitle)
            return 0;
        if (inHome)
            return 1;
    }
    // Not here: the download manager may fetch it (until it exists, nothing can).
    const int fetched = fetchItemMediaFile(row.src, row.createdBy, webfilesItemRequest, row.pgId);
    if (fetched == ItemFileInDocumentFolder || fetched == ItemFileInHomeCopy)
        return fetched;
    return fetched < 0 ? fetched : ItemFileNotAvailable;
}

const TitleFilesInfo &ScrivoFile::titleFilesInfo()
{
    if (!m_titleFilesInfoRead && !fileName().isEmpty()) {
        m_titleFilesInfoRead = true;
        TitleFilesInfo stored;
        if (readStoredFilesList(storedFilesListPath(fileName()), stored) == 0)
            m_titleFilesInfo = stored;
    }
    return m_titleFilesInfo;
}

void ScrivoFile::setTitleFilesInfo(const TitleFilesInfo &list)
{
    m_titleFilesInfo = list;
    m_titleFilesInfoRead = true;
}

} // namespace zt
