/*
 * Runs a board game in which a worm eats the letters or pictures of a word in the right order.
 * loadConfig reads the XML into settings and a list of choices, and layoutGame turns the widget's
 * size into cells and lays out a round through nextChoice. Eating a piece leads to eatPiece, which
 * moves the shared m_partIndex forward and ends in showWin or showLoss. slot_restart then sets up
 * the next round. Positions are kept in pixels, so the cell size and play area must be known
 * before pieces are placed.
 */
#include "games/caterpillar/game1itemw.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/pathtests.h"
#include "games/caterpillar/game1choice.h"
#include "games/caterpillar/game1item.h"
#include "games/caterpillar/game1itemchoice.h"
#include "games/caterpillar/game1itemhead.h"
#include "games/caterpillar/game1itempiece.h"
#include "games/caterpillar/game1itemsegment.h"
#include "games/widgets/gamecontrollerarrows.h"
#include "templates/frame/gameconfigxml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QXmlStreamReader>
#include <algorithm>

namespace zt {

namespace {

// Just the exact lower-case text "true" counts; a missing attribute, "1" or "True" all give false.
bool game1True(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)) == QLatin1String("true");
}

QString game1Text(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

int game1Int(const QXmlStreamAttributes &attributes, const char *name)
{
    return gameXmlInt(attributes.value(QLatin1String(name)).toString());
}

// Clamps a grid side to 1..game1MaxCount, so a missing or negative size still gives a grid of one
// cell, and later divisions by the side cannot divide by zero.
int game1Side(int value)
{
    return std::max(1, std::min(game1MaxCount, value));
}

} // namespace

Game1ItemW::Game1ItemW(QWidget *view, const QString &gameFolder, Game1Item *owner)
    : QWidget(nullptr), m_view(view), m_owner(owner), m_gameFolder(gameFolder)
{
    // Must come before loadConfig, which only overwrites what the file names; everything else
    // stays at these defaults.
    resetSettings();
    // A game whose folder lies outside the media folder reads nothing.
    if (!gameFolder.isEmpty())
        m_configPath = gameFolder + QStringLiteral("/game1_config.xml");
    m_restartTimer.setSingleShot(true);
    // The head has to exist before loadConfig, because both readConfig and layoutGame use m_worm
    // without testing it.
    m_worm = new Game1ItemHead(this);
    m_playArea = QRect(0, 0, width(), height());
    m_pieceFont = QFont(QStringLiteral("Sans"));
    m_arrows = new GameControllerArrows;
    m_arrows->setParent(this);
    // Presses reach the game, which hands them to the pad while it plays.
    m_arrows->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_arrows, &GameControllerArrows::left_pressed, this, &Game1ItemW::slot_leftArrow);
    connect(m_arrows, &GameControllerArrows::right_pressed, this, &Game1ItemW::slot_rightArrow);
    connect(m_arrows, &GameControllerArrows::up_pressed, this, &Game1ItemW::slot_upArrow);
    connect(m_arrows, &GameControllerArrows::down_pressed, this, &Game1ItemW::slot_downArrow);
    connect(&m_restartTimer, &QTimer::timeout, this, &Game1ItemW::slot_restart);
    connect(&m_hintTimer, &QTimer::timeout, this, &Game1ItemW::slot_playHint);
    setFocusPolicy(Qt::StrongFocus);
    // Reading comes last but one: the file may change the font family set above, and its speed
    // menu setting decides which buttons makeButtons creates.
    loadConfig();
    makeButtons();
}

// Pieces and choices are plain objects held only through these lists, so no Qt parent deletes
// them. m_current points into m_choices and is not deleted on its own.
Game1ItemW::~Game1ItemW()
{
    qDeleteAll(m_pieces);
    qDeleteAll(m_choices);
}

void Game1ItemW::resetSettings()
{
    m_speedMenu = false;
    m_menuHeader.clear();
    m_customInterval = 0;
    m_speeds[0] = m_speeds[1] = m_speeds[2] = 0;
    m_speedIndex = 0;
    m_inOrder = false;
    m_pieceColour = Qt::white;
    m_wormSize = 0;
    m_wormLeft = m_wormTop = 0;
    m_gridColumns = m_gridRows = 0;
    m_gridShown = false;
    m_segmentWidth = m_segmentHeight = 0;
    m_designWidth = m_designHeight = 0;
    m_winImage.clear();
    m_winText.clear();
    m_lossImage.clear();
    m_lossText.clear();
    m_correctSound.clear();
    m_wrongSound.clear();
    m_collisionSound.clear();
    m_hintDelay = 0;
    m_hintType.clear();
}

// Takes 0 to 3. The result can be null inside that range too, since a game without the speed menu
// keeps only button 0.
QPushButton *Game1ItemW::button(int index) const
{
    return index >= 0 && index < 4 ? m_buttons[index] : nullptr;
}

// Speeds are numbered from 1 as in the file, so speed(1) reads m_speeds[0]; other numbers, 0
// included, give 0.
int Game1ItemW::speed(int index) const
{
    return index >= 1 && index <= 3 ? m_speeds[index - 1] : 0;
}

// The handler is picked by index, so button i starts the game with speed i. It is called once per
// created button; a second call would make one click start the game twice.
void Game1ItemW::connectButton(int index)
{
    static void (Game1ItemW::*const handlers[4])() = {&Game1ItemW::on_btnSpd0_clicked, &Game1ItemW::on_btnSpd1_clicked,
                                                   &Game1ItemW::on_btnSpd2_clicked, &Game1ItemW::on_btnSpd3_clicked};
    connect(m_buttons[index], &QPushButton::clicked, this, handlers[index]);
}

// Can be called again after a reload: existing buttons are reused and keep their connection, and
// only missing ones are created. Without the speed menu button 0 becomes Start and the other three
// are removed.
void Game1ItemW::makeButtons()
{
    if (m_speedMenu) {
        for (int i = 0; i < 4; ++i) {
            if (!m_buttons[i]) {
                m_buttons[i] = new QPushButton(this);
                m_buttons[i]->setObjectName(QStringLiteral("btnSpd%1").arg(i));
                connectButton(i);
            }
            m_buttons[i]->setText(QString::number(i));
            m_buttons[i]->setFixedSize(128, 128);
            m_buttons[i]->show();
        }
    } else {
        if (!m_buttons[0]) {
            m_buttons[0] = new QPushButton(this);
            m_buttons[0]->setObjectName(QStringLiteral("btnSpd0"));
            connectButton(0);
        }
        m_buttons[0]->setText(tr("Start"));
        m_buttons[0]->show();
        deleteButtons(1);
    }
}

void Game1ItemW::deleteButtons(int from)
{
    for (int i = from; i < 4; ++i) {
        delete m_buttons[i];
        // The null is what tells makeButtons to create the button anew and the other loops to skip
        // it.
        m_buttons[i] = nullptr;
    }
}

// Reading.

void Game1ItemW::loadConfig()
{
    // A game element without a version attribute keeps this 0 and is therefore read by the rules
    // for versions below 2.
    m_version = 0;
    m_hasHeaderWidget = false;
    QFile file(m_configPath);
    // On failure the method returns before layoutGame, so no round is laid out here; the settings
    // stay as they were.
    if (m_configPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        modalInformation(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00adst."));
        return;
    }
    QXmlStreamReader reader(&file);
    readConfig(reader, QString());
    // Parts arrive one by one while reading, so the whole word can be joined only now. It must
    // happen before layoutGame, since nextChoice may use the joined text as the header.
    for (Game1ItemChoice *choice : m_choices)
        joinParts(choice);
    layoutGame();
}

void Game1ItemW::reloadConfig()
{
    qDeleteAll(m_choices);
    m_choices.clear();
    // m_current pointed at one of the choices just deleted; it must be null until nextChoice picks
    // a new one.
    m_current = nullptr;
    m_choiceCounter = 0;
    // Settings no element of the new file names keep what they were.
    loadConfig();
    slot_restart();
    // Set after slot_restart, which leaves the worm running: while this flag is on, keys and
    // presses are ignored until a button starts the game.
    m_startScreen = true;
    // The header block comes back only when the file still has one: a
    // teacher who switched it off must not see the old one.
    if (m_owner) {
        if (m_hasHeaderWidget && m_version >= 2)
            m_owner->showHeaderWidget();
        else
            m_owner->hideHeaderWidget();
    }
    makeButtons();
    layoutButtons();
    for (QPushButton *button : m_buttons) {
        if (button)
            button->setEnabled(true);
    }
    update();
}

// Reads one level of the file and calls itself for elements with children. endName is the element
// being read, and it also serves as the parent test: a "part" counts only inside an "item", for
// example. A level returns at its own end tag, at the end of the document or on a read error.
// Elements that are unknown or in the wrong place are skipped whole.
void Game1ItemW::readConfig(QXmlStreamReader &reader, const QString &endName)
{
    bool oldVersionShown = false;
    while (true) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndDocument || token == QXmlStreamReader::Invalid || reader.atEnd())
            return;
        if (token == QXmlStreamReader::EndElement && reader.name() == endName)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        if (name == QLatin1String("game")) {
            // The version must be known before the children are read, because grid, segment and
            // header are handled differently below version 2.
            if (a.hasAttribute(QLatin1String("version")))
                m_version = game1Int(a, "version");
            m_wrap = game1True(a, "wrap");
            m_worm->setWrap(m_wrap);
            const QString background = game1Text(a, "background");
            const QString backgroundColour = game1Text(a, "background_color");
            if (m_version < 2) {
                m_speedIndex = game1Int(a, "difficulty");
                m_speedMenu = false;
                if (m_owner)
                    m_owner->hideHeaderWidget();
                static const int intervals[] = {0, 500, 350, 250, 100};
                // The older difficulty counts from 1: "3" gives intervals[2], 350. A value outside
                // 1 to 5 leaves m_customInterval as it was.
                if (m_speedIndex >= 1 && m_speedIndex <= 5)
                    m_customInterval = intervals[m_speedIndex - 1];
                if (m_owner)
                    m_owner->setBackgroundV1(background);
                m_gridShown = game1True(a, "grid");
            } else if (m_owner) {
                m_owner->setBackground(backgroundColour, background);
            }
            m_inOrder = game1True(a, "in_order");
            m_pieceColour = QColor();
            m_pieceColour.setNamedColor(game1Text(a, "font_color"));
            // A missing or unreadable colour name gives an invalid QColor, which falls back to
            // white.
            if (!m_pieceColour.isValid())
                m_pieceColour = Qt::white;
            if (a.hasAttribute(QLatin1String("font")))
                m_pieceFont.setFamily(game1Text(a, "font"));
            readConfig(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("difficulty") && endName == QLatin1String("game")) {
            m_speedMenu = game1True(a, "menu");
            m_menuHeader = game1Text(a, "menu_header");
            // This interval is used only when the speed menu is off; with the menu, applySpeed
            // takes the three speeds below.
            m_customInterval = game1Int(a, "custom");
            m_speeds[0] = game1Int(a, "speed1");
            m_speeds[1] = game1Int(a, "speed2");
            m_speeds[2] = game1Int(a, "speed3");
        } else if (name == QLatin1String("worm") && endName == QLatin1String("game")) {
            const bool grow = game1True(a, "grow");
            m_worm->setGrow(grow);
            m_wormSize = std::max(0, std::min(game1MaxCount, game1Int(a, "size")));
            // A worm that does not grow gets its length in nextChoice instead, where the number of
            // parts in the word is known.
            if (grow)
                m_worm->setLength(m_wormSize);
            m_wormLeft = game1Int(a, "left");
            m_wormTop = game1Int(a, "top");
            m_worm->setPosition(m_playArea.left() + m_wormLeft, m_playArea.top() + m_wormTop);
            if (m_owner)
                m_owner->setLegsShown(game1True(a, "show_legs"));
            readConfig(reader, QStringLiteral("worm"));
        } else if (name == QLatin1String("grid") && endName == QLatin1String("game") && m_version >= 2) {
            // The newer files name the number of cells directly. A grid element in an older file
            // fails the version test and is skipped; layoutGame then works the counts out from the
            // segment size.
            m_gridColumns = game1Side(game1Int(a, "width"));
            m_gridRows = game1Side(game1Int(a, "height"));
            m_gridShown = game1True(a, "show");
            skipToEnd(reader, name);
        } else if (name == QLatin1String("segment") && endName == QLatin1String("worm") && m_version < 2) {
            m_segmentWidth = game1Int(a, "width");
            m_segmentHeight = game1Int(a, "height");
            skipToEnd(reader, name);
        } else if (name == QLatin1String("final_item") && endName == QLatin1String("game")) {
            m_winImage = game1Text(a, "win");
            m_lossImage = game1Text(a, "loss");
            m_winText = game1Text(a, "winText");
            m_lossText = game1Text(a, "lossText");
            skipToEnd(reader, name);
        } else if (name == QLatin1String("sounds") && endName == QLatin1String("game")) {
            m_correctSound = game1Text(a, "correct");
            m_wrongSound = game1Text(a, "wrong");
            m_collisionSound = game1Text(a, "collision");
            m_hintDelay = game1Int(a, "delay");
            m_hintType = game1Text(a, "type");
            skipToEnd(reader, name);
        } else if (name == QLatin1String("choice_list") && endName == QLatin1String("game")) {
            readConfig(reader, QStringLiteral("choice_list"));
        } else if (name == QLatin1String("item") && endName == QLatin1String("choice_list")
                   && m_choices.size() < game1MaxCount) {
            // An item over the game1MaxCount limit does not get here but is skipped with all its
            // parts, so those parts cannot end up in the previous choice.
            auto *choice = new Game1ItemChoice;
            choice->type = game1Text(a, "type");
            choice->src = game1Text(a, "src");
            choice->header = game1Text(a, "header");
            choice->headerIsImage = a.value(QLatin1String("header_type")) == QLatin1String("image");
            choice->sound = game1Text(a, "sound");
            choice->badCount = game1Int(a, "bad_count");
            m_choices.append(choice);
            readConfig(reader, QStringLiteral("item"));
        } else if (name == QLatin1String("part") && endName == QLatin1String("item") && !m_choices.isEmpty()) {
            // The last choice is the item being read, because it was appended just before its
            // children were read. Its type is already set, which decides below whether the part is
            // text or a file name.
            Game1ItemChoice *choice = m_choices.last();
            const QString sound = game1Text(a, "sound");
            // Parts over the limit are dropped, and so are parts of an item whose type is neither
            // "text" nor "image".
            if (choice->partCount() < game1MaxCount) {
                if (choice->type == QLatin1String("text"))
                    choice->addPart(game1Text(a, "value"), sound);
                else if (choice->type == QLatin1String("image"))
                    choice->addPart(game1Text(a, "src"), sound);
            }
            skipToEnd(reader, name);
        } else if (name == QLatin1String("header") && endName == QLatin1String("game")) {
            // The show attribute matters only from version 2 on; there a hidden header is passed
            // on as empty text with size 0.
            const bool show = game1True(a, "show");
            if (m_owner) {
                if (m_version < 2)
                    m_owner->setHeaderV1(game1Text(a, "src"), game1Text(a, "font"), game1Int(a, "size"),
                                         game1Text(a, "color"), game1Text(a, "background_color"));
                else if (show)
                    m_owner->setHeader(game1Text(a, "src"), game1Text(a, "font"), game1Int(a, "size"),
                                       game1Text(a, "color"), game1Text(a, "background_color"));
                else
                    m_owner->setHeader(QString(), QString(), 0, QString(), QString());
            }
        } else if (name == QLatin1String("choices") && endName == QLatin1String("game")) {
            // One old file can hold many "choices" elements; the flag keeps it to one message for
            // this level of reading.
            if (!oldVersionShown) {
                oldVersionShown = true;
                modalInformation(nullptr, tr("Chyba"), tr("Zjištěna stará verze konfiguračního souboru."));
            }
        } else if (name == QLatin1String("geometry") && endName == QLatin1String("game")) {
            m_designWidth = game1Int(a, "width");
            m_designHeight = game1Int(a, "height");
        } else if (name == QLatin1String("header-widget")) {
            // reloadConfig uses this to decide whether the header block may come back.
            m_hasHeaderWidget = true;
            if (m_owner)
                m_owner->readHeaderWidget(reader);
            else
                skipToEnd(reader, name);
        } else {
            // A failed skip means the end tag was not found, so there is nothing left to read on
            // this level.
            if (!skipToEnd(reader, name))
                return;
        }
    }
}

bool Game1ItemW::skipToEnd(QXmlStreamReader &reader, const QString &name)
{
    if (skipToEndElement(reader, name))
        return true;
    // The shared skip tells of a file cut short; a file broken inside the
    // skipped element ends it as well, and the game says so too.
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        modalInformation(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.'));
    return false;
}

// Replaces src with the parts put together: text parts "c", "a", "t" become "cat", and pictures
// become "a.png//b.png", which nextChoice splits again at the double slash.
void Game1ItemW::joinParts(Game1ItemChoice *choice)
{
    const bool images = choice->type == QLatin1String("image");
    choice->src = choice->partValues.join(images ? QStringLiteral("//") : QString());
}

// Layout.

int Game1ItemW::headerHeight() const
{
    return m_owner ? m_owner->headerHeight() : 0;
}

// Derives the grid, cell size and play area from the widget's size, then starts a round. With
// W=1000, H=700, a header of 100 and a 10 by 5 grid, the margin is 50, leaving 950 by 550. The
// cell is min(95, 110) = 95, left is 25 and top is 162.
void Game1ItemW::layoutGame()
{
    const int W = width();
    const int H = height();
    const int h = headerHeight();
    const int m = int(W * 0.05);
    const int aw = W - m;
    const int ah = H - m - h;
    if (m_version < 2) {
        // The older files give the size of a cell; without one there is no grid.
        if (m_segmentWidth <= 0 || m_segmentHeight <= 0) {
            m_gridColumns = m_gridRows = 0;
        } else if (m_owner && m_owner->isInWindow()) {
            m_gridColumns = m_designWidth / m_segmentWidth;
            m_gridRows = (m_designHeight - h) / m_segmentHeight;
        } else {
            m_gridColumns = aw / m_segmentWidth;
            m_gridRows = (ah - h) / m_segmentHeight;
        }
        // Large designs or tiny segments could give huge counts, and a header taller than the
        // design a negative one; both are brought into 0..game1MaxCount. Zero means no grid, and
        // placePiece then places nothing.
        m_gridColumns = std::max(0, std::min(game1MaxCount, m_gridColumns));
        m_gridRows = std::max(0, std::min(game1MaxCount, m_gridRows));
    }
    setCellSize(aw, ah);
    const int left = int((W - m_cellWidth * m_gridColumns) * 0.5);
    const int top = int((H - h - m_cellHeight * m_gridRows) * 0.5 + h);
    // QRect takes both corners as inside the area, hence the minus one: ten cells of 95 from 25
    // end at 974.
    m_playArea = QRect(QPoint(left, top),
                       QPoint(left + m_cellWidth * m_gridColumns - 1, top + m_cellHeight * m_gridRows - 1));
    m_worm->setPosition(left + m_wormLeft, top + m_wormTop);
    // Pieces lie at pixel positions of the old layout, so a new layout lays out a round afresh,
    // with the first choice when the game goes in order.
    m_choiceCounter = 0;
    nextChoice();
}

// Cells are square: the smaller of the two possible sides is used so that the whole grid fits. The
// worm and the owner get the same size, which keeps head, pieces and drawn grid in step. Without a
// grid the previous size stays.
void Game1ItemW::setCellSize(int availableWidth, int availableHeight)
{
    if (m_gridColumns <= 0 || m_gridRows <= 0)
        return;
    // A widget narrower than its grid still gets cells of one pixel.
    const int size = std::max(1, std::min(availableWidth / m_gridColumns, availableHeight / m_gridRows));
    m_cellWidth = m_cellHeight = size;
    m_worm->setCellSize(size, size);
    if (m_owner)
        m_owner->setGrid(size, size, m_gridShown);
}

void Game1ItemW::layoutButtons()
{
    const int W = width();
    const int H = height();
    // The width is cut into nine parts for four buttons with equal gaps. For a width of 900 a
    // button is 100 wide, and they stand at 100, 300, 500 and 700.
    const int e = W / 9;
    QFont font = this->font();
    // QFont refuses a pixel size of zero or less, which a very narrow widget would give.
    if (int(e * 0.8) > 0)
        font.setPixelSize(int(e * 0.8));
    if (m_speedMenu && m_startScreen) {
        for (int i = 0; i < 4; ++i) {
            if (!m_buttons[i])
                continue;
            m_buttons[i]->setFont(font);
            m_buttons[i]->setFixedSize(e, e);
            m_buttons[i]->move((2 * i + 1) * e, int((H - e) * 0.5));
            m_buttons[i]->setIconSize(QSize(e, e));
        }
    } else if (m_buttons[0]) {
        m_buttons[0]->setFont(font);
        m_buttons[0]->setFixedSize(2 * e, e);
        m_buttons[0]->move(int((W - 2 * e) * 0.5), int(H * 0.5));
        m_buttons[0]->setIconSize(QSize(2 * e, e));
    }
}

// Words and pieces.

void Game1ItemW::nextChoice()
{
    // Without choices there is no word to play; the methods using m_current test it for null.
    if (m_choices.isEmpty()) {
        m_current = nullptr;
        return;
    }
    int index = 0;
    if (m_inOrder) {
        // m_choiceCounter holds the number of the next choice, so after the last one it equals the
        // list's size and play goes back to the first.
        index = m_choiceCounter < m_choices.size() ? m_choiceCounter : 0;
        m_choiceCounter = index + 1;
    } else {
        index = qrand() % m_choices.size();
        m_choiceCounter = index;
    }
    m_current = m_choices.at(index);
    // A growing worm, or one at least as long as the word, keeps the configured size. Otherwise it
    // is made as long as the word: size 3 with five parts and no gap gives length 5.
    if (m_worm->grow() || m_wormSize >= m_current->partCount())
        m_worm->setLength(m_wormSize);
    else
        m_worm->setLength(wordLength(0));
    m_partIndex = 0;
    // The font goes into each piece as it is created, so it must be fitted before placeWord.
    fitPieceFont();
    deletePieces();
    // The word is laid out only when more than two cells fall to each part, so random placement
    // can find room. On 50 cells, 24 parts are placed but 25 are not. passGaps follows for a word
    // that starts with a gap, where placeWord would have stopped at once.
    if (m_gridColumns * m_gridRows > 2 * m_current->partCount()) {
        placeWord(0);
        passGaps();
    }
    QString header = m_current->header;
    bool pictures = m_current->headerIsImage;
    // Without a header of its own, the choice shows its joined word or its row of pictures.
    if (header.isEmpty()) {
        header = m_current->src;
        pictures = m_current->type == QLatin1String("image");
    }
    m_headerPictures.clear();
    if (pictures && headerHeight() > 0) {
        for (const QString &name : header.split(QStringLiteral("//"))) {
            const QString path = gamePath(name);
            // A name that gives no usable path still adds an empty picture, so the others keep
            // their place in the row.
            m_headerPictures.append(path.isEmpty() ? QPixmap() : QPixmap(path));
        }
    }
}

// Counts the parts from start up to the next gap, or to the end. For the parts a, b, gap, c, d
// both wordLength(0) and wordLength(3) give 2. For pictures, or when the game does not go word by
// word, it is the full count and start plays no role.
int Game1ItemW::wordLength(int start) const
{
    if (!m_current)
        return 0;
    if (m_current->type != QLatin1String("text") || !m_wordByWord)
        return m_current->partCount();
    for (int i = start; i < m_current->partCount(); ++i) {
        if (Game1ItemChoice::isGap(m_current->partValue(i)))
            return i - start;
    }
    return m_current->partCount() - start;
}

// Measures the widest part with a font as tall as the cell, then shrinks it in proportion. With a
// cell of 100 and a part 200 wide the size is 100 * 0.5 * 0.85 = 42. As w starts at the cell
// width, narrow text is not enlarged beyond 85 percent of the cell.
void Game1ItemW::fitPieceFont()
{
    if (!m_current || m_cellWidth <= 0 || m_cellHeight <= 0)
        return;
    m_pieceFont.setPixelSize(m_cellHeight);
    const QFontMetrics metrics(m_pieceFont);
    int w = m_cellWidth;
    if (m_current->type == QLatin1String("text")) {
        for (const QString &part : m_current->partValues)
            w = std::max(w, metrics.width(part));
    }
    m_pieceFont.setPixelSize(std::max(1, int(m_cellHeight * (double(m_cellHeight) / w) * 0.85)));
}

void Game1ItemW::deletePieces()
{
    qDeleteAll(m_pieces);
    m_pieces.clear();
}

void Game1ItemW::placeWord(int start)
{
    if (!m_current)
        return;
    const bool text = m_current->type == QLatin1String("text");
    const bool image = m_current->type == QLatin1String("image");
    // Only the parts of the word being eaten lie on the board; the next word
    // comes when its gap is reached.
    for (int i = start; i < m_current->partCount(); ++i) {
        const QString part = m_current->partValue(i);
        if (text && Game1ItemChoice::isGap(part))
            break;
        if (part.isEmpty())
            continue;
        if (text)
            placePiece(QStringLiteral("text"), part);
        else if (image)
            placePiece(QStringLiteral("image"), part);
    }
    // New pieces mean a new step for the player, so the hint plays again and its wait starts over.
    hintStep();
}

// Moves m_partIndex over any gaps, since a gap has no piece to eat, then lays out the next word.
// Word by word, the worm begins again with a body sized for that word; otherwise the gap takes up
// a segment with an empty picture.
void Game1ItemW::passGaps()
{
    if (!m_current || m_current->type != QLatin1String("text"))
        return;
    bool passed = false;
    while (Game1ItemChoice::isGap(m_current->partValue(m_partIndex))) {
        if (m_wordByWord) {
            m_worm->resetBody();
            m_worm->setLength(wordLength(m_partIndex + 1));
        } else {
            const int index = m_worm->firstEmptySegment();
            Game1ItemSegment *segment = index >= 0 ? m_worm->segments().at(index) : m_worm->addSegment();
            segment->setPicture(QPixmap());
        }
        // The gap is carried as an empty picture, so the words stay apart when the worm shows
        // everything it ate after a win.
        m_carried.append(QPixmap());
        ++m_partIndex;
        passed = true;
    }
    // placeWord stops at a gap in both modes, so the following word reaches the board only through
    // this call.
    if (passed)
        placeWord(m_partIndex);
}

void Game1ItemW::hintStep()
{
    m_hintTimer.stop();
    if (m_hintType == QLatin1String("off"))
        return;
    slot_playHint();
    // The delay is in seconds and the timer repeats. The cap of 86400 keeps the product at
    // 86,400,000 milliseconds, well inside an int.
    if (m_hintDelay > 0)
        m_hintTimer.start(std::min(m_hintDelay, 86400) * 1000);
}

// Tries random cells until one is free of the worm and of other pieces. After 100 tries the last
// cell is used even if taken, so a crowded board cannot hang the game. Column 3 with the area at
// 25 and cells of 95 gives x = 310.
void Game1ItemW::placePiece(const QString &type, const QString &value)
{
    if (m_gridColumns <= 0 || m_gridRows <= 0)
        return;
    int x = 0;
    int y = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        x = m_playArea.left() + (qrand() % m_gridColumns) * m_cellWidth;
        y = m_playArea.top() + (qrand() % m_gridRows) * m_cellHeight;
        bool taken = m_worm->occupies(x, y);
        for (const Game1ItemPiece *piece : qAsConst(m_pieces)) {
            if (taken)
                break;
            taken = piece->rect().contains(x, y);
        }
        if (!taken)
            break;
    }
    Game1ItemPiece *piece = nullptr;
    if (type == QLatin1String("text")) {
        piece = new Game1ItemPiece(type, value, m_pieceColour, m_pieceFont);
    } else if (type == QLatin1String("image")) {
        // The value carries the game folder in front, and eatPiece puts the same prefix before the
        // expected part; the two must be built alike or no picture would match.
        piece = new Game1ItemPiece(type, m_gameFolder + QLatin1Char('/') + value, Qt::white,
                                   QFont(QStringLiteral("Sans")));
        piece->setImageFile(gamePath(value));
    } else {
        return;
    }
    piece->setPos(x, y);
    piece->setSize(m_worm->cellWidth(), m_worm->cellHeight());
    m_pieces.append(piece);
}

// Play.

void Game1ItemW::eatPiece(Game1ItemPiece *piece, Game1ItemSegment *segment)
{
    if (!m_current)
        return;
    QString expected = m_current->partValue(m_partIndex);
    if (piece->type() == QLatin1String("image"))
        expected = m_gameFolder + QLatin1Char('/') + expected;
    m_pieces.removeOne(piece);
    if (piece->value() == expected) {
        // The picture is taken from the piece before it is deleted, once for the worm's body and
        // once for the walk after a win.
        segment->setPicture(piece->picture());
        m_carried.append(piece->picture());
        ++m_partIndex;
        delete piece;
        // Has to run before the test for an empty board: at the end of a word it brings in the
        // next one, without which a sentence would count as won after its first word.
        passGaps();
        const QString sound = m_current->partSound(m_partIndex);
        playGameSound(sound.isEmpty() ? m_correctSound : sound);
        if (m_pieces.isEmpty())
            showWin();
    } else {
        delete piece;
        playGameSound(m_wrongSound);
        showLoss();
    }
}

void Game1ItemW::collision()
{
    playGameSound(m_collisionSound);
    showLoss();
}

void Game1ItemW::showWin()
{
    deletePieces();
    m_won = true;
    ++m_wins;
    const QString winFile = m_winImage.isEmpty() ? QString() : gamePath(m_winImage);
    m_finalPicture = winFile.isEmpty() ? QPixmap() : QPixmap(winFile);
    m_finalText = m_winText;
    const int W = width();
    // The worm walks in from the right, one cell below the top, and across
    // the whole game leftwards, one cell every 500 ms, carrying every eaten
    // piece; the next round starts once its tail has come across.
    const int cell = std::max(1, m_worm->cellWidth());
    // For a width of 1000, cells of 95 and five carried pieces this is (10 + 5 + 2) * 500 = 8500
    // ms.
    m_restartTimer.start((W / cell + int(m_carried.size()) + 2) * 500);
    m_worm->setRunning(false);
    m_worm->setInterval(500);
    m_worm->setPosition(W, m_worm->cellHeight());
    m_worm->setDirection(-1, 0);
    // The segments from play go first, so that the body consists only of what was carried, in the
    // order it was eaten.
    m_worm->dropBody();
    // With wrapping on, the worm would come in again on the other side; slot_restart puts the
    // configured setting back.
    m_worm->setWrap(false);
    for (const QPixmap &picture : qAsConst(m_carried))
        m_worm->addSegment()->setPicture(picture);
    m_worm->move();
    repaint();
}

// Ends the round as lost. With a picture or text to show, the game waits for a press or Space, as
// no timer is started here; with neither, the next round begins at once.
void Game1ItemW::showLoss()
{
    deletePieces();
    m_won = false;
    ++m_losses;
    // nextChoice has already moved the counter on, so one step back repeats the lost word: choice
    // 2 left the counter at 3, and 2 is picked again. In random play the counter is not used for
    // picking.
    if (m_inOrder && m_choiceCounter > 0)
        --m_choiceCounter;
    const QString lossFile = m_lossImage.isEmpty() ? QString() : gamePath(m_lossImage);
    m_finalPicture = lossFile.isEmpty() ? QPixmap() : QPixmap(lossFile);
    m_finalText = m_lossText;
    if (m_finalPicture.isNull() && m_finalText.isEmpty()) {
        slot_restart();
        return;
    }
    m_worm->setRunning(false);
    repaint();
}

// Begins a round from any state: after a win by timer, after a loss by key or press. With
// direction (0, 0) the worm has no heading until an arrow is used.
void Game1ItemW::slot_restart()
{
    m_worm->setDirection(0, 0);
    m_worm->setPosition(m_playArea.left() + m_wormLeft, m_playArea.top() + m_wormTop);
    m_worm->resetBody();
    m_worm->setRunning(true);
    m_worm->setWrap(m_wrap);
    // Must come before nextChoice, because it sets m_wordByWord, which decides the worm's length
    // for the new word.
    applySpeed();
    // A press during the walk after a win gets here before the timer does; without the stop, the
    // timer would restart the new round in the middle of play.
    m_restartTimer.stop();
    m_finalPicture = QPixmap();
    m_finalText.clear();
    m_carried.clear();
    nextChoice();
    update();
}

// "item" plays the sound of the whole choice and "part" that of the part due next; other types are
// silent.
void Game1ItemW::slot_playHint()
{
    if (!m_current)
        return;
    if (m_hintType == QLatin1String("item"))
        playGameSound(m_current->sound);
    else if (m_hintType == QLatin1String("part"))
        playGameSound(m_current->partSound(m_partIndex));
}

// Without the menu the custom interval applies and m_wordByWord stays as it was. With it, choices
// 0 to 2 go word by word, while 3 uses the third speed and treats the sentence as one piece. An
// index outside 0 to 3 changes nothing.
void Game1ItemW::applySpeed()
{
    if (!m_speedMenu) {
        m_worm->setInterval(m_customInterval);
        return;
    }
    switch (m_speedIndex) {
    case 0:
        m_worm->setInterval(0);
        m_wordByWord = true;
        break;
    case 1:
    case 2:
        m_worm->setInterval(m_speeds[m_speedIndex - 1]);
        m_wordByWord = true;
        break;
    case 3:
        m_worm->setInterval(m_speeds[2]);
        m_wordByWord = false;
        break;
    default:
        break;
    }
}

// Leaves the start screen. The plain Start button also comes here with 0, which is harmless to the
// speed, since applySpeed ignores the index when the menu is off.
void Game1ItemW::startWithSpeed(int speed)
{
    m_startScreen = false;
    if (m_owner)
        m_owner->hideHeaderWidget();
    m_speedIndex = speed;
    applySpeed();
    for (QPushButton *button : m_buttons) {
        if (button) {
            button->setEnabled(false);
            button->hide();
        }
    }
    // The clicked button is now hidden and disabled, so the game takes the focus itself to receive
    // the arrow keys.
    setFocus(Qt::OtherFocusReason);
    repaint();
}

void Game1ItemW::on_btnSpd0_clicked()
{
    startWithSpeed(0);
}

void Game1ItemW::on_btnSpd1_clicked()
{
    startWithSpeed(1);
}

void Game1ItemW::on_btnSpd2_clicked()
{
    startWithSpeed(2);
}

void Game1ItemW::on_btnSpd3_clicked()
{
    startWithSpeed(3);
}

// Shared by keys and pad. When setDirection accepts the turn, the worm steps at once instead of
// waiting for its next timed move; a refused turn moves nothing.
void Game1ItemW::arrow(int dx, int dy)
{
    if (m_worm->setDirection(dx, dy))
        m_worm->move();
}

void Game1ItemW::slot_leftArrow()
{
    arrow(-1, 0);
}

void Game1ItemW::slot_rightArrow()
{
    arrow(1, 0);
}

void Game1ItemW::slot_upArrow()
{
    arrow(0, -1);
}

void Game1ItemW::slot_downArrow()
{
    arrow(0, 1);
}

void Game1ItemW::mousePressEvent(QMouseEvent *event)
{
    if (m_startScreen)
        return;
    // During play the press belongs to the arrow pad; once the round is over, a press anywhere
    // starts the next one.
    if (m_worm->isRunning())
        m_arrows->handlePress(event);
    else
        slot_restart();
}

void Game1ItemW::keyPressEvent(QKeyEvent *event)
{
    if (m_startScreen)
        return;
    if (m_worm->isRunning()) {
        switch (event->key()) {
        case Qt::Key_Up:
            slot_upArrow();
            break;
        case Qt::Key_Down:
            slot_downArrow();
            break;
        case Qt::Key_Left:
            slot_leftArrow();
            break;
        case Qt::Key_Right:
            slot_rightArrow();
            break;
        default:
            // Ignored keys go on to the parent widget, so the game does not swallow keys it has no
            // use for.
            event->ignore();
        }
        return;
    }
    if (event->key() == Qt::Key_Space)
        slot_restart();
    else
        event->ignore();
}

bool Game1ItemW::event(QEvent *event)
{
    // Space is the game's key (it starts the next round after a loss): the
    // window's own Space, the hand tool, must not take it first. A key the
    // page passes to the game arrives as a shortcut question before the
    // key itself.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Only the plain Space is claimed; with a modifier it stays available to the window's
        // shortcuts. Accepting the override makes Qt deliver it as an ordinary key press, which
        // keyPressEvent handles.
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void Game1ItemW::paintEvent(QPaintEvent *event)
{
    if (m_owner)
        m_owner->paintGame(event);
    QWidget::paintEvent(event);
}

void Game1ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // An empty widget has no room for cells, so the layout waits for a real size.
    if (width() < 1 || height() < 1)
        return;
    // This also lays out the round again, so resizing during play replaces the word on the board.
    layoutGame();
    m_arrows->setPadSize(width(), height());
    layoutButtons();
}

void Game1ItemW::playGameSound(const QString &path)
{
    if (!path.isEmpty() && m_owner)
        m_owner->playSound(path, false);
}

// Turns a name from the file into a path, or an empty string if it is empty or leads out of the
// game folder. Without an owner the order counts: backslashes become slashes first, cleanPath then
// resolves "..", and only the result is tested. "a/../b.png" gives b.png in the folder, while
// "../b.png" gives nothing.
QString Game1ItemW::gamePath(const QString &relative) const
{
    if (relative.isEmpty())
        return QString();
    if (m_owner)
        return m_owner->gameFilePath(relative);
    QString path = relative;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    path = QDir::cleanPath(m_gameFolder + QLatin1Char('/') + path);
    return isInsideDir(path, QDir(m_gameFolder)) ? path : QString();
}

// What a player sees.

QPoint Game1ItemW::headCell() const
{
    // Before the first layout with a grid there is no cell size to divide by, so (-1, -1) stands
    // for no cell. Otherwise a head at x = 310 with the area at 25 and cells of 95 is in column 3.
    if (m_cellWidth <= 0 || m_cellHeight <= 0)
        return QPoint(-1, -1);
    return QPoint(int((m_worm->x() - m_playArea.left()) / m_cellWidth),
                  int((m_worm->y() - m_playArea.top()) / m_cellHeight));
}

// Gives one entry per piece in the order of m_pieces; describe relies on this when it pairs them
// by index.
QList<QPoint> Game1ItemW::pieceCells() const
{
    QList<QPoint> cells;
    for (const Game1ItemPiece *piece : m_pieces) {
        if (m_cellWidth <= 0 || m_cellHeight <= 0)
            cells << QPoint(-1, -1);
        else
            cells << QPoint((piece->x() - m_playArea.left()) / m_cellWidth,
                            (piece->y() - m_playArea.top()) / m_cellHeight);
    }
    return cells;
}

QString Game1ItemW::gameState() const
{
    // Tested first because a reload leaves the worm running behind the start screen.
    if (m_startScreen)
        return QStringLiteral("start");
    if (m_worm->isRunning())
        return QStringLiteral("playing");
    return m_won ? QStringLiteral("won") : QStringLiteral("lost");
}

// Puts the state of the game into one line of text. Pieces are given as value@column,row, counted
// in cells, while the head box and the carried segments are in pixels.
QString Game1ItemW::describe() const
{
    const QPoint head = headCell();
    QStringList pieces;
    const QList<QPoint> cells = pieceCells();
    for (int i = 0; i < m_pieces.size(); ++i) {
        // A picture's value holds the whole path, of which only the file name is shown.
        const QString value = m_pieces.at(i)->type() == QLatin1String("image")
                                  ? QFileInfo(m_pieces.at(i)->value()).fileName()
                                  : m_pieces.at(i)->value();
        pieces << QStringLiteral("%1@%2,%3").arg(value).arg(cells.at(i).x()).arg(cells.at(i).y());
    }
    const QRect headBox(int(m_worm->x()), int(m_worm->y()), m_worm->cellWidth(), m_worm->cellHeight());
    QStringList carried;
    for (const Game1ItemSegment *segment : m_worm->segments()) {
        // Segments without a picture, such as gaps, are left out, so the list can be shorter than
        // the body.
        if (segment->hasPicture())
            carried << QStringLiteral("%1,%2,%3,%4")
                           .arg(int(segment->x()))
                           .arg(int(segment->y()))
                           .arg(int(segment->width()))
                           .arg(int(segment->height()));
    }
    // Numbers first; the pieces' values (any text) come last, so that no
    // placeholder inside them is filled.
    return QStringLiteral("size=%1,%2 headbox=%3,%4,%5,%6 angle=%7 carried=%8 ")
               .arg(width())
               .arg(height())
               .arg(headBox.x())
               .arg(headBox.y())
               .arg(headBox.width())
               .arg(headBox.height())
               .arg(m_worm->angle())
               .arg(carried.join(QLatin1Char(';')))
           + QStringLiteral("state=%1 head=%2,%3 grid=%4x%5 wins=%6 losses=%7 ")
                 .arg(gameState())
                 .arg(head.x())
                 .arg(head.y())
                 .arg(m_gridColumns)
                 .arg(m_gridRows)
                 .arg(m_wins)
                 .arg(m_losses)
           + QStringLiteral("pieces=") + pieces.join(QLatin1Char(' '));
}

} // namespace zt
