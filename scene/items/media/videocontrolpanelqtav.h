#pragma once
// The control panel of the full-screen and windowed video dialogs: a frameless
// tool window over the bottom edge of its dialog that paints play or pause, the
// volume triangle, the seek bar with the chapter markers and the screen-switch
// button, and hands its mouse input to the dialog.

#include <QWidget>

namespace zt {

class VideoFullscreenQtAV;

class VideoControlPanelQtAV : public QWidget {
    Q_OBJECT
public:
    explicit VideoControlPanelQtAV(VideoFullscreenQtAV *dialog);

    // Loads the shared icons once; the screen icons only outside tablet mode.
    static void loadIcons();
    static bool hasScreenIcons();
    static void resetIconsForTest();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void handOn(QMouseEvent *event);

    VideoFullscreenQtAV *m_dialog;
};

} // namespace zt
