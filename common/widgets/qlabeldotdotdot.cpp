#include "common/widgets/qlabeldotdotdot.h"

#include "common/webviews/nonetworkaccessmanager.h"

#include <QResizeEvent>
#include <QShowEvent>
#include <QVariant>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>


namespace zt {

namespace {

const QString qlabeldotdotdotEllipsis = QStringLiteral("...");

// Installs ztCutPasses(k) in the page: it puts the page's text back as it was
// loaded and runs k passes of the cut (all passes up to the last when k is
// negative, and then answers how many there were); otherwise it answers whether
// the last pass found text left to cut.
// One pass: the last non-empty text node (z) loses the "..." of the previous
// pass, then its last character, and gets "..." again; a node left with "..."
// alone is removed when an earlier text node (y) exists and the cut moves on to
// that one. With nothing left the page shows "..." alone.
const char *const qlabeldotdotdotCutScript = R"JS(
(function () {
  var root = document.body || document.documentElement;
  var original = root.innerHTML;
  function pass() {
    var y = null, z = null;
    (function walk(node) {
      for (var c = node.firstChild; c; c = c.nextSibling) {
        if (c.nodeType === 3) {
          if (c.nodeValue.length > 0) { y = z; z = c; }
        } else {
          walk(c);
        }
      }
    })(root);
    if (z && z.nodeValue.slice(-3) === '...') {
      z.nodeValue = z.nodeValue.slice(0, -3);
      if (z.nodeValue.length === 0) {
        if (!y) { z.nodeValue = '...'; return false; }
        z.parentNode.removeChild(z);
        z = y;
      }
    }
    if (!z) return false;
    z.nodeValue = z.nodeValue.slice(0, -1) + '...';
    return true;
  }
  window.ztCutPasses = function (k) {
    root.innerHTML = original;
    var left = true, n = 0;
    while ((k < 0 || n < k) && left) { left = pass(); ++n; }
    return k < 0 ? n : left;
  };
})()
)JS";

} // namespace

QLabelDotDotDot::QLabelDotDotDot(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

// The page goes before the network access it uses.
QLabelDotDotDot::~QLabelDotDotDot()
{
    cutPage.reset();
}

QString QLabelDotDotDot::fullText() const
{
    return storedText;
}

bool QLabelDotDotDot::fitsWidth() const
{
    return width() >= QLabel::sizeHint().width();
}

void QLabelDotDotDot::setText(const QString &text)
{
    storedText = text;
    if (!shown)
        return;
    QLabel::setText(text);
    if (fitsWidth())
        return;
    if (textFormat() == Qt::PlainText)
        cutPlainText();
    else
        cutRichText();
}

void QLabelDotDotDot::cutPlainText()
{
    QString working = storedText;
    do {
        working.chop(1);
        QLabel::setText(working + qlabeldotdotdotEllipsis);
    } while (!working.isEmpty() && !fitsWidth());
}

void QLabelDotDotDot::cutRichText()
{
    // A hidden page that only edits the text: it reaches no network and no
    // files, runs no plug-ins, and runs scripts only after the text has loaded,
    // so scripts inside the text never run.
    if (!cutPage) {
        cutNetwork = std::make_unique<NoNetworkAccessManager>();
        cutPage = std::make_unique<QWebPage>();
        cutPage->setNetworkAccessManager(cutNetwork.get());
        QWebSettings *settings = cutPage->settings();
        settings->setAttribute(QWebSettings::PluginsEnabled, false);
        settings->setAttribute(QWebSettings::AutoLoadImages, false);
        settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    }
    QWebFrame *frame = cutPage->mainFrame();
    if (!cutPageLoaded || cutPageText != storedText) {
        cutPage->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
        frame->setHtml(storedText);
        cutPage->settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
        frame->evaluateJavaScript(QString::fromLatin1(qlabeldotdotdotCutScript));
        cutPageText = storedText;
        cutPageLoaded = true;
    }

    // Each pass takes one character more, so the text gets no wider from one
    // pass to the next: the fewest passes that fit are found by halving, a
    // handful of layouts instead of one per character. The last pass (only
    // "..." or nothing left to cut) counts as fitting.
    int low = 1;
    int high = qMax(1, frame->evaluateJavaScript(QStringLiteral("ztCutPasses(-1)")).toInt());
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const bool textLeft = frame->evaluateJavaScript(QStringLiteral("ztCutPasses(%1)").arg(middle)).toBool();
        QLabel::setText(frame->toHtml());
        if (!textLeft || fitsWidth())
            high = middle;
        else
            low = middle + 1;
    }
    showRichCut(low);
}

void QLabelDotDotDot::showRichCut(int passes)
{
    QWebFrame *frame = cutPage->mainFrame();
    frame->evaluateJavaScript(QStringLiteral("ztCutPasses(%1)").arg(passes));
    QLabel::setText(frame->toHtml());
}

void QLabelDotDotDot::fitMaximumWidthToFullText()
{
    const QString previous = QLabel::text();
    QLabel::setText(storedText);
    setMaximumWidth(QLabel::sizeHint().width());
    QLabel::setText(previous);
}

QSize QLabelDotDotDot::minimumSizeHint() const
{
    return QSize(1, QLabel::minimumSizeHint().height());
}

void QLabelDotDotDot::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!storedText.isEmpty())
        setText(storedText);
}

void QLabelDotDotDot::showEvent(QShowEvent *event)
{
    if (!shown) {
        shown = true;
        if (!storedText.isEmpty())
            setText(storedText);
    }
    QLabel::showEvent(event);
}

} // namespace zt
