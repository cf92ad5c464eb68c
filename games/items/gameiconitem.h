#pragma once
// A game in its icon form: the tinted game picture on the page, which opens the
// game full screen in a window of its own; the window; and the two conversions
// between a game and its icon. Both forms are the same "game" row, told apart
// by its prev_img ("Y" for the icon); the game's last place and size are kept
// in its configuration file as a geometry element while it is an icon.

#include "scene/items/graphicsfileproxyimageitem.h"

#include <QDialog>
#include <QPointer>

class QGraphicsScene;
class QGraphicsView;
class QPushButton;

namespace zt {

// The full-screen window of a game: the close button in the top right corner
// and the game's scene under a 32-pixel strip.
class GameWindow : public QDialog {
public:
    GameWindow();
    ~GameWindow() override;

    // Puts the item into the window's scene (the window owns it then).
    void setGameItem(QGraphicsItem *item);
    QGraphicsItem *gameItem() const { return m_gameItem; }
    QGraphicsView *view() const { return m_view; }
    QGraphicsScene *scene() const { return m_scene; }
    QPushButton *closeButton() const { return m_closeButton; }

    // Lays the window out for w x h.
    void layoutFor(int w, int h);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QGraphicsView *m_view;
    QGraphicsScene *m_scene;
    QGraphicsItem *m_gameItem = nullptr;
    QPushButton *m_closeButton;
};

class GameIconItem : public GraphicsFileProxyImageItem {
    Q_OBJECT
public:
    // homeMode: negative when still to be found out, else whether the game's
    // files lie in the home copy.
    GameIconItem(QGraphicsView *view, const FileItem &row, int homeMode);
    ~GameIconItem() override;

    // The tinted game pictures; made once (the window calls it at start).
    static void initIconImages();
    // Runs the configurator of the configuration at that absolute path (over
    // the main window; the icon it runs for, when given, is marked changed
    // after "OK"); -1 when the name names no game with a configurator here.
    static int runConfigurator(const QString &configPath, GameIconItem *icon = nullptr);

    void resizeTo(int width, int height) override;
    void addTypeMenuEntries() override;
    void doAction(bool force) override;
    void updateToolTip() override;
    void applyRow(const FileItem &row, bool write) override;
    QString pictureSource() const override;
    QImage defaultImage() const override;

    GameWindow *gameWindow() const { return m_window; }
    int homeMode() const { return m_homeMode; }

public slots:
    void slot_convertToGame();
    void slot_configurator();

protected:
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private slots:
    void slot_closeWindow(int result);
    void editProp();

private:
    int decideHomeMode();

    int m_homeMode;
    QPointer<GameWindow> m_window;
};

// Moves a game's folder into the home documents folder: the folder of the
// row's configuration is copied to the next "swf/user_swf/exc..." there and the
// row's src points at the copy. False, with the row unchanged and the copy's
// error shown, when the copy was not made.
bool copyGameFolderToHome(FileItem &row);

// Keeps the game's place and size in its configuration file (a geometry
// element of the root, the first one replaced); nothing when there is no such
// file in the media folder. A file that does not read or cannot be written
// is reported (the game then comes back page-sized); false then.
bool storeGameGeometry(const FileItem &row, bool home);
// The geometry element's values over the row's; false when the file does not
// read (the row is not changed then).
bool readGameGeometry(FileItem &row, bool home);

} // namespace zt
