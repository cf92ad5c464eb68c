#pragma once
// Paints the current frame of a MediaPlayer, scaled to fit with its aspect ratio
// kept, on black.

#include <QPointer>
#include <QWidget>

namespace zt {

class MediaPlayer;

class MediaVideoWidget : public QWidget {
    Q_OBJECT
public:
    explicit MediaVideoWidget(QWidget *parent = nullptr);

    void setPlayer(MediaPlayer *player);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<MediaPlayer> m_player;
};

} // namespace zt
