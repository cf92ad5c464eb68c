#pragma once
// The audio player "Přehrávač zvuku" through which the program plays its sounds:
// a small tool window that stays on top, with play and pause, stop, a seek
// slider, a volume slider and a speed slider. One player plays at a time
// (opening a file closes the window of the player that played before); the
// volume is one for the whole program. A file missing in the document's folder
// is asked of the download manager and played once it has arrived.

#include <QDialog>
#include <QIcon>
#include <QSet>
#include <QString>

class QAbstractButton;
class Ui_AudioPlayer;

namespace zt {

class AbstractAudioPlayer : public QDialog {
    Q_OBJECT
public:
    ~AbstractAudioPlayer() override;

    // A new player without parent at (100, 100).
    static AbstractAudioPlayer *create();
    // The player that opened a file last; null when none.
    static AbstractAudioPlayer *current();
    // The volume of every player, 0.0 to 1.0.
    static double audioVolume;
    // The download with that id has ended: the player waiting for it opens its
    // file again.
    static void reopenPending(int requestId);
    // Adds the id of the download the current player waits for.
    static void addPendingRequest(QSet<int> &ids);

    // Resolves, loads and plays the file (src relative to the media folder).
    virtual void open(bool home, const QString &src, const QString &createdBy);
    virtual bool setVolume(double volume) = 0;
    virtual bool isPlaying() const = 0;
    virtual void releasePlayer();
    virtual bool load(const QString &path) = 0;
    // Microseconds.
    virtual bool setPosition(qint64 microseconds) = 0;
    virtual qint64 duration() const = 0;
    virtual bool play() = 0;
    virtual bool pause() = 0;
    virtual bool stop() = 0;
    virtual bool isOk() const = 0;
    // Milliseconds.
    virtual void positionChanged(qint64 milliseconds);

    Ui_AudioPlayer *form() const { return m_form; }
    int pendingRequestId() const { return m_pendingRequestId; }
    bool seekPressed() const { return m_seekPressed; }
    QString lastSource() const { return m_lastSrc; }

public slots:
    void slot_notify(qint64 time);
    void slot_clickStopQueued();
    void slot_pausePlayClicked();
    void slot_stopClicked();
    void slot_volumeChanged(int percent);
    void slot_seekSliderDragged(int value);
    void slot_seekSliderPressed();
    void slot_seekSliderReleased();
    Q_INVOKABLE void adjustSize(QPoint moveTo);

protected:
    AbstractAudioPlayer();

    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    // Releases the media, hides and closes the window.
    void closeWithoutMedia();

    Ui_AudioPlayer *m_form = nullptr;
    QAbstractButton *m_playPause = nullptr;
    QAbstractButton *m_stop = nullptr;
    QIcon m_playIcon;
    QIcon m_pauseIcon;
    QIcon m_stopIcon;
    bool m_lastHome = false;
    QString m_lastSrc;
    QString m_lastOwner;
    bool m_hasLast = false;
    int m_pendingRequestId = 0;
    bool m_seekPressed = false;
};

} // namespace zt
