/*
 * Runs the fill-in game: reads texts from the configuration, lays their words out, follows the
 * pointer, takes answers and checks them. loadConfig fills m_levels, and layoutLevel gives the
 * current level's words the rectangles that on_update, pressAt and openPicker work with. In a
 * select game a press opens the picker and the chosen text goes into the word; in a fix game it
 * toggles the word's mark. submit checks the level or goes on to the next, with m_playing,
 * m_allCorrect and m_finished as its state. The host may be null; otherwise it takes the
 * configured settings and is handed the paint events.
 */
#include "games/fillin/game6itemw.h"

#include "common/dialogs/modaldialogs.h"
#include "games/fillin/game6item.h"
#include "games/fillin/game6itemanimation.h"
#include "templates/frame/gameconfigxml.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QStringList>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Nested game elements are read no deeper than this.
constexpr int game6MaxDepth = 32;

// Decides where splitText cuts: ASCII letters and digits and, above them, whatever Unicode calls a
// letter or number, so č stays inside a word while an underscore or a hyphen cuts it.
bool game6WordCharacter(QChar c)
{
    const ushort u = c.unicode();
    if (u < 0x80)
        return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9');
    return c.isLetterOrNumber();
}

QColor game6Colour(const QXmlStreamAttributes &attributes, const char *name)
{
    QColor colour;
    colour.setNamedColor(attributes.value(QLatin1String(name)).toString());
    return colour;
}

// A missing or unreadable colour name gives an invalid QColor, and the colour set before then
// stays.
void game6TakeValid(QColor &target, const QColor &colour)
{
    if (colour.isValid())
        target = colour;
}

QString game6Text(const QXmlStreamAttributes &attributes, const char *name)
{
    return attributes.value(QLatin1String(name)).toString();
}

const QString game6Select = QStringLiteral("select");
const QString game6Fix = QStringLiteral("fix");

} // namespace

Game6ItemW::Game6ItemW(QGraphicsView *view, const QString &folder, Game6Item *host)
    : QWidget(nullptr), m_view(view), m_folder(folder), m_host(host)
{
    setObjectName(QStringLiteral("game6ItemW"));
    m_font = QApplication::font();
    // A game whose folder lies outside the media folder reads nothing.
    if (!folder.isEmpty())
        m_configPath = folder + QStringLiteral("/game6_config.xml");
    m_tick.setInterval(50);
    connect(&m_tick, &QTimer::timeout, this, &Game6ItemW::on_update);
    m_tick.start();
    // A wrong answer starts a pause of 3 seconds; its single timeout goes to the host, or straight
    // to resumeAfterError when there is none.
    m_fixTimer.setInterval(3000);
    m_fixTimer.setSingleShot(true);
    if (host)
        connect(&m_fixTimer, &QTimer::timeout, host, &Game6Item::on_fix);
    else
        connect(&m_fixTimer, &QTimer::timeout, this, &Game6ItemW::resumeAfterError);
    loadConfig();
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
}

Game6ItemW::~Game6ItemW()
{
    if (m_picker) {
        // Disconnected first: a list that loses the focus while being deleted would otherwise call
        // back into a half-destroyed object.
        m_picker->disconnect(this);
        // A proxy owns its widget, so deleting the proxy deletes the picker too; deleting both
        // would free it twice.
        if (m_pickerProxy)
            delete m_pickerProxy.data();
        else
            delete m_picker.data();
        m_picker = nullptr;
    }
}

void Game6ItemW::loadConfig()
{
    QFile file(m_configPath);
    if (m_configPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        modalInformation(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00adst."));
        return;
    }
    m_levels.clear();
    m_currentLevel = -1;
    m_finished = false;
    m_geometryRead = false;
    m_placeMascot = false;
    QXmlStreamReader reader(&file);
    m_depth = 0;
    readElements(reader, QString());
    file.close();
    if (!m_levels.isEmpty()) {
        m_currentLevel = 0;
        layoutLevel();
    }
    applyGeometry();
    // The default place of the mascot follows the text area, whose geometry
    // the file gives after the mascot.
    if (m_placeMascot && m_host)
        m_host->placeAnimation();
    m_placeMascot = false;
}

// Brings the game back to its start before reading again. The picker and the pause timer go first,
// so that neither acts on words of the texts about to be replaced.
void Game6ItemW::reloadConfig()
{
    closePicker();
    m_fixTimer.stop();
    m_activeWord = -1;
    m_playing = true;
    m_evaluated = false;
    m_allCorrect = false;
    // What the file sets starts from the defaults again.
    m_font = QApplication::font();
    m_textColour = QColor();
    m_pickerTextColour = Qt::black;
    m_pickerBackground = Qt::white;
    m_pickerHover = Qt::gray;
    m_gameType = game6Select;
    m_punctuation = false;
    if (m_host)
        m_host->setAnimationState(QStringLiteral("neutral"));
    loadConfig();
    update();
}

// Reads up to the end tag of parent and calls itself for a game element. The first call passes an
// empty name, which no end tag has, so it runs to the end of the document. Branches that do not
// skip, such as colors, can leave their end tag to this loop, which passes over it because it
// differs from parent.
void Game6ItemW::readElements(QXmlStreamReader &reader, const QString &parent)
{
    const bool inGame = parent == QLatin1String("game");
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement && reader.name() == parent)
            return;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        const QXmlStreamAttributes a = reader.attributes();
        if (name == QLatin1String("game")) {
            // m_depth counts the open game elements: 32 nested ones are read and the 33rd is
            // skipped, which bounds the recursion.
            if (m_depth >= game6MaxDepth) {
                skipToEndElement(reader, name);
                continue;
            }
            if (m_host)
                m_host->setBackground(game6Text(a, "background_color"), game6Text(a, "background"));
            // Type and punctuation have to be known before the children are read, because
            // parseTextLevel splits and fills the words by them as it goes.
            m_gameType = game6Text(a, "type");
            m_punctuation = a.value(QLatin1String("punctuation")) == QLatin1String("true");
            if (m_host)
                m_host->setBorder(gameXmlInt(game6Text(a, "border")), game6Text(a, "border_color"));
            ++m_depth;
            readElements(reader, name);
            --m_depth;
        } else if (inGame && name == QLatin1String("font")) {
            m_font.setFamily(game6Text(a, "family"));
            const int size = gameXmlInt(game6Text(a, "size"));
            if (size > 0)
                m_font.setPointSize(size);
            game6TakeValid(m_textColour, game6Colour(a, "color"));
            skipToEndElement(reader, name);
        } else if (inGame && name == QLatin1String("colors")) {
            if (m_host)
                m_host->setColors(game6Colour(a, "choice"), game6Colour(a, "choice_bg"), game6Colour(a, "hover"),
                                  game6Colour(a, "hover_bg"), game6Colour(a, "corrected"),
                                  game6Colour(a, "corrected_bg"));
            game6TakeValid(m_pickerTextColour, game6Colour(a, "select_text"));
            game6TakeValid(m_pickerBackground, game6Colour(a, "select_bg"));
            game6TakeValid(m_pickerHover, game6Colour(a, "select_hover"));
        } else if (inGame && name == QLatin1String("animation")) {
            if (m_host) {
                m_host->setAnimation(game6Text(a, "neutral"), game6Text(a, "correct"), game6Text(a, "wrong"),
                                     gameXmlInt(game6Text(a, "width")), gameXmlInt(game6Text(a, "height")));
                // A place needs both attributes; with left alone it is ignored and the mascot gets
                // its default place at the end of loadConfig.
                if (a.hasAttribute(QLatin1String("left")) && a.hasAttribute(QLatin1String("top")))
                    m_host->setAnimationPos(gameXmlInt(game6Text(a, "left")), gameXmlInt(game6Text(a, "top")));
                else
                    m_placeMascot = true;
            }
        } else if (inGame && name == QLatin1String("text")) {
            parseTextLevel(reader);
        } else if (inGame && name == QLatin1String("geometry")) {
            readGeometry(reader);
        } else {
            skipToEndElement(reader, name);
        }
    }
}

// Starts from the host's present values, so an attribute left out keeps them; a negative width or
// height becomes 0. The result is just stored here for applyGeometry.
void Game6ItemW::readGeometry(QXmlStreamReader &reader)
{
    const QXmlStreamAttributes a = reader.attributes();
    int left = m_host ? m_host->left : 0;
    int top = m_host ? m_host->top : 0;
    int width = m_host ? m_host->width : 0;
    int height = m_host ? m_host->height : 0;
    if (a.hasAttribute(QLatin1String("left")))
        left = gameXmlInt(game6Text(a, "left"));
    if (a.hasAttribute(QLatin1String("top")))
        top = gameXmlInt(game6Text(a, "top"));
    if (a.hasAttribute(QLatin1String("width")))
        width = std::max(0, gameXmlInt(game6Text(a, "width")));
    if (a.hasAttribute(QLatin1String("height")))
        height = std::max(0, gameXmlInt(game6Text(a, "height")));
    m_geometry = QRect(left, top, width, height);
    m_geometryRead = true;
}

void Game6ItemW::applyGeometry()
{
    // Applied once the file is closed: the item rewrites the file when its
    // size is set.
    if (!m_geometryRead || !m_host)
        return;
    m_geometryRead = false;
    m_host->applyConfigGeometry(m_geometry.x(), m_geometry.y(), m_geometry.width(), m_geometry.height());
}

// Collects words up to the closing text tag and adds the level only there. After a bad option the
// level is dropped, but readElements passes over the rest of it and goes on to the next text.
void Game6ItemW::parseTextLevel(QXmlStreamReader &reader)
{
    QList<Game6Word> level;
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid || token == QXmlStreamReader::EndDocument) {
            modalInformation(nullptr, tr("Chyba"), tr("Nenalezen ukončovací tag /text."));
            return;
        }
        if (token == QXmlStreamReader::StartElement && reader.name() == QLatin1String("option")) {
            // Right answers stand before the semicolon and offered ones after it:
            // "is|was;is|are|was" gives three options, of which "is" and "was" are correct. A
            // right answer that is not offered adds no option.
            const QStringList parts = reader.attributes().value(QLatin1String("code")).toString().split(QLatin1Char(';'));
            if (parts.size() < 2) {
                modalInformation(nullptr, tr("Chyba"), tr("Neplatný kód v tagu option."));
                return;
            }
            const QStringList rights = parts.at(0).split(QLatin1Char('|'));
            const QStringList offered = parts.at(1).split(QLatin1Char('|'));
            Game6Word word;
            for (const QString &text : offered) {
                Game6ItemOption option;
                option.text = text;
                option.correct = rights.contains(text);
                word.options << option;
            }
            // Also consumes the closing option tag, so the loop goes on with what follows the gap.
            const QString content = reader.readElementText();
            if (m_gameType == game6Fix) {
                word.choosable = true;
                word.text = content;
                // In a fix game positive means that the word is wrong and has to be marked: with
                // "is" as the right answer, a shown "are" is positive and a shown "is" is not.
                word.positive = !rights.contains(content);
            } else if (m_gameType == game6Select) {
                word.choosable = !word.options.isEmpty();
                word.text = QStringLiteral("...");
            }
            level << word;
        } else if (token == QXmlStreamReader::EndElement && reader.name() == QLatin1String("text")) {
            m_levels << level;
            return;
        } else {
            level << splitText(reader.text().toString(), m_gameType, m_punctuation);
        }
    }
}

// Cuts text into words and one-character separators, dropping nothing. "Ano, ne" becomes "Ano",
// ",", " " and "ne"; in a fix game the words can be chosen, the comma only with punctuation on,
// the blank never. A line break becomes a word of its own, which layoutLevel takes as the end of a
// line.
QList<Game6Word> Game6ItemW::splitText(const QString &text, const QString &gameType, bool punctuation)
{
    QList<Game6Word> words;
    const bool fix = gameType == game6Fix;
    const auto addWord = [&](int from, int to) {
        if (to <= from)
            return;
        Game6Word word;
        word.text = text.mid(from, to - from);
        word.choosable = fix;
        words << word;
    };
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (game6WordCharacter(c))
            continue;
        addWord(start, i);
        Game6Word separator;
        separator.text = QString(c);
        separator.choosable = fix && punctuation && c.isPunct();
        words << separator;
        start = i + 1;
    }
    addWord(start, text.size());
    return words;
}

void Game6ItemW::setSize(int width, int height)
{
    resize(width, height);
    layoutLevel();
}

// Places the words from left to right, starting one blank's width from the edge. With a margin of
// 4 and a width of 200 the limit is 192: a word 20 wide at x = 180 would reach 200, so it goes to
// the next line. The rectangles depend on width, font and texts, so a change of these needs a new
// call.
void Game6ItemW::layoutLevel()
{
    if (!levelValid())
        return;
    const QFontMetrics metrics(m_font);
    const int margin = metrics.width(QLatin1Char(' '));
    const int lineHeight = metrics.height();
    const bool select = m_gameType == game6Select;
    int x = margin;
    int y = margin;
    for (Game6Word &word : m_levels[m_currentLevel]) {
        if (word.text == QLatin1String("\n")) {
            y = int(y + 1.1 * lineHeight);
            x = margin;
            continue;
        }
        int w = metrics.width(word.text);
        // A gap is as wide as its widest option plus a margin on each side, so putting in a choice
        // does not shift the text and on_boxClicked needs no new layout.
        if (select && !word.options.isEmpty()) {
            for (const Game6ItemOption &option : qAsConst(word.options))
                w = std::max(w, metrics.width(option.text));
            w += 2 * margin;
        }
        // A word wider than the line stays put when it already stands at the margin; wrapping it
        // would just leave an empty line.
        if (x + w > width() - 2 * margin && x != margin) {
            y = int(y + 1.1 * lineHeight);
            x = margin;
            if (word.text == QLatin1String(" ")) {
                // A blank at a wrap is not drawn; a rectangle of an earlier
                // layout must not catch presses meant for the words here.
                word.rect = QRect();
                continue;
            }
        }
        word.rect = QRect(QPoint(x, y), QPoint(x + w - 1, y + lineHeight - 1));
        x += w;
    }
}

QList<Game6Word> Game6ItemW::currentWords() const
{
    return levelValid() ? m_levels.at(m_currentLevel) : QList<Game6Word>();
}

// Hover tracking stops while the picker is open, since m_activeWord then names the gap the choice
// goes into and on_boxClicked relies on it.
void Game6ItemW::on_update()
{
    if (!m_playing || !levelValid() || m_picker)
        return;
    const QPoint at = game6CursorPoint(this);
    int found = -1;
    const QList<Game6Word> &words = m_levels.at(m_currentLevel);
    for (int i = 0; i < words.size(); ++i) {
        if (words.at(i).choosable && words.at(i).rect.contains(at)) {
            found = i;
            break;
        }
    }
    if (found != m_activeWord) {
        m_activeWord = found;
        update();
    }
}

void Game6ItemW::gameMousePress(QGraphicsSceneMouseEvent *event)
{
    pressAt(QPoint(int(std::lround(event->pos().x())), int(std::lround(event->pos().y()))));
}

void Game6ItemW::pressAt(const QPoint &point)
{
    if (!m_playing || !levelValid())
        return;
    QList<Game6Word> &words = m_levels[m_currentLevel];
    int index = -1;
    for (int i = 0; i < words.size(); ++i) {
        // Done words are passed over, so an answer already found right can no longer be changed or
        // unmarked.
        if (!words.at(i).done && words.at(i).rect.contains(point)) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    Game6Word &word = words[index];
    if (m_gameType == game6Select && !word.options.isEmpty()) {
        openPicker(index);
    } else if (m_gameType == game6Fix && word.choosable) {
        word.marked = !word.marked;
        update();
    }
}

QGraphicsView *Game6ItemW::sceneView() const
{
    if (m_view)
        return m_view;
    if (m_host && m_host->scene() && !m_host->scene()->views().isEmpty())
        return m_host->scene()->views().first();
    return nullptr;
}

// Creates the list if none is open, otherwise refills the open one, then puts it at the gap. The
// list sits on the host's scene through a proxy, or is a window of its own when there is no scene.
void Game6ItemW::openPicker(int index)
{
    const Game6Word &word = m_levels.at(m_currentLevel).at(index);
    if (!m_picker) {
        m_picker = new Game6ItemSelect(nullptr);
        m_picker->setTextFont(m_font);
        m_picker->setColours(m_pickerTextColour, m_pickerBackground, m_pickerHover);
        connect(&m_tick, &QTimer::timeout, m_picker.data(), &Game6ItemSelect::on_update);
        connect(m_picker.data(), &Game6ItemSelect::signal_closed, this, &Game6ItemW::on_boxClosed);
        connect(m_picker.data(), &Game6ItemSelect::signal_clicked, this, &Game6ItemW::on_boxClicked);
        if (m_host && m_host->scene()) {
            m_pickerProxy = m_host->scene()->addWidget(m_picker.data());
            m_pickerProxy->setZValue(m_host->zValue() + 1);
        } else {
            m_picker->show();
        }
        // The list closes when it loses the focus, so it has to have it first.
        m_picker->setFocus(Qt::OtherFocusReason);
        update();
    }
    m_picker->setOptions(word.options);
    // Beside the gap, on the side of the view where there is more room.
    const QRect rect = word.rect;
    QPointF centre = QPointF(rect.center());
    int viewWidth = width();
    int viewHeight = height();
    if (QGraphicsView *view = sceneView()) {
        centre = view->mapFromScene(m_host ? m_host->mapToScene(centre) : centre);
        viewWidth = view->width();
        viewHeight = view->height();
    }
    // In a view 800 wide, a gap centred at 600 gets a list that ends at the gap's right edge, one
    // centred at 200 a list that starts at its left edge. In the same way the list goes above a
    // gap in the lower half and below one in the upper half.
    const int left = centre.x() > viewWidth * 0.5 ? rect.right() - m_picker->width() : rect.left();
    const int top = centre.y() > viewHeight * 0.5 ? rect.top() - m_picker->height() : rect.bottom();
    if (m_pickerProxy && m_host) {
        // The proxy has no parent item, so its place is in scene coordinates and the host's own
        // place is added.
        const QPointF origin = m_host->scenePos();
        m_pickerProxy->setPos(left + int(std::lround(origin.x())), top + int(std::lround(origin.y())));
    } else {
        m_picker->move(mapToGlobal(QPoint(left, top)));
    }
    m_picker->update();
    m_activeWord = index;
    update();
}

void Game6ItemW::closePicker()
{
    if (!m_picker)
        return;
    Game6ItemSelect *picker = m_picker.data();
    // Cleared before the teardown, so a nested call returns at once. The disconnects then silence
    // a list that lives on until its deferred deletion.
    m_picker = nullptr;
    picker->disconnect(this);
    disconnect(&m_tick, nullptr, picker, nullptr);
    // The choice arrives from inside the picker's own press: it goes later.
    if (m_pickerProxy) {
        // removeItem passes the proxy back to the caller, so it is deleted below, together with
        // the picker inside it.
        if (m_pickerProxy->scene())
            m_pickerProxy->scene()->removeItem(m_pickerProxy);
        m_pickerProxy->deleteLater();
        m_pickerProxy = nullptr;
    } else {
        picker->hide();
        picker->deleteLater();
    }
    update();
}

void Game6ItemW::on_boxClosed()
{
    closePicker();
}

void Game6ItemW::on_boxClicked(const QString &text)
{
    // An empty text, from a press that hit no row, closes the list and leaves the gap as it is.
    if (levelValid() && !text.isEmpty() && m_activeWord >= 0 && m_activeWord < m_levels.at(m_currentLevel).size())
        m_levels[m_currentLevel][m_activeWord].text = text;
    closePicker();
}

// Does one of three things. While playing it checks the level; after a right check it goes on to
// the end screen or the next level; after a wrong one it does nothing until the pause is over, as
// m_playing and m_allCorrect are then both false.
void Game6ItemW::submit()
{
    // Without a level there is nothing to check and no level to go on to.
    if (!levelValid())
        return;
    if (m_playing && !m_allCorrect) {
        // An open list could still change an answer after the check.
        closePicker();
        // Starts true and falls with any mistake, so a text without gaps counts as solved.
        m_allCorrect = true;
        QList<Game6Word> &words = m_levels[m_currentLevel];
        if (m_gameType == game6Select) {
            for (Game6Word &word : words) {
                if (word.options.isEmpty())
                    continue;
                const auto found = std::find_if(word.options.cbegin(), word.options.cend(),
                                                [&word](const Game6ItemOption &o) { return o.text == word.text; });
                // An untouched gap still holds the dots, which count as wrong unless they are
                // themselves a correct option. Right gaps become done and stay so through the
                // retry.
                if (found != word.options.cend() && found->correct) {
                    word.done = true;
                    word.positive = true;
                } else {
                    m_allCorrect = false;
                }
            }
        } else if (m_gameType == game6Fix) {
            for (Game6Word &word : words) {
                // A wrong word that was marked is done. Otherwise a difference between mark and
                // positive is a mistake: a wrong word missed or a right one marked.
                if (word.marked && word.positive)
                    word.done = true;
                else if (word.marked != word.positive)
                    m_allCorrect = false;
            }
        }
        if (m_host)
            m_host->setAnimationState(m_allCorrect ? QStringLiteral("correct") : QStringLiteral("wrong"));
        m_evaluated = true;
        m_playing = false;
        m_activeWord = -1;
        update();
        if (!m_allCorrect)
            m_fixTimer.start();
        return;
    }
    if (!m_allCorrect)
        return;
    // After the last text the game ends with its end screen; the press after
    // that plays the texts again from the first.
    if (!m_finished && m_currentLevel + 1 >= m_levels.size()) {
        m_finished = true;
        update();
        return;
    }
    m_finished = false;
    // Clears the level being left, so it has to run before the index moves on; the text is then
    // unanswered when it comes round again. With two texts index 0 leads to 1, and 1 back to 0
    // after the end screen.
    resetLevel();
    m_currentLevel = (m_currentLevel + 1) % m_levels.size();
    m_evaluated = false;
    m_playing = true;
    m_allCorrect = false;
    layoutLevel();
    if (m_host)
        m_host->setAnimationState(QStringLiteral("neutral"));
    update();
}

void Game6ItemW::resetLevel()
{
    const bool select = m_gameType == game6Select;
    for (Game6Word &word : m_levels[m_currentLevel]) {
        word.marked = false;
        word.done = false;
        // positive is cleared just for a select game, where submit sets it. In a fix game it comes
        // from the configuration, and clearing it would lose which words are wrong.
        if (select) {
            word.positive = false;
            if (!word.options.isEmpty())
                word.text = QStringLiteral("...");
        }
    }
    update();
}

// Goes back to playing with the answers kept: done words stay done, and m_allCorrect is still
// false, so submit checks again. Stopping the timer covers a call made before the pause has run
// out.
void Game6ItemW::resumeAfterError()
{
    m_fixTimer.stop();
    m_evaluated = false;
    m_playing = true;
    if (m_host)
        m_host->setAnimationState(QStringLiteral("neutral"));
    update();
}

void Game6ItemW::paintEvent(QPaintEvent *event)
{
    if (m_host)
        m_host->paintGame(event);
    QWidget::paintEvent(event);
}

// Maps two corners through host, scene and view, so the size follows the zoom: a width of 40 at
// twofold scale gives 80. The second corner is the top left plus the size, as a QRect's
// bottomRight lies one pixel short of that.
QRect Game6ItemW::onScreen(const QRect &local) const
{
    QGraphicsView *view = sceneView();
    if (!view || !m_host)
        return QRect(mapToGlobal(local.topLeft()), local.size());
    const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(m_host->mapToScene(QPointF(local.topLeft()))));
    const QPoint b = view->viewport()->mapToGlobal(
        view->mapFromScene(m_host->mapToScene(QPointF(local.topLeft() + QPoint(local.width(), local.height())))));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

// Puts the game's state into one line, such as "state=playing type=select level=0/2
// gaps=10,20,40,16:...", followed for a gap by its done and marked flags. The level is an index
// from 0 and the number after it the count of texts; mascot and picker appear only while they
// exist.
QString Game6ItemW::describe() const
{
    const auto rectText = [](const QRect &r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QString state;
    // Finished is asked before the others, since m_allCorrect is still true then and the end
    // screen would otherwise read as correct.
    if (!levelValid())
        state = QStringLiteral("none");
    else if (m_finished)
        state = QStringLiteral("finished");
    else if (m_playing)
        state = QStringLiteral("playing");
    else
        state = m_allCorrect ? QStringLiteral("correct") : QStringLiteral("wrong");
    QStringList gaps;
    const QList<Game6Word> words = currentWords();
    for (const Game6Word &word : words) {
        if (word.choosable)
            gaps << rectText(onScreen(word.rect)) + QLatin1Char(':') + word.text
                        + (word.done ? QStringLiteral(":done") : QString())
                        + (word.marked ? QStringLiteral(":marked") : QString());
    }
    QString line = QStringLiteral("state=%1 type=%2 level=%3/%4")
                       .arg(state, m_gameType)
                       .arg(m_currentLevel)
                       .arg(m_levels.size());
    if (m_host && m_host->animation()) {
        const Game6ItemAnimation *mascot = m_host->animation();
        // Without a view there is no screen place to map to, so the mascot's rectangle starts at
        // 0,0.
        QRect r(QPoint(0, 0), mascot->size().toSize());
        QGraphicsView *view = sceneView();
        if (view) {
            const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(mascot->mapToScene(QPointF(0, 0))));
            const QPoint b = view->viewport()->mapToGlobal(
                view->mapFromScene(mascot->mapToScene(QPointF(mascot->size().width(), mascot->size().height()))));
            r = QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
        }
        line += QStringLiteral(" mascot=%1:%2").arg(rectText(r), mascot->state());
        if (mascot->isBlinking())
            line += QStringLiteral(":blinking");
    }
    if (m_picker) {
        QStringList rows;
        for (const Game6ItemOption &option : m_picker->options())
            rows << option.text;
        // Holds for a picker with a window of its own; one on the scene is mapped through the view
        // instead.
        QRect r(m_picker->mapToGlobal(QPoint(0, 0)), m_picker->size());
        QGraphicsView *view = sceneView();
        if (m_pickerProxy && view) {
            const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(m_pickerProxy->mapToScene(QPointF(0, 0))));
            const QPoint b = view->viewport()->mapToGlobal(view->mapFromScene(
                m_pickerProxy->mapToScene(QPointF(m_picker->width(), m_picker->height()))));
            r = QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
        }
        line += QStringLiteral(" picker=%1:%2:%3").arg(rectText(r)).arg(m_picker->rowHeight()).arg(rows.join(QLatin1Char('|')));
    }
    return line + QStringLiteral(" gaps=") + gaps.join(QLatin1Char(';'));
}

} // namespace zt
