#pragma once
// The page item of a "web" row: a web page shown in its box on the page. It
// shows a page of the document's media folder (an HTML5 animation with its
// runtime files written beside it while the item lives, an inserted web page, a
// Flash or FLV player page, any page a teacher put there), an exercise
// template's page from the program's resources through the local server, or in
// game mode the HTML game player. The row's region holds its web options (scroll
// bars hidden, the offset the page is shown from); template pages with a
// resource list are laid out at their design size 1024 x 768 and scaled into
// the box.
//
// What the page may reach: its own media folder (the document folder or its
// home copy), the program's resources and the loopback server; its main frame
// may go on to an http or https address; nothing else. Plug-ins stay off, so
// Flash content loads but does not play. Only game pages get the bridge object.

#include "document/content/webitemoptions.h"
#include "document/regions/imagemapregion.h"
#include "scene/items/graphicswebviewfileitem.h"
#include "scene/items/media/webitemjavascriptobject.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>
#include <functional>

class QMenu;

namespace zt {

class SvgTextItem;

class WebItem : public GraphicsWebViewFileItem {
    Q_OBJECT
public:
    // svgText: when given and the page turns out to be glyph text, it receives
    // the drawing and the construction stops (the caller builds the glyph-text
    // item instead). hasResourceList: the row's script lists runtime files.
    // fitHtmlSize: the page's width and height attributes are set to the box.
    // filesPresent: -1 find out, else whether the files are in the home copy.
    WebItem(QByteArray *svgText, QGraphicsView *view, const FileItem &row, bool hasResourceList,
            bool fitHtmlSize, int filesPresent, bool gameItem);
    ~WebItem() override;

    // The page shown for a Jaris player whose video is missing: it opens the
    // video's place on the document server.
    void missingVideoPage(QString &page);
    // The player options of tablet mode: larger controls, full screen, no
    // text selection.
    static void applyTabletPlayerOptions(QString &page);
    // Whether the folder's newer player could not be brought up to date (the
    // page is then shown from a copy); oldPlayer tells that the folder still
    // plays with the old FLV player (for a Jaris page: has no Jaris page yet).
    static bool checkPlayerFolder(const QDir &folder, bool jarisPage, bool &oldPlayer);
    // Gives an old player's folder the newer player page and the item that
    // page as its source (written into the row unless the page is a copy);
    // false, with nothing changed, when the player files could not be copied.
    static bool switchMaxi2JarisPlayer(WebItem &item);
    // Mirrors the page folder of a source (relative to the media folder) into
    // the cache folder, asking first when askFirst is set; the copy's page, or
    // empty when it was not made (declined, or failed with a message shown).
    static QString copyFolderToCache(const QString &src, const QDir &pageDir, bool askFirst);
    // Shows the HTML with the page folder as base.
    void setContent(const QString &html);
    // The source names a Flash or FLV player page.
    bool isFlvPlayerPage() const;
    // Template pages with a resource list and pages with a resource list whose
    // row does not keep the aspect ratio are laid out at 1024 x 768 and scaled;
    // the template pages 20 to 23 keep their aspect ratio instead (both set in
    // the row in memory).
    bool designSizeScaled();
    void applyDesignScale();

    // Applies an edited row to the item (when given) and with write writes the
    // columns that changed. A write the document refuses leaves the item as
    // the stored row.
    static void applyRowToItem(const FileItem &row, WebItem *item, SvgTextItem *svgItem, bool sizeChangesZoom,
                               bool write);
    void applyRow(const FileItem &row, bool write) override;

    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void updateToolTip() override;
    void refresh() override;
    void doAction(bool force) override;
    // The resize handles give the page its new box (at the design size a new
    // scale).
    bool resizesInPixels() const override { return true; }
    QSizeF naturalSize() const override { return QSizeF(width, height); }
    int resizeAspectMode() const override { return keepAspectRatio ? 2 : 0; }
    void resizeToPixels(int newWidth, int newHeight) override;

    // A drop at the scene point on the page's image maps (their drop mode);
    // false when the page has none or none takes it.
    bool clickImageMapAt(const QPointF &scenePos);
    const QList<Region> &imageMapRows() const { return imageMaps; }
    void setImageMapRows(const QList<Region> &maps) { imageMaps = maps; }

    // The factor the image-map picture of a w x h page is painted at: the
    // square root of 32,000,000 / (w x h), cut, between 1 and 10; 0 for an
    // empty page.
    static int imageMapPictureFactor(int width, int height);
    // The page the resources hold for a template ("tmpl8"); the self-update's
    // resource catalogue installs the reader, until then there is none.
    static void setTemplatePageReader(const std::function<QByteArray(const QString &templateName)> &reader);
    // A file of a template's player by the name its page links it under
    // ("runtime.js"), from the same resources; empty when there is none. With
    // it, the player's scripts and style sheets are put into the page itself.
    static void setTemplateFileReader(
        const std::function<QByteArray(const QString &templateName, const QString &fileName)> &reader);
    // A file of the resources by its catalogue path
    // ("web/html5/exc/game.html"); empty when there is none. With it, the game
    // page is shown with its scripts and style sheet put into it.
    static void setResourceFileReader(const std::function<QByteArray(const QString &path)> &reader);
    // The program's one audio bridge ("JavascriptAudioObject"), made by the
    // source on first use; pages of the local server and of the document's
    // own folder get it. Without a source no page has it.
    static void setAudioBridgeSource(const std::function<QObject *()> &source);

    // The runtime files written beside the page for this item.
    QStringList temporaryFiles() const { return tempFiles; }
    bool showsCopy() const { return isCopy; }
    bool isHomeMedia() const { return homeMedia; }
    void setHomeMedia(bool on) { homeMedia = on; }
    QDir pageFolder() const { return pageDir; }
    void setPageFolder(const QDir &folder) { pageDir = folder; }
    QString templatePageName() const { return templateName; }
    bool isGameItem() const { return gameItem; }
    WebItemOptions webOptions() const { return options; }
    QMenu *contextMenu() const { return menu; }
    // Hides the scroll bars the options hide and shows the page from the offset.
    void applyWebOptions(const WebItemOptions &newOptions);
    void setImageMaps(const QList<Region> &maps) override { imageMaps = maps; }
    // The image maps over the page for the hover outline (scale 1, no offset).
    const QList<Region> *hoverRegions(double *scaleX, double *scaleY, double *offsetX,
                                      double *offsetY) const override;

public slots:
    void slot_javaScriptWindowObjectCleared();
    void slot_addAudioBridge();
    void editProp();
    void editExc();
    void hoverLeavedSlot();
    void editImageMaps();
    void editImageMapsExc();

protected:
    void hoverMoveEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void loadGamePage();
    // False when the resources give no usable template page (said in a message).
    bool loadTemplatePage();
    // False when the construction ends here (glyph text handed back).
    bool loadPageFile(QByteArray *svgText, bool hasResourceList, bool fitHtmlSize, int filesPresent);
    void writeResourceFiles();
    // The copy of the page in the cache folder; empty when it was not made
    // (declined or failed, isCopy cleared, a failure shown).
    QString copyPageFolderToCache(bool askFirst);
    void updateReadableFolders();
    void editImageMapsOf(bool exercise);
    void scrollToOffset();
    // Runs a base handler with unzoomed coordinates for player pages.
    template <class Handler>
    void unzoomedForPlayer(Handler handler);

    QMenu *menu = nullptr;
    bool homeMedia = false;
    bool gameItem = false;
    QString templateName;
    WebItemJavaScriptObject jsObject;
    QDir pageDir;
    bool isCopy = false;
    QString pendingVideo;
    QStringList tempFiles;
    bool jarisPage = false;
    bool flashPage = false;
    WebItemOptions options;
    // The image maps drawn over the page (picture scale 1, no offset).
    QList<Region> imageMaps;
};

} // namespace zt
