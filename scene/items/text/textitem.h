#pragma once
// The page item of a "text" row: its HTML shown in a web view at the stored
// width, as tall as the text, with the document's own style sheet. The row keeps
// the text as written (src) and, once computed, the same text with every word
// placed absolutely for the item's width (src2); the window's "Absolutně
// pozicovaný text" chooses which of the two is shown.
//
// The web page of a text item gone serves the next text item made
// (TextPagePool), with every setting made anew; where the new HTML makes the
// same document that way, it is parsed into the document the page holds
// rather than loaded (a load makes a new document, view and loader).
//
// The page of a text item runs no JavaScript of its own: the small display
// fixes are made through the element API. Splitting into words works on an
// off-screen page without network that runs only the item's own scripts.

#include "scene/items/graphicswebviewfileitem.h"

class QMenu;
class QUrl;
class QWebFrame;

namespace zt {

class TextItem : public GraphicsWebViewFileItem {
    Q_OBJECT
public:
    TextItem(QGraphicsView *view, const FileItem &row, QGraphicsItem *parent = nullptr);
    ~TextItem() override;

    // Shows the HTML as a load of it with an empty base URL does (in place in
    // the page's document where that makes the same document) and applies
    // the display fixes.
    void setHtml(const QString &html);
    // The document's style sheet, kept to the rules the HTML can use, as the
    // view's user style sheet; then setHtml.
    void setHtmlWithStyles(const QString &html);
    // src2 while word-positioned text is shown and src2 is not empty, else src.
    QString htmlToShow() const;
    // The word-position HTML made again for a new width from the source:
    // true when it changed (then src2 holds it, and a shown word-positioned
    // text takes it at once).
    bool rewrapWordPositions(int newWidth);

    // The style sheet with every rule of a plain class selector (".name",
    // blanks allowed) dropped whose class does not occur in the HTML. A
    // closing brace outside any rule leaves the whole style sheet.
    static QString filterStyleSheet(const QString &styles, const QString &html);
    // "data:text/css;charset=utf-8;base64,..." of the style text, after the
    // rules that draw the families this system has under other names
    // (fontAliasRules: "Arial" as its sans-serif twin).
    static QString styleSheetDataUrl(const QString &css);
    // What stands over a text shown as plain text because it is nested too
    // deep or too long to be parsed (richTextWithinLimits).
    static QString refusedTextMessage();

    // Applies an edited row to the live item (when given) and, with write or
    // without an item, writes the changed columns.
    static void applyRowTo(const FileItem &row, TextItem *item, bool write);
    void applyRow(const FileItem &row, bool write) override;
    // The general item property dialog for a text row; item may be null. The
    // window offers none yet, so nothing happens then.
    static void editProperties(const FileItem &row, TextItem *item);

    // Puts the HTML into the page where the item shows a picture of it kept
    // from an item with the same content (TextPictures) until then.
    void prepareContent() override;
    // Whether the item shows a kept picture and its HTML waits.
    bool isContentWaiting() const { return !m_waitingHtml.isNull(); }

    void doAction(bool force) override;
    void showContextMenu(QGraphicsSceneContextMenuEvent *event) override;
    void updateToolTip() override;

    // Built the first time it is asked for (a page of texts builds dozens of
    // items whose menus are never opened).
    QMenu *contextMenu();
    QAction *deactivateAction();

public slots:
    void editHtml();
    void splitWords();
    void editScript();
    void editProp();
    void setIsDeact();
    void setIgnoreMoveSlot();
    void hideSlot();
    void unhideSlot();
    void copyPlainText();
    void clearSrc2();
    void slot_update();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    bool sceneEvent(QEvent *event) override;
    void pictureMade(const QImage &picture, double scale, QPainter::RenderHints hints) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;

private slots:
    void slot_linkClicked(const QUrl &url);

private:
    // Puts the HTML into the document the page shows, where that makes the
    // document a load would make; false when it was left to a load.
    bool replaceContentInPlace(const QString &html);
    // Shows the picture kept of this content, at its size, and puts the HTML
    // into the page later; false when none is kept.
    bool showKeptPicture(const QString &html);
    void buildContextMenu();
    bool handScrolling() const;

    // The HTML the page shows, and the HTML it is to show while a picture
    // stands for it (null when none waits).
    QString m_shownHtml;
    QString m_waitingHtml;
    QMenu *m_menu = nullptr;
    QAction *m_deactivateAction = nullptr;
};

// The display fixes of text HTML: formulas take the surrounding font family,
// and wavy-styled spans inside underlined text are underlined themselves.
void applyTextDisplayFixes(QWebFrame *frame);

// The font size that a word's HTML names: the number before the last "pt;",
// taken after the last blank since the "pt;" before it; 0 when there is none.
int wordFontSize(const QString &wordHtml);

} // namespace zt
