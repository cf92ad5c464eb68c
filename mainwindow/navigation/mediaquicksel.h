#pragma once
// The menu behind the navigation panel's "Ostatní ^" button: eleven entries
// that open the chapter list, the exercise list, the media list of one item
// type, the two category lists or the photo albums. It only forwards to the
// panel. It remembers where the last press on it fell, so that the panel can
// tell a press on its own button that closed the menu.

#include <QMenu>
#include <QPoint>

namespace zt {

class NavigPanel;

class MediaQuickSel : public QMenu {
    Q_OBJECT
public:
    explicit MediaQuickSel(NavigPanel *navigPanel);

    // Screen position of the last press on the menu.
    QPoint pressPosition;

protected:
    void mousePressEvent(QMouseEvent *event) override;

private slots:
    void slot_mediaListMenuChap();
    void slot_mediaListMenuExc();
    void slot_mediaListMenuImage();
    void slot_mediaListMenuVideo();
    void slot_mediaListMenuCat2();
    void slot_mediaListMenuCat1();
    void slot_mediaListMenuLink();
    void slot_mediaListMenuAudio();
    void slot_mediaListMenuText();
    void slot_mediaListMenuFlash();
    void slot_mediaListMenuPhotoalbums();

private:
    NavigPanel *navigPanel;
};

} // namespace zt
