#pragma once
// A small player window over MediaPlayer: the video window that opens an item's
// video file, with its picture, and the audio window through which item sounds
// play (a tool window that stays on top, with a volume slider). Both have play,
// pause and stop.

#include <QDialog>
#include <QString>
#include <QUrl>

class QSlider;
class QToolButton;

namespace zt {

class MediaPlayer;
class MediaVideoWidget;

class MediaPlayerWindow : public QDialog {
    Q_OBJECT
public:
    enum Kind { Video, Audio };
    explicit MediaPlayerWindow(Kind kind, QWidget *parent = nullptr);
    ~MediaPlayerWindow() override;

    Kind kind() const { return m_kind; }
    MediaPlayer *player() const { return m_player; }

    // Loads the media and plays it at once.
    void openUrl(const QUrl &url);

    // Plays a media file of an item: src relative to the media base (its home
    // copy when home is set, or when the file is not in the document's folder).
    // 0 when it plays; 3 when the file cannot be read; ItemFileDownloadStarted
    // while it is being fetched; another negative answer of the download manager
    // when it cannot be had. A missing file of the home copy is reported; the
    // window hides on every failure but the download.
    int open(bool home, const QString &src, const QString &createdBy);

public slots:
    // 0 to 100.
    void slot_volumeChanged(int percent);

protected:
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void playPauseClicked();
    void stopClicked();
    void showPlaying(bool playing);
    void playFile(const QString &path);

    Kind m_kind;
    MediaPlayer *m_player = nullptr;
    MediaVideoWidget *m_video = nullptr;
    QToolButton *m_playPause = nullptr;
    QToolButton *m_stop = nullptr;
    QSlider *m_volume = nullptr;
    QString m_baseTitle;
    QString m_lastPath;
};

} // namespace zt
