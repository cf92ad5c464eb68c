#pragma once
// One formula of an answer box turned into a picture: the MathML is laid out
// in a hidden web view with the given family and pixel size, zoomed by the
// given scale, cropped to its ink and delivered as an 8-bit indexed picture
// of black ink whose opacity follows the darkness. When the ink is larger
// than the limits the formula is laid out again one pixel smaller, down to
// one pixel. A job renders once, signals finished() and is then asked for its
// result; it may be deleted at any time, and then sends nothing.
//
// The page runs no script, has no plug-ins and refuses every request; the
// formula reaches it only when it reads as XML with one math root, and the
// family and size are set on that element directly.

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

class QWebView;

namespace zt {

struct MathmlRenderResult {
    int fontPixelSize = 0;
    QString fontFamily;
    QString mathml;
};

class Text2ImageWebKitRender : public QObject {
    Q_OBJECT
public:
    // Starts the first attempt at once; the ink may be at most
    // scale x width by scale x height.
    Text2ImageWebKitRender(int fontPixelSize, const QString &fontFamily, const QString &mathml, int width,
                           int height, double scale);
    ~Text2ImageWebKitRender() override;

    // 255 running, 1 done (out and image filled), 0 failed (errorText set).
    int result(QString *errorText, MathmlRenderResult *out, QImage *image) const;

    // The view of the current attempt (tests look at its page).
    QWebView *webView() const { return m_view; }

    // The bounding box of every pixel other than opaque white; empty for none.
    static QRect inkBounds(const QImage &rendered);
    // The box of the rendering as an indexed picture: the level of a pixel is
    // 255 minus its blue component, each level met (scanning from the bottom
    // row up, each row right to left) one colour of black at that opacity.
    static QImage inkPicture(const QImage &rendered, const QRect &box);

signals:
    void finished();

private slots:
    void slot_initHtml();
    void slot_render();

private:
    void fail();

    double m_widthLimit;
    double m_heightLimit;
    double m_scale;
    QString m_mathml;
    int m_fontPixelSize;
    QWebView *m_view = nullptr;
    QString m_fontFamily;
    unsigned char m_state = 255;
    QImage m_image;
    QString m_errorText;
};

} // namespace zt
