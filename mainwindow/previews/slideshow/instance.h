#pragma once
// The slide show: the entries of the media tab one at a time in the main view,
// in place of the page, each with its caption and a drawing layer of its own.
// At most one exists; it is reached through the free functions of
// mainwindow/navigation/slideshow.h. GUI thread only.

#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>

class QTimer;

namespace zt {

class PanelHost;
class AbstractAudioPlayer;
class SlideShowScene;
struct FileItem;
struct AlbumPreviewData;
struct MediaPreviewData;

class SlideShowInstance : public QObject {
    Q_OBJECT
public:
    SlideShowInstance();
    ~SlideShowInstance() override;

    // The program-wide slide show; null while none is open.
    static SlideShowInstance *instance();
    static bool exists();
    // Makes the slide show when none is open.
    static SlideShowInstance *ensure();
    // Clears the program-wide pointer, then deletes the slide show.
    static void destroy();

    // Redraws the slide of the entry held.
    void showCurrent();
    // A press on the slide's picture: plays or opens the entry.
    void activateCurrent();
    void setTool(int tool);
    // The page a jump entry names by its ord; -1 when none.
    int jumpTargetPageId() const;

    bool isPlaying() const { return m_timer != nullptr; }
    bool isAlbumMode() const { return m_albumMode; }
    int currentId() const { return m_id; }
    const QString &currentType() const { return m_type; }
    void setCurrentName(const QString &name) { m_name = name; }
    void setCurrentAlbumId(int albumId) { m_albumId = albumId; }
    void setCloseDockOnEnd(bool on) { m_closeDockOnEnd = on; }
    SlideShowScene *scene() const { return m_scene; }
    // The drawing layer keys, one per file shown so far.
    const QStringList &layerKeys() const { return m_layerKeys; }
    AbstractAudioPlayer *audioPlayer() const { return m_audioPlayer; }

    // Where a player page of w x h goes in a content area of W x h: the fit
    // that keeps its aspect ratio, centred.
    static QRect fitPlayerRect(int areaWidth, int areaHeight, int width, int height);
    // The size a picture of that size takes on a slide with the enlargement
    // factor (aspect ratio kept).
    static QSize slidePictureSize(const QSize &picture, int factor, int areaWidth, int areaHeight);

public slots:
    void open(const zt::MediaPreviewData *item);
    // A member of the open album: the show steps through the album.
    void open(const zt::AlbumPreviewData *item);
    void next();
    void prev();
    void play(int millisec);
    void stop();

private:
    // Takes the entry's fields (an empty entry: id -1, nothing else).
    template <typename Entry>
    void hold(const Entry &entry, int albumId, const QString &author, bool albumMode);
    void placePixmap(const QPixmap &pixmap, int factor, bool handCursor, int areaWidth, int areaHeight);
    // The entry's 3D model, fitted into the area above the caption.
    void addModel3D(int areaWidth, int contentHeight);
    // The first player page of the jump's target page, fitted; false when none.
    bool findJumpPlayer(int pageId, FileItem *row) const;
    void playSound();

    PanelHost *m_mainWindow;
    SlideShowScene *m_scene;
    AbstractAudioPlayer *m_audioPlayer = nullptr;
    bool m_home = false;
    QString m_src;
    QString m_highresImg;
    int m_width = 0;
    int m_height = 0;
    QString m_author;
    int m_id = -1;
    QString m_name;
    QString m_brushColor;
    int m_albumId = 0;
    QString m_type;
    QStringList m_layerKeys;
    QTimer *m_timer = nullptr;
    bool m_albumMode = false;
    bool m_closeDockOnEnd = false;
};

} // namespace zt
