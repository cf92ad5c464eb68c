/*
 * Shows a game on a page as an icon, opens the game full screen from it, and turns icon and
 * playing game into each other. Clicks and conversions read the stored row again by id and build
 * the new item from that. Turning a game into its icon writes the game's place into its
 * configuration file, and turning it back reads the place from there. Either conversion may first
 * copy the game's folder to the home media folder; from then on the row's source and home flag
 * have to name that copy together.
 */
#include "games/items/gameiconitem.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/exercisefolder.h"
#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "document/content/webitemfiles.h"
#include "document/scrivofile.h"
#include "games/items/gameclasses.h"
#include "games/items/gameitem.h"
#include "scene/itemgeometry.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QGraphicsWidget>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSaveFile>
#include <QScreen>

namespace zt {

namespace {

const char *const gameiconPicture = ":/general/resources/images/game.png";

// One set of pictures shared by all icons, filled on first use.
struct GameiconTints {
    QImage red;
    QImage green;
    QImage blue;
    bool made = false;
};

GameiconTints &gameiconTints()
{
    static GameiconTints tints;
    return tints;
}

// The configuration file the row names, when it is a game configuration
// inside the media folder (or its home copy); empty otherwise.
QString gameiconConfigFile(const FileItem &row, bool home)
{
    if (gameNumberOfConfig(row.src) == 0)
        return QString();
    return itemMediaFilePath(home, row.src);
}

// The file's document; false when it does not open or parse.
bool gameiconReadConfig(const QString &path, QDomDocument &document)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    return document.setContent(&file);
}

} // namespace

GameWindow::GameWindow()
    : QDialog(nullptr), m_view(new QGraphicsView(this)),
      m_scene(new QGraphicsScene(this)), m_closeButton(new QPushButton(this))
{
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setScene(m_scene);
    m_closeButton->setFixedSize(32, 32);
    m_closeButton->setIcon(QIcon(QStringLiteral(":/panel/resources/images/close2.png")));
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
}

GameWindow::~GameWindow()
{
    // The view goes before the scene it shows. The scene owns the game item once it is added, so
    // the game ends here too.
    delete m_view;
    delete m_scene;
}

void GameWindow::setGameItem(QGraphicsItem *item)
{
    m_gameItem = item;
    if (item)
        m_scene->addItem(item);
}

// Keeps a strip of 32 pixels at the top for the close button. For 1920 by 1080 the view gets 1920
// by 1048, and the scene and the game 1918 by 1046.
void GameWindow::layoutFor(int w, int h)
{
    m_view->resize(w, h - 32);
    m_view->move(0, 32);
    m_scene->setSceneRect(0, 0, w - 2, h - 34);
    m_closeButton->move(w - m_closeButton->width(), 0);
    // The game fills the scene (its copy of the row is not stored).
    if (auto *game = dynamic_cast<GraphicsProxyWidgetFileItem *>(m_gameItem))
        game->resizeTo(w - 2, h - 34);
    else if (auto *widget = dynamic_cast<QGraphicsWidget *>(m_gameItem))
        widget->resize(w - 2, h - 34);
    // resize() comes back here through resizeEvent; the comparison ends that circle once the size
    // fits.
    if (size() != QSize(w, h))
        resize(w, h);
}

void GameWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    layoutFor(event->size().width(), event->size().height());
}

// A negative homeMode means it is not yet known whether the files lie in the home folder;
// decideHomeMode settles it when first needed.
GameIconItem::GameIconItem(QGraphicsView *view, const FileItem &row, int homeMode)
    : GraphicsFileProxyImageItem(view, row, false), m_homeMode(homeMode)
{
    setToolTip(name);
    width = std::max(0, width);
    height = std::max(0, height);
    adaptToZoom();
    queuePostprocessing(this);
}

GameIconItem::~GameIconItem()
{
    // The window has no parent that would delete it, so an icon that goes away takes its open game
    // along.
    if (m_window) {
        m_window->hide();
        delete m_window.data();
    }
}

void GameIconItem::initIconImages()
{
    GameiconTints &tints = gameiconTints();
    if (tints.made)
        return;
    // Set before loading, so that a picture that fails to load is not tried again for each icon.
    tints.made = true;
    loadImageWithTints(QLatin1String(gameiconPicture), &tints.red, &tints.green, &tints.blue);
}

QImage GameIconItem::defaultImage() const
{
    // Costs nothing after the first call, and makes the tints available even if nobody prepared
    // them earlier.
    initIconImages();
    const GameiconTints &tints = gameiconTints();
    switch (ownerTint(createdBy)) {
    case OwnerTint::Blue:
        return tints.blue;
    case OwnerTint::None:
        return QImage(QLatin1String(gameiconPicture));
    case OwnerTint::Green:
        return tints.green;
    case OwnerTint::Red:
        break;
    }
    return tints.red;
}

QString GameIconItem::pictureSource() const
{
    return QString();
}

void GameIconItem::resizeTo(int newWidth, int newHeight)
{
    width = std::max(0, newWidth);
    height = std::max(0, newHeight);
    adaptToZoom();
}

void GameIconItem::addTypeMenuEntries()
{
    // The flag keeps the entries from being appended twice; without a menu it stays unset, so a
    // later call can still add them.
    if (m_typeEntriesAppended || !m_menu)
        return;
    m_typeEntriesAppended = true;
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    m_menu->addAction(tr("Změnit na hru"), this, SLOT(slot_convertToGame()));
    m_menu->addSeparator();
    m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

void GameIconItem::updateToolTip()
{
    setToolTip(name);
}

void GameIconItem::applyRow(const FileItem &row, bool write)
{
    GameItem::applyGeometry(row, this, write);
}

void GameIconItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        event->accept();
        return;
    }
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    GraphicsFileProxyImageItem::mouseDoubleClickEvent(event);
    pendingClick = 1;
}

void GameIconItem::doAction(bool force)
{
    Q_UNUSED(force)
    // Every click opens a fresh game from the stored row; the icon keeps the
    // last window it opened.
    FileItem row = ScrivoFile::selectItemsById(id);
    // A row with another id means the document has no such item, the same test as in the other
    // methods here.
    if (row.id != id)
        return;
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect geometry = screen->geometry();
    // Only this local copy is locked and stretched to the screen; the stored row keeps the icon's
    // place and size.
    row.locked = true;
    row.left = 0;
    row.top = 0;
    row.width = geometry.width();
    row.height = geometry.height();
    // Made before the window, so that a game without a window form leaves nothing to clean up. It
    // gets no view, since the window brings its own.
    QGraphicsItem *game = makeGameWindowItem(nullptr, row, true, m_homeMode);
    if (!game)
        return;
    auto *window = new GameWindow;
    window->setWindowTitle(tr("Hra"));
    window->setGameItem(game);
    window->setGeometry(geometry);
    window->setWindowState(Qt::WindowFullScreen);
    window->layoutFor(geometry.width(), geometry.height());
    window->show();
    m_window = window;
    connect(window, &QDialog::finished, this, &GameIconItem::slot_closeWindow);
}

void GameIconItem::slot_closeWindow(int result)
{
    Q_UNUSED(result)
    auto *window = dynamic_cast<GameWindow *>(sender());
    if (!window)
        return;
    // This runs inside the window's own finished signal, so the window may only be deleted once
    // control is back in the event loop.
    window->deleteLater();
    // An older window that closes must not clear the pointer to a newer one.
    if (window == m_window)
        m_window = nullptr;
}

void GameIconItem::editProp()
{
    const FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id == id)
        GameItem::editProperties(row, this);
}

int GameIconItem::decideHomeMode()
{
    // Looks for the files once and remembers the answer as 1 or 0. The search gets a copy of src,
    // so the item's own source stays as it is.
    if (m_homeMode < 0) {
        QString source = src;
        m_homeMode = webItemFilesPresent(source, false, createdBy, id) ? 1 : 0;
    }
    return m_homeMode;
}

int GameIconItem::runConfigurator(const QString &configPath, GameIconItem *icon)
{
    const GameClass *game = gameClassOf(configPath);
    if (!game || !game->configurator)
        return -1;
    // Given the icon, the configurator stands over the main window and an
    // accepted one marks the icon's document changed (the game's files did).
    return game->configurator(configPath, icon);
}

void GameIconItem::slot_configurator()
{
    // A row already marked home needs no search, and m_homeMode then stays as it was.
    const bool homeFlag = home || decideHomeMode() != 0;
    const QString path = gameiconConfigFile(*this, homeFlag);
    if (!path.isEmpty())
        runConfigurator(path, this);
}

void GameIconItem::slot_convertToGame()
{
    ScrivoFile *document = currentDocument();
    if (!document)
        return;
    prevImg = QStringLiteral("N");
    left = 0;
    top = 0;
    // The whole page is the default; readGameGeometry replaces those values that the configuration
    // file holds.
    width = document->actPageWidth();
    height = document->actPageHeight();
    if (!home) {
        decideHomeMode();
        // With home folders in use, a row still pointing at the document's media moves over. The
        // folder is copied only when its files are not at home yet; otherwise the source stays the
        // same and just the home flag changes.
        if (homeFolderMode() != 0) {
            FileItem moved = *this;
            moved.home = true;
            if (m_homeMode == 0 && !copyGameFolderToHome(moved))
                return;
            src = moved.src;
            home = true;
            QString source = src;
            document->setItemSource(id, true, source);
        }
    }
    const bool homeFlag = home || m_homeMode != 0;
    FileItem placed = *this;
    // An unreadable configuration ends the conversion before the icon flag and the geometry are
    // written to the document.
    if (!readGameGeometry(placed, homeFlag))
        return;
    QString noIcon = QStringLiteral("N");
    document->setItemPrevImg(id, home, noIcon);
    document->setItemGeometry(id, placed.left, placed.top, placed.width, placed.height);
    // Read back, so that the game is built from what the document now holds.
    const FileItem stored = ScrivoFile::selectItemsById(id);
    if (stored.id != id)
        return;
    QGraphicsScene *pageScene = scene();
    if (QGraphicsItem *game = makeGameWindowItem(m_view, stored, false, m_homeMode)) {
        game->setVisible(stored.visible);
        if (pageScene)
            pageScene->addItem(game);
        rotateItemKeepingCenter(game, -stored.angle);
    }
    setVisible(false);
    // The slot still runs on this icon, so it is hidden at once and deleted later.
    deleteLater();
}

void GameItem::slot_convertToSymbol()
{
    ScrivoFile *document = currentDocument();
    FileItem stored = ScrivoFile::selectItemsById(id);
    // Nothing is changed unless the document still has this item as a game.
    if (!document || stored.id != id || stored.type != QLatin1String("game"))
        return;
    stored.width = 32;
    stored.height = 32;
    stored.prevImg = QStringLiteral("Y");
    bool homeFlag = isHomeFolder();
    if (homeFolderMode() != 0 && !stored.home) {
        stored.home = true;
        // Files already at home need only the row's flag. Otherwise the folder is copied first,
        // which also gives stored its new source.
        if (!homeFlag) {
            if (!copyGameFolderToHome(stored))
                return;
            homeFlag = true;
            m_homeFolder = true;
        }
    }
    // The row is stored before the items are swapped, so a refused update leaves the game on the
    // page.
    if (!document->updateItem(stored))
        return;
    // The game's row as it stood, with the files where they are now.
    FileItem kept = *this;
    // kept still has the game's own size while stored is already 32 by 32. A game of 600 by 400 at
    // 50, 20 thus has exactly these four numbers written to its file, ready for the way back.
    kept.home = stored.home;
    kept.src = stored.src;
    home = stored.home;
    src = stored.src;
    auto *icon = new GameIconItem(m_view, stored, homeFlag ? 1 : 0);
    if (QGraphicsScene *pageScene = scene())
        pageScene->addItem(icon);
    setVisible(false);
    deleteLater();
    // Comes last because a failure here is only reported: the icon stays, and the game merely
    // loses its remembered place.
    storeGameGeometry(kept, homeFlag);
}

// Changes row.src only on success and leaves row.home to the caller.
bool copyGameFolderToHome(FileItem &row)
{
    const QString homeBase = mediaBaseDir(true);
    const QString sourceFile = gameiconConfigFile(row, false);
    const QString sourceFolder = QFileInfo(sourceFile).absolutePath();
    // Cleaned like the folder it is compared with, since a trailing slash would make equal paths
    // differ.
    const QString mediaBase = QDir::cleanPath(mediaBaseDir(false));
    // Only a game folder strictly below the media base moves.
    if (sourceFile.isEmpty() || homeBase.isEmpty() || QDir::cleanPath(sourceFolder) == mediaBase) {
        modalCritical(dialogParentWindow(), QCoreApplication::translate("zt::GameItem", "Chyba"),
                      QCoreApplication::translate("zt::GameItem", "Hra neleží ve složce dokumentu."));
        return false;
    }
    const QString folderName = ScrivoFile::newUserExerciseFolder(homeBase);
    // Ends without a message of its own, unlike the other failures here.
    if (folderName.isEmpty())
        return false;
    const QString relative = QStringLiteral("swf/") + folderName;
    QString error;
    // Any result but 0 is a failure; the partly filled folder is removed before the message
    // appears.
    if (copyDirRecursive(sourceFolder, homeBase + relative, &error) != 0) {
        removeNewExerciseFolder(homeBase, relative);
        modalCritical(dialogParentWindow(), QCoreApplication::translate("zt::GameItem", "Chyba"), error);
        return false;
    }
    // The file name is kept and only the folder changes: with a new folder 40,
    // swf/12/game5_config.xml becomes swf/40/game5_config.xml.
    row.src = relative + QLatin1Char('/') + QFileInfo(sourceFile).fileName();
    return true;
}

bool storeGameGeometry(const FileItem &row, bool home)
{
    const QString path = gameiconConfigFile(row, home);
    QDomDocument document;
    // No file (a game without one, or none in the media folder): nothing to keep.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return true;
    // Tells the reason and returns false, so a caller can report and leave in one statement.
    const auto failed = [&path](const QString &reason) {
        modalServerText(dialogParentWindow(), QCoreApplication::translate("zt::GameItem", "Chyba"),
                        QCoreApplication::translate("zt::GameItem",
                                                    "Umístění hry se nepodařilo uložit do souboru %1:\n%2.\n"
                                                    "Po \"Změnit na hru\" bude hra přes celou stránku.")
                            .arg(QDir::toNativeSeparators(path), reason));
        return false;
    };
    if (!gameiconReadConfig(path, document))
        return failed(QCoreApplication::translate("zt::GameItem", "soubor nelze přečíst"));
    QDomElement root = document.documentElement();
    QDomElement geometry = document.createElement(QStringLiteral("geometry"));
    geometry.setAttribute(QStringLiteral("width"), row.width);
    geometry.setAttribute(QStringLiteral("height"), row.height);
    geometry.setAttribute(QStringLiteral("left"), row.left);
    geometry.setAttribute(QStringLiteral("top"), row.top);
    const QDomElement old = root.firstChildElement(QStringLiteral("geometry"));
    // Replacing keeps a single geometry element; readGameGeometry looks only at the first, so an
    // appended second one would be ignored.
    if (old.isNull())
        root.appendChild(geometry);
    else
        root.replaceChild(geometry, old);
    // The whole file or nothing: the old one stays when the write fails.
    QSaveFile file(path);
    const QByteArray bytes = document.toByteArray(1);
    // The steps run in this order and stop at the first failure. A short write counts as one, and
    // only commit puts the new file in place of the old.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return failed(file.errorString());
    return true;
}

// False only when the configuration cannot be read. A file without a geometry element is a success
// that leaves the row untouched.
bool readGameGeometry(FileItem &row, bool home)
{
    QDomDocument document;
    if (!gameiconReadConfig(gameiconConfigFile(row, home), document))
        return false;
    const QDomElement geometry = document.documentElement().firstChildElement(QStringLiteral("geometry"));
    if (geometry.isNull())
        return true;
    // Takes each value by itself. On a page of 1000 by 700, a file that gives only width 600
    // yields 600 by 700 at 0, 0; text that is no number counts as 0.
    const auto take = [&geometry](const char *name, int &value) {
        if (geometry.hasAttribute(QLatin1String(name)))
            value = geometry.attribute(QLatin1String(name)).toInt();
    };
    take("width", row.width);
    take("height", row.height);
    take("left", row.left);
    take("top", row.top);
    return true;
}

} // namespace zt
