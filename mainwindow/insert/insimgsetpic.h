#pragma once
// One picture of "Sbírka s popisky" on the dialog's preview of the page: a
// preview copy of the file (at most 300 x 300) shown at the size the layout
// or the user gave it, and its caption, rendered in the dialog's caption font
// by a web view under it. It lives only in the dialog's own scene and is never
// a page item.

#include "mainwindow/insert/imagesetlayout.h"
#include "platform/openeduserfile.h"
#include "scene/selection/resizehandleset.h"

#include <QFont>
#include <QGraphicsPixmapItem>
#include <QString>

class QAction;
class QGraphicsWebView;
class QWebFrame;
class QWebPage;

namespace zt {

class InsImgSet;

class InsImgSetPic : public QGraphicsPixmapItem, public ImageSetEntry, public ResizeReleaseListener {
public:
    // The picture file as it was opened when chosen: shown and later stored
    // through that descriptor, never by its name again.
    InsImgSetPic(InsImgSet *dialog, const OpenedUserFile &file);
    ~InsImgSetPic() override;
    InsImgSetPic(const InsImgSetPic &) = delete;
    InsImgSetPic &operator=(const InsImgSetPic &) = delete;

    // Reads the file and makes the preview; false when it is no picture.
    bool load();
    // Shows the picture at its place and size with its caption, doing only
    // what changed since the last refresh.
    void refresh();
    // The size a handle gave the picture becomes its picture (the handle was
    // released).
    void resizeFinished() override;

    QString path() const { return m_file.path(); }
    const OpenedUserFile &file() const { return m_file; }
    QString caption;
    QGraphicsWebView *captionView() const { return m_captionView; }
    QWebFrame *captionFrame() const { return m_captionFrame; }
    // The caption's HTML as the web view holds it.
    QString captionHtml() const;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void renderCaption();
    void reloadCaption();

    InsImgSet *m_dialog;
    OpenedUserFile m_file;
    QPixmap *m_preview = nullptr;
    QGraphicsWebView *m_captionView = nullptr;
    QWebPage *m_captionPage = nullptr;
    QWebFrame *m_captionFrame = nullptr;
    QAction *m_selectAll = nullptr;
    int m_lastX = -2147483647 - 1;
    int m_lastY = 0;
    int m_lastWidth = -2147483647 - 1;
    int m_lastHeight = 0;
    QString m_lastCaption;
    QFont m_lastFont;
    bool m_captionShown = false;
    bool m_changeGuard = false;
};

} // namespace zt
