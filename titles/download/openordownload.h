#pragma once
// Opening a title named by its folder and file, fetching it first when it is
// not on disk: a title read on the web opens in the browser; a title for the
// data documents folder is downloaded after the user chose its parts in
// "Stáhnout titul"; with authoring into the home folder the database alone is
// downloaded into the home documents folder, and nothing more when the data
// documents folder holds the same version. The title opens through the title
// index's host (titleindexhost.h).

#include <QDir>
#include <QString>

class QWidget;

namespace zt {

// titleFolder: the title's folder under the chosen documents folder. kind "DB"
// marks a title read on the web. openAfter: open it at the end (page -1 the
// title's start page); false shows an installed title's download dialog.
// reportMissing: a title not on disk is only reported. True when the title is
// the open document at the end.
bool openOrDownloadTitle(const QDir &titleFolder, const QString &folder, const QString &file, const QString &kind,
                         const QString &titleId, bool openAfter, bool reportMissing, int page, QWidget *parent);

} // namespace zt
