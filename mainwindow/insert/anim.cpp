// Putting animated content on the current page: an animated GIF with the play
// settings the user chooses for it, and the jump icon that leads to an
// animation page.
#include "common/paths/documentpaths.h"
#include "common/files/filenames.h"
#include "common/files/importfiles.h"
#include "common/dialogs/modaldialogs.h"
#include "dialogs/animgifcreatedialog.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/items/media/animgifitem.h"
#include "scene/scrivoscene.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMovie>
#include <climits>
#include <cmath>
#include <memory>

namespace zt {

namespace {

// The store writes the play settings, and the page loader builds an animated
// picture, only for sources ending in "gif" exactly. A copy named otherwise
// ("TANEC.GIF") would come back as a still picture without its settings, so it
// gets a name ending in ".gif" (a file the import only found in place is
// copied under that name instead). The relative path of the file to use;
// empty when it cannot be renamed or copied.
QString mwinsertanimGifNamed(const QString &relative, const QString &source)
{
    if (relative.endsWith(QLatin1String("gif")))
        return relative;
    const QString base = mediaBaseDir(homeFolderMode() != 0);
    const QFileInfo imported(base + relative);
    const QString stem = imported.suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0
                             ? imported.completeBaseName()
                             : imported.fileName();
    QString target = imported.absolutePath() + QLatin1Char('/') + stem + QStringLiteral(".gif");
    if (QFileInfo::exists(target))
        target = uniqueFilePath(target);
    const bool freshCopy = imported.absoluteFilePath() != QFileInfo(source).absoluteFilePath();
    const bool done = freshCopy ? QFile::rename(imported.absoluteFilePath(), target)
                                : QFile::copy(imported.absoluteFilePath(), target);
    if (!done)
        return QString();
    return relative.left(relative.size() - imported.fileName().size()) + QFileInfo(target).fileName();
}

} // namespace

QGraphicsItem *InsertCommands::insertAnimGifItem(QWidget *parent, QMovie *movie, const QString &src,
                                             const QPointF &centre, const QString &script)
{
    std::unique_ptr<QMovie> owned(movie);
    if (!owned || !owned->isValid())
        return nullptr;
    owned->start();
    int width = owned->currentImage().width();
    int height = owned->currentImage().height();
    owned->setPaused(true);
    if (width <= 0 || height <= 0)
        return nullptr;
    fitSizeToPage(width, height);
    FileItem row = FileItem::newRow(QStringLiteral("image"),
                                    QRect(int(std::round(centre.x() - width / 2.0)),
                                          int(std::round(centre.y() - height / 2.0)), width, height),
                                    src);
    row.prevImg = QStringLiteral("N");
    row.home = homeFolderMode() != 0;
    row.setScript(script);
    {
        AnimGifCreateDialog dialog(parent);
        if (execModalDialog(&dialog) != QDialog::Accepted)
            return nullptr;
        row.zoom = gifSettingsText(dialog.repeatMode(), dialog.repeatCount(), dialog.startMode(),
                                   dialog.clickAction());
    }
    if (!storeNewItemRow(row))
        return nullptr;
    ScrivoScene *scene = m_window.pageScene();
    if (!scene)
        return nullptr;
    auto *item = new AnimGifItem(scene->view(), row, owned.release());
    scene->addItem(item);
    PreviewDock::mediaChanged(row.type);
    return item;
}

QGraphicsItem *InsertCommands::insertAnimGifFile(QWidget *parent, const QString &path, const QPointF &centre)
{
    QString relative = importIntoUserFolder(path, QStringLiteral("images"));
    if (relative.isEmpty())
        return nullptr;
    relative = mwinsertanimGifNamed(relative, path);
    if (relative.isEmpty())
        return nullptr;
    auto *movie = new QMovie(mediaBaseDir(homeFolderMode() != 0) + relative, QByteArray(), nullptr);
    return insertAnimGifItem(parent, movie, relative, centre, QString());
}

QGraphicsItem *InsertCommands::insertAnimGifFileAtCenter(QWidget *parent, const QString &path)
{
    return insertAnimGifFile(parent, path, m_window.viewCenterInScene());
}

QGraphicsItem *InsertCommands::insertAnimGifFromDialog(QWidget *parent)
{
    QFileDialog dialog(parent, tr("Zvol obrázek"), lastImageFolder(), tr("Obrázky (*.gif *.GIF)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return nullptr;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty())
        return nullptr;
    lastImageFolder() = QFileInfo(path).absolutePath();
    return insertAnimGifFileAtCenter(parent, path);
}

} // namespace zt
