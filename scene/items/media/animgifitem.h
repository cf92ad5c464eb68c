#pragma once
// The page item that plays an animated GIF: an "image" row whose source ends
// in "gif". A label hosted by the picture base shows the movie at the row's
// size. The row's zoom column holds the play settings: when the animation
// starts (when shown, at a click, or from a page script), whether a click
// pauses and resumes it, and whether it stops after one pass, after a number of
// passes or never.

#include "scene/items/graphicsfileproxyimageitem.h"

#include <QMetaObject>

class QLabel;
class QMovie;

namespace zt {

// Reads the settings text "<end>:<start>:<click>": end "X" repeats without end
// (mode 1), "0" plays once (mode 0), anything else plays the given number of
// passes (mode 2, text that is no number counts 0); start "auto", "click" or
// "script" (0, 1, 2; anything else 0); click the toggle value (0 when missing
// or no number). Characters after a third ":" are ignored.
void parseGifSettings(const QString &text, int *endMode, int *repeatCount, int *startMode, int *clickToggles);
// The settings text of the values, built the same way.
QString gifSettingsText(int endMode, int repeatCount, int startMode, int clickToggles);

class AnimGifItem : public GraphicsFileProxyImageItem {
    Q_OBJECT
public:
    AnimGifItem(QGraphicsView *view, const FileItem &row);
    // With a movie already opened; the item takes it.
    AnimGifItem(QGraphicsView *view, const FileItem &row, QMovie *movie);
    ~AnimGifItem() override;

    void setEndMode(int mode, int repeatCount);
    void setStartMode(int mode) { m_startMode = mode; }
    void setClickToggles(int value) { m_clickToggles = value; }
    // Pauses, goes back to the first frame and plays again when it starts by
    // itself.
    void restart();

    QMovie *movie() const { return m_movie; }
    // A new movie on the row's current file (after its source changed), started
    // and paused unless the start mode plays at once.
    void reloadMovie();
    QLabel *label() const { return m_label; }
    int endMode() const { return m_endMode; }
    int repeatCount() const { return m_repeatCount; }
    int startMode() const { return m_startMode; }
    int clickToggles() const { return m_clickToggles; }
    int passCounter() const { return m_passes; }

    // The movie of the item's file as the property editing and the zoom step
    // look for it (asking for a missing file of the document's author); null
    // with pending set while it is being downloaded.
    QMovie *probeMovie(bool *pending) const;

    void resizeTo(int width, int height) override;
    void adaptToZoom() override;
    void refresh() override;
    void applyRow(const FileItem &row, bool write) override;
    void updateTypeMenuEntries() override;

public slots:
    void slot_checkGifReachedEnd();
    void slot_startPlaying();
    void slot_pause();
    void slot_stop();
    void editProp();
    void slot_handleFinished();

protected:
    void showEvent(QShowEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void hostLabel();
    void connectMovie(bool checkValid);
    void startPausedThenResume();

    QLabel *m_label = nullptr;
    QMovie *m_movie = nullptr;
    int m_endMode = 2;
    int m_repeatCount = 0;
    int m_passes = 0;
    int m_clickToggles = 0;
    int m_startMode = 0;
    QMetaObject::Connection m_frameConnection;
    QMetaObject::Connection m_finishedConnection;
};

} // namespace zt
