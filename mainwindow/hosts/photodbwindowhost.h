#pragma once
// The main window's side of the photo database search: "Z databáze..." under
// "Vložit › Obrázek" and "Vložit › Video" open the search when zt.ini names
// the database (photodbHost) and stay hidden otherwise; the search shows,
// asks and inserts through this host (PhotodbWindowHost). The window makes
// one as its child (given its PanelHost and the two commands); it is
// installed while it lives.

#include "dialogs/photodb/photodbhost.h"

#include <QObject>

class QAction;

namespace zt {

class PanelHost;

// "https://" and the zt.ini key photodbHost (a host, or a host and port);
// empty when the key is empty.
QString photodbBaseAddress();

class MainWindowPhotodbHost : public QObject, public PhotodbWindowHost {
    Q_OBJECT
public:
    MainWindowPhotodbHost(PanelHost *window, QAction *insertImage, QAction *insertVideo);
    ~MainWindowPhotodbHost() override;

    void showPicture(QWidget *parent, const QPixmap &pixmap, const QString &title) override;
    int askDisplayMode(QWidget *parent) override;
    bool insertImageAtCenter(QWidget *parent, int displayMode, const QImage &image, const QString &src,
                             const QString &name) override;

    // Runs the search modally over the window.
    void openSearch();

private:
    PanelHost *m_window;
};

} // namespace zt
