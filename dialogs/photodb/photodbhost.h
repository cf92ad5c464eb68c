#pragma once
// What the photo database search needs of the main window above it: the
// enlarged view of a picture, the display-mode question and the insertion of a
// picture at the centre of the view. The main window installs its host while
// it lives; tests install a recorder. Without a host nothing is shown or
// inserted.

#include <QString>

class QImage;
class QPixmap;
class QWidget;

namespace zt {

class PhotodbWindowHost {
public:
    virtual ~PhotodbWindowHost();
    // The picture in the detail window, run modally until it is closed.
    virtual void showPicture(QWidget *parent, const QPixmap &pixmap, const QString &title) = 0;
    // 0 cancelled, 1 picture, 2 icon.
    virtual int askDisplayMode(QWidget *parent) = 0;
    // An image row at the view's centre on the current page; src is relative to
    // the media base, name the item's name. False when nothing was inserted.
    virtual bool insertImageAtCenter(QWidget *parent, int displayMode, const QImage &image, const QString &src,
                                     const QString &name) = 0;
};

void setPhotodbWindowHost(PhotodbWindowHost *host);
PhotodbWindowHost *photodbWindowHost();

} // namespace zt
