#pragma once
// The windowed video player: a dialog with a player of its own for one video
// file, which plays at once, shows its 32-pixel control panel while the mouse
// moves, hides it when the dialog is moved or resized, and switches to full
// screen (a full-screen dialog on the same player) and back.

#include "scene/items/media/videofullscreenqtav.h"

namespace zt {

class VideoPlayerQtAV : public VideoFullscreenQtAV {
    Q_OBJECT
public:
    VideoPlayerQtAV(const QString &fileAddress, QWidget *parent);
    ~VideoPlayerQtAV() override;

    // The full-screen dialog while one is open.
    VideoFullscreenQtAV *fullScreenDialog() const { return m_fullScreen; }
    void openFullScreen();

public slots:
    void slot_stateChanged(int state) override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void reject() override;

private:
    QPointer<VideoFullscreenQtAV> m_fullScreen;
};

} // namespace zt
