/*
 * Hosts the playing widget in a game item and paints its background. The constructor makes the
 * widget for the item's folder and hands it to the base class. The setters only store the menu
 * screen's look and ask for no repaint; paintGame() reads it until the game has started, then
 * turns to the widget's config.
 */
#include "games/car/game3item.h"

#include "games/car/game3itemw.h"

#include <QFontMetrics>
#include <QGraphicsItemGroup>
#include <QMenu>
#include <QPainter>

// Q_INIT_RESOURCE declares a function and must not be used inside a namespace, so this wrapper
// stands outside zt.
static void game3itemInitResources()
{
    Q_INIT_RESOURCE(game3images);
}

namespace zt {

namespace {

QColor game3ItemColour(const QString &name)
{
    QColor colour;
    colour.setNamedColor(name);
    return colour;
}

} // namespace

Game3Item::Game3Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    game3itemInitResources();
    m_folder = absoluteFilePath();
    // While this constructor runs m_widget is still null, so gameWidget() returns null if called
    // from it.
    m_widget = new Game3ItemW(view, m_folder, this);
    setGameWidget(m_widget);
}

Game3Item::~Game3Item() = default;

void Game3Item::resizeTo(int w, int h)
{
    GameItem::resizeTo(w, h);
    // Passes on the size the base class has stored, not the one asked for.
    if (m_widget)
        m_widget->resizeGame(width, height);
}

void Game3Item::addTypeMenuEntries()
{
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

namespace {

void game3ItemSetText(QString &text, QFont &font, QColor &colour, const QString &newText, const QString &family,
                      int pointSize, const QString &colourName)
{
    text = newText;
    font.setFamily(family);
    // QFont accepts only sizes above 0.
    if (pointSize > 0)
        font.setPointSize(pointSize);
    colour = game3ItemColour(colourName);
}

} // namespace

void Game3Item::setHeader(const QString &text, const QString &family, int pointSize, const QString &colour)
{
    game3ItemSetText(m_headerText, m_headerFont, m_headerColor, text, family, pointSize, colour);
}

void Game3Item::setTodo(const QString &text, const QString &family, int pointSize, const QString &colour)
{
    game3ItemSetText(m_todoText, m_todoFont, m_todoColor, text, family, pointSize, colour);
}

void Game3Item::setMenuBackground(const QString &path, const QString &colour)
{
    m_menuBackgroundColor = game3ItemColour(colour);
    // An empty path clears an earlier picture.
    const QString file = path.isEmpty() ? QString() : gameFilePath(path);
    m_menuBackgroundImage = file.isEmpty() ? QPixmap() : QPixmap(file);
}

void Game3Item::paintGame(QPaintEvent *)
{
    if (!m_widget)
        return;
    // Painting on a widget is allowed only during its paint event, so call this from there.
    QPainter painter(m_widget);
    const int W = m_widget->width();
    const int H = m_widget->height();
    // One pixel narrower and lower than the widget, so that its outline lies inside.
    const QRect r(0, 0, W - 1, H - 1);
    if (m_widget->isStarted()) {
        const Game3Config *config = m_widget->config();
        painter.fillRect(r, config->backgroundColor);
        if (!config->backgroundImage.isNull())
            painter.drawPixmap(r, config->backgroundImage);
    } else {
        painter.fillRect(r, m_menuBackgroundColor);
        if (!m_menuBackgroundImage.isNull())
            painter.drawPixmap(r, m_menuBackgroundImage);
        const QFontMetrics headerMetrics(m_headerFont);
        // With W 401 and a text 100 wide, x is (400 - 100) * 0.5 = 150. A text wider than the
        // widget starts left of the edge.
        const int x = int((W - 1 - headerMetrics.width(m_headerText)) * 0.5);
        const int y = int(headerMetrics.height() + (H - 1) * 0.1);
        painter.setPen(m_headerColor);
        painter.setFont(m_headerFont);
        painter.drawText(x, y, m_headerText);
        const QFontMetrics todoMetrics(m_todoFont);
        const int x2 = int((W - 1 - todoMetrics.width(m_todoText)) * 0.5);
        // Places the baseline 1.1 line heights below the header's: with y 50 and height 20 it is
        // 72.
        const int y2 = int(todoMetrics.height() * 1.1 + y);
        painter.setPen(m_todoColor);
        painter.setFont(m_todoFont);
        painter.drawText(x2, y2, m_todoText);
    }
    // An item inside a group gets no outline of its own.
    if (isSelected() && !group()) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.drawRect(r);
    }
}

void Game3Item::slot_configurator()
{
    // The game is reloaded only when configureGame() returns true.
    if (configureGame(QStringLiteral("game3_config.xml")))
        m_widget->reload();
}

} // namespace zt
