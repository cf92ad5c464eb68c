/*
 * Runs the reading game: it reads texts and settings from the game's XML, offers six speed
 * buttons, and then shows the texts in an endless round. A chosen speed starts the covering; its
 * hidden() signal brings the next text through showPart, its shown() signal starts a wait of one
 * second, and the end of the wait starts the covering again. At speed 0 there is no such wait, and
 * a click moves on instead. m_speedScreen tells the choice of speed from the running game, and
 * m_paused keeps waits and timed coverings from starting. Stop leads back to the speed buttons
 * through resetGame, which reads the file again.
 */
#include "games/reading/game4itemw.h"

#include "common/dialogs/modaldialogs.h"
#include "games/config/gameconfigdialog.h"
#include "games/reading/game4item.h"
#include "games/reading/game4itemfade.h"
#include "games/reading/game4itempanel.h"
#include "games/reading/game4itemtextwimages.h"
#include "templates/frame/gameconfigxml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QXmlStreamReader>
#include <algorithm>

namespace zt {

namespace {

// The game's messages translate under the widget's own name.
const char game4wContext[] = "Game4ItemW";

bool game4wIsPause(const QString &part)
{
    return part.startsWith(QLatin1String("\\d"));
}

} // namespace

// Replaces each run of blank lines by one entry "\d" with their number, placed after the text
// above: "a", "", "", "b" becomes "a", "\d2", "b". Blank lines before the first text vanish
// without a pause, while those after the last one leave a pause at the end of the round.
void markPauses(QStringList &lines)
{
    int blanks = 0;
    // Going backwards, removing line i or inserting at i + 1 shifts only lines already handled.
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QString line = lines.at(i).trimmed();
        lines[i] = line;
        if (line.isEmpty()) {
            lines.removeAt(i);
            ++blanks;
        } else if (blanks > 0) {
            lines.insert(i + 1, QStringLiteral("\\d") + QString::number(blanks));
            blanks = 0;
        }
    }
}

Game4ItemW::Game4ItemW(const QString &folder, Game4Item *item) : QWidget(nullptr), m_item(item), m_folder(folder)
{
    setObjectName(QStringLiteral("game4ItemW"));
    setFont(QFont(QStringLiteral("Arial")));
    for (int n = 0; n < 6; ++n) {
        m_btnSpd[n] = new QPushButton(QString::number(n), this);
        m_btnSpd[n]->setObjectName(QStringLiteral("btnSpd%1").arg(n));
        m_btnSpd[n]->setFixedSize(128, 128);
        m_btnSpd[n]->show();
    }
    connect(m_btnSpd[0], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd0_clicked);
    connect(m_btnSpd[1], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd1_clicked);
    connect(m_btnSpd[2], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd2_clicked);
    connect(m_btnSpd[3], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd3_clicked);
    connect(m_btnSpd[4], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd4_clicked);
    connect(m_btnSpd[5], &QPushButton::clicked, this, &Game4ItemW::on_btnSpd5_clicked);
    // Later children lie above earlier ones: the covering, made after the speed buttons and the
    // text, hides both, and the panel stays above the covering.
    m_text = new Game4ItemTextWImages(this);
    m_text->move(0, 0);
    m_text->setFixedSize(size());
    m_text->hide();
    m_screen = new Game4ItemFade(this, this);
    m_screen->move(0, 0);
    m_screen->setFixedSize(size());
    connect(m_screen, &Game4ItemFade::hidden, this, &Game4ItemW::on_screen_hidden);
    connect(m_screen, &Game4ItemFade::shown, this, &Game4ItemW::on_screen_shown);
    // A game outside the media folder has no file to read.
    m_configPath = folder.isEmpty() ? QString() : folder + QStringLiteral("/game4_config.xml");
    m_waitTimer.setSingleShot(true);
    connect(&m_waitTimer, &QTimer::timeout, this, &Game4ItemW::on_waitTimer_timeout);
    m_panel = new Game4ItemPanel(this);
    m_panel->setButtonSize(32);
    m_panel->move(0, height() - 32);
    m_panel->hide();
    connect(m_panel, &Game4ItemPanel::playPressed, this, &Game4ItemW::on_panel_playPressed);
    connect(m_panel, &Game4ItemPanel::pausePressed, this, &Game4ItemW::on_panel_pausePressed);
    connect(m_panel, &Game4ItemPanel::stopPressed, this, &Game4ItemW::on_panel_stopPressed);
    connect(m_panel, &Game4ItemPanel::speedPressed, this, &Game4ItemW::on_panel_speedPressed);
    // Comes last because reading the file already writes to the text, the covering and the panel.
    loadConfig();
}

Game4ItemW::~Game4ItemW() = default;

// A file that is missing, cannot be opened or is too large is refused before parsing, and the
// texts and settings held so far stay in force.
void Game4ItemW::loadConfig()
{
    QFile file(m_configPath);
    if (m_configPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)
        || file.size() > GameConfigDialog::maxConfigSize) {
        modalInformation(nullptr, QCoreApplication::translate(game4wContext, "Chyba"),
                         QCoreApplication::translate(game4wContext, "Konfiguraci se nepodařilo načí\u00adst."));
        return;
    }
    QXmlStreamReader reader(&file);
    // An earlier read that broke off leaves this set, and readConfig would then stop before its
    // first element.
    m_readEnded = false;
    readConfig(reader, QString());
}

// Reads up to the end tag endName, or to the end of the document when it is empty. Each branch
// uses up its element including the end tag, so the loop goes on with the next sibling.
// m_readEnded stops all nested calls at once after an error.
void Game4ItemW::readConfig(QXmlStreamReader &reader, const QString &endName)
{
    while (!m_readEnded && !reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && !endName.isEmpty() && reader.name() == endName)
            return;
        if (!reader.isStartElement())
            continue;
        const QString name = reader.name().toString();
        if (name == QLatin1String("game")) {
            const QXmlStreamAttributes attributes = reader.attributes();
            QFont textFont = m_text->textFont();
            const QString family = attributes.value(QLatin1String("font")).toString();
            textFont = family.isEmpty() ? QFont() : QFont(family);
            // The new font replaces the pixel size as well; layoutText sets it again when the
            // texts arrive.
            m_text->setTextFont(textFont);
            if (m_item)
                m_item->setHeaderText(attributes.value(QLatin1String("header")).toString());
            const QString headerFamily = attributes.value(QLatin1String("header_font")).toString();
            for (int n = 1; n <= 5; ++n) {
                // Any number is taken, no number as 0: the covering gives a
                // time of 0 or less its quick pace.
                const QString value = attributes.value(QStringLiteral("speed%1").arg(n)).toString();
                // An absent attribute keeps the value held so far; the same goes for alpha and
                // shuffle.
                if (!value.isEmpty())
                    m_speeds[n - 1] = gameXmlInt(value);
            }
            const QString alpha = attributes.value(QLatin1String("alpha")).toString();
            if (!alpha.isEmpty())
                m_screen->setAlpha(gameXmlInt(alpha));
            if (attributes.hasAttribute(QLatin1String("shuffle")))
                m_shuffle = attributes.value(QLatin1String("shuffle")) == QLatin1String("true");
            // layoutControls takes the family of the speed buttons from this widget font.
            setFont(headerFamily.isEmpty() ? QFont() : QFont(headerFamily));
            m_panel->setFontFamily(headerFamily);
            if (m_item)
                m_item->setHeaderFont(headerFamily, 60);
            readConfig(reader, QStringLiteral("game"));
        } else if (name == QLatin1String("header-widget")) {
            if (m_item)
                m_item->readHeaderWidget(reader);
            else
                skipElement(reader, name);
        } else if (name == QLatin1String("source")) {
            // This also moves the reader past the end tag. Whatever text it returns is used, and
            // only then does an error end the reading.
            const QString source = reader.readElementText();
            QStringList lines = source.split(QLatin1Char('\n'));
            markPauses(lines);
            setParts(lines);
            if (reader.hasError()) {
                m_readEnded = true;
                return;
            }
        } else {
            skipElement(reader, name);
        }
    }
}

void Game4ItemW::skipElement(QXmlStreamReader &reader, const QString &name)
{
    if (!skipToEndElement(reader, name, game4wContext))
        m_readEnded = true;
}

void Game4ItemW::setParts(const QStringList &parts)
{
    m_parts = parts;
    // One font size serves all texts, so a new list means measuring again.
    layoutText();
}

QString Game4ItemW::picturePath(const QString &name) const
{
    if (m_item)
        return m_item->gameFilePath(name);
    if (name.isEmpty() || m_folder.isEmpty())
        return QString();
    QString relative = name;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString base = QDir::cleanPath(m_folder);
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + relative);
    // cleanPath has resolved any ".." by now: with the folder /g, "..\x.png" becomes /x.png and is
    // turned down. The slash in the test keeps a folder /g2 from passing as /g.
    return path.startsWith(base + QLatin1Char('/')) ? path : QString();
}

int Game4ItemW::coverDuration(int speed) const
{
    // Speed 0 has no setting of its own and covers in one second.
    return speed >= 1 && speed <= 5 ? m_speeds[speed - 1] : 1000;
}

QString Game4ItemW::coverState() const
{
    return m_screen->state();
}

double Game4ItemW::coverPosition() const
{
    return m_screen->position();
}

QString Game4ItemW::describe() const
{
    return QStringLiteral("speedScreen=%1 speed=%2 paused=%3 current=%4 parts=%5 cover=%6")
        .arg(m_speedScreen ? 1 : 0)
        .arg(m_speed)
        .arg(m_paused ? 1 : 0)
        .arg(m_current)
        .arg(m_parts.size())
        .arg(coverState());
}

QFont Game4ItemW::textFont() const
{
    return m_text->textFont();
}

QPushButton *Game4ItemW::speedButton(int n) const
{
    return n >= 0 && n < 6 ? m_btnSpd[n] : nullptr;
}

void Game4ItemW::startCover()
{
    m_screen->start(coverDuration(m_speed), 0);
}

void Game4ItemW::startWait()
{
    m_waitTimer.start(1000);
}

void Game4ItemW::startPause(int ms)
{
    m_screen->start(ms, -1);
}

void Game4ItemW::coverIfRunning()
{
    if (!m_paused)
        startCover();
}

void Game4ItemW::waitIfRunning()
{
    if (!m_paused && m_speed != 0)
        startWait();
}

void Game4ItemW::setPaused(bool paused)
{
    m_paused = paused;
    m_panel->setPaused(paused);
}

void Game4ItemW::restart()
{
    showPart(0);
}

// Covers the whole speed screen in 500 ms whatever the speed; on_screen_hidden then changes to the
// texts. A wait started here is replaced if on_screen_shown starts the timer again while it is
// still running.
void Game4ItemW::chooseSpeed(int n)
{
    m_speed = n;
    m_screen->start(500, 0);
    m_panel->show();
    m_panel->setSpeed(n);
    if (!m_paused && n != 0)
        startWait();
}

void Game4ItemW::setSpeedButtonsVisible(bool visible)
{
    for (QPushButton *button : m_btnSpd)
        button->setVisible(visible);
}

void Game4ItemW::setSpeedButtonsEnabled(bool enabled)
{
    for (QPushButton *button : m_btnSpd)
        button->setEnabled(enabled);
}

// Shows part d, or the one after the current if d is negative, and goes back to 0 past the end:
// with three parts, -1 at part 2 gives 3 and so 0. A pause entry leaves the text as it is and only
// holds the covering.
void Game4ItemW::showPart(int d)
{
    if (d < 0)
        d = m_current + 1;
    m_current = d;
    if (d >= m_parts.size())
        m_current = 0;
    // Each new round is shuffled, pauses included, since they are entries like the texts.
    if (m_current == 0 && m_shuffle && !m_parts.isEmpty()) {
        // A copy, because the swaps below move the entries.
        const QString last = m_parts.last();
        for (int i = m_parts.size() - 1; i >= 1; --i) {
            const int r = qrand() & 0x7fffffff;
            // The entry that ended the last round may go to 1 to i but not to 0, so it does not
            // open the new round, provided its wording occurs once. With A, B, C and i = 2, C goes
            // to 1 or 2; if it is then met at i = 1, r % 1 + 1 is 1 and it stays.
            const int j = m_parts.at(i) == last ? r % i + 1 : r % (i + 1);
            m_parts.swapItemsAt(i, j);
        }
    }
    if (m_parts.isEmpty())
        return;
    const QString part = m_parts.at(m_current);
    if (game4wIsPause(part)) {
        // "\d3" holds the covering for 3000 ms. When the screen next reports hidden(),
        // showPart(-1) moves on from this entry.
        startPause(gameXmlInt(part.mid(2)) * 1000);
        return;
    }
    m_text->setText(part, [this](const QString &name) { return picturePath(name); });
    m_text->setArea(m_textArea.left(), m_textArea.top(), m_textArea.right(), m_textArea.bottom());
    // On the speed screen the covering sweeps the whole widget as one row.
    if (!m_speedScreen)
        m_screen->setRows(part.count(QLatin1Char('#')) + 1);
}

void Game4ItemW::moveScreenOverText()
{
    const QRect block = m_text->blockRect();
    m_screen->move(block.topLeft());
    m_screen->setFixedSize(block.size());
}

// Measures every text at a trial size of 0.6 of the height and shrinks that so that the longest
// line and the largest number of lines fit. For 1000 by 500 the trial size is 300; a widest line
// of 3000 and two lines give min(0.5, 0.3), so 90 pixels. The text area then runs from (50, 100)
// to (949, 399).
void Game4ItemW::layoutText()
{
    const int w = width();
    const int h = height();
    if (w == 0 || h == 0)
        return;
    const double base = 0.6 * h;
    m_text->setTextPixelSize(int(base));
    int maxW = 0;
    int maxLines = 1;
    // Taken after the trial size is set, as the widths below must belong to that size.
    const QFont font = m_text->textFont();
    const Game4PictureResolver resolve = [this](const QString &name) { return picturePath(name); };
    for (int i = m_parts.size() - 1; i >= 0; --i) {
        const QString &part = m_parts.at(i);
        maxW = std::max(maxW, measurePartWidth(part, font, resolve));
        maxLines = std::max(maxLines, int(part.count(QLatin1Char('#'))) + 1);
    }
    // Without any text to measure there is nothing to divide by, and the area stays as it was.
    if (maxW <= 0)
        return;
    m_text->setTextPixelSize(int(base * std::min(1.0 / maxLines, 0.9 * w / maxW)));
    const int x1 = int(0.05 * w);
    const int y1 = int(0.2 * h);
    m_textArea = QRect(QPoint(x1, y1), QPoint(x1 + int(0.9 * w) - 1, y1 + int(0.6 * h) - 1));
    m_text->setArea(m_textArea.left(), m_textArea.top(), m_textArea.right(), m_textArea.bottom());
    if (m_speedScreen) {
        m_screen->move(0, 0);
        m_screen->setFixedSize(size());
    } else {
        moveScreenOverText();
    }
}

void Game4ItemW::layoutControls()
{
    const int w = width();
    const int h = height();
    if (w == 0 || h == 0)
        return;
    // Six buttons and seven gaps of equal width make 13: at width 1300 the buttons start at 100,
    // 300 and so on to 1100, with 100 left on the right.
    const int b = w / 13;
    const int y = int((h - b) * 0.5);
    QFont buttonFont;
    buttonFont.setFamily(font().family());
    if (int(b * 0.8) > 0)
        buttonFont.setPixelSize(int(b * 0.8));
    for (int n = 0; n < 6; ++n) {
        m_btnSpd[n]->setFont(buttonFont);
        m_btnSpd[n]->move((2 * n + 1) * b, y);
        m_btnSpd[n]->setFixedSize(b, b);
        m_btnSpd[n]->setIconSize(QSize(b, b));
    }
    layoutText();
    m_panel->setButtonSize(int(0.1 * h));
    m_panel->move(0, int(0.9 * h));
}

// Goes back to the choice of speed. Reading the file again also puts shuffled texts back into file
// order.
void Game4ItemW::resetGame()
{
    loadConfig();
    m_screen->reset();
    showPart(0);
    m_panel->hide();
    m_text->hide();
    m_waitTimer.stop();
    m_speedScreen = true;
    if (m_item)
        m_item->showHeaderWidget();
    setSpeedButtonsVisible(true);
    setSpeedButtonsEnabled(true);
    // These must follow loadConfig and showPart, which may have fitted the covering and its rows
    // to a text.
    m_screen->move(0, 0);
    m_screen->setFixedSize(size());
    m_screen->setRows(1);
    repaint();
}

void Game4ItemW::on_screen_hidden()
{
    if (m_speedScreen) {
        // Cleared before showPart, which sets the covering's rows only when the speed screen is
        // gone.
        m_speedScreen = false;
        setSpeedButtonsVisible(false);
        m_text->show();
        showPart(0);
        if (m_item)
            m_item->hideHeaderWidget();
    } else {
        showPart(-1);
    }
    // Must follow showPart: only then does the block have the place and size of the new text.
    moveScreenOverText();
}

void Game4ItemW::on_screen_shown()
{
    if (!m_paused && m_speed != 0)
        startWait();
}

void Game4ItemW::on_waitTimer_timeout()
{
    if (!m_paused)
        startCover();
}

// Also the way out of a pause. During a wait it covers at once, during a movement it hurries the
// covering along, and at rest it starts a new wait; at speed 0 at rest it only lifts the pause.
void Game4ItemW::on_panel_playPressed()
{
    setPaused(false);
    if (m_waitTimer.isActive()) {
        m_waitTimer.stop();
        m_screen->start(500, 0);
    } else if (m_screen->isMoving()) {
        m_screen->finish();
    } else if (m_speed != 0) {
        startWait();
    }
}

void Game4ItemW::on_panel_pausePressed()
{
    if (m_paused) {
        on_panel_playPressed();
        return;
    }
    m_waitTimer.stop();
    m_screen->reset();
    setPaused(true);
}

void Game4ItemW::on_panel_stopPressed()
{
    resetGame();
}

// The new speed sets the pace from the next covering on. During a wait, 0 cancels the wait and any
// other digit begins a full second anew.
void Game4ItemW::on_panel_speedPressed(int value)
{
    m_speed = value;
    if (m_waitTimer.isActive()) {
        if (value <= 0)
            m_waitTimer.stop();
        else if (!m_paused)
            m_waitTimer.start(1000);
    } else if (m_screen->isMoving()) {
        // The running covering keeps its pace.
    } else if (!m_paused && m_speed != 0) {
        startWait();
    }
}

void Game4ItemW::pressSpeedButton(int n)
{
    // A second click while the speed screen is being covered would choose again; resetGame enables
    // the buttons once more.
    setSpeedButtonsEnabled(false);
    chooseSpeed(n);
}

void Game4ItemW::on_btnSpd0_clicked()
{
    pressSpeedButton(0);
}

void Game4ItemW::on_btnSpd1_clicked()
{
    pressSpeedButton(1);
}

void Game4ItemW::on_btnSpd2_clicked()
{
    pressSpeedButton(2);
}

void Game4ItemW::on_btnSpd3_clicked()
{
    pressSpeedButton(3);
}

void Game4ItemW::on_btnSpd4_clicked()
{
    pressSpeedButton(4);
}

void Game4ItemW::on_btnSpd5_clicked()
{
    pressSpeedButton(5);
}

void Game4ItemW::mousePressEvent(QMouseEvent *event)
{
    if (m_speedScreen)
        return;
    // A press on the strip that no button takes can reach this widget and must not move the text
    // on.
    const QRect panelRect(m_panel->pos(), m_panel->size() + QSize(1, 1));
    if (panelRect.contains(event->pos()))
        return;
    // At speeds 1 to 5 a click during the wait does nothing; it only hurries a movement. At speed
    // 0 it is what starts the next covering.
    if (m_screen->isMoving())
        m_screen->finish();
    else if (m_speed == 0 && !m_paused)
        startCover();
}

void Game4ItemW::paintEvent(QPaintEvent *event)
{
    if (m_item)
        m_item->paintGame(event);
    QWidget::paintEvent(event);
}

void Game4ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // All positions and font sizes derive from the widget's size, so each resize lays out
    // everything again.
    layoutControls();
}

} // namespace zt
