/*
 * Reads a search game's XML configuration into settings and questions, and ties its page icon to
 * the menu, the configurator and the properties dialog. loadConfig opens the file named by
 * configFilePath, readConfig walks the elements, and readQuestion turns an item into a question by
 * looking its marks up in the document. The questions gather in m_remaining and are then copied to
 * m_allQuestions. editProperties carries changes to the document and to the live item side by
 * side, and either may be absent. describe sums up the running game as one line of text.
 */
#include "games/search/game2item.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/folders.h"
#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/pictures/imagehelpers.h"
#include "dialogs/itemprop.h"
#include "dialogs/itempropertyeditors.h"
#include "document/content/webitemfiles.h"
#include "document/scrivofile.h"
#include "games/items/gameclasses.h"
#include "games/search/game2dialog.h"
#include "games/search/game2itemmenu.h"
#include "games/items/gameitem.h"
#include "scene/items/media/abstractaudioplayer.h"
#include "templates/frame/gameconfigxml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QXmlStreamReader>
#include <memory>

// The right and wrong marks are the program's test pictures, which the
// listening game's resources hold.
static void game2itemInitResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands before zt is
    // opened.
    Q_INIT_RESOURCE(game5images);
}

namespace zt {

namespace {

// Elements nested deeper than this end the reading.
const int kGame2ItemMaxDepth = 16;

// A missing attribute reaches gameXmlInt as an empty string, the same as an empty one.
int game2itemInt(const QXmlStreamAttributes &a, const char *name)
{
    return gameXmlInt(a.value(QLatin1String(name)).toString());
}

// A companion's mark: -1 for a missing or empty attribute.
int game2itemCompanion(const QXmlStreamAttributes &a, const char *name)
{
    const QString text = a.value(QLatin1String(name)).toString();
    return text.isEmpty() ? -1 : gameXmlInt(text);
}

} // namespace

Game2Item::Game2Item(QGraphicsView *view, const FileItem &row, int homeMode) : GameIconItem(view, row, homeMode)
{
    // Has to come before the two pixmaps: a picture whose resource is not registered loads as a
    // null pixmap, without any error.
    game2itemInitResources();
    m_rightPicture = QPixmap(QStringLiteral(":/test/resources/images/right2.png"));
    m_wrongPicture = QPixmap(QStringLiteral(":/test/resources/images/wrong.png"));
    // The score and the detail timers fire once per start; the detail is hidden 3 seconds after
    // its timer starts.
    m_scoreTimer.setSingleShot(true);
    m_detailTimer.setSingleShot(true);
    m_detailTimer.setInterval(3000);
    connect(&m_markTimer, &QTimer::timeout, this, &Game2Item::slot_resetMark);
    connect(&m_answerTimer, &QTimer::timeout, this, &Game2Item::slot_resetAnswer);
    connect(&m_scoreTimer, &QTimer::timeout, this, &Game2Item::slot_clearScore);
    connect(&m_detailTimer, &QTimer::timeout, this, &Game2Item::slot_hideDetail);
}

Game2Item::~Game2Item()
{
    // The game is ended while the player and the other members still exist. The player belongs to
    // this item and is deleted last.
    stopGame(false);
    slot_clearScore();
    delete m_player;
}

void Game2Item::setAudioPlayer(AbstractAudioPlayer *player)
{
    // The item owns its player and deletes the former one. Without this test, setting the same
    // player again would delete it and keep a dangling pointer. A null pointer simply takes the
    // player away.
    if (player == m_player)
        return;
    delete m_player;
    m_player = player;
}

void Game2Item::resizeTo(int newWidth, int newHeight)
{
    GameIconItem::resizeTo(newWidth, newHeight);
}

void Game2Item::updateToolTip()
{
    setToolTip(name);
}

void Game2Item::applyRow(const FileItem &row, bool write)
{
    GameItem::applyGeometry(row, this, write);
}

void Game2Item::addTypeMenuEntries()
{
    // The flag is set only once there is a menu, so a call that comes too early does nothing and a
    // later one can still add the entries, once.
    if (m_typeEntriesAppended || !m_menu)
        return;
    m_typeEntriesAppended = true;
    // The slots are named as strings, so a renamed slot still compiles and the menu entry fails
    // only at run time.
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    m_menu->addSeparator();
    m_menu->addAction(tr("Vlastnosti..."), this, SLOT(editProp()));
}

QString Game2Item::configFilePath()
{
    // An item marked as home is settled at once. Otherwise homeMode() decides, and a negative mode
    // means not known yet: with home false, mode -1 and the files found, the mode becomes 1 and
    // the path is taken from the home side.
    bool homeFlag = home;
    if (!homeFlag) {
        // Where the game's files lie is found out once.
        int mode = homeMode();
        if (mode < 0) {
            // A copy is passed, so the call cannot alter the item's own src.
            QString source = src;
            mode = webItemFilesPresent(source, false, createdBy, id) ? 1 : 0;
        }
        homeFlag = mode != 0;
    }
    return itemMediaFilePath(homeFlag, src);
}

void Game2Item::slot_configurator()
{
    // The game is ended before its configuration can change under it.
    stopGame(false);
    const QString path = configFilePath();
    // Through the game's class, which counts a configurator left with "OK"
    // as a change of the document.
    const GameClass *game = gameClassOf(src);
    // An empty path, an unknown class or a class without a configurator leaves the click without
    // effect.
    if (!path.isEmpty() && game && game->configurator)
        game->configurator(path, this);
}

int Game2Item::runConfigurator(const QDir &folder)
{
    QWidget *main = mainWindowForDialogs();
    std::unique_ptr<Game2Dialog> dialog(new Game2Dialog(folder, main ? main : dialogParentWindow()));
    // The configuration is loaded before the dialog is shown; the dialog's result goes back to the
    // caller.
    dialog->loadConfig();
    return execModalDialog(dialog.get());
}

void Game2Item::editProp()
{
    // The row is read afresh from the document instead of being put together from the item's
    // members. If no row with this id comes back, nothing is opened.
    FileItem row = ScrivoFile::selectItemsById(id);
    if (row.id == id)
        editProperties(row, this);
}

// The item may be null, when only the row is edited; then the dialog runs without it and the
// changes go to the row and the document alone. Nothing is altered unless the dialog is accepted.
void Game2Item::editProperties(FileItem &row, Game2Item *item)
{
    std::unique_ptr<ItemProp> dialog(new ItemProp(row.id, QString(), nullptr, QString()));
    fillItemPropGeometry(dialog.get(), row);
    dialog->setName(row.name);
    dialog->setPrevImg(row.home, row.prevImg, row.createdBy);
    dialog->setNameVisible(true);
    dialog->enableHeight();
    const int result = item ? item->execItemDialog(dialog.get()) : execModalDialog(dialog.get());
    if (result != QDialog::Accepted)
        return;
    takeItemPropGeometry(dialog.get(), row);
    const QString name = dialog->getName();
    ScrivoFile *document = currentDocument();
    if (name != row.name) {
        row.name = name;
        if (document)
            document->setItemName(row.id, row.name);
        if (item)
            item->name = row.name;
    }
    QString relative;
    QString absolute;
    const int change = dialog->prevImgChange(&relative, &absolute);
    // For a change of -1 on a row not yet at home, the game's files have to be at home first. They
    // are looked for there and copied if absent, and only then are row and item marked as home.
    if (change == -1 && homeFolderMode() != 0 && !row.home) {
        bool present = false;
        // A mode the item already knows saves the search; a negative one means it is not known.
        if (item && item->homeMode() >= 0) {
            present = item->homeMode() != 0;
        } else {
            QString source = row.src;
            present = webItemFilesPresent(source, false, row.createdBy, row.id);
        }
        bool moved = true;
        if (!present) {
            // The row follows the copy only when the copy was made; otherwise
            // it keeps its former source and the user learns why.
            FileItem copied = row;
            moved = copyGameFolderToHome(copied);
            if (moved) {
                row.src = copied.src;
                QString source = row.src;
                if (document)
                    document->setItemSource(row.id, true, source);
                if (item)
                    item->src = row.src;
            }
        }
        // Also true when the files were there already: then nothing was copied, src stays as it
        // was and only the home flag changes.
        if (moved) {
            row.home = true;
            if (item)
                item->home = true;
        }
    }
    // Comes after the move, because the picture is saved together with row.home, which the move
    // may just have changed.
    if (change != 0) {
        row.prevImg = relative;
        if (document)
            document->setItemPrevImg(row.id, row.home, row.prevImg);
        if (item) {
            item->home = row.home;
            item->prevImg = row.prevImg;
            // No absolute path means no picture of its own: the item falls back to the script
            // icon, or to an empty image if there is none.
            if (absolute.isEmpty()) {
                const QPixmap *plain = scriptIconPixmap();
                item->setImage(plain ? plain->toImage() : QImage());
            } else {
                item->setImage(QImage(absolute));
            }
        }
    }
    dialog.reset();
    // The geometry was taken into the row before the dialog was destroyed, so the row is all that
    // is needed here.
    GameItem::applyGeometry(row, item, true);
}

void Game2Item::loadConfig()
{
    QFile file(configFilePath());
    // An empty name, a file that does not open and one above the size limit all end in the same
    // message, and the questions loaded earlier stay as they are.
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)
        || file.size() > GameConfigDialog::maxConfigSize) {
        modalInformation(nullptr, tr("Chyba"), gameConfigLoadMessage());
        return;
    }
    QXmlStreamReader reader(&file);
    readConfig(reader, QString(), 0);
    // Keeps the full list, whose size describe reports as the total.
    m_allQuestions = m_remaining;
}

// Handles the children of one element and calls itself only for "game". Every branch has to read
// its element to the end tag, or the loop would take up the next child from the wrong place.
// Depths 0 to 16 are read; at 17 an error is raised, and the hasError tests then end all levels
// above.
void Game2Item::readConfig(QXmlStreamReader &reader, const QString &parentName, int depth)
{
    if (depth > kGame2ItemMaxDepth) {
        reader.raiseError(QStringLiteral("nesting"));
        return;
    }
    // The settings count only directly inside "game"; elsewhere an element of the same name falls
    // through to the last branch and is skipped.
    const bool inGame = parentName == QLatin1String("game");
    while (nextChildElement(reader, parentName)) {
        const QString name = reader.name().toString();
        // Taken before anything reads on, since the reader offers only the attributes of the start
        // tag it stands on.
        const QXmlStreamAttributes a = reader.attributes();
        if (name == QLatin1String("game")) {
            m_pickMode = a.value(QLatin1String("type")) == QLatin1String("pick");
            readConfig(reader, name, depth + 1);
        } else if (inGame && name == QLatin1String("items")) {
            // A second "items" element replaces the questions of the first instead of adding to
            // them.
            m_remaining.clear();
            while (nextChildElement(reader, name)) {
                if (reader.name() == QLatin1String("item"))
                    readQuestion(reader);
                else
                    skipElement(reader, reader.name().toString());
                if (reader.hasError())
                    return;
            }
        } else if (inGame && name == QLatin1String("header")) {
            m_headerLeft = game2itemInt(a, "left");
            m_headerTop = game2itemInt(a, "top");
            m_headerWidth = game2itemInt(a, "width");
            m_headerFontFamily = a.value(QLatin1String("font")).toString();
            m_headerFontSize = game2itemInt(a, "font_size");
            // Reads up to the end tag by itself, so this branch needs no skipElement. Line breaks
            // are then removed, not turned into spaces.
            QString text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            text.remove(QLatin1Char('\n'));
            text.remove(QLatin1Char('\r'));
            m_headerText = text;
        } else if (inGame && name == QLatin1String("icon")) {
            m_markLeft = game2itemInt(a, "left");
            m_markTop = game2itemInt(a, "top");
            m_markWidth = game2itemInt(a, "width");
            m_markHeight = game2itemInt(a, "height");
        } else if (inGame && name == QLatin1String("menu")) {
            m_menuLeft = game2itemInt(a, "left");
            m_menuTop = game2itemInt(a, "top");
            m_menuWidth = game2itemInt(a, "width");
            m_menuFontFamily = a.value(QLatin1String("font")).toString();
            m_menuFontSize = game2itemInt(a, "font_size");
            // A missing or unknown colour name gives an invalid QColor.
            m_menuTextColor = QColor(a.value(QLatin1String("color")).toString());
            m_menuBackground = QColor(a.value(QLatin1String("background_color")).toString());
            skipElement(reader, name);
        } else if (inGame && name == QLatin1String("final_item")) {
            m_finalSnapMark = game2itemInt(a, "snap_mark");
            m_finalDelay = game2itemInt(a, "delay");
            skipElement(reader, name);
        } else if (inGame && name == QLatin1String("sounds")) {
            m_correctSoundMark = game2itemInt(a, "correct");
            m_wrongSoundMark = game2itemInt(a, "wrong");
            skipElement(reader, name);
        } else {
            skipElement(reader, name);
        }
        if (reader.hasError())
            return;
    }
}

// Turns one "item" into a question. With snap_mark 12 and object 57 carrying that mark, the
// question gets id 57. Without a document, a positive mark, an object or a value, the item is left
// out without a message.
void Game2Item::readQuestion(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    const int mark = game2itemInt(a, "snap_mark");
    const QString value = a.value(QLatin1String("value")).toString();
    const int highlight = game2itemCompanion(a, "highlight");
    const int detail = game2itemCompanion(a, "detail");
    const int label = game2itemCompanion(a, "label");
    ScrivoFile *document = currentDocument();
    const FileItem object = document && mark > 0 ? document->selectItemsBySnapMark(mark, -1) : FileItem();
    // A question without a value could never be answered right.
    if (document && mark > 0 && object.id != -1 && !value.isEmpty()) {
        Game2Question question;
        question.id = object.id;
        question.value = value;
        // Script and layer are copied as they are at loading, so the question still holds them if
        // the object changes later.
        question.savedScript = object.script;
        question.layer = object.layer;
        question.moveLayer = a.value(QLatin1String("move_layer")) == QLatin1String("true");
        // A companion whose mark no object carries does not drop the question; its id becomes -1
        // and the highlight's layer 0.
        if (highlight != -1) {
            const FileItem row = document->selectItemsBySnapMark(highlight, -1);
            question.highlightId = row.id;
            question.highlightLayer = row.id != -1 ? row.layer : 0;
        }
        if (detail != -1)
            question.detailId = document->selectItemsBySnapMark(detail, -1).id;
        if (label != -1)
            question.labelId = document->selectItemsBySnapMark(label, -1).id;
        m_remaining.append(question);
    }
    // Reached for items left out as well, because the loop in readConfig expects the reader at the
    // end of "item".
    skipElement(reader, QStringLiteral("item"));
}

void Game2Item::skipElement(QXmlStreamReader &reader, const QString &name)
{
    skipToEndElement(reader, name);
}

QString Game2Item::describe() const
{
    QString state = QStringLiteral("idle");
    if (m_running)
        state = m_questionActive ? QStringLiteral("asking") : QStringLiteral("answered");
    QString answer = QStringLiteral("none");
    if (m_answerPicture)
        answer = m_answerPicture->data(0).toString();
    // In pick mode the asked value and the menu's place in the page (left,
    // top, width, row height), which the prompt does not name.
    QString asked = QStringLiteral("-");
    QString menu = QStringLiteral("-");
    if (m_running && m_pickMode) {
        // Spaces become underscores so that the line can be split at spaces: "a b" is given as
        // "a_b". The replacing works on a copy, leaving the question's value untouched. Without a
        // menu its field stays "-".
        asked = QString(m_current.value).replace(QLatin1Char(' '), QLatin1Char('_'));
        if (m_menu2)
            menu = QStringLiteral("%1,%2,%3,%4")
                       .arg(m_menuLeft)
                       .arg(m_menuTop)
                       .arg(m_menuWidth)
                       .arg(m_menu2->rows().isEmpty() ? 0 : m_menu2->rows().first().height);
    }
    // The numbers go in one by one, the texts together in a single call, so a "%1" inside a value
    // or prompt is not taken for a placeholder. The prompt keeps its spaces and therefore stands
    // last.
    return QStringLiteral("state=%1 score=%2 of=%3 answer=%4 panel=%5 asked=%6 menu=%7 prompt=%8")
        .arg(state)
        .arg(m_score)
        .arg(m_allQuestions.size())
        .arg(answer, m_scorePanel ? QString(m_scoreText).replace(QLatin1Char(' '), QLatin1Char('_')) : QStringLiteral("-"),
             asked, menu, m_promptText);
}

} // namespace zt
