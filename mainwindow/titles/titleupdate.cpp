// Applying a downloaded update of the open title: the upgrade in place under
// its progress dialog, then the media the new version needs (the base files in
// the background, the rest now or later as the user chooses) and its new
// workbooks.

#include "mainwindow/titles/titleupdate.h"

#include "common/dialogs/modaldialogs.h"
#include "document/content/titlefilesinfo.h"
#include "titles/dialogs/downloadtitleupdate.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

namespace zt {

namespace {

bool titleUpdateKeyIsFree(const QString &key)
{
    TitleCatalogTitleDownload *download = findRunningTitleDownload(key);
    if (!download)
        return true;
    const unsigned state = download->state();
    return state == 0 || (state & TitleCatalogTitleDownload::Failed);
}

} // namespace

QString freeTitleDownloadKey(const QString &titleKey)
{
    if (titleUpdateKeyIsFree(titleKey))
        return titleKey;
    for (int n = 0;; ++n) {
        const QString key = titleKey + QString::number(n);
        if (titleUpdateKeyIsFree(key))
            return key;
    }
}

TitleFilesInfo takeBaseFiles(TitleFilesInfo &files)
{
    TitleFilesInfo base = files;
    base.dropBelowLevel(2);
    if (!base.entries.isEmpty())
        files.dropAtOrAboveLevel(2);
    return base;
}

int askTitleUpdateLevel(const TitleFilesInfo &files, QWidget *parent)
{
    const qint64 withoutVideos = files.bytesAtLevel(1);
    const qint64 withVideos = files.bytesAtLevel(0);
    DownloadTitleUpdate question(withoutVideos, withVideos, parent);
    if (withoutVideos == withVideos) {
        // Nothing to choose: "hned" fetches everything.
        question.hideVideoOption();
        question.checkVideo();
    }
    question.hideForAllOption();
    if (execModalDialog(&question) != QDialog::Accepted)
        return 1;
    return question.choice();
}

} // namespace zt
