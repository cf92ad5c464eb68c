#include "platform/mediavideowidget.h"

#include "platform/mediaplayer.h"

#include <QPainter>

namespace zt {

MediaVideoWidget::MediaVideoWidget(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void MediaVideoWidget::setPlayer(MediaPlayer *player)
{
    if (m_player)
        disconnect(m_player, nullptr, this, nullptr);
    m_player = player;
    if (player)
        connect(player, &MediaPlayer::frameChanged, this, QOverload<>::of(&QWidget::update));
    update();
}

QSize MediaVideoWidget::sizeHint() const
{
    return QSize(480, 270);
}

void MediaVideoWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QImage frame = m_player ? m_player->currentFrame() : QImage();
    if (frame.isNull())
        return;
    QSize shown = frame.size().scaled(size(), Qt::KeepAspectRatio);
    QRect target(QPoint(0, 0), shown);
    target.moveCenter(rect().center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, frame);
}

} // namespace zt
