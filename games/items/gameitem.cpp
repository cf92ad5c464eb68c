/*
 * Hosts a game's widget on the page and does the work around it: finding files, adding the header,
 * playing sounds and changing geometry. The constructor settles once whether files come from the
 * home copy, and the file lookups rely on that together with the folder part of src. setGameWidget
 * and readHeaderWidget may come in either order, since the second one joins game and header in one
 * container. Geometry edits run from editProp through editProperties to applyGeometry, which
 * updates the document first and then the item.
 */
#include "games/items/gameitem.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "dialogs/itemprop.h"
#include "document/content/webitemfiles.h"
#include "document/scrivofile.h"
#include "games/items/gameclasses.h"
#include "games/items/gameiconitem.h"
#include "games/widgets/gameheaderwidget.h"
#include "platform/regularfile.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemgroup.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "scene/mirrorutils.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>
#include <QVBoxLayout>
#include <QXmlStreamReader>
#include <cmath>
#include <memory>

namespace zt {

namespace {

// The folder part of a stored source, with "/" separators; empty for none.
QString gameitemSourceFolder(const QString &src)
{
    // Both separators count, so "games\a\config.xml" gives "games/a"; a bare file name has no
    // folder and gives an empty string.
    QString source = src;
    source.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = source.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : source.left(slash);
}

void gameitemSetWindowBrush(QWidget *widget, const QPalette &from, const QColor &colour)
{
    QPalette palette = from;
    palette.setBrush(QPalette::Window, QBrush(colour, Qt::SolidPattern));
    widget->setPalette(palette);
}

} // namespace

GameItem::GameItem(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GraphicsProxyWidgetFileItem(view, row, false, true, false, true, false)
{
    if (home) {
        m_homeFolder = true;
    } else if (homeMode < 0) {
        // The check works on a copy, so nothing it does to its argument can reach the row's src.
        QString source = src;
        m_homeFolder = webItemFilesPresent(source, false, createdBy, id);
    } else {
        m_homeFolder = homeMode != 0;
    }
    setToolTip(name);
    m_inWindow = inWindow;
    setFlag(QGraphicsItem::ItemIsFocusable, true);
}

GameItem::~GameItem()
{
    // The hosted widget goes first, while the player and the other fields of this class still
    // exist; left to the proxy's destructor it would outlive them. A header container takes the
    // header and the game widget with it as its children.
    if (QWidget *hosted = widget()) {
        setWidget(nullptr);
        delete hosted;
    }
    delete m_player;
}

void GameItem::showContextMenu(QGraphicsSceneContextMenuEvent *event)
{
    if (m_inWindow)
        return;
    GraphicsProxyWidgetFileItem::showContextMenu(event);
}

void GameItem::resizeTo(int newWidth, int newHeight)
{
    // Negative sizes become 0. The fixed size goes to whatever the proxy hosts, so with a header
    // the container gets it and the game has what the header leaves.
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    if (QWidget *hosted = widget())
        hosted->setFixedSize(width, height);
}

void GameItem::addTypeMenuEntries()
{
    m_menu->addAction(tr("Změnit na symbol"), this, SLOT(slot_convertToSymbol()));
    m_menu->addSeparator();
    m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

void GameItem::updateToolTip()
{
    setToolTip(name);
}

void GameItem::applyRow(const FileItem &row, bool write)
{
    applyGeometry(row, this, write);
}

void GameItem::setGameWidget(QWidget *gameWidget)
{
    if (!gameWidget)
        return;
    // Kept even without a header, so that a header read later can take this widget into its
    // container.
    m_gameWidget = gameWidget;
    if (m_header) {
        QVBoxLayout *layout = nullptr;
        if (!m_headerContainer) {
            m_headerContainer = new QWidget;
            m_headerContainer->setAttribute(Qt::WA_NoSystemBackground);
            m_headerContainer->setAttribute(Qt::WA_TranslucentBackground);
            layout = new QVBoxLayout(m_headerContainer);
            gameitemSetWindowBrush(m_headerContainer, palette(), Qt::white);
            m_headerContainer->setAutoFillBackground(true);
        } else {
            layout = qobject_cast<QVBoxLayout *>(m_headerContainer->layout());
        }
        layout->setSpacing(0);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_header);
        layout->addWidget(gameWidget);
        if (widget() != m_headerContainer)
            setWidget(m_headerContainer);
        m_headerContainer->move(left, top);
    } else {
        setWidget(gameWidget);
        if (m_headerContainer) {
            delete m_headerContainer;
            m_headerContainer = nullptr;
        }
        gameWidget->move(left, top);
    }
    // The size comes last because resizeTo works through widget(), which has to be the final
    // hosted widget by then.
    resizeTo(width, height);
}

void GameItem::playSound(const QString &relativePath, bool show)
{
    if (relativePath.isEmpty())
        return;
    // Only sounds inside the media folder play.
    if (gameFilePath(relativePath).isEmpty())
        return;
    // The lookup above only decides whether the sound may play. The player gets a path built anew
    // from the folder of src: "g/a/c.xml" and "snd\x.mp3" give "g/a/snd/x.mp3".
    QString sound = relativePath;
    sound.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = QDir::cleanPath(gameitemSourceFolder(src) + QLatin1Char('/') + sound);
    playAudio(m_player, m_homeFolder, path, createdBy, show, show ? -1 : 100);
}

void GameItem::setAudioPlayer(AbstractAudioPlayer *player)
{
    // Setting the same player again must not reach the delete, which would leave m_player
    // dangling.
    if (player == m_player)
        return;
    delete m_player;
    m_player = player;
}

bool GameItem::isSoundPlaying() const
{
    return m_player && m_player->isPlaying();
}

bool GameItem::readHeaderWidget(QXmlStreamReader &reader)
{
    // The header is made on first use and then kept. It starts with the colour set so far, and
    // setBackground passes later ones on.
    if (!m_header) {
        m_header = new GameHeaderWidget(this, nullptr);
        m_header->setBackgroundColor(m_backgroundColor);
        // A game widget hosted already moves into the header's container.
        if (m_gameWidget)
            setGameWidget(m_gameWidget);
    }
    // Back after a reload that hid it (a parentless header is not shown: it
    // shows with the container it moves into).
    if (m_header->parentWidget())
        m_header->show();
    return m_header->readHeaderWidget(reader);
}

bool GameItem::configureGame(const QString &configFileName)
{
    const QString folder = absoluteFilePath();
    if (folder.isEmpty())
        return false;
    const QString configPath = folder + QLatin1Char('/') + configFileName;
    const GameClass *game = gameClassOf(configPath);
    if (!game || !game->configurator || game->configurator(configPath, this) == 0)
        return false;
    hideHeaderWidget();
    return true;
}

void GameItem::hideHeaderWidget()
{
    if (m_header)
        m_header->hide();
}

void GameItem::showHeaderWidget()
{
    if (m_header)
        m_header->show();
}

void GameItem::setBackground(const QString &colour, const QString &imagePath)
{
    // A text that names no colour gives an invalid one.
    m_backgroundColor = QColor();
    m_backgroundColor.setNamedColor(colour);
    // A path that is empty or refused clears the former picture, so a reload keeps nothing of it.
    const QString imageFile = imagePath.isEmpty() ? QString() : gameFilePath(imagePath);
    m_backgroundImage = imageFile.isEmpty() ? QPixmap() : QPixmap(imageFile);
    if (m_header)
        m_header->setBackgroundColor(m_backgroundColor);
    if (m_headerContainer)
        gameitemSetWindowBrush(m_headerContainer, palette(), m_backgroundColor);
}

QString GameItem::absoluteFilePath() const
{
    // The row's source as every path of a game: inside the media folder only.
    const QString config = itemMediaFilePath(m_homeFolder, src);
    return config.isEmpty() ? QString() : QFileInfo(config).absolutePath();
}

QString GameItem::gameFilePath(const QString &relativePath) const
{
    if (relativePath.isEmpty())
        return QString();
    // Cleaning the path folds ".." steps before the lookup, so folder "g/a" with "..\b\x.png" is
    // judged as "g/b/x.png". A missing file keeps its path; the last test turns away only what
    // exists and is no regular file.
    QString path = relativePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString file =
        itemMediaFilePath(m_homeFolder, QDir::cleanPath(gameitemSourceFolder(src) + QLatin1Char('/') + path));
    // A pipe or a device by a picture's or a sound's name would hold the game.
    if (!file.isEmpty() && QFileInfo::exists(file) && !isRegularFile(file))
        return QString();
    return file;
}

void GameItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_view && m_view->dragMode() == QGraphicsView::ScrollHandDrag) {
        event->ignore();
        return;
    }
    // On a page the press serves the selection first. When pressSelect returns false an unlocked
    // item stops there, while a locked one still passes the press to the game. Without a view the
    // game gets it at once.
    if (m_view) {
        rememberSelection();
        if (!pressSelect(event) && !locked)
            return;
    }
    mouseDoubleClickEvent(event);
}

// A double click reaches the widget as an ordinary press, so the second of two quick clicks counts
// like the first. mousePressEvent also ends here, so overriding this method changes both.
void GameItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsProxyWidget::mousePressEvent(event);
}

void GameItem::editProp()
{
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id == id)
        editProperties(row, this);
}

void GameItem::editProperties(const FileItem &row, GraphicsProxyWidgetFileItem *item)
{
    auto dialog = std::make_unique<ItemProp>(row.id, QString(), nullptr, QString());
    dialog->setLeft(row.left);
    dialog->setTop(row.top);
    dialog->setWidth(row.width);
    dialog->setHeight(row.height);
    dialog->setLayer(row.layer);
    if (row.ignoreMove)
        dialog->disablePosition();
    dialog->hideAngle();
    dialog->enableHeight();
    const int result = item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
    if (result != QDialog::Accepted)
        return;
    // Starting from the row keeps the fields that the dialog does not offer.
    FileItem edited = row;
    edited.left = dialog->getLeft();
    edited.top = dialog->getTop();
    edited.width = dialog->getWidth();
    edited.height = dialog->getHeight();
    edited.layer = dialog->getLayer();
    dialog.reset();
    applyGeometry(edited, item, true);
}

void GameItem::applyGeometry(const FileItem &row, GraphicsProxyWidgetFileItem *item, bool write)
{
    // Each changed value goes through its own update, which checks the row's
    // owner; the item below shows the row as given either way.
    ScrivoFile *document = currentDocument();
    // Without write or a document nothing is stored. Otherwise only differing values are written:
    // if 100 x 50 is stored and 120 x 50 given, with the same place and layer, only setItemSize
    // runs.
    const FileItem stored = write && document ? ScrivoFile::selectItemsById(row.id) : FileItem();
    if (write && document && stored.id == row.id) {
        if (!stored.ignoreMove && (row.left != stored.left || row.top != stored.top))
            document->setItemPos(row.id, row.left, row.top);
        if (row.width != stored.width || row.height != stored.height)
            document->setItemSize(row.id, row.width, row.height);
        if (row.layer != stored.layer)
            document->setItemLayer(row.id, row.layer);
    }
    if (!item)
        return;
    // A grouped item's position is relative to its group, so the item leaves the group for the
    // change. Its transform origin sits at its centre meanwhile and returns to 0, 0 before it
    // rejoins.
    QGraphicsItemGroup *group = item->group();
    if (group) {
        group->removeFromGroup(item);
        setTransformOriginKeepingPos(item, item->boundingRect().center());
    }
    // The comparison is with the item's own values, so the item catches up even when nothing was
    // written. An item that ignores moves keeps its place.
    if (!item->ignoreMove && (row.left != item->left || row.top != item->top)) {
        item->left = row.left;
        item->top = row.top;
        item->setPos(row.left, row.top);
    }
    if (row.width != item->width || row.height != item->height) {
        item->width = row.width;
        item->height = row.height;
        item->resizeTo(row.width, row.height);
    }
    if (row.layer != item->layer) {
        item->layer = row.layer;
        item->setZValue(row.layer);
    }
    item->updateToolTip();
    // The frame is refreshed last, when place and size are final; for a grouped item it is the
    // group's frame.
    if (group) {
        setTransformOriginKeepingPos(item, QPointF(0, 0));
        group->addToGroup(item);
        if (auto *itemGroup = dynamic_cast<ItemGroup *>(group))
            itemGroup->updateTransformFrame();
    } else {
        item->updateTransformFrame();
    }
}

QSize GameItem::fitSize(int width, int height, int boxWidth, int boxHeight, bool grow)
{
    double w = width;
    double h = height;
    // Multiplying by the larger box side makes any size from 1 x 1 up reach the box, and the cuts
    // below bring it back: 100 x 200 in a 300 x 300 box becomes 30000 x 60000, then 300 x 600,
    // then 150 x 300.
    if (grow) {
        const double m = std::max(boxWidth, boxHeight);
        w *= m;
        h *= m;
    }
    if (w > boxWidth && w > 0) {
        const double scale = double(boxWidth) / w;
        w *= scale;
        h *= scale;
    }
    if (h > boxHeight && h > 0) {
        const double scale = double(boxHeight) / h;
        w *= scale;
        h *= scale;
    }
    // Cut towards zero, with a hair of room for the rounding of the scaling.
    return QSize(int(w + 1e-9), int(h + 1e-9));
}

QPixmap GameItem::cropToAspect(const QPixmap &pixmap, int aspectWidth, int aspectHeight)
{
    if (pixmap.isNull() || aspectWidth <= 0 || aspectHeight <= 0)
        return pixmap;
    // Only the side too long for the aspect is cut. A 400 x 300 picture at 2:1 becomes 400 x 200
    // from y 50, and at 1:1 it becomes 300 x 300 from x 50. A null picture, whose height of 0
    // would divide here, has already returned.
    const double r = double(aspectWidth) / aspectHeight;
    int cropWidth = pixmap.width();
    int cropHeight = pixmap.height();
    if (r > double(pixmap.width()) / pixmap.height())
        cropHeight = int(pixmap.width() / r);
    else
        cropWidth = int(pixmap.height() * r);
    const int x = int((pixmap.width() - cropWidth) * 0.5);
    const int y = int((pixmap.height() - cropHeight) * 0.5);
    return pixmap.copy(x, y, cropWidth, cropHeight);
}

int GameItem::maxLineWidth(const QString &text, const QFontMetrics &metrics)
{
    int widest = 0;
    if (text.isEmpty())
        return 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.width(line));
    return widest;
}

} // namespace zt
