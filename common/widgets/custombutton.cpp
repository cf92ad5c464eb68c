/*
 * Draws page buttons as pixmap items and makes them findable by number. The constructor chooses
 * between picture and caption and enters the button in the registry, the destructor empties that
 * entry, and buttonAt() looks it up. A mouse press only sets a flag, which stays set until
 * clearPressed() is called, so it can be polled later.
 */
#include "common/widgets/custombutton.h"

#include "config/resourceinit.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QVector>

namespace zt {

namespace {

QVector<CustomButton *> &custombuttonRegistry()
{
    static QVector<CustomButton *> registry;
    return registry;
}

} // namespace

CustomButton::CustomButton(int x, int y, int width, int height, const QString &source)
{
    ensureResources();
    setPos(x, y);
    if (source.startsWith(QLatin1Char(':'))) {
        const QPixmap picture(source);
        if (!picture.isNull())
            setPixmap(picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    } else {
        setPixmap(QPixmap(QStringLiteral(":/exc/resources/images/btn_blb.png")));
        m_hasCaption = true;
        m_caption = source;
    }
    QVector<CustomButton *> &registry = custombuttonRegistry();
    // Taken before the append, so it equals the index the button gets: with three entries present
    // the new id is 3.
    m_id = registry.size();
    registry.append(this);
}

CustomButton::~CustomButton()
{
    QVector<CustomButton *> &registry = custombuttonRegistry();
    // The slot is nulled, not removed, because removal would shift the ids of later buttons.
    if (m_id >= 0 && m_id < registry.size() && registry.at(m_id) == this)
        registry[m_id] = nullptr;
}

CustomButton *CustomButton::buttonAt(int id)
{
    const QVector<CustomButton *> &registry = custombuttonRegistry();
    return id >= 0 && id < registry.size() ? registry.at(id) : nullptr;
}

void CustomButton::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsPixmapItem::paint(painter, option, widget);
    if (!m_hasCaption)
        return;
    const QRectF bounds = boundingRect();
    const QRect whole(int(bounds.x()), int(bounds.y()), int(bounds.width()), int(bounds.height()));
    m_drawnCaption.draw(painter, whole, m_caption, Qt::AlignHCenter | Qt::AlignVCenter, 0.8, 50);
}

void CustomButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressed = true;
    event->accept();
}

} // namespace zt
