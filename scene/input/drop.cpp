#include "scene/scrivoscene.h"

#include "common/paths/documentpaths.h"
#include "common/files/folders.h"
#include "common/files/importfiles.h"
#include "common/pictures/importimage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/safefilename.h"
#include "common/files/userfiles.h"
#include "document/files/mediarelocation.h"
#include "document/scrivofile.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/itemgroup.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/scenehost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsSceneDragDropEvent>
#include <QImage>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

const char scrivoscenedropObjectsFormat[] = "application/Quorvane.objects";

int scrivoscenedropRound(double v)
{
    return int(std::lround(v));
}

// The largest dropped sound and picture copied into the document: some fifty
// minutes of CD-quality WAV (many hours of MP3), and a picture far above any
// photo (the picture import limits its pixels as well).
constexpr qint64 scrivoscenedropSoundLimit = qint64(512) * 1024 * 1024;
constexpr qint64 scrivoscenedropPictureLimit = qint64(64) * 1024 * 1024;

qint64 scrivoscenedropMegabytes(qint64 bytes)
{
    return (bytes + 1024 * 1024 - 1) / (1024 * 1024);
}

} // namespace

// The view allows a drop anywhere; no item hears of the drag.
void ScrivoScene::dragEnterEvent(QGraphicsSceneDragDropEvent *) {}
void ScrivoScene::dragMoveEvent(QGraphicsSceneDragDropEvent *) {}
void ScrivoScene::dragLeaveEvent(QGraphicsSceneDragDropEvent *) {}

void ScrivoScene::dropEvent(QGraphicsSceneDragDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (!mime)
        return;
    SceneHost *host = sceneHost();
    const QPointF p = event->scenePos();
    bool accepted = false;

    if (mime->hasImage()) {
        accepted = true;
        const QString folder = mediaBaseDir(homeFolderMode() != 0) + QStringLiteral("images/user_images");
        // Without a document folder there is nowhere to keep the picture.
        if (!currentDocumentDir().isEmpty() && makePathOrWarn(folder)) {
            QString name;
            if (mime->hasText())
                name = QFileInfo(mime->text()).completeBaseName().left(30);
            if (name.isEmpty() && mime->hasUrls() && !mime->urls().isEmpty()) {
                const QUrl url = mime->urls().first();
                name = QFileInfo(url.isLocalFile() ? url.toLocalFile() : url.path()).completeBaseName().left(30);
            }
            if (name.isEmpty())
                name = QStringLiteral("dd");
            const QString path = withSafeFileName(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
            const QImage image = qvariant_cast<QImage>(mime->imageData());
            // The picture is saved under a name nothing had: when no item
            // comes of it (the display question cancelled), it goes again.
            const QString src = QStringLiteral("images/user_images/") + QFileInfo(path).fileName();
            if (!image.isNull() && saveImageGrantingAccess(image, path, nullptr, -1)
                && !(host && host->insertImageItem(image, src, p)))
                QFile::remove(path);
        }
    } else if (mime->hasUrls()) {
        accepted = true;
        // Why dropped files were not taken, told once after the drop.
        QStringList refused;
        for (const QUrl &url : mime->urls()) {
            const QString local = url.toLocalFile();
            const QFileInfo info(local);
            const QString suffix = info.suffix().toLower();
            const bool picture =
                suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") || suffix == QLatin1String("png");
            const bool sound = suffix == QLatin1String("wav") || suffix == QLatin1String("mp3");
            if (local.isEmpty() || !(picture || sound || suffix == QLatin1String("glb")))
                continue;
            // The file is opened here once, without following a link, and
            // from then on read only through that descriptor: never what a
            // link names (a link to a private file would carry it into the
            // document), never a FIFO or a device, and never what stands
            // under the name later (while the display question waits).
            const OpenedUserFile file = OpenedUserFile::open(local);
            if (!file.isOpen()) {
                refused << userFileRefusal(file);
                continue;
            }
            const QString shown = QDir::toNativeSeparators(file.path());
            const qint64 size = file.size();
            if (sound && size > scrivoscenedropSoundLimit) {
                refused << tr("Zvuk \"%1\" má %2 MB. Vložit lze zvuk velký nejvýše %3 MB.")
                               .arg(shown)
                               .arg(scrivoscenedropMegabytes(size))
                               .arg(scrivoscenedropMegabytes(scrivoscenedropSoundLimit));
                continue;
            }
            if (picture && size > scrivoscenedropPictureLimit) {
                refused << tr("Obrázek \"%1\" má %2 MB. Vložit lze obrázek velký nejvýše %3 MB.")
                               .arg(shown)
                               .arg(scrivoscenedropMegabytes(size))
                               .arg(scrivoscenedropMegabytes(scrivoscenedropPictureLimit));
                continue;
            }
            if (picture) {
                if (host)
                    host->insertImageFile(file, p);
            } else if (suffix == QLatin1String("glb")) {
                const QString src = importIntoUserFolder(file, QStringLiteral("images"));
                if (!src.isEmpty() && host)
                    host->insertModel3D(src, QRect(qRound(p.x()) - 150, qRound(p.y()) - 100, 300, 200));
            } else if (sound) {
                if (host)
                    host->insertAudioFile(file, p);
            }
        }
        // The names are the file system's: shown as they are, never as markup.
        if (!refused.isEmpty())
            modalServerText(dialogParentWindow(), userFileRefusalTitle(), refused.join(QStringLiteral("\n\n")),
                            QMessageBox::Warning);
    }

    // Objects of the program come only from this process: another program's
    // drag in this format could name any row of the document.
    if (mime->hasFormat(QLatin1String(scrivoscenedropObjectsFormat)) && event->source()) {
        QByteArray data = mime->data(QLatin1String(scrivoscenedropObjectsFormat));
        const int zero = data.indexOf('\0');
        if (zero >= 0)
            data.truncate(zero);
        const QStringList entries = QString::fromLatin1(data).split(QLatin1Char(';'));
        ScrivoFile *document = currentDocument();
        QPointF albumPos = p;
        for (const QString &entry : entries) {
            if (entry.size() < 2)
                continue;
            bool ok = false;
            const int id = entry.mid(1).toInt(&ok, 10);
            if (!ok)
                continue;
            if (entry.at(0) == QLatin1Char('i')) {
                if (!document)
                    continue;
                FileItem row = ScrivoFile::selectItemsById(id);
                if (row.id < 0 || row.type.isEmpty())
                    continue;
                row.groupId = 0;
                row.albumId = 0;
                row.visible = true;
                row.layer = 110;
                row.left = scrivoscenedropRound(p.x() - row.width / 2.0);
                row.top = scrivoscenedropRound(p.y() - row.height / 2.0);
                MirrorUtils::relocateItemMedia(row);
                const int newId = document->insertItem(row, -1);
                accepted = true;
                if (newId <= 0) {
                    modalCritical(dialogParentWindow(), tr("Chyba"),
                                  tr("Položku se nepodařilo uložit do dokumentu."));
                    continue;
                }
                document->copyImageMaps(id, newId);
                const FileItem stored = ScrivoFile::selectItemsById(newId);
                if (stored.id > 0)
                    createSceneItem(this, stored);
            } else if (entry.at(0) == QLatin1Char('a')) {
                if (host)
                    host->insertAlbumAt(id, albumPos);
                albumPos += QPointF(5, 5);
                accepted = true;
            }
        }
    }
    if (accepted)
        event->acceptProposedAction();
}

QString ScrivoScene::copySelectionText() const
{
    QList<const GraphicsFileItem *> stored;
    for (QGraphicsItem *item : selectedItems()) {
        if (auto *group = dynamic_cast<ItemGroup *>(item)) {
            for (QGraphicsItem *child : group->childItems()) {
                auto *member = dynamic_cast<GraphicsFileItem *>(child);
                if (member && member->id > 0 && !stored.contains(member))
                    stored.append(member);
            }
        } else if (auto *fileItem = dynamic_cast<GraphicsFileItem *>(item)) {
            // A member of a selected group comes with its group.
            if (fileItem->id > 0 && !(item->group() && item->group()->isSelected()) && !stored.contains(fileItem))
                stored.append(fileItem);
        }
    }
    if (stored.isEmpty())
        return QString();
    std::sort(stored.begin(), stored.end(),
              [](const GraphicsFileItem *a, const GraphicsFileItem *b) { return a->id < b->id; });
    ScrivoFile *document = currentDocument();
    QString text = (document ? document->fileName() : QString()) + QLatin1Char('\n');
    for (const GraphicsFileItem *item : qAsConst(stored))
        text += item->idTypeLine();
    return text;
}

void ScrivoScene::selectItemsFromId(int firstId)
{
    for (QGraphicsItem *item : items()) {
        if (auto *stored = dynamic_cast<GraphicsFileItem *>(item)) {
            if (stored->id >= firstId)
                item->setSelected(true);
        }
    }
}

} // namespace zt
