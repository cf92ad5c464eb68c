/*
 * Plays the game. loadConfig() reads the file into level definitions and speeds, and startLevel()
 * copies one definition into m_table, which owns the live cards. A mouse click or the automatic
 * timer calls Game11Card::click(), which starts a turn or a flight or shows the caption;
 * slot_step(), driven by the step timer, then advances the cards and the dimming. Cards report
 * each stage to slot_card_ready(), which notes the end of a level or arms the next automatic
 * click. Painting is left to the hosting item.
 */
#include "games/cards/game11itemw.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "games/config/gameconfigdialog.h"
#include "games/cards/game11item.h"
#include "templates/frame/gameconfigxml.h"

#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QXmlStreamReader>
#include <algorithm>

// Q_INIT_RESOURCE declares a function and therefore has to stand outside any namespace.
static void game11itemwInitResources()
{
    Q_INIT_RESOURCE(game11images);
}

namespace zt {

namespace {

// Elements that hold others are read no deeper than this.
constexpr int kGame11ReadDepth = 32;

const char *const kGame11CardBack = ":/games/game11/resources/images/game11/card_back.png";

int game11ItemInt(const QXmlStreamAttributes &attributes, const char *name)
{
    return gameXmlInt(attributes.value(QLatin1String(name)).toString());
}

QString game11ItemText(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

} // namespace

// Gives the top left corner of a w by h box whose right and bottom edges lie at 95 % of the area.
// Where long double is wider than double, W = 1000 and w = 100 give 849, not 850.
QPoint game11CornerBox(int W, int H, int w, int h)
{
    // The widths of the design come out of the extended precision of its
    // build: 0.95 x 1000 lies just below 950 there, and in double it rounds
    // up to 950.
    const long double factor = 0.95;
    return QPoint(int(factor * W - w), int(factor * H - h));
}

// --- Table ------------------------------------------------------------------

void Game11Table::clear()
{
    // openCard points at one of the cards deleted next, so it must not outlive them.
    openCard = nullptr;
    qDeleteAll(cards);
    cards.clear();
}

bool Game11Table::allFaceUp() const
{
    // True for a table without cards too, so an empty level can be closed by a click straight
    // away.
    return std::all_of(cards.cbegin(), cards.cend(), [](const Game11Card *card) { return card->faceUp; });
}

bool Game11Table::allShown() const
{
    // shown is set when a card first reaches the middle and stays set. The level therefore counts
    // as complete only once the last card has also gone home.
    return !openCard && std::all_of(cards.cbegin(), cards.cend(), [](const Game11Card *card) { return card->shown; });
}

void Game11Table::bringToFront(Game11Card *card)
{
    // The end of the list is the front: it is painted last and hit first. It is also the back of
    // the queue for the automatic play, which takes the first card.
    if (cards.removeOne(card))
        cards.append(card);
}

// --- Card -------------------------------------------------------------------

void Game11Card::click()
{
    // A click in the middle of a turn or a flight is ignored, so a card finishes one stage before
    // the next begins.
    if (!table || moving || flipPhase > 0)
        return;
    if (!table->openCard) {
        table->bringToFront(this);
        // A card already face up flies straight to the middle; home keeps the cell it must return
        // to. One lying face down turns first, and step() sends it off when the turn ends.
        if (faceUp) {
            home = rect;
            target = table->widget->middleSquare();
            moving = true;
        } else {
            flipPhase = 1;
        }
        // Set as soon as the turn begins, so no second card can start in the meantime.
        table->openCard = this;
        return;
    }
    if (table->openCard != this || !faceUp)
        return;
    // The first click on the open card shows its caption, the next sends it home. Without a
    // description, or when the caption was shown at an earlier opening, the first click already
    // sends it home.
    if (!descriptionShown && !description.isEmpty()) {
        descriptionShown = true;
        if (!sndClick.isEmpty())
            table->widget->playSound(sndClick);
        table->widget->slot_card_ready(QStringLiteral("description"));
        return;
    }
    moving = true;
    // Tells step() that the coming arrival is the one at home, not the one in the middle.
    returning = true;
    target = home;
}

void Game11Card::step()
{
    if (!table)
        return;
    // Phase 1 narrows the card by a tenth per step and phase 2 widens it again. The face changes
    // between them, when the width is zero, so the swap is not seen. Setting flip to 0 and 1
    // clears the rounding left by the tenths.
    if (flipPhase == 1) {
        flip -= 0.1;
        if (flip <= 0) {
            flipPhase = 2;
            faceUp = !faceUp;
            flip = 0;
        }
    } else if (flipPhase == 2) {
        flip += 0.1;
        if (flip >= 1) {
            flipPhase = 0;
            flip = 1;
            if (faceUp) {
                home = rect;
                target = table->widget->middleSquare();
                moving = true;
            }
        }
    }
    if (!moving)
        return;
    // Each step covers a fifth of what is left, so the flight slows down: 400 pixels away the card
    // moves 80, then 64.
    const int dx = int(0.2 * (target.left() - rect.left()));
    const int dy = int(0.2 * (target.top() - rect.top()));
    const int dw = int(0.2 * (target.width() - rect.width()));
    const int dh = int(0.2 * (target.height() - rect.height()));
    // Once all four differences are below 50 pixels, the fifths are 9 or less and the card jumps
    // to the target. Without that it would never arrive, because a fifth of 4 is cut to 0.
    const auto far = [](int d) { return d > 9 || d < -9; };
    if (far(dx) || far(dy) || far(dw) || far(dh)) {
        rect = QRect(rect.left() + dx, rect.top() + dy, rect.width() + dw, rect.height() + dh);
        return;
    }
    moving = false;
    rect = target;
    Game11ItemW *widget = table->widget;
    if (returning && table->openCard == this) {
        // Cleared before the report, because allShown() is false while a card is open and the last
        // card's return would not complete the level.
        table->openCard = nullptr;
        returning = false;
        widget->slot_card_ready(QStringLiteral("returned"));
        return;
    }
    // In the middle the card stays open and waits for the next click; the automatic play gets its
    // timer from this report.
    shown = true;
    widget->slot_card_ready(QStringLiteral("shown"));
    if (!sndFlip.isEmpty())
        widget->playSound(sndFlip);
}

// --- Widget -----------------------------------------------------------------

Game11ItemW::Game11ItemW(QWidget *parent, const QString &folder, Game11Item *item)
    : QWidget(parent), m_folder(folder), m_item(item), m_speedMenu(this)
{
    // Has to run before the card back is loaded from the resources.
    game11itemwInitResources();
    setObjectName(QStringLiteral("game11ItemW"));
    // Without a folder the path stays empty, and loadConfig() answers with its error message.
    if (!folder.isEmpty())
        m_configPath = folder + QStringLiteral("/game11_config.xml");
    // The cards reach the widget through the table, so this must be set before loadConfig() starts
    // a level.
    m_table.widget = this;
    m_table.cardBack = QPixmap(QLatin1String(kGame11CardBack));
    m_stepTimer.setInterval(16);
    connect(&m_stepTimer, &QTimer::timeout, this, &Game11ItemW::slot_step);
    // Fires once per start; slot_card_ready() arms it again after each stage, so the delays follow
    // the cards and not a fixed beat.
    m_autoTimer.setSingleShot(true);
    m_autoTimer.setInterval(3000);
    connect(&m_autoTimer, &QTimer::timeout, this, &Game11ItemW::slot_autoClick);
    connect(&m_speedMenu, &GameSpeedSelectMenu::selected, this, &Game11ItemW::slot_speed);
    // The step timer repaints only while something moves: an animated final
    // picture asks for its own frames.
    connect(&m_finalMovie, &QMovie::frameChanged, this, [this] {
        if (m_finalShown)
            update();
    });
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    loadConfig();
}

Game11ItemW::~Game11ItemW()
{
    m_stepTimer.stop();
    m_autoTimer.stop();
    m_table.clear();
}

// With an item, the item resolves the path. Without one, backslashes become slashes, the path is
// cleaned, and a result outside the game's folder gives an empty string: "..\a.png" names nothing.
QString Game11ItemW::filePath(const QString &relativePath) const
{
    if (relativePath.isEmpty())
        return QString();
    if (m_item)
        return m_item->gameFilePath(relativePath);
    if (m_folder.isEmpty())
        return QString();
    QString relative = relativePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString path = QDir::cleanPath(m_folder + QLatin1Char('/') + relative);
    return isInsideDir(path, QDir(m_folder)) ? path : QString();
}

// A rejected path and an unreadable file both give a null picture.
QPixmap Game11ItemW::picture(const QString &relativePath) const
{
    const QString path = filePath(relativePath);
    return path.isEmpty() ? QPixmap() : QPixmap(path);
}

void Game11ItemW::playSound(const QString &file)
{
    if (m_item)
        m_item->playSound(file, false);
}

void Game11ItemW::loadConfig()
{
    m_speedMenu.clear();
    // Id -1 stands for playing by hand; the ids from 0 up are indexes into m_speeds.
    m_speedMenu.addButton(QStringLiteral("0"), -1);
    m_speeds.clear();
    QFile file(m_configPath);
    if (m_configPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)
        || file.size() > GameConfigDialog::maxConfigSize) {
        // After a failure no level is started and the step timer stays off.
        modalInformation(nullptr, tr("Chyba"), gameConfigLoadMessage());
        return;
    }
    QXmlStreamReader reader(&file);
    // No end tag matches the empty name, so this call reads to the end of the document.
    readElements(reader, QString());
    startLevel(0);
    // One button means that the file offered no speed: there is nothing to choose and the game
    // begins at once. Otherwise slot_speed() starts the step timer after the choice.
    if (m_speedMenu.buttons().size() < 2) {
        m_speedMenu.hideMenu();
        m_stepTimer.start();
    } else {
        m_speedMenu.showMenu();
        if (m_item)
            m_item->showHeaderWidget();
    }
}

void Game11ItemW::reload()
{
    // readElements() only appends levels, so the old ones have to go first. The speeds and the
    // menu are emptied by loadConfig() itself.
    m_levels.clear();
    m_table.clear();
    m_currentLevel = -1;
    m_finalShown = false;
    m_stepTimer.stop();
    m_autoTimer.stop();
    m_autoMode = false;
    // The deck and the card back come from the file as it is now: one it no
    // longer names is gone.
    m_deck = GameItemPixmap();
    m_table.cardBack = QPixmap(QLatin1String(kGame11CardBack));
    loadConfig();
}

void Game11ItemW::readElements(QXmlStreamReader &reader, const QString &parentName)
{
    if (m_readDepth >= kGame11ReadDepth) {
        reader.raiseError(QStringLiteral("nested too deep"));
        return;
    }
    // Counts the nesting across the recursive calls. From here on the loop is left only by break,
    // so that the decrement at the end is always reached.
    ++m_readDepth;
    while (!reader.atEnd() && !reader.hasError()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == parentName)
            break;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        if (name == QLatin1String("game")) {
            if (game11ItemInt(a, "version") > 1) {
                // A newer game: nothing of it is taken.
                reader.raiseError(QStringLiteral("version"));
                break;
            }
            m_captionFont.setFamily(game11ItemText(a, "font_family"));
            // A missing or unreadable card_back leaves the built-in back in place.
            const QPixmap back = picture(game11ItemText(a, "card_back"));
            if (!back.isNull())
                m_table.cardBack = back;
            m_gameFinalImage = game11ItemText(a, "final_image");
            m_shuffleCards = game11ItemText(a, "shuffle_cards") == QLatin1String("true");
            if (m_item)
                m_item->setBackground(game11ItemText(a, "background-color"), QString());
            QColor fade;
            fade.setNamedColor(game11ItemText(a, "fade-color"));
            if (fade.isValid())
                m_fadeColor = fade;
            m_noFlip = game11ItemText(a, "no_flip") == QLatin1String("true");
            readElements(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("level") && parentName == QLatin1String("game")) {
            Game11LevelDef level;
            level.finalImage = game11ItemText(a, "final_image");
            level.sound = game11ItemText(a, "sound");
            level.columns = game11ItemInt(a, "width");
            level.rows = game11ItemInt(a, "height");
            // Appended before its children are read, because the item branch adds its cards to
            // m_levels.last().
            m_levels.append(level);
            readElements(reader, QStringLiteral("level"));
        } else if (name == QLatin1String("item") && parentName == QLatin1String("level") && !m_levels.isEmpty()) {
            // The picture is loaded here once; startLevel() copies the record, and the copies
            // share the picture's data.
            Game11Card card;
            card.picture = picture(game11ItemText(a, "src"));
            card.description = game11ItemText(a, "description");
            card.sndFlip = game11ItemText(a, "snd_flip");
            card.sndClick = game11ItemText(a, "snd_click");
            m_levels.last().cards.append(card);
            if (!skipToEndElement(reader, name))
                break;
        } else if (name == QLatin1String("header-widget")) {
            if (m_item)
                m_item->readHeaderWidget(reader);
            else if (!skipToEndElement(reader, name))
                break;
        } else if (name == QLatin1String("speed") && parentName == QLatin1String("game")) {
            const int value = game11ItemInt(a, "value");
            Game11Speed speed{game11ItemInt(a, "show"), game11ItemInt(a, "description"), game11ItemInt(a, "returned")};
            bool add = true;
            // Without a positive delay among the three, the single value counts: 2000 gives {2000,
            // 2000, 500}, and a value below 1 adds no speed.
            if (speed.show < 1 && speed.description < 1 && speed.returned < 1) {
                add = value >= 1;
                speed = {value, value, 500};
            }
            if (add) {
                m_speeds.append(speed);
                // The "0" button comes first, so the number of buttons so far is the caption: the
                // first speed gets "1" with id 0.
                m_speedMenu.addButton(QString::number(m_speedMenu.buttons().size()), m_speeds.size() - 1);
            }
            if (!skipToEndElement(reader, name))
                break;
        } else if (name == QLatin1String("back") && parentName == QLatin1String("game")) {
            const int w = std::max(0, game11ItemInt(a, "width"));
            const int h = std::max(0, game11ItemInt(a, "height"));
            m_deck = GameItemPixmap(picture(game11ItemText(a, "src")));
            const QPoint at = game11CornerBox(width(), height(), w, h);
            m_deck.box = QRect(at, QSize(w, h));
            // Only the fitted size matters at this point; placeDeck() moves the picture to the
            // middle of its box when the widget is laid out.
            m_deck.drawRect = QRect(QPoint(0, 0), GameItem::fitSize(m_deck.width(), m_deck.height(), w, h, true));
            m_deck.setBox(m_deck.box);
            m_deck.scaledCache = QPixmap();
            if (!skipToEndElement(reader, name))
                break;
        } else if (!skipToEndElement(reader, name)) {
            break;
        }
    }
    --m_readDepth;
}

void Game11ItemW::startLevel(int index)
{
    if (index < 0 || index >= m_levels.size())
        return;
    m_finalMovie.stop();
    m_finalMovie.setFileName(QString());
    m_table.clear();
    // With no_flip the cards lie face up from the start, so playing by hand counts as finished at
    // once. The automatic play must start unfinished, or slot_card_ready() would not arm its
    // timer.
    m_finished = m_autoMode ? false : m_noFlip;
    const Game11LevelDef &level = m_levels.at(index);
    for (const Game11Card &record : level.cards) {
        // The table gets its own copies, so the definition stays unplayed and the level can be
        // started again.
        auto *card = new Game11Card(record);
        card->table = &m_table;
        m_table.cards.append(card);
    }
    // Shuffles from the end: position i swaps with one of 0 to i, for i = 3 one of four places,
    // and is final afterwards. The face is set after the swap, so each card is reached once.
    for (int i = m_table.cards.size() - 1; i >= 0; --i) {
        if (i > 0 && m_shuffleCards)
            m_table.cards.swapItemsAt(i, qrand() % (i + 1));
        m_table.cards.at(i)->faceUp = m_noFlip;
    }
    m_table.rows = level.rows;
    m_table.columns = level.columns;
    // Needs the rows and columns set just above, which decide the shape of the area and the cell
    // size.
    layoutLevel();
    m_currentLevel = index;
    // Started without a delay, the timer uses the one it was last started with.
    if (m_autoMode && !m_noFlip)
        m_autoTimer.start();
}

// A square of 90 % of the shorter side, centred: a widget of 1000 by 600 gives 540 at 230,30.
QRect Game11ItemW::middleSquare() const
{
    const int W = width();
    const int H = height();
    const int s = std::max(0, int(std::min(H * 0.9, W * 0.9)));
    return QRect(int((W - s) * 0.5), int((H - s) * 0.5), s, s);
}

void Game11ItemW::layoutLevel()
{
    const int W = width();
    const int H = height();
    QRect area(int(W * 0.05), int(H * 0.05), int(W * 0.9), int(H * 0.9));
    // The deck takes a strip of the area: its height when the grid has more columns than rows,
    // otherwise its width. At 1000 by 600 with 2 rows, 4 columns and a deck box 100 high, 900 by
    // 440 remain.
    if (!m_deck.isNull()) {
        if (m_table.rows < m_table.columns)
            area.setHeight(area.height() - m_deck.box.height());
        else
            area.setWidth(area.width() - m_deck.box.width());
    }
    m_table.area = area;
    layoutCards();
}

void Game11ItemW::layoutCards()
{
    const int rows = m_table.rows;
    const int columns = m_table.columns;
    // A level without rows or columns has no cells to lay cards into.
    if (rows <= 0 || columns <= 0)
        return;
    const QRect &area = m_table.area;
    // The largest square cell that fits both ways, with the grid centred in the area. In 900 by
    // 440, 2 rows and 4 columns give min(220, 225) = 220 and a margin of 10 left and right.
    const int c = std::max(0, std::min(area.height() / rows, area.width() / columns));
    const int x0 = int((area.width() - columns * c) * 0.5 + area.left());
    const int y0 = int((area.height() - rows * c) * 0.5 + area.top());
    const QRect middle = middleSquare();
    for (int i = 0; i < m_table.cards.size(); ++i) {
        Game11Card *card = m_table.cards.at(i);
        const QRect cell(x0 + (i % columns) * c, y0 + (i / columns) * c, c, c);
        // A card in flight keeps its current place and only gets a new destination, so a resize
        // does not interrupt it.
        if (card->moving && card->returning) {
            card->target = cell;
        } else if (card->moving) {
            card->home = cell;
            card->target = middle;
        } else if (card == m_table.openCard && card->flipPhase == 0) {
            // Resting in the middle.
            card->home = cell;
            card->rect = middle;
        } else {
            // Takes in a card that is still turning; step() notes this new place as its home when
            // the turn ends.
            card->rect = cell;
        }
    }
}

void Game11ItemW::placeFinalRect(const QSize &size)
{
    const int W = width();
    const int H = height();
    const QSize fitted = GameItem::fitSize(size.width(), size.height(), int(W * 0.9), int(H * 0.9), true);
    m_finalRect = QRect(QPoint(int((W - fitted.width()) * 0.5), int((H - fitted.height()) * 0.5)), fitted);
}

void Game11ItemW::placeDeck()
{
    if (m_deck.isNull())
        return;
    const QPoint at = game11CornerBox(width(), height(), m_deck.box.width(), m_deck.box.height());
    // The box keeps its size and follows the corner. The picture is centred in it, and clicks are
    // tested against the picture, not the box.
    m_deck.box.moveTo(at);
    m_deck.drawRect.moveTo(int(m_deck.box.left() + (m_deck.box.width() - m_deck.drawRect.width()) * 0.5),
                           int(m_deck.box.top() + (m_deck.box.height() - m_deck.drawRect.height()) * 0.5));
}

void Game11ItemW::relayout()
{
    if (m_speedMenu.isShown())
        m_speedMenu.layoutButtons();
    placeDeck();
    layoutLevel();
    if (m_finalShown) {
        const QPixmap final = currentFinalImage();
        if (!final.isNull())
            placeFinalRect(final.size());
    }
}

void Game11ItemW::loadFinalImage(const QString &fileName)
{
    // The previous picture is dropped first, so a missing file leaves an empty rectangle and only
    // the fade colour is drawn.
    m_finalPixmap = QPixmap();
    m_finalMovie.stop();
    m_finalMovie.setFileName(QString());
    m_finalRect = QRect();
    const QString path = filePath(fileName);
    if (path.isEmpty())
        return;
    QSize size;
    if (fileName.endsWith(QLatin1String(".gif"))) {
        m_finalMovie.setFileName(path);
        if (!m_finalMovie.isValid())
            return;
        // Started before the size is taken, because that size comes from the current frame.
        m_finalMovie.start();
        size = m_finalMovie.currentPixmap().size();
    } else {
        m_finalPixmap = QPixmap(path);
        if (m_finalPixmap.isNull())
            return;
        size = m_finalPixmap.size();
    }
    placeFinalRect(size);
}

QPixmap Game11ItemW::currentFinalImage() const
{
    return m_finalMovie.isValid() ? m_finalMovie.currentPixmap() : m_finalPixmap;
}

void Game11ItemW::drawSpeedLegend(QPainter *painter)
{
    m_speedMenu.drawLegend(painter);
}

void Game11ItemW::slot_speed(int spd)
{
    if (spd == -1) {
        m_autoMode = false;
        m_autoTimer.stop();
    } else if (spd >= 0 && spd < m_speeds.size()) {
        m_autoMode = true;
        // startLevel() ran before the choice and may have set this from no_flip.
        m_finished = false;
        // A timer refuses a negative delay and the game would stop: a delay
        // below 0 in the file waits for none.
        const Game11Speed &speed = m_speeds.at(spd);
        m_showTime = std::max(0, speed.show);
        m_descriptionTime = std::max(0, speed.description);
        m_returnedTime = std::max(0, speed.returned);
        m_autoTimer.start(m_showTime);
    } else {
        return;
    }
    m_speedMenu.hideMenu();
    if (m_item)
        m_item->hideHeaderWidget();
    m_stepTimer.start();
}

void Game11ItemW::slot_card_ready(const QString &state)
{
    // Tested in both modes and before the state, so after the last card's return no further
    // automatic click is armed.
    if (m_table.allShown()) {
        m_finished = true;
        return;
    }
    if (!m_autoMode || m_finished)
        return;
    // With {6000, 6000, 600} a card rests 6 s in the middle, 6 s more with its caption, and 0.6 s
    // pass between its return and the next card.
    if (state == QLatin1String("returned"))
        m_autoTimer.start(m_returnedTime);
    else if (state == QLatin1String("description"))
        m_autoTimer.start(m_descriptionTime);
    else
        m_autoTimer.start(m_showTime);
}

void Game11ItemW::slot_autoClick()
{
    if (m_table.cards.isEmpty())
        return;
    // An open card gets the next click, for its caption or its return. Otherwise the first card is
    // due: played cards have moved to the end, so a first card whose caption was shown means that
    // the round is over.
    if (m_table.openCard) {
        m_table.openCard->click();
        return;
    }
    Game11Card *first = m_table.cards.first();
    if (!first->descriptionShown)
        first->click();
}

void Game11ItemW::slot_step()
{
    // Repainted only while something moves: an idle table costs nothing.
    bool moved = false;
    const QList<Game11Card *> cards = m_table.cards;
    for (Game11Card *card : cards) {
        // Looked at before the step, so the frame in which a card comes to rest is still painted.
        moved = moved || card->flipPhase != 0 || card->moving;
        card->step();
    }
    // The other cards fade to about 0.4 while one is open and brighten again after it has gone
    // home.
    if (m_table.openCard) {
        if (m_dim > 0.4) {
            m_dim -= 0.1;
            moved = true;
        }
    } else if (m_dim < 1) {
        m_dim += 0.1;
        moved = true;
    }
    if (moved)
        repaint();
}

void Game11ItemW::mousePressEvent(QMouseEvent *event)
{
    if (m_speedMenu.isShown())
        return;
    // A click on the closing picture goes on to the next level. After the last level it shows the
    // game's own final picture and sets the level to -1, so the click after that starts level 0
    // again.
    if (m_finalShown) {
        if (m_currentLevel + 1 < m_levels.size()) {
            startLevel(m_currentLevel + 1);
            m_finalShown = false;
        } else {
            loadFinalImage(m_gameFinalImage);
            m_currentLevel = -1;
        }
        update();
        return;
    }
    if (m_currentLevel < 0 || m_levels.isEmpty())
        return;
    const QPoint at = event->pos();
    // With all cards up and none open, a click on the deck closes the level; without a deck a
    // click anywhere does. With a deck, clicks elsewhere go on to the cards, which can be opened
    // again.
    if (m_table.allFaceUp() && !m_table.openCard) {
        if (m_deck.isNull() || m_deck.drawRect.contains(at)) {
            m_finalShown = true;
            const Game11LevelDef &level = m_levels.at(m_currentLevel);
            loadFinalImage(level.finalImage);
            playSound(level.sound);
            update();
            return;
        }
    } else if (m_autoMode && !m_table.allFaceUp()) {
        // The automatic play turns the cards; once all show their pictures,
        // the player's clicks count again.
        return;
    }
    // Searched from the front, so the open card in the middle gets the click and not the ones it
    // covers.
    for (int i = m_table.cards.size() - 1; i >= 0; --i) {
        Game11Card *card = m_table.cards.at(i);
        if (card->rect.contains(at)) {
            card->click();
            break;
        }
    }
    update();
}

void Game11ItemW::paintEvent(QPaintEvent *event)
{
    if (m_item)
        m_item->paintGame(event);
}

void Game11ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// Gives the state as one line, a card for example as "10,10,50,50:up:open". Only numbers and fixed
// words are filled in, so no value can bring a percent sign that a later arg() would take for a
// place marker.
QString Game11ItemW::describe() const
{
    const auto rectText = [](const QRect &r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList cards;
    for (const Game11Card *card : m_table.cards) {
        QString text = rectText(card->rect) + (card->faceUp ? QStringLiteral(":up") : QStringLiteral(":down"));
        if (card->moving)
            text += QStringLiteral(":moving");
        if (card->flipPhase > 0)
            text += QStringLiteral(":turning");
        if (card == m_table.openCard)
            text += QStringLiteral(":open");
        if (card->descriptionShown)
            text += QStringLiteral(":caption");
        cards << text;
    }
    const QPixmap final = currentFinalImage();
    return QStringLiteral("size=%1,%2 level=%3/%4 menu=%5 auto=%6 finished=%7 final=%8 finalImage=%9 deck=%10 "
                          "cards=%11")
        .arg(width())
        .arg(height())
        .arg(m_currentLevel)
        .arg(m_levels.size())
        .arg(m_speedMenu.isShown() ? QStringLiteral("shown") : QStringLiteral("hidden"))
        .arg(m_autoMode ? 1 : 0)
        .arg(m_finished ? 1 : 0)
        .arg(m_finalShown ? 1 : 0)
        .arg(final.isNull() ? QStringLiteral("none") : QStringLiteral("%1x%2").arg(final.width()).arg(final.height()))
        .arg(m_deck.isNull() ? QStringLiteral("none") : rectText(m_deck.drawRect))
        .arg(cards.join(QLatin1Char(';')));
}

} // namespace zt
