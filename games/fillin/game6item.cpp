/*
 * Joins the playing widget, the mascot and game6_config.xml into one item on the page. The widget
 * supplies the words, their rectangles and the state of play, and paintGame draws them onto it
 * with the colours and border that the setters stored here. Moving or resizing the item, or moving
 * the mascot, reads the whole file again, changes one element and writes it back; in a game window
 * nothing is written. The mascot is a scene item of its own, so it has to follow this item between
 * scenes and may be deleted before it.
 */
#include "games/fillin/game6item.h"

#include "common/parsing/xmldepth.h"
#include "document/scrivofile.h"
#include "games/fillin/game6itemanimation.h"
#include "games/fillin/game6itemw.h"

#include <QApplication>
#include <QDomDocument>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QPainter>
#include <QSaveFile>
#include <QTextOption>
#include <algorithm>
#include <cmath>

// Stands outside the namespace because Q_INIT_RESOURCE declares a global function and does not
// work inside one.
static void game6itemInitResources()
{
    Q_INIT_RESOURCE(game6images);
}

namespace zt {

namespace {

// The markup of the texts stands in the file as it was written; the document
// would read it as elements and write them back in its own layout. Each tag is
// kept as text behind a placeholder, "%" escaped first so that no text can
// hold a placeholder of its own.
const char *const game6Tags[][2] = {
    {"<option", "%ltoption"}, {"</option", "%lt/option"}, {"<font", "%ltfont"}, {"</font", "%lt/font"}};

// The escaping must come before the tags, or the "%" of the placeholders would be escaped as well.
// "50% <option" becomes "50%25 %ltoption". Only the start of a tag is replaced; its attributes and
// closing ">" stay as plain text.
QByteArray game6Protect(QByteArray bytes)
{
    bytes.replace("%", "%25");
    for (const auto &tag : game6Tags)
        bytes.replace(tag[0], tag[1]);
    return bytes;
}

// The reverse order of game6Protect. A literal "%ltoption" in a text was protected as
// "%25ltoption", which no placeholder matches, and the last step brings it back unchanged. With
// "%25" undone first it would turn into a tag.
QByteArray game6Restore(QByteArray bytes)
{
    for (const auto &tag : game6Tags)
        bytes.replace(tag[1], tag[0]);
    bytes.replace("%25", "%");
    return bytes;
}

QString game6Picture(const QString &name)
{
    return QStringLiteral(":/games/game6/resources/images/game6/") + name;
}

} // namespace

Game6Item::Game6Item(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode)
    : GameItem(view, row, inWindow, homeMode)
{
    // Registers the pictures before anything can ask for a path under ":/games/game6".
    game6itemInitResources();
    setBackground(QStringLiteral("#ffffffff"), QString());
    // The mascot is made before the widget, because setAnimation and its companions do nothing
    // without it and the widget may call them while it is being made.
    m_animation = new Game6ItemAnimation(this);
    m_animation->setZValue(zValue() + 1);
    connect(m_animation.data(), &Game6ItemAnimation::moved, this, &Game6Item::on_itemMoved);
    connect(m_animation.data(), &Game6ItemAnimation::clicked, this, &Game6Item::on_submit);
    m_widget = new Game6ItemW(view, absoluteFilePath(), this);
    setGameWidget(m_widget);
}

Game6Item::~Game6Item()
{
    // Detached first, then deleted, then cleared: handlers that check m_widget find null during
    // the rest of the teardown.
    if (m_widget) {
        setWidget(nullptr);
        delete m_widget;
        m_widget = nullptr;
    }
    // The guarded pointer is null if the scene has already deleted the mascot, and deleting null
    // does nothing.
    delete m_animation.data();
}

Game6ItemAnimation *Game6Item::animation() const
{
    return m_animation.data();
}

// The mascot is no child of this item, so Qt does not carry it along to a new scene. When this
// item merely leaves a scene, scene() is null and the mascot stays where it is.
QVariant Game6Item::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == QGraphicsItem::ItemSceneHasChanged && scene() && m_animation && m_animation->scene() != scene()) {
        if (m_animation->scene())
            m_animation->scene()->removeItem(m_animation.data());
        scene()->addItem(m_animation.data());
    }
    return GameItem::itemChange(change, value);
}

void Game6Item::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    // The base class finishes the move first, so that the position saved below is the final one. A
    // plain click comes through here too; saveGeometry then finds nothing changed and does not
    // write.
    GameItem::mouseReleaseEvent(event);
    if (!locked)
        saveGeometry();
}

// Qt delivers the second press of a quick pair as a double click. Passing it on as a press keeps
// fast clicking in the game from losing every second click.
void Game6Item::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_widget)
        m_widget->gameMousePress(event);
}

void Game6Item::resizeTo(int w, int h)
{
    GameItem::resizeTo(w, h);
    // The widget gets the members as the base call left them, not the requested w and h.
    if (m_widget)
        m_widget->setSize(width, height);
    saveGeometry();
}

void Game6Item::addTypeMenuEntries()
{
    m_menu->addAction(tr("Upravit hru..."), this, SLOT(slot_configurator()));
    GameItem::addTypeMenuEntries();
}

void Game6Item::slot_configurator()
{
    if (!configureGame(QStringLiteral("game6_config.xml")))
        return;
    // The file is read again first, so the place and size applied next are the values after the
    // reading. The place precedes the size because resizeTo ends in saveGeometry, which writes the
    // position.
    m_widget->reloadConfig();
    m_widget->move(left, top);
    resizeTo(width, height);
}

void Game6Item::on_submit()
{
    if (m_widget)
        m_widget->submit();
}

void Game6Item::on_fix()
{
    if (m_widget)
        m_widget->resumeAfterError();
}

void Game6Item::setColors(const QColor &choice, const QColor &choiceBackground, const QColor &hover,
                          const QColor &hoverBackground, const QColor &corrected, const QColor &correctedBackground)
{
    m_choiceColour = choice;
    m_choiceBackground = choiceBackground;
    m_hoverColour = hover;
    m_hoverBackground = hoverBackground;
    m_correctedColour = corrected;
    m_correctedBackground = correctedBackground;
}

void Game6Item::setBorder(int width, const QString &colour)
{
    m_borderWidth = width;
    // The old colour is dropped first; an unknown name leaves an invalid colour, not the previous
    // one. A width below 1 means no border in paintGame.
    m_borderColour = QColor();
    m_borderColour.setNamedColor(colour);
}

void Game6Item::setAnimation(const QString &neutral, const QString &correct, const QString &wrong, int width,
                             int height)
{
    if (!m_animation)
        return;
    // A picture the file names only inside the media folder; none named: the
    // game's own.
    const auto picture = [this](const QString &name, const char *own) {
        return name.isEmpty() ? game6Picture(QLatin1String(own)) : gameFilePath(name);
    };
    m_animation->setPictures(picture(neutral, "mascot_neutral.png"), picture(correct, "mascot_correct.png"),
                             picture(wrong, "mascot_wrong.png"));
    // Negative sizes from the file are raised to 0.
    m_animation->setSize(std::max(0, width), std::max(0, height));
}

void Game6Item::setAnimationPos(int x, int y)
{
    // In a game window the file's page position for the mascot is ignored.
    if (!m_animation || isInWindow())
        return;
    m_animation->setPos(x, y);
}

void Game6Item::placeAnimation()
{
    if (!m_animation || !m_animation->widget())
        return;
    // Computed in scene coordinates from the item's own corner. With left 100, width 600 and a
    // mascot 200 wide, x is 500. The mascot's size must therefore be set before this is called.
    m_animation->setPos(left + width - m_animation->widget()->width(), top + height - m_animation->widget()->height());
}

void Game6Item::setAnimationState(const QString &state)
{
    if (m_animation)
        m_animation->setState(state);
}

// A row without an author, or by "Anonymous", may be changed by everyone; otherwise the current
// user must be its author. Without an open document an authored row counts as not changeable.
bool Game6Item::mayChangeRow() const
{
    if (createdBy.isEmpty() || createdBy == QLatin1String("Anonymous"))
        return true;
    const ScrivoFile *document = currentDocument();
    return document && createdBy == document->currentCreatedBy();
}

void Game6Item::applyConfigGeometry(int newLeft, int newTop, int newWidth, int newHeight)
{
    // A game window gives the game the screen; only a page keeps the file's place.
    if (isInWindow())
        return;
    if (newLeft == left && newTop == top && newWidth == width && newHeight == height)
        return;
    // Only the document's row depends on this permission. The item itself takes the new values
    // below in either case, so the game is shown where its file says.
    if (mayChangeRow()) {
        if (ScrivoFile *document = currentDocument())
            document->setItemGeometry(id, newLeft, newTop, newWidth, newHeight);
    }
    left = newLeft;
    top = newTop;
    width = newWidth;
    height = newHeight;
    // While the item is being made the widget is hosted afterwards, at these values.
    if (m_widget && hostedGameWidget() == m_widget) {
        m_widget->move(left, top);
        resizeTo(width, height);
    }
}

QString Game6Item::configPath() const
{
    const QString folder = absoluteFilePath();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/game6_config.xml");
}

bool Game6Item::readConfigDocument(QDomDocument &document) const
{
    QFile file(configPath());
    // An empty path means the item has no folder; it is reported as a plain failure.
    if (configPath().isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // The bytes are protected before the depth check, so option and font tags count neither as
    // depth nor as elements.
    const QByteArray bytes = game6Protect(file.readAll());
    file.close();
    // The tree reader goes one call deeper per element.
    if (!xmlDepthWithin(QString::fromUtf8(bytes), xmlMaxDepth()))
        return false;
    return document.setContent(bytes);
}

// QSaveFile writes to a temporary file and replaces the real one only in commit, so a failed write
// leaves the old configuration whole. The markup is restored after the document has been turned
// into bytes, as it must never exist as elements.
bool Game6Item::writeConfigDocument(const QDomDocument &document) const
{
    QSaveFile file(configPath());
    if (configPath().isEmpty() || !file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = game6Restore(document.toByteArray(1));
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void Game6Item::saveGeometry()
{
    if (isInWindow())
        return;
    // Read afresh each time, so the other settings in the file are written back as they stand now.
    QDomDocument document;
    if (!readConfigDocument(document))
        return;
    QDomElement root = document.documentElement();
    if (root.isNull())
        return;
    QDomElement geometry = document.createElement(QStringLiteral("geometry"));
    // Rounded to whole numbers: 123.6 is written as "124". With six significant digits, values up
    // to 999999 come out without an exponent.
    geometry.setAttribute(QStringLiteral("left"), QString::number(std::round(pos().x()), 'g', 6));
    geometry.setAttribute(QStringLiteral("top"), QString::number(std::round(pos().y()), 'g', 6));
    geometry.setAttribute(QStringLiteral("width"), QString::number(width));
    geometry.setAttribute(QStringLiteral("height"), QString::number(height));
    const QDomElement old = root.firstChildElement(QStringLiteral("geometry"));
    // A place the file already holds is not written again: the rewrite would
    // change the file for nothing.
    const auto same = [&old, &geometry](const char *name) {
        // Compares the texts, not the numbers: "10.0" in the file differs from "10" and leads to a
        // rewrite.
        return old.attribute(QLatin1String(name)) == geometry.attribute(QLatin1String(name));
    };
    if (!old.isNull() && same("left") && same("top") && same("width") && same("height"))
        return;
    if (old.isNull())
        root.appendChild(geometry);
    else
        root.replaceChild(geometry, old);
    writeConfigDocument(document);
}

void Game6Item::on_itemMoved(const QString &name, int x, int y)
{
    if (isInWindow())
        return;
    QDomDocument document;
    if (!readConfigDocument(document))
        return;
    // The name is used as a tag name, and the first such element anywhere in the document is
    // taken.
    QDomElement element = document.elementsByTagName(name).item(0).toElement();
    // A file without the element is left as it is.
    if (element.isNull())
        return;
    element.setAttribute(QStringLiteral("left"), QString::number(x));
    element.setAttribute(QStringLiteral("top"), QString::number(y));
    // The wait cursor covers just the write and must be paired with the restore, as override
    // cursors stack.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    writeConfigDocument(document);
    QApplication::restoreOverrideCursor();
}

void Game6Item::paintGame(QPaintEvent *)
{
    if (!m_widget)
        return;
    // Painting on the widget is possible only during its own paint event, so this must not be
    // called from elsewhere.
    QPainter painter(m_widget);
    const int w = m_widget->width();
    const int h = m_widget->height();
    painter.setBrush(QBrush(backgroundColor(), Qt::SolidPattern));
    if (m_borderWidth < 1)
        painter.setPen(Qt::NoPen);
    else
        painter.setPen(QPen(QBrush(m_borderColour), m_borderWidth, Qt::SolidLine));
    // A QRect made from two points includes both, hence the minus one.
    const QRect frame(QPoint(0, 0), QPoint(w - 1, h - 1));
    painter.drawRects(&frame, 1);
    // Stretched over the whole area and drawn after the fill and border, so an opaque picture
    // covers both.
    if (!backgroundImage().isNull())
        painter.drawPixmap(QRect(0, 0, w, h), backgroundImage());

    const QFont font = m_widget->textFont();
    const QColor textColour = m_widget->textColour();
    const QFontMetrics metrics(font);
    // The corner radius is a fifth of the line height: 4 pixels for a height of 20.
    const int r = int(metrics.height() * 0.2);
    painter.setFont(font);
    const QList<Game6Word> words = m_widget->currentWords();
    const QString type = m_widget->gameType();
    const bool select = type == QLatin1String("select");
    const bool fix = type == QLatin1String("fix");
    for (int i = 0; i < words.size(); ++i) {
        const Game6Word &word = words.at(i);
        // A line break is an entry of its own. It is skipped but keeps its index, so i stays
        // comparable with activeWord.
        if (word.text == QLatin1String("\n"))
            continue;
        const bool activeSelect = select && word.choosable;
        const bool markedFix = fix && word.marked;
        painter.setPen(Qt::NoPen);
        if (m_widget->isPlaying()) {
            // The active word is tested first, so its highlight replaces the choice or correction
            // background.
            if (i == m_widget->activeWord()) {
                painter.setBrush(QBrush(m_hoverBackground, Qt::SolidPattern));
                painter.setPen(Qt::black);
                painter.drawRoundedRect(word.rect, r, r, Qt::AbsoluteSize);
            } else if (activeSelect) {
                painter.setBrush(QBrush(m_choiceBackground, Qt::SolidPattern));
                painter.setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
                painter.drawRoundedRect(word.rect, r, r, Qt::AbsoluteSize);
            } else if (markedFix) {
                painter.setBrush(QBrush(m_correctedBackground, Qt::SolidPattern));
                painter.drawRoundedRect(word.rect, r, r, Qt::AbsoluteSize);
            }
        }
        // Painted over the box above, so the verdict covers the playing colours. A finished word
        // shows it at once, the others only after evaluation.
        if ((m_widget->isEvaluated() || word.done) && (activeSelect || markedFix)) {
            painter.setBrush(QBrush(word.positive ? Qt::green : Qt::red, Qt::SolidPattern));
            painter.drawRoundedRect(word.rect, r, r, Qt::AbsoluteSize);
        }
        // Every word's text in the text colour; the file's hover and choice
        // colours colour nothing of the text.
        painter.setPen(QPen(QBrush(textColour), 1, Qt::SolidLine));
        QRect textRect = word.rect;
        // Centres the text by moving the left edge: a box 100 wide with a text 60 wide starts 20
        // further right.
        if (activeSelect)
            textRect.setLeft(textRect.left() + int((word.rect.width() - metrics.width(word.text)) * 0.5));
        // A marked word that was put right is replaced by the text of its first option, and the
        // strike below is left out.
        const bool corrected = fix && word.done && word.positive && word.marked;
        painter.drawText(QRectF(textRect), corrected ? word.options.value(0).text : word.text, QTextOption());
        if (markedFix && !corrected) {
            QPen line(QBrush(m_correctedColour), int(metrics.height() * 0.1), Qt::SolidLine);
            painter.setPen(line);
            // QRect's bottom is one less than top plus height, hence the plus one. A box from 10
            // to 29 is struck at 20.
            const int y = int(word.rect.top() + (word.rect.bottom() - word.rect.top() + 1) * 0.5);
            painter.drawLine(word.rect.left(), y, word.rect.right(), y);
        }
    }
    if (isSelected() && !group()) {
        painter.setBrush(Qt::transparent);
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        // The outline of a QRect is drawn one pixel beyond its right and bottom, so w - 2 and h -
        // 2 keep the dashed line visible inside the widget.
        painter.drawRect(QRect(QPoint(0, 0), QPoint(w - 2, h - 2)));
    }
}

} // namespace zt
