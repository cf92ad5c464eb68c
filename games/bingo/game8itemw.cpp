/*
 * Plays the calendar game: a visitor fills m_levels from the configuration file, setLevel() copies
 * one level into m_calendars, relayout() turns the widget's size into rectangles, and
 * updateProgress() turns the number of right pages into a face and a place for the smiley. A press
 * flips calendars, counts the right ones again and runs updateProgress(), while a timer calls
 * step() to carry the smiley to its place. relayout() has to follow setLevel(), because new
 * calendars carry default rectangles. Without an item the game still counts and moves, but it
 * paints nothing and plays no sound.
 */
#include "games/bingo/game8itemw.h"

#include "common/dialogs/modaldialogs.h"
#include "games/config/gameconfigdialog.h"
#include "games/bingo/game8configreader.h"
#include "games/bingo/game8item.h"
#include "games/items/gameitem.h"
#include "templates/frame/gameconfigxml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QPainter>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Ends in a slash because game8Face() appends the bare file name to it.
const char *const kGame8Faces = ":/games/game8/resources/images/game8/";

QString game8Face(const char *name)
{
    return QLatin1String(kGame8Faces) + QLatin1String(name);
}

// A pixel size the font takes (it refuses 0 and less).
int game8Pixels(int pixels)
{
    return std::max(1, pixels);
}

} // namespace

// --- Labels and calendars ---------------------------------------------------

void Game8Label::fitWidth(bool adjustHeight)
{
    // Measured with the font as it stands, so the caller sets the font size and the box first.
    const int textWidth = GameItem::maxLineWidth(text, QFontMetrics(font));
    const int w = rect.width();
    if (textWidth <= w || textWidth <= 0)
        return;
    int h = rect.height();
    if (adjustHeight) {
        // The box shrinks in the ratio of box to text. A box 400 wide and 60 high with a text 800
        // wide becomes 30 high, and the font below takes 24 pixels.
        h = int(double(h) * w / textWidth);
        rect.setBottom(rect.top() + h - 1);
    }
    font.setPixelSize(game8Pixels(int(0.8 * h)));
}

QPixmap Game8Calendar::questionMark(const QSize &size)
{
    // A pixmap without an area is null and a painter cannot start on it.
    if (size.width() <= 0 || size.height() <= 0)
        return QPixmap();
    QPixmap pixmap(size);
    // A new pixmap holds undefined pixels until it is filled.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(QColor(QStringLiteral("#FFAA00")), 1, Qt::SolidLine));
    QFont font(QStringLiteral("Arial Black"));
    font.setPixelSize(game8Pixels(int(0.4 * size.height())));
    painter.setFont(font);
    const QFontMetrics metrics(font);
    const QString mark = QStringLiteral("?");
    const int w = metrics.width(mark);
    const int h = metrics.height();
    // The box has the measured size of the mark and is centred itself, so the text needs no
    // alignment flags.
    painter.drawText(QRect(int((size.width() - w) * 0.5), int((size.height() - h) * 0.5), w, h), 0, mark);
    return pixmap;
}

void Game8Calendar::setGeometry(int left, int top, int right, int topHeight, int bottomHeight)
{
    // right is the last column inside the body, as QRect counts it, hence the + 1.
    const int w = right - left + 1;
    rect = QRect(QPoint(left, top), QPoint(right, top + topHeight - 1));
    // The caption part overlaps the body by a tenth of its own height. With top 100, topHeight 200
    // and bottomHeight 50 the body ends at 299 and the caption starts at 294.
    captionRect = QRect(left, int(top + topHeight - 1 - 0.1 * bottomHeight), w, bottomHeight);
    imageRect = QRect(int(left + 0.05 * w), int(top + 0.15 * topHeight), int(0.9 * w), int(0.8 * topHeight));
    pictureRect = imageRect;
    // Before the first flip there is no page, so the mark is made again for the new size. A
    // calendar already flipped keeps the pixmap that flip() gave it.
    if (index == -1)
        pixmap = questionMark(imageRect.size());
    layoutCaption();
}

void Game8Calendar::layoutCaption()
{
    // Works from captionRect and caption.text, so it has to run again whenever either changes;
    // setGeometry() and flip() both do that.
    caption.rect = captionRect;
    const int lines = caption.text.count(QLatin1Char('\n')) + 1;
    const int width = caption.rect.width();
    const int height = caption.rect.height();
    // The lines share 70 % of the height. Two lines in a box 60 high start at 21 pixels; if they
    // then measure 200 in a box 100 wide, the size drops to 9, dx is 5 and dy is 21.
    int pixels = int(0.7 * height / lines);
    caption.font.setPixelSize(game8Pixels(pixels));
    double widest = GameItem::maxLineWidth(caption.text, QFontMetrics(caption.font));
    if (widest > 0.9 * width && widest > 0) {
        pixels = int(pixels * 0.9 * width / widest);
        caption.font.setPixelSize(game8Pixels(pixels));
        // The reduced text is taken to fill exactly 90 % of the width instead of being measured
        // again.
        widest = 0.9 * width;
    }
    caption.dx = int((width - widest) * 0.5);
    caption.dy = int(height * 0.5 - pixels * lines * 0.5);
}

bool Game8Calendar::canBeCorrect() const
{
    // An empty deck gives false, so neededCount() leaves it out.
    return std::any_of(pages.cbegin(), pages.cend(), [](const Game8Page &page) { return page.correct; });
}

bool Game8Calendar::flip(const std::function<QString(const QString &)> &resolve)
{
    if (pages.isEmpty())
        return false;
    // Kept for the return value: a deck of one page stays at 0 after its first flip, and pressAt()
    // then plays no sound.
    const int previous = index;
    // The index starts at -1, so three pages come up as 0, 1, 2 and then 0 again.
    if (pages.size() == 1)
        index = 0;
    else
        index = index + 1 >= pages.size() ? 0 : index + 1;
    const Game8Page &page = pages.at(index);
    // Calling an empty std::function would throw, so a missing resolver counts as no picture.
    const QString file = resolve ? resolve(page.src) : QString();
    pixmap = GameItem::cropToAspect(file.isEmpty() ? QPixmap() : QPixmap(file), imageRect.width(),
                                    imageRect.height());
    // caption.text is overwritten here; the deck's name stays in name, so a later page without its
    // own name can still fall back to it.
    caption.text = page.name.isEmpty() ? name : page.name;
    layoutCaption();
    return index != previous;
}

// --- The smiley -------------------------------------------------------------

QRect Game8ItemBall::rect() const
{
    return QRect(int(x), int(y), width, height);
}

QRect Game8ItemBall::imageRectOnScreen() const
{
    return imageRect.translated(int(x), int(y));
}

void Game8ItemBall::setImage(const QString &path)
{
    // Loaded into a local first, so that pixmap, imagePath and imageRect change together or not at
    // all and faceName() names the picture really held.
    const QPixmap image(path);
    if (image.isNull())
        return;
    pixmap = image;
    imagePath = path;
    // Fitted to the smiley's current box, which is why relayout() sets width and height before it
    // calls updateProgress().
    const QSize fitted = GameItem::fitSize(image.width(), image.height(), width, height, true);
    imageRect = QRect(int((width - fitted.width()) * 0.5), int((height - fitted.height()) * 0.5), fitted.width(),
                      fitted.height());
}

bool Game8ItemBall::step()
{
    const double oldX = x;
    const double oldY = y;
    const double m = 0.1 * height;
    // y is the top edge, so this is its value when the smiley stands on the floor.
    const double rest = floorY - height;
    // When a new layout has moved the range between topY and the floor, the smiley first travels
    // there by a tenth of its height per tick. It hops only once it is within that distance of the
    // range. Screen y grows downwards, so adding m lowers it.
    if (y < topY - m) {
        y += m;
        phase = 0;
    } else if (y > rest + m) {
        y -= m;
        phase = 0.5;
    } else if (phaseStep == 0) {
        phase = 0;
        y = topY;
    } else {
        phase += phaseStep;
        double s = 0;
        // s stays 0 on this tick, so each hop ends exactly on the floor before the next begins.
        if (phase >= 1)
            phase = 0;
        else
            s = std::sin(phase * M_PI);
        // Half a sine wave per hop. With rest 300 and topY 280, phase 0.5 gives 280 and phase 0
        // gives 300.
        y = rest - s * (rest - topY);
    }
    if (speed > 0) {
        // Within one step of the target the smiley snaps to it, or it would swing around it for
        // ever. With speed 10 and target 100, an x of 85 goes to 95 and the next tick sets 100.
        if (x < targetX - speed) {
            x += speed;
            angle += speed;
        } else if (x > targetX + speed) {
            x -= speed;
            angle -= speed;
        } else {
            x = targetX;
            speed = 0;
            // The final face waits for the arrival. Clearing it also ends the moving state that
            // describe() reports.
            if (!pendingImage.isEmpty()) {
                setImage(pendingImage);
                pendingImage.clear();
            }
        }
        // Only the left edge follows, so the shadow stays on the floor while the smiley hops.
        shadowRect.moveLeft(int(x + 0.1 * width));
        // Kept from 0 up to below 360, because the test for upright further down compares with 5
        // and 355.
        while (angle >= 360)
            angle -= 360;
        while (angle < 0)
            angle += 360;
    }
    // Not an else branch: speed may just have become 0 above, and the turning back then starts in
    // the same tick.
    if (speed <= 0) {
        if (angle > 5 && angle < 355) {
            // Takes the shorter way round: 170 goes down to 0, 200 goes up through 355, and within
            // 5 degrees of upright it snaps to 0.
            angle += angle <= 180 ? -5 : 5;
            while (angle >= 360)
                angle -= 360;
            while (angle < 0)
                angle += 360;
        } else {
            angle = 0;
        }
    }
    return x != oldX || y != oldY;
}

// --- The widget -------------------------------------------------------------

Game8ItemW::Game8ItemW(QGraphicsView *owner, const QString &folder, Game8Item *host)
    : m_owner(owner), m_item(host), m_folder(folder),
      m_configPath(folder.isEmpty() ? QString() : folder + QStringLiteral("/game8_config.xml"))
{
    m_title.font.setPixelSize(80);
    m_subtitle.font.setPixelSize(64);
    // The phase steps in updateProgress() are computed for 16 ms, so another interval would change
    // how long a hop takes.
    m_timer.setInterval(16);
    connect(&m_timer, &QTimer::timeout, this, &Game8ItemW::step);
    // The smiley's timer runs for the widget's whole life.
    m_timer.start();
    // Only the data is read here; the calendars keep their default rectangles until relayout()
    // runs, normally at the first resize.
    loadConfig();
}

Game8ItemW::~Game8ItemW() = default;

QString Game8ItemW::resolve(const QString &relativePath) const
{
    if (relativePath.isEmpty())
        return QString();
    if (m_item)
        return m_item->gameFilePath(relativePath);
    // Without an item: only inside the game folder.
    QString name = relativePath;
    // Done before the checks below, so that ".." parts written with backslashes are recognised as
    // well.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (m_folder.isEmpty() || QDir::isAbsolutePath(name))
        return QString();
    const QString folder = QDir::cleanPath(m_folder);
    // cleanPath() resolves the ".." parts before the comparison. In the folder /g/a the name
    // x/../b.png becomes /g/a/b.png and is accepted, while ../b.png becomes /g/b.png and is
    // refused.
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    // The slash belongs to the comparison, or /g/ab/c.png would pass for the folder /g/a.
    return path.startsWith(folder + QLatin1Char('/')) ? path : QString();
}

// The game's side of the reading: the levels, decks and pages, the root's
// settings, and the header and colours handed to the item.
class Game8PlayReader : public Game8ConfigVisitor {
public:
    explicit Game8PlayReader(Game8ItemW *game) : m_game(game) {}

    void gameStart(const QXmlStreamAttributes &attributes) override { m_game->readGame(attributes); }
    void gameEnd() override
    {
        // A file without a version keeps the 0 set by loadConfig() and raises no message.
        if (m_game->m_version > 1)
            modalInformation(nullptr, Game8ItemW::tr("Varování"),
                             Game8ItemW::tr("Verze se neshoduje s konfigurací, hra nemusí fungovat správně."));
    }
    void headerWidget(QXmlStreamReader &reader) override
    {
        // Without an item the element still has to be read past, so that the reading goes on
        // behind it.
        if (m_game->m_item)
            m_game->m_item->readHeaderWidget(reader);
        else
            skipToEndElement(reader, reader.name().toString());
    }
    void level(const QString &header) override
    {
        Game8PlayLevel level;
        level.header = header;
        // The visitor appends to the last level and the last deck, so the tree is right only if
        // the calls come in the order of the file.
        m_game->m_levels << level;
    }
    void deck(const QString &name) override
    {
        // last() on an empty list is not allowed, so a deck outside any level is dropped.
        if (m_game->m_levels.isEmpty())
            return;
        Game8Deck deck;
        deck.name = name;
        deck.name.replace(QLatin1Char('#'), QLatin1Char('\n'));
        m_game->m_levels.last().decks << deck;
    }
    void item(const QString &src, const QString &name, bool correct) override
    {
        // The same guard one step deeper: a page needs both a level and a deck to go into.
        if (m_game->m_levels.isEmpty() || m_game->m_levels.last().decks.isEmpty())
            return;
        Game8Page page;
        page.src = src;
        page.name = name;
        page.correct = correct;
        m_game->m_levels.last().decks.last().pages << page;
    }

private:
    // Not owned; the visitor lives only within loadConfig() of this widget.
    Game8ItemW *m_game;
};

bool Game8ItemW::loadConfig()
{
    // Emptied before the file is opened, so after a failure no old level is left to play.
    m_levels.clear();
    m_calendars.clear();
    QFile file(m_configPath);
    // An empty path is caught before open() is tried, and a file over the size limit is turned
    // down like one that does not open.
    if (m_configPath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text)
        || file.size() > GameConfigDialog::maxConfigSize) {
        modalInformation(nullptr, tr("Chyba"), tr("Konfiguraci se nepodařilo načí\u00adst."));
        return false;
    }
    m_version = 0;
    QXmlStreamReader reader(&file);
    Game8PlayReader visitor(this);
    game8ReadConfig(reader, QString(), visitor);
    file.close();
    m_levelIndex = 0;
    // Has to come before updateProgress(), which counts the calendars that setLevel() makes.
    setLevel(0);
    updateProgress();
    // Puts the smiley straight on the floor; otherwise step() would move it there bit by bit.
    m_ball.y = m_ball.floorY - m_ball.height;
    return true;
}

void Game8ItemW::readGame(const QXmlStreamAttributes &a)
{
    const auto value = [&a](const char *name) { return a.value(QLatin1String(name)).toString(); };
    m_title.text = value("header");
    const QString version = value("version");
    if (!version.isEmpty())
        m_version = gameXmlInt(version);
    if (m_item) {
        m_item->setBackground(value("background"), QString());
        m_item->setPanelColor(value("panel_color"));
    }
    // An empty value leaves the member as it is, which is "horizontal" unless an earlier read
    // changed it.
    const QString position = value("panel_position");
    if (!position.isEmpty())
        m_panelPosition = position;
    const QString top = resolve(value("calendar_top"));
    const QString bottom = resolve(value("calendar_bottom"));
    m_calendarTop = top.isEmpty() ? QPixmap() : QPixmap(top);
    m_calendarBottom = bottom.isEmpty() ? QPixmap() : QPixmap(bottom);
    // The two halves are used as a pair: if either is missing, both are replaced, so a custom half
    // never meets a built-in one.
    if (m_calendarTop.isNull() || m_calendarBottom.isNull()) {
        m_calendarTop = QPixmap(game8Face("kalendar.png"));
        m_calendarBottom = QPixmap(game8Face("kalendar_spodek.png"));
    }
    const QString rows = value("rows");
    if (!rows.isEmpty())
        m_rows = gameXmlInt(rows);
}

void Game8ItemW::reloadConfig()
{
    loadConfig();
    // Needed because the calendars are new and have no places yet; it also counts the right pages
    // again. It runs after a failed load too and then shows the empty board.
    relayout();
}

void Game8ItemW::setLevel(int index)
{
    // Lets loadConfig() ask for level 0 without checking whether the file had any level.
    if (index < 0 || index >= m_levels.size())
        return;
    const Game8PlayLevel &level = m_levels.at(index);
    m_subtitle.text = level.header;
    // The calendars are working copies that start at index -1; m_levels is not touched by playing,
    // so a level that comes round again starts fresh.
    m_calendars.clear();
    for (const Game8Deck &deck : level.decks) {
        Game8Calendar calendar;
        calendar.name = deck.name;
        calendar.caption.text = deck.name;
        calendar.pages = deck.pages;
        m_calendars << calendar;
    }
}

void Game8ItemW::relayout()
{
    const int W = width();
    const int H = height();
    // Nothing to lay out on an empty widget.
    if (W <= 0 || H <= 0)
        return;
    const int mx = int(0.02 * W);
    const int my = int(0.02 * H);
    m_title.font.setPixelSize(game8Pixels(int(0.07 * H)));
    m_subtitle.font.setPixelSize(game8Pixels(int(0.05 * H)));
    const int titlePixels = m_title.font.pixelSize();
    const int subtitlePixels = m_subtitle.font.pixelSize();
    // y runs down the layout; the smiley's own place is apart from it.
    int y = 0;
    int areaWidth = 0;
    int areaHeight = 0;
    if (m_panelPosition == QLatin1String("horizontal")) {
        const int P = int(0.25 * H);
        // The corners are inclusive, hence the - 1. With H 1000 the title has 70 pixels and its
        // box runs from 20 to 103, so the next box starts at 124, one margin lower.
        m_title.rect = QRect(QPoint(mx, my), QPoint(W - 1 - mx, my + int(1.2 * titlePixels) - 1));
        m_title.fitWidth(true);
        // Taken after fitWidth(), which may have lowered the box.
        y = 2 * my + m_title.rect.height();
        if (!m_subtitle.text.isEmpty()) {
            m_subtitle.rect = QRect(QPoint(mx, y), QPoint(W - 1 - mx, y + int(1.2 * subtitlePixels) - 1));
            y = m_subtitle.rect.bottom() + my + 1;
            m_subtitle.fitWidth(true);
        }
        const int D = int(0.8 * P);
        m_ball.width = m_ball.height = D;
        // Each layout puts the smiley back at the left; updateProgress() then gives it a target to
        // roll to.
        m_ball.x = 0.05 * W;
        m_ball.floorY = int(0.87 * H);
        m_ball.y = m_ball.floorY - D;
        m_panelRect = QRect(QPoint(mx, H - P + my), QPoint(W - 1 - mx, H - 1 - my));
        areaWidth = W - 2 * mx;
        areaHeight = H - P - y;
    } else {
        const int PW = int(0.2 * W);
        const int Q = int(0.9 * H);
        m_title.rect = QRect(QPoint(mx, my), QPoint(W - PW - mx - 1, my + int(1.2 * titlePixels) - 1));
        y = 2 * my + m_title.rect.height();
        if (!m_subtitle.text.isEmpty()) {
            m_subtitle.rect = QRect(QPoint(mx, y), QPoint(W - PW - mx - 1, y + int(1.2 * titlePixels) - 1));
            y = m_subtitle.rect.bottom() + my + 1;
        }
        const int D = int(0.7 * PW);
        m_ball.width = m_ball.height = D;
        m_ball.x = 0.83 * W;
        // floorY is still the value from before this layout; updateProgress() sets the new one at
        // the end.
        m_ball.y = m_ball.floorY - D;
        m_panelRect = QRect(QPoint(W - PW + mx, H - Q + my), QPoint(W - 1 - mx, H - 1 - my));
        areaWidth = W - 2 * mx - PW;
        areaHeight = int(H - y - 0.05 * H);
    }
    m_correctCount = 0;
    const int n = m_calendars.size();
    if (n > 0) {
        // Rows of 0 or less lay out as one.
        const int rows = std::max(1, m_rows);
        // Rounded up so that all calendars find a cell: 5 in 2 rows need 3 columns, and the last
        // one lands in row 1, column 1. With n and rows at least 1, cols cannot be 0.
        const int cols = int(std::ceil(double(n) / rows));
        const int cellW = areaWidth / cols;
        const int cellH = areaHeight / rows;
        const int tw = m_calendarTop.width();
        const int th = m_calendarTop.height();
        const int bw = m_calendarBottom.width();
        const int bh = m_calendarBottom.height();
        // The height of a whole calendar at the top picture's own width, the body counted at 0.9
        // because the caption overlaps it. A top of 200 x 300 and a bottom of 400 x 100 give 50 +
        // 270 = 320.
        const int stackH = int((bw > 0 ? int(double(bh) * tw / bw) : 0) + 0.9 * th);
        const int FW = GameItem::fitSize(tw, stackH, int(0.95 * cellW), int(0.95 * cellH), true).width();
        // Both parts are scaled to the common width FW: for the same pictures and FW 100 the body
        // is 150 high and the caption 25.
        const int topH = tw > 0 ? int(double(th) * FW / tw) : stackH;
        const int botH = bw > 0 ? int(double(bh) * FW / bw) : 0;
        const double x0 = (cellW - FW) * 0.5;
        for (int i = 0; i < n; ++i) {
            const int row = i / cols;
            const int column = i % cols;
            const int left = int(column * cellW + x0);
            const int top = row * cellH + y;
            m_calendars[i].setGeometry(left, top, left + FW - 1, topH, botH);
            // A resize keeps the pages shown, so the count is built up again from them.
            if (m_calendars.at(i).isCorrect())
                ++m_correctCount;
        }
    }
    // Comes last, as it reads the panel, the smiley's size and the count set above.
    updateProgress();
    repaint();
}

int Game8ItemW::neededCount() const
{
    return int(std::count_if(m_calendars.cbegin(), m_calendars.cend(),
                             [](const Game8Calendar &calendar) { return calendar.canBeCorrect(); }));
}

void Game8ItemW::updateProgress()
{
    // The smiley counts the calendars that have a right page to show.
    const int n = neededCount();
    // Also protects the divisions by n below.
    if (n == 0)
        return;
    const int c = m_correctCount;
    const QRect b = m_ball.rect();
    const int w = b.width();
    const int h = b.height();
    // Runs from 0.05 to 0.95, which keeps the smiley off both ends; 2 of 4 gives 0.5.
    const double r = 0.9 / n * c + 0.05;
    // With two, three or four calendars needed, the full count ends at smajlik4.png. One right
    // page gives smajlik3.png of two, smajlik2.png of three and smajlik5.png of four.
    const char *face = "smajlik1.png";
    if (c == 4)
        face = "smajlik4.png";
    else if (c == 3)
        face = n == 4 ? "smajlik3.png" : "smajlik4.png";
    else if (c == 2)
        face = n == 2 ? "smajlik4.png" : n == 4 ? "smajlik2.png" : "smajlik3.png";
    else if (c == 1)
        face = n == 2 ? "smajlik3.png" : n == 4 ? "smajlik5.png" : "smajlik2.png";
    if (m_panelPosition == QLatin1String("horizontal")) {
        const int Yb = int(m_panelRect.top() + 0.98 * m_panelRect.height());
        // The hop is 5 % of the height: with h 200 and Yb 900 the top edge moves between 700 and
        // 690.
        m_ball.topY = int(Yb - 1.05 * h);
        m_ball.floorY = Yb;
        // At one tick per 16 ms a hop lasts about a second; the vertical panel below takes two.
        m_ball.phaseStep = 16.0 / 1000;
        m_ball.shadowColor = QColor(QStringLiteral("#444444"));
        m_ball.shadowRect = QRect(int(b.left() + 0.1 * w), int(Yb - 0.25 * h), int(0.8 * w), int(0.25 * h));
        m_ball.targetX = int((width() - w) * r);
        // A speed above 0 is what starts the rolling in step(), which sets it back to 0 on
        // arrival.
        m_ball.speed = 10;
        m_ball.setImage(game8Face("smajlik2.png"));
        m_ball.pendingImage = game8Face(face);
    } else {
        // The more right pages, the higher the place. With a panel from 100, 600 high, and h 100,
        // r 0.5 gives 350.
        const int Y = int(m_panelRect.top() + (m_panelRect.height() - h) * (1 - r));
        m_ball.topY = Y;
        // With no right page the floor leaves no room between rest and topY, so the smiley stands
        // still; otherwise it hops by a quarter of its height.
        m_ball.floorY = c <= 0 ? Y + h : int(Y + 1.25 * h);
        m_ball.phaseStep = 16.0 / 2000;
        m_ball.setImage(game8Face(face));
        // The shadow brightens with the count: 2 of 3 gives 170, which is "aa" and so #aaaaaa. A
        // count of 0 gives the short form #000.
        const QString grey = QString::number((255 / n) * c, 16);
        const QColor shadow(QLatin1Char('#') + grey + grey + grey);
        if (shadow.isValid())
            m_ball.shadowColor = shadow;
        m_ball.shadowRect = QRect(int(b.left() + 0.1 * w), int(m_panelRect.top() + 0.98 * m_panelRect.height() - 0.25 * h),
                                  int(0.8 * w), int(0.25 * h));
    }
}

void Game8ItemW::step()
{
    // A smiley at rest causes no painting.
    if (m_ball.step())
        repaint();
}

void Game8ItemW::pressAt(const QPoint &p)
{
    // In a level without any right page both counts are 0, so the panel leads on at once. After
    // the last level the first one follows.
    if (m_panelRect.contains(p) && m_correctCount == neededCount() && !m_levels.isEmpty()) {
        m_levelIndex = m_levelIndex + 1 >= m_levels.size() ? 0 : m_levelIndex + 1;
        setLevel(m_levelIndex);
        relayout();
    }
    // Counted anew over all calendars rather than adjusted, so it is also right for a level just
    // opened above.
    m_correctCount = 0;
    const auto resolver = [this](const QString &path) { return resolve(path); };
    for (Game8Calendar &calendar : m_calendars) {
        if (calendar.rect.contains(p)) {
            const bool wasCorrect = calendar.isCorrect();
            // flip() stands first in the condition, so the page turns even when there is no item
            // to play the sound.
            if (calendar.flip(resolver) && m_item) {
                const bool isCorrect = calendar.isCorrect();
                // The sound follows the change: turning onto a right page plays right.mp3, leaving
                // one plays wrong.mp3, and a turn that changes neither plays page_flip.mp3.
                m_item->playSound(isCorrect == wasCorrect ? QStringLiteral("page_flip.mp3")
                                  : isCorrect            ? QStringLiteral("right.mp3")
                                                         : QStringLiteral("wrong.mp3"),
                                  false);
            }
        }
        if (calendar.isCorrect())
            ++m_correctCount;
    }
    updateProgress();
    repaint();
}

void Game8ItemW::mousePressEvent(QMouseEvent *event)
{
    pressAt(event->localPos().toPoint());
}

void Game8ItemW::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (width() >= 1 && height() >= 1) {
        relayout();
        // relayout() placed the smiley before updateProgress() set the final floor, so it is put
        // on that floor again here.
        m_ball.y = m_ball.floorY - m_ball.height;
    }
}

void Game8ItemW::paintEvent(QPaintEvent *event)
{
    if (m_item)
        m_item->paintGame(event);
}

QList<Game8Label> Game8ItemW::headerLabels() const
{
    QList<Game8Label> labels{m_title};
    // relayout() gives an empty subtitle no box, so it is left out here as well.
    if (!m_subtitle.text.isEmpty())
        labels << m_subtitle;
    return labels;
}

QString Game8ItemW::faceName() const
{
    return QFileInfo(m_ball.imagePath).fileName();
}

QRect Game8ItemW::onScreen(const QRect &local) const
{
    // Inside a scene the place on the screen depends on the view, so the way leads through the
    // item, the scene and the first view.
    QGraphicsView *view = m_item && m_item->scene() && !m_item->scene()->views().isEmpty()
                              ? m_item->scene()->views().first()
                              : nullptr;
    if (!view)
        return QRect(mapToGlobal(local.topLeft()), local.size());
    // The game widget may lie under the header inside the item's widget.
    QWidget *top = m_item->widget();
    QPoint offset;
    // The item's coordinates are those of its own widget, so the place of this widget inside it is
    // added.
    if (top && top != this && top->isAncestorOf(this))
        offset = mapTo(top, QPoint(0, 0));
    const QPointF from = m_item->mapToScene(QPointF(local.topLeft() + offset));
    // The far corner is mapped too, so the view's zoom enters the size. It is built from width and
    // height because QRect's bottomRight() lies one pixel short: 100 wide at zoom 2 gives 200, not
    // 198.
    const QPointF to = m_item->mapToScene(QPointF(local.topLeft() + offset + QPoint(local.width(), local.height())));
    const QPoint a = view->viewport()->mapToGlobal(view->mapFromScene(from));
    const QPoint b = view->viewport()->mapToGlobal(view->mapFromScene(to));
    return QRect(a, QSize(b.x() - a.x(), b.y() - a.y()));
}

QString Game8ItemW::describe() const
{
    const auto rectText = [](const QRect &r) {
        return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QString state = QStringLiteral("playing");
    // Tested first, since with no calendars both counts can be 0 and would read as done.
    if (m_calendars.isEmpty())
        state = QStringLiteral("none");
    else if (m_correctCount == neededCount())
        state = QStringLiteral("done");
    QStringList calendars;
    // An entry reads like 10,20,100,150:0:right, with -1 as the page before the first flip.
    for (const Game8Calendar &calendar : m_calendars)
        calendars << rectText(onScreen(calendar.rect)) + QLatin1Char(':') + QString::number(calendar.index)
                         + (calendar.isCorrect() ? QStringLiteral(":right") : QString());
    // While moving is 1, face may still be the one worn for rolling; the final face is certain
    // only at 0.
    return QStringLiteral("state=%1 level=%2/%3 correct=%4 face=%5 moving=%6 panel=%7 calendars=%8")
        .arg(state)
        .arg(m_levelIndex)
        .arg(m_levels.size())
        .arg(m_correctCount)
        .arg(faceName())
        .arg(m_ball.speed > 0 || !m_ball.pendingImage.isEmpty() ? 1 : 0)
        .arg(rectText(onScreen(m_panelRect)), calendars.join(QLatin1Char(';')));
}

} // namespace zt
