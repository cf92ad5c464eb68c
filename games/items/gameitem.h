#pragma once
// The page item that puts one playing game on a page: a hosted game widget,
// with the game's header strip above it when its configuration has one, the
// geometry kept in the item's row, and what every game widget asks of its item
// while it reads its configuration and plays (sounds of the game folder, the
// header, the background). Each game derives its own item that creates the
// game's widget and draws the game onto it in paintGame. The same items run
// full screen inside a game window, where they offer no menu.

#include "scene/items/graphicsproxywidgetfileitem.h"

#include <QColor>
#include <QPixmap>
#include <QSize>

class QFontMetrics;
class QPaintEvent;
class QXmlStreamReader;

namespace zt {

class AbstractAudioPlayer;
class GameHeaderWidget;

class GameItem : public GraphicsProxyWidgetFileItem {
    Q_OBJECT
public:
    // view: the page view, null inside a game window. homeMode: negative when
    // the item finds out itself where the game's files lie, else whether they
    // lie in the home copy.
    GameItem(QGraphicsView *view, const FileItem &row, bool inWindow, int homeMode);
    ~GameItem() override;

    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void resizeTo(int width, int height) override;
    void addTypeMenuEntries() override;
    void updateToolTip() override;
    void applyRow(const FileItem &row, bool write) override;
    // Draws the whole game onto its widget; the widget's paint event calls it.
    virtual void paintGame(QPaintEvent *event) = 0;

    // Hosts the game widget, under the header when there is one, at the row's
    // place and size.
    void setGameWidget(QWidget *widget);
    QWidget *hostedGameWidget() const { return m_gameWidget; }
    QWidget *headerContainer() const { return m_headerContainer; }

    // Plays a sound of the game folder; show shows the player window (at its
    // volume), otherwise it plays hidden at full volume. Nothing for no path.
    void playSound(const QString &relativePath, bool show);
    bool isSoundPlaying() const;
    AbstractAudioPlayer *audioPlayer() const { return m_player; }
    // The player the sounds go to from now on (the item owns it; tests give
    // one that records what was asked).
    void setAudioPlayer(AbstractAudioPlayer *player);

    // The header-widget element the reader stands on; what the header read.
    // The header block shows from then on.
    bool readHeaderWidget(QXmlStreamReader &reader);
    GameHeaderWidget *headerWidget() const { return m_header; }
    void hideHeaderWidget();
    void showHeaderWidget();

    // "Upravit hru...": runs the game's configurator on the file of that name
    // in the game folder; true when the teacher accepted it. The header block
    // is hidden then: the game's reload that follows shows it again only when
    // the file still has one (readHeaderWidget shows it).
    bool configureGame(const QString &configFileName);

    void setBackground(const QString &colour, const QString &imagePath);
    QColor backgroundColor() const { return m_backgroundColor; }
    QPixmap backgroundImage() const { return m_backgroundImage; }

    // The game folder without a trailing "/"; empty when the row's source lies
    // outside the media folder.
    QString absoluteFilePath() const;
    // A file the configuration names relative to the game folder ("\" read as
    // "/", any letter case); empty when it lies outside the media folder.
    QString gameFilePath(const QString &relativePath) const;
    bool isInWindow() const { return m_inWindow; }
    bool isHomeFolder() const { return m_homeFolder; }

    // The property dialog of a game row (position, size, layer); item is the
    // game's item or icon on the page, or null.
    static void editProperties(const FileItem &row, GraphicsProxyWidgetFileItem *item);
    // Writes what differs from the stored row (write set; never the position of
    // a row that ignores moves), then gives the item the row's values.
    static void applyGeometry(const FileItem &row, GraphicsProxyWidgetFileItem *item, bool write);

    // The size of width x height fitted into the box keeping its aspect; with
    // grow it also grows to touch the box. Cut to whole pixels.
    static QSize fitSize(int width, int height, int boxWidth, int boxHeight, bool grow);
    // The centred part of the picture with the aspect aspectWidth : aspectHeight.
    static QPixmap cropToAspect(const QPixmap &pixmap, int aspectWidth, int aspectHeight);
    // The widest of the text's lines.
    static int maxLineWidth(const QString &text, const QFontMetrics &metrics);

public slots:
    void slot_convertToSymbol();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;

private slots:
    void editProp();

private:

    bool m_homeFolder = false;
    AbstractAudioPlayer *m_player = nullptr;
    QPixmap m_backgroundImage;
    QColor m_backgroundColor = Qt::transparent;
    bool m_inWindow = false;
    GameHeaderWidget *m_header = nullptr;
    QWidget *m_headerContainer = nullptr;
    QWidget *m_gameWidget = nullptr;
};

} // namespace zt
