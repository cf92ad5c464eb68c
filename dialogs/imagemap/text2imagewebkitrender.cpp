/*
 * Lays a formula out in a hidden web view, paints it, measures the ink and either delivers the
 * cropped picture or tries again one pixel smaller. Control runs through the event loop: the
 * constructor calls slot_initHtml, a timer leads to slot_render, and that ends in success, in
 * fail() or in a queued return to slot_initHtml. The attempts share m_view and m_fontPixelSize,
 * and m_state stays 255 until an ending. Both endings emit finished(), so a listener must ask
 * result() which one it was.
 */
#include "dialogs/imagemap/text2imagewebkitrender.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "dialogs/mathml/mathmltext.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QPainter>
#include <QTextStream>
#include <QTimer>
#include <QUrl>
#include <QVector>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace zt {

namespace {

// The formula as the XML reader understood it, or empty when it does not read
// as one math element.
QString text2imageFormulaMarkup(const QString &mathml)
{
    QDomDocument document;
    if (!parseMathText(mathml, document) || !hasSingleMathRoot(document))
        return QString();
    QString serialised;
    // Indent -1 adds no white space between elements, and saving from the root element leaves out
    // a prolog or doctype.
    QTextStream stream(&serialised);
    document.documentElement().save(stream, -1);
    return serialised;
}

// A CSS string of the family name.
QString text2imageCssString(const QString &family)
{
    QString quoted = family;
    // Backslashes are doubled before quotes are escaped; the other order would also double the
    // backslash just put before a quote.
    quoted.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    quoted.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    quoted.remove(QLatin1Char('\n'));
    quoted.remove(QLatin1Char('\r'));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

// The limits are in zoomed pixels: width 100 at scale 2 allows 200 pixels of ink, while the font
// size stays unzoomed.
Text2ImageWebKitRender::Text2ImageWebKitRender(int fontPixelSize, const QString &fontFamily, const QString &mathml,
                                               int width, int height, double scale)
    : m_widthLimit(scale * width), m_heightLimit(scale * height), m_scale(scale), m_mathml(mathml),
      m_fontPixelSize(qMax(1, fontPixelSize)), m_fontFamily(fontFamily)
{
    slot_initHtml();
}

Text2ImageWebKitRender::~Text2ImageWebKitRender()
{
    delete m_view;
}

int Text2ImageWebKitRender::result(QString *errorText, MathmlRenderResult *out, QImage *image) const
{
    if (m_state == 1) {
        if (out) {
            // The size of the last attempt, which may be smaller than the one asked for.
            out->fontPixelSize = m_fontPixelSize;
            out->fontFamily = m_fontFamily;
            out->mathml = m_mathml;
        }
        if (image)
            *image = m_image;
    } else if (m_state == 0 && errorText) {
        *errorText = m_errorText;
    }
    return m_state;
}

void Text2ImageWebKitRender::slot_initHtml()
{
    delete m_view;
    m_view = new QWebView();
    // The contents size does not fall below the viewport, so a tiny view lets it follow the
    // formula's own extent.
    m_view->resize(1, 1);
    QWebPage *page = m_view->page();
    closePageSockets(page);
    page->setNetworkAccessManager(new NoNetworkAccessManager(page));
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::AutoLoadImages, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    QWebFrame *frame = page->mainFrame();
    frame->setScrollBarPolicy(Qt::Horizontal, Qt::ScrollBarAlwaysOff);
    frame->setScrollBarPolicy(Qt::Vertical, Qt::ScrollBarAlwaysOff);
    const QString markup = text2imageFormulaMarkup(m_mathml);
    frame->setHtml(QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=UTF-8\"></head><body bgcolor=\"#FFFFFF\">%1</body></html>")
                       .arg(markup),
                   QUrl());
    QWebElement math = frame->findFirstElement(QStringLiteral("math"));
    if (!math.isNull()) {
        math.setStyleProperty(QStringLiteral("font-family"), text2imageCssString(m_fontFamily));
        math.setStyleProperty(QStringLiteral("font-size"), QStringLiteral("%1px").arg(m_fontPixelSize));
    }
    QTimer::singleShot(20, this, SLOT(slot_render()));
}

void Text2ImageWebKitRender::slot_render()
{
    if (!m_view || m_state != 255)
        return;
    QWebFrame *frame = m_view->page()->mainFrame();
    // Zoomed before measuring, so that the size is in the same unit as the limits.
    frame->setZoomFactor(m_scale);
    const QSize size = frame->contentsSize();
    if (size.width() < 1 || size.height() < 1) {
        fail();
        return;
    }
    m_view->page()->setViewportSize(size);
    QImage rendered(size, QImage::Format_ARGB32);
    rendered.fill(QColor(255, 255, 255, 255));
    {
        QPainter painter(&rendered);
        frame->render(&painter, QWebFrame::ContentsLayer, QRegion(QRect(QPoint(0, 0), size)));
    }
    const QRect box = inkBounds(rendered);
    if (box.isEmpty()) {
        fail();
        return;
    }
    // With a width limit of 200, ink 230 wide at 20 px is laid out again at 19 px. At 1 px the
    // picture is accepted even beyond the limits, so the retries end. The call is queued because
    // slot_initHtml deletes the view whose frame is still in use here.
    if ((box.height() > m_heightLimit || box.width() > m_widthLimit) && m_fontPixelSize != 1) {
        --m_fontPixelSize;
        QMetaObject::invokeMethod(this, "slot_initHtml", Qt::QueuedConnection);
        return;
    }
    m_image = inkPicture(rendered, box);
    m_state = 1;
    emit finished();
}

void Text2ImageWebKitRender::fail()
{
    m_errorText = QCoreApplication::translate("Text2ImageWebKitRender", "Obrázek je prázdný.");
    m_state = 0;
    emit finished();
}

QRect Text2ImageWebKitRender::inkBounds(const QImage &rendered)
{
    const QImage image = rendered.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    auto ink = [&](int x, int y) {
        return reinterpret_cast<const QRgb *>(image.constScanLine(y))[x] != 0xffffffffu;
    };
    auto rowHasInk = [&](int y) {
        for (int x = 0; x < w; ++x) {
            if (ink(x, y))
                return true;
        }
        return false;
    };
    auto columnHasInk = [&](int x, int top, int bottom) {
        for (int y = top; y <= bottom; ++y) {
            if (ink(x, y))
                return true;
        }
        return false;
    };
    // This is the one search that can run out, which means no ink. Once it has found a row, the
    // other three loops need no bound check. Ink at (3, 2) and (7, 5) gives a box of 5 x 4 pixels.
    int bottom = h - 1;
    while (bottom >= 0 && !rowHasInk(bottom))
        --bottom;
    if (bottom < 0)
        return QRect();
    int top = 0;
    while (!rowHasInk(top))
        ++top;
    int right = w - 1;
    while (!columnHasInk(right, top, bottom))
        --right;
    int left = 0;
    while (!columnHasInk(left, top, bottom))
        ++left;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QImage Text2ImageWebKitRender::inkPicture(const QImage &rendered, const QRect &box)
{
    const QImage image = rendered.convertToFormat(QImage::Format_ARGB32);
    QImage out(box.size(), QImage::Format_Indexed8);
    QVector<QRgb> table;
    int indexOf[256];
    std::fill(std::begin(indexOf), std::end(indexOf), -1);
    for (int y = box.bottom(); y >= box.top(); --y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        uchar *target = out.scanLine(y - box.top());
        for (int x = box.right(); x >= box.left(); --x) {
            // Blue 55 gives level 200, a palette entry of black at alpha 200. There are at most
            // 256 levels, so an index fits into the byte.
            const int level = 255 - qBlue(line[x]);
            if (indexOf[level] < 0) {
                indexOf[level] = table.size();
                table.append(qRgba(0, 0, 0, level));
            }
            target[x - box.left()] = uchar(indexOf[level]);
        }
    }
    out.setColorTable(table);
    return out;
}

} // namespace zt
