/*
 * Reads the levels of a word-marking game from XML and runs them. readElements fills m_levels;
 * setLevel takes one of them, splits its words into single letters and has relayout give each
 * letter a rectangle. A press, move and release then become a range of letter indexes, and
 * releaseAt either hands that range to makeCard or flashes it red. checkLevelDone clears m_active,
 * after which the next press goes on to the following level. m_letters and m_letterWords run in
 * parallel, one entry per letter, and must be changed together.
 */
#include "games/markwords/game10itemw.h"

#include "common/dialogs/modaldialogs.h"
#include "games/config/gameconfigdialog.h"
#include "games/config/gamefolderfile.h"
#include "games/markwords/game10item.h"
#include "games/markwords/game10itemproxy.h"
#include "templates/frame/gameconfigxml.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QStringList>
#include <QXmlStreamReader>
#include <cmath>

namespace zt {

namespace {

// Games nested in games are read no deeper than this.
constexpr int game10MaxDepth = 16;

// A missing attribute gives an empty string just like an empty one, so callers test isEmpty() for
// both.
QString game10Attribute(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

QString game10RectText(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

// The config path must be set before loadConfig reads it, and the levels must be read before
// setLevel(0) picks the first. With an empty folder m_configPath stays empty, which loadConfig
// reports as a failed load.
Game10ItemW::Game10ItemW(QWidget *owner, const QString &folder, Game10Item *item)
    : QWidget(nullptr), m_owner(owner), m_folder(folder), m_item(item)
{
    setObjectName(QStringLiteral("game10ItemW"));
    m_font = QFont(QStringLiteral("Arial"));
    m_font.setPixelSize(m_filePixelSize);
    // A game whose folder lies outside the media folder reads nothing.
    if (!folder.isEmpty())
        m_configPath = folder + QStringLiteral("/game10_config.xml");
    m_flashTimer.setInterval(2000);
    m_flashTimer.setSingleShot(true);
    connect(&m_flashTimer, &QTimer::timeout, this, &Game10ItemW::on_flashEnd);
    loadConfig();
    setLevel(0);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

Game10ItemW::~Game10ItemW()
{
    // The cards lie on the page; they go with the game.
    clearLevel();
}

// --- The file -------------------------------------------------------------

void Game10ItemW::loadConfig()
{
    // Emptied before the file is opened, so a failed load leaves no old levels behind and setLevel
    // then does nothing.
    m_levels.clear();
    QFile file(m_configPath);
    if (m_configPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)
        || file.size() > GameConfigDialog::maxConfigSize) {
        modalInformation(nullptr, tr("Chyba"), gameConfigLoadMessage());
        return;
    }
    QXmlStreamReader reader(&file);
    readElements(reader, QString(), 0);
    relayout();
}

void Game10ItemW::reloadConfig()
{
    // What the file sets starts from the defaults again.
    m_mode = 1;
    m_finalImage = QPixmap();
    m_font = QFont(QStringLiteral("Arial"));
    m_filePixelSize = 1000;
    m_font.setPixelSize(m_filePixelSize);
    m_flashTimer.stop();
    // The old letters and cards go first, since loadConfig lays out whatever letters it finds.
    clearLevel();
    loadConfig();
    setLevel(0);
    update();
}

// Walks the children of parent and calls itself for game and level elements. A level counts inside
// a game and an item inside a level; other elements are skipped whole, as is a game met at depth
// 16. Levels of nested games join the same m_levels list, and a nested game's attributes replace
// what the outer one set.
void Game10ItemW::readElements(QXmlStreamReader &reader, const QString &parent, int depth)
{
    while (nextChildElement(reader, parent)) {
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        if (name == QLatin1String("game") && depth < game10MaxDepth) {
            const QString mode = game10Attribute(a, "mode");
            if (!mode.isEmpty())
                m_mode = gameXmlInt(mode);
            const QString finalImage = game10Attribute(a, "final_image");
            if (!finalImage.isEmpty()) {
                const QString path = picturePath(finalImage);
                // A name that picturePath turns down clears a final picture set by an outer game.
                m_finalImage = path.isEmpty() ? QPixmap() : QPixmap(path);
            }
            const QString family = game10Attribute(a, "font");
            if (!family.isEmpty())
                m_font.setFamily(family);
            const QString size = game10Attribute(a, "font_size");
            // Sizes of 0 or less are ignored: a font needs a positive pixel size, and relayout
            // measures from this one.
            if (!size.isEmpty() && gameXmlInt(size) > 0) {
                m_filePixelSize = gameXmlInt(size);
                m_font.setPixelSize(m_filePixelSize);
            }
            readElements(reader, name, depth + 1);
        } else if (parent == QLatin1String("game") && name == QLatin1String("level")) {
            Game10Level level;
            const QString layout = game10Attribute(a, "layout");
            if (!layout.isEmpty())
                level.layout = layout;
            level.category = game10Attribute(a, "category");
            // Stored before its children are read, because the items add themselves to
            // m_levels.last().
            m_levels << level;
            readElements(reader, name, depth + 1);
        } else if (parent == QLatin1String("level") && name == QLatin1String("item")) {
            const QString src = game10Attribute(a, "src");
            if (!src.isEmpty() && !m_levels.isEmpty()) {
                // The two lists grow together, so a word has the same index in both. Items without
                // src are left out of both: with cat, an empty one and dog, dog is word 1, which
                // is also the number addItemText gives its letters. A value other than exactly
                // "true" counts as false.
                m_levels.last().items << src;
                m_levels.last().correct << (game10Attribute(a, "correct") == QLatin1String("true"));
            }
            if (!skipToEndElement(reader, name))
                return;
        } else if (!skipToEndElement(reader, name)) {
            return;
        }
    }
}

QString Game10ItemW::picturePath(const QString &relative) const
{
    if (relative.isEmpty())
        return QString();
    if (m_item)
        return m_item->gameFilePath(relative);
    return gameFolderFilePath(QDir(m_folder), relative);
}

// Loads the picture when its path differs from the last one asked for and otherwise returns the
// kept one, so repeated calls don't read the disk again. A picture that fails to load is kept as a
// null pixmap.
QPixmap Game10ItemW::categoryPixmap() const
{
    if (m_levelIndex < 0 || m_levelIndex >= m_levels.size())
        return QPixmap();
    const QString path = picturePath(m_levels.at(m_levelIndex).category);
    if (path != m_categoryPath) {
        m_categoryPath = path;
        m_categoryImage = path.isEmpty() ? QPixmap() : QPixmap(path);
    }
    return m_categoryImage;
}

// --- Levels ---------------------------------------------------------------

void Game10ItemW::setLevel(int index)
{
    if (m_levels.isEmpty())
        return;
    index = std::max(0, index);
    if (index >= m_levels.size()) {
        // The last level's letters and cards stay with the final picture.
        m_finished = true;
        // m_levelIndex stays on the last level. With 3 levels it stays 2, so a further press asks
        // for level 3 and ends here again.
        m_active = false;
        update();
        return;
    }
    m_active = true;
    m_finished = false;
    m_levelIndex = index;
    // Sets m_itemCount back to 0, so the words added below are numbered from 0 and match the
    // level's correct list.
    clearLevel();
    const Game10Level &level = m_levels.at(index);
    m_layout = level.layout.isEmpty() ? QStringLiteral("line") : level.layout;
    for (const QString &text : level.items)
        addItemText(text);
    // The words must all be added first, as the letter size depends on the whole text.
    relayout();
    // A level with nothing to mark (no letters, or no word to be found)
    // ends at once, so that a press leads on.
    checkLevelDone();
    update();
}

void Game10ItemW::clearLevel()
{
    m_letters.clear();
    m_letterWords.clear();
    // A card that is already gone has left its QPointer null, and deleting null does nothing.
    // Deleting a card also takes it off its scene.
    for (const QPointer<Game10ItemProxy> &card : qAsConst(m_cards))
        delete card.data();
    m_cards.clear();
    m_dragging = false;
    m_selStart = m_selEnd = -1;
    m_itemCount = 0;
}

void Game10ItemW::addItemText(const QString &text)
{
    if (text.isEmpty())
        return;
    for (const QChar c : text) {
        Game10Letter letter;
        letter.text = QString(c);
        letter.item = m_itemCount;
        m_letters << letter;
        m_letterWords << m_itemCount;
    }
    ++m_itemCount;
}

// Leaves the level running while an unmarked letter still counts. releaseAt doesn't call this, so
// marking the last word alone doesn't end the level.
void Game10ItemW::checkLevelDone()
{
    if (!m_active)
        return;
    const QList<bool> correct = m_levelIndex < m_levels.size() ? m_levels.at(m_levelIndex).correct : QList<bool>();
    for (const Game10Letter &letter : qAsConst(m_letters)) {
        if (!letter.active)
            continue;
        // In mode 1 just the letters of correct words hold the level open: with one correct and
        // one wrong word, it can end once the correct one is marked. In other modes every unmarked
        // letter holds it open.
        if (m_mode != 1 || (letter.item >= 0 && correct.value(letter.item)))
            return;
    }
    m_active = false;
    m_flashTimer.stop();
    update();
}

void Game10ItemW::on_flashEnd()
{
    for (Game10Letter &letter : m_letters)
        letter.color = Qt::transparent;
    update();
}

QList<Game10ItemProxy *> Game10ItemW::cards() const
{
    QList<Game10ItemProxy *> list;
    for (const QPointer<Game10ItemProxy> &card : m_cards) {
        if (card)
            list << card.data();
    }
    return list;
}

// --- Layout ---------------------------------------------------------------

void Game10ItemW::resizeTo(int width, int height)
{
    // The new size must be in force before relayout, which reads width() and height().
    resize(std::max(0, width), std::max(0, height));
    relayout();
    update();
}

// Measures the unwrapped text in the given font. With letters 10 wide, "ab" and "c" give 20 in a
// column, the widest row, and 30 when the words run together; mode 1 adds spaces on a line.
int Game10ItemW::textWidth(const QFont &font) const
{
    const QFontMetrics metrics(font);
    const bool column = m_layout == QLatin1String("column");
    int total = 0;
    int widest = 0;
    int current = 0;
    int word = -1;
    for (int i = 0; i < m_letters.size(); ++i) {
        if (m_letterWords.at(i) != word) {
            word = m_letterWords.at(i);
            current = 0;
            if (!column && m_mode == 1)
                total += metrics.horizontalAdvance(QLatin1Char(' '));
        }
        const int w = metrics.horizontalAdvance(m_letters.at(i).text);
        current += w;
        total += w;
        widest = std::max(widest, current);
    }
    return column ? widest : total;
}

void Game10ItemW::relayout()
{
    const int W = width();
    const int H = height();
    // Measuring starts from the file's size, not from the size of the last layout, so repeated
    // resizing doesn't add up rounding errors.
    const int p0 = m_filePixelSize;
    QFont font = m_font;
    font.setPixelSize(p0);
    const int tw = textWidth(font);
    const bool column = m_layout == QLatin1String("column");
    // At least 1, because the fitted height is divided by it below. Three words in a column at
    // size 1000 give a text height of 3000; if that is fitted to 300, each row and letter is 100
    // high.
    const int rows = column && m_itemCount > 0 ? m_itemCount : 1;
    const int th = p0 * rows;
    const QSize fitted = GameItem::fitSize(tw, th, int(0.8 * W), int(0.8 * H), false);
    const int p = fitted.height() / rows;
    // A pixel size below 1 is no font; the letters then have no height.
    m_font.setPixelSize(std::max(1, p));
    const QFontMetrics metrics(m_font);
    const int x0 = int((W - fitted.width()) * 0.5);
    int y = int((H - fitted.height()) * 0.5);
    const int space = metrics.horizontalAdvance(QLatin1Char(' '));
    int x = x0;
    // Starting with the first letter's own word keeps a row step or a space from being put before
    // it.
    int word = m_letterWords.isEmpty() ? -1 : m_letterWords.first();
    for (int i = 0; i < m_letters.size(); ++i) {
        // Compares m_letterWords and not letter.item, which is -1 for marked letters; otherwise
        // the remaining words would shift after a marking and a resize.
        if (m_letterWords.at(i) != word) {
            word = m_letterWords.at(i);
            if (column) {
                y += p;
                x = x0;
            } else if (m_mode == 1) {
                x += space;
            }
        }
        const int w = metrics.horizontalAdvance(m_letters.at(i).text);
        m_letters[i].rect = QRect(x, y, w, p);
        x += w;
    }
}

// --- Marking --------------------------------------------------------------

void Game10ItemW::mousePress(QGraphicsSceneMouseEvent *event)
{
    // With a page item the event position is in that item's coordinates and has to be turned into
    // the game's, in which the letter rectangles are kept.
    pressAt(m_item ? m_item->toGamePoint(event->pos()) : event->pos().toPoint());
}

void Game10ItemW::mouseMove(QGraphicsSceneMouseEvent *event)
{
    moveTo(m_item ? m_item->toGamePoint(event->pos()) : event->pos().toPoint());
}

void Game10ItemW::mouseRelease(QGraphicsSceneMouseEvent *event)
{
    releaseAt(m_item ? m_item->toGamePoint(event->pos()) : event->pos().toPoint());
}

void Game10ItemW::pressAt(const QPoint &point)
{
    // Once the level has ended, a press anywhere leads on and marks nothing itself.
    if (!m_active) {
        setLevel(m_levelIndex + 1);
        return;
    }
    // A second button pressed during a drag must not move the start of the marking.
    if (m_dragging)
        return;
    for (int i = 0; i < m_letters.size(); ++i) {
        if (m_letters.at(i).active && m_letters.at(i).rect.contains(point)) {
            m_dragging = true;
            m_selStart = m_selEnd = i;
            update();
            return;
        }
    }
}

// Looks for the letter under the pointer, first before the start of the marking and then from the
// start onwards. m_selStart stays put, so m_selEnd may be smaller: starting on letter 4 and moving
// to letter 2 marks 2 to 4. Off the letters, the last end is kept.
void Game10ItemW::moveTo(const QPoint &point)
{
    if (!m_dragging || !m_active)
        return;
    const auto hit = [this, &point](int i) {
        return m_letters.at(i).active && m_letters.at(i).rect.contains(point);
    };
    bool found = false;
    for (int i = m_selStart - 1; i >= 0 && !found; --i) {
        if (hit(i)) {
            m_selEnd = i;
            found = true;
        }
    }
    for (int i = m_selStart; i < m_letters.size() && !found; ++i) {
        if (hit(i)) {
            m_selEnd = i;
            found = true;
        }
    }
    update();
}

// A marking is right when it covers exactly one whole word, in either direction. With "the" as
// letters 0 to 2 and "cat" as 3 to 5, marking 3 to 5 fits; 2 to 5 fails because its ends lie in
// different words, and 3 to 4 fails because letter 5 still belongs to the word. Mode 0 accepts
// each such word, other modes just the correct ones. The point serves to place the card; the range
// comes from the moves before.
void Game10ItemW::releaseAt(const QPoint &point)
{
    if (!m_dragging || !m_active)
        return;
    const int first = std::min(m_selStart, m_selEnd);
    const int last = std::max(m_selStart, m_selEnd);
    const int word = m_letters.at(first).item;
    const QList<bool> correct = m_levels.value(m_levelIndex).correct;
    const bool right = word >= 0 && m_letters.at(last).item == word
                       && (first == 0 || m_letters.at(first - 1).item != word)
                       && (last == m_letters.size() - 1 || m_letters.at(last + 1).item != word)
                       && (m_mode == 0 || correct.value(word));
    if (right) {
        makeCard(first, last, point);
    } else {
        // Starting a running timer begins its 2000 ms anew, so a second mistake gets its full
        // time.
        m_flashTimer.start();
        for (int i = 0; i < m_letters.size(); ++i) {
            // Letters outside the range are reset as well, which puts out the red of an earlier
            // mistake.
            if (m_letters.at(i).active)
                m_letters[i].color = i >= first && i <= last ? QColor(Qt::red) : QColor(Qt::transparent);
        }
    }
    m_dragging = false;
    m_selStart = m_selEnd = -1;
    update();
}

void Game10ItemW::makeCard(int first, int last, const QPoint &at)
{
    QString text;
    for (int i = first; i <= last; ++i) {
        if (!m_letters.at(i).active)
            continue;
        text += m_letters.at(i).text;
        // Marked letters stay in the list, so the indexes and places of the others don't change;
        // -1 keeps them from matching a word in releaseAt.
        m_letters[i].item = -1;
        m_letters[i].active = false;
    }
    QFont font = m_font;
    font.setPixelSize(std::max(1, int(0.8 * m_letters.at(first).rect.height())));
    const QFontMetrics metrics(font);
    const int w = metrics.horizontalAdvance(text + QStringLiteral("  "));
    const int h = int(1.2 * metrics.height());
    // Kept in m_cards below, through which clearLevel deletes it.
    auto *card = new Game10ItemProxy(this);
    card->setCardSize(w, h);
    card->setText(text);
    // The card hangs on the pointer at (0.9 w, 0.9 h) of itself, placed in the
    // scene through the page item.
    const QPointF scenePoint = m_item ? m_item->gameToScene(QPointF(at)) : QPointF(at);
    // The same 0.9 shares go to startFollowing below, so the card doesn't jump when it begins to
    // follow. A card 100 wide with the pointer at 500 starts at 410.
    card->setPos(std::trunc(scenePoint.x() - 0.9 * w), std::trunc(scenePoint.y() - 0.9 * h));
    if (m_item) {
        card->setZValue(m_item->zValue() + 1);
        if (m_item->scene())
            m_item->scene()->addItem(card);
    }
    card->show();
    card->startFollowing(int(0.9 * w), int(0.9 * h));
    m_cards << card;
}

// --- Drawing and description ----------------------------------------------

void Game10ItemW::paintEvent(QPaintEvent *event)
{
    if (m_item)
        m_item->paintGame(event);
}

// Goes from game to scene to the scene's first view and then to the screen; without a view the
// widget's own position is used.
QRect Game10ItemW::onScreen(const QRect &local) const
{
    QGraphicsView *view = m_item && m_item->scene() && !m_item->scene()->views().isEmpty()
                              ? m_item->scene()->views().first()
                              : nullptr;
    if (!view)
        return QRect(mapToGlobal(local.topLeft()), local.size());
    const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(m_item->gameToScene(QPointF(local.topLeft()))));
    // The far corner is mapped by itself so that the view's scale enters the size. It is built
    // from width and height because QRect's bottomRight() lies one pixel short of it.
    const QPoint b = view->viewport()->mapToGlobal(
        view->mapFromScene(m_item->gameToScene(QPointF(local.topLeft() + QPoint(local.width(), local.height())))));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

// m_finished is tested before m_active, since both a finished game and a finished level have
// m_active false.
QString Game10ItemW::describe() const
{
    QString state;
    if (m_levels.isEmpty())
        state = QStringLiteral("none");
    else if (m_finished)
        state = QStringLiteral("finished");
    else if (m_active)
        state = QStringLiteral("playing");
    else
        state = QStringLiteral("done");
    QString picture = QStringLiteral("none");
    if (m_finished && !m_finalImage.isNull())
        picture = QStringLiteral("final");
    else if (!m_finished && !m_active && !categoryPixmap().isNull())
        picture = QStringLiteral("category");
    QStringList words;
    // Takes runs of letters with the same word number. Marked neighbours share -1 and form one
    // run, which is then passed over.
    for (int i = 0; i < m_letters.size();) {
        const int word = m_letters.at(i).item;
        int end = i;
        while (end + 1 < m_letters.size() && m_letters.at(end + 1).item == word)
            ++end;
        if (word >= 0 && m_letters.at(i).active) {
            QString text;
            for (int k = i; k <= end; ++k)
                text += m_letters.at(k).text;
            words << text + QLatin1Char(':') + game10RectText(onScreen(m_letters.at(i).rect)) + QLatin1Char(':')
                         + game10RectText(onScreen(m_letters.at(end).rect));
        }
        i = end + 1;
    }
    QStringList cardTexts;
    for (Game10ItemProxy *card : cards()) {
        QRect r(QPoint(0, 0), card->size().toSize());
        const QGraphicsView *view = card->scene() && !card->scene()->views().isEmpty() ? card->scene()->views().first()
                                                                                      : nullptr;
        if (view) {
            const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(card->mapToScene(QPointF(0, 0))));
            const QPoint b = view->viewport()->mapToGlobal(
                view->mapFromScene(card->mapToScene(QPointF(card->size().width(), card->size().height()))));
            r = QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
        }
        cardTexts << card->text() + QLatin1Char(':') + game10RectText(r) + QLatin1Char(':')
                         + (card->isFollowing() ? QStringLiteral("following") : QStringLiteral("dropped"));
    }
    bool flashing = false;
    for (const Game10Letter &letter : m_letters)
        flashing = flashing || (letter.active && letter.color == QColor(Qt::red));
    // The texts go in through one arg call with several values, which replaces them in a single
    // pass; a word containing %9 is therefore not taken for a place to fill.
    return QStringLiteral("state=%1 level=%2/%3 mode=%4 picture=%5 flash=%6 marking=%7 words=%8 cards=%9")
        .arg(state)
        .arg(m_levelIndex)
        .arg(m_levels.size())
        .arg(m_mode)
        .arg(picture, flashing ? QStringLiteral("1") : QStringLiteral("0"),
             m_dragging ? QStringLiteral("%1-%2").arg(selectionFirst()).arg(selectionLast()) : QStringLiteral("-"),
             words.join(QLatin1Char(';')), cardTexts.join(QLatin1Char(';')));
}

} // namespace zt
