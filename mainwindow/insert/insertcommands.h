#pragma once
// The Insert commands of the main window (InsertCommands): pictures, media,
// animations, the HTML5 import, small items, links, texts, exercises, games
// and 3D models. Each insertion writes one new items row on the current page
// with the common new-item values and builds its page item; null (or -1) when
// cancelled, refused or not stored. The window owns one and forwards its menu
// slots here (mainwindow/insert/slots.cpp); the commands reach the window only
// through PanelHost, so its header does not rebuild them. The topic files of
// the class stand beside this header (pictures.cpp holds the shared steps).

#include "platform/openeduserfile.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QDir;
class QGraphicsItem;
class QImage;
class QMovie;
class QPointF;
class QRect;
class QWidget;

namespace zt {

class ExtAppItem;
struct FileItem;
class PanelHost;

// The display-mode question of a new picture: 0 cancelled, 1 picture, 2 icon
// (1 at once when the preference does not ask).
int askImageDisplayMode(QWidget *parent);

class InsertCommands {
    // The commands' texts keep the translation context of the window's menus.
    Q_DECLARE_TR_FUNCTIONS(zt::MainWindow)

public:
    explicit InsertCommands(PanelHost &window);

    // The shared steps (pictures.cpp). Shrinks the size to the current page
    // (aspect kept, no side below 1).
    void fitSizeToPage(int &width, int &height) const;
    // Stores the new row on the current page: its id and author written back.
    bool storeNewItemRow(FileItem &row);
    // Builds the page item of a stored row on the page scene.
    QGraphicsItem *addNewRowItem(const FileItem &row);

    // Pictures (pictures.cpp). displayMode: 0 ask, 1 picture, 2 icon. src is
    // relative to the media base.
    QGraphicsItem *insertImageItem(QWidget *parent, int displayMode, const QImage &image, const QString &src,
                                   const QPointF &centre, const QString &script, const QString &name);
    QGraphicsItem *insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image,
                                           const QString &src, const QString &script, const QString &name);
    // A picture file opened once (where it was dropped or chosen) and read
    // only through that descriptor: the question, the checks and the copy
    // see the file as it was then, whatever stands under its name later.
    QGraphicsItem *insertImageFile(QWidget *parent, int displayMode, const OpenedUserFile &file,
                                   const QPointF &centre);
    // The file of the path opened so.
    QGraphicsItem *insertImageFileAtCenter(QWidget *parent, int displayMode, const QString &path);
    QGraphicsItem *insertImageFromDialog(QWidget *parent, int displayMode);
    // "Zvol obrázek" in the last picture folder; the chosen file (its folder
    // becomes the last picture folder), empty when cancelled.
    QString askImageFile(QWidget *parent);

    // A new blank picture ("Velikost obrázku"), painted in "Malování" and
    // inserted when something was painted (newimage.cpp).
    void createImage();

    // Sound, video, the WebM player, web pages, SVG pictures and picture
    // strips (media.cpp); the sound and video page items come with the player
    // classes.
    int insertAudioFromDialog(QWidget *parent);
    int insertAudioFile(const OpenedUserFile &file, const QPointF &centre);
    int insertVideoFromDialog(QWidget *parent);
    void insertWebmPlayer();
    void insertWebPage();
    // The new SVG page item, null when cancelled or not stored.
    QGraphicsItem *insertSvgFromDialog();
    void insertTimeLine();

    // Internet links, script items and photo albums (items.cpp).
    void insertWebLink();
    // A new empty script item on the page, then its code editor.
    void insertScript();
    // A "script" row with the text; hidden and without a page item when not visible.
    int insertScriptItem(const QString &script, bool visible);
    // The "album" icon centred on the point.
    int insertAlbumItem(int albumId, const QPointF &centre);
    int insertAlbumItemAtCenter(int albumId);
    // The album of the selected pictures, videos and album-page jumps.
    void createAlbum();

    // A formula (mathml.cpp): after the note that the formula editor of the
    // text editor is the better way, the code editor on a sample formula;
    // accepted, a "mathml" row at the view centre of the formula's natural size
    // (within the page). The new item, null when cancelled.
    QGraphicsItem *insertMathMLItem();

    // Animated pictures (anim.cpp). The GIF chain asks for the play settings
    // ("Nastavení Gifu") and keeps them as the row's zoom text. Takes the
    // movie (the new item keeps it, otherwise it is deleted); null when the
    // movie is not valid, the settings are cancelled or the row is not stored.
    // src is relative to the media base.
    QGraphicsItem *insertAnimGifItem(QWidget *parent, QMovie *movie, const QString &src, const QPointF &centre,
                                     const QString &script);
    QGraphicsItem *insertAnimGifFile(QWidget *parent, const QString &path, const QPointF &centre);
    QGraphicsItem *insertAnimGifFileAtCenter(QWidget *parent, const QString &path);
    QGraphicsItem *insertAnimGifFromDialog(QWidget *parent);

    // Links to other documents and external files (links.cpp). A "zt" row at
    // the icon position with the source and the link options as its region,
    // and its page item; the new id, -1 when not stored.
    int insertZTLinkItem(const QString &src, const QString &options);
    void insertZTLink();
    // An "extapp" icon for the file the user picks (taken into the document's
    // "ext" folder); null when cancelled or not stored.
    ExtAppItem *insertExtAppItem(QWidget *parent);

    // Texts, notes and key notes, written in the rich-text editor first
    // (texts.cpp). The text command leaves the select tool on.
    void insertText();
    // A "note" icon row at the view centre with the edited text, the preview
    // picture given; false when cancelled or not stored.
    bool insertNoteRow(const QString &previewImage);
    // A note with the key picture as its preview.
    void insertKeyNote();

    // The animation's page as a locked full-size "web" row in a new exercise
    // folder (html5.cpp); parent is the parent of every message. The page
    // item (null while the web item class is missing), or null when cancelled
    // or failed.
    QGraphicsItem *insertHtml5Animation(QWidget *parent);

    // A 3D model (model3d.cpp): the model file src (relative to the media
    // base) in "Vlastnosti položky" preset with the place (page coordinates),
    // then a locked "model3d" row from what the dialog gives; the new id, -1
    // when src is empty, the dialog is cancelled or the row is not stored.
    int insertModel3DItem(const QString &src, const QRect &place);
    // The model the user picks, placed over the whole page.
    void insertModel3D();

    // Exercise templates (exercises.cpp): a new exercise folder, the
    // template's wizard or dialog, "Nové cvičení", then a "web" row over the
    // page or a "link" icon. Ownership of the configurator passes in; false
    // when it or "Nové cvičení" was cancelled or the row was not stored.
    bool insertExerciseItem(const QString &source, QDialog *configurator);
    // A template's command: a new exercise folder, its wizard (when the user
    // prefers wizards) or its dialog made on it, then insertExerciseItem; the
    // folder goes again when nothing was inserted.
    using TemplateConfiguratorMaker = QDialog *(*)(bool home, const QString &folder, const QString &page, bool wizard,
                                                   QWidget *parent);
    void insertTemplateExercise(const QString &page, TemplateConfiguratorMaker makeConfigurator);
    // The template's command by its number (2, 7, 8, 10 to 15, 17, 19 to 24).
    void insertTemplate(int number);

    // Games (games.cpp). The configurator of a game is made on its new
    // exercise folder with the window as parent.
    using GameConfiguratorMaker = std::function<QDialog *(const QDir &, QWidget *)>;
    // A new exercise folder for game 1 to 11, its configurator run on it and
    // the game's row; true when the row was inserted, and nothing kept when not.
    bool insertNewGame(int game, const GameConfiguratorMaker &makeConfigurator);
    // Runs the configurator; accepted, stores the "game" row whose source is
    // the configuration (relative to the media base) and shows its item.
    bool insertGameItem(const QString &configPath, QDialog *configurator);
    // The game's command by its number (1 to 11), its own configurator.
    void insertGame(int game);

    // "Sbírka s popisky..." (imageset.cpp): the pictures chosen at once,
    // starting in lastImageFolder and leaving it at the first file's folder;
    // an empty list when cancelled. The check refuses, with its message, the
    // first file that is no picture or is too large.
    QStringList chooseImageSetFiles(QWidget *parent);
    bool checkImageSetFiles(QWidget *parent, const QList<OpenedUserFile> &files);
    void insertImageSet();

private:
    PanelHost &m_window;
};

} // namespace zt
