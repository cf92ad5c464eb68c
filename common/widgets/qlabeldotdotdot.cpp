#include "common/widgets/qlabeldotdotdot.h"

#include "common/webviews/nonetworkaccessmanager.h"

#include <QResizeEvent>
#include <QShowEvent>
#include <QVariant>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

#include <memory>

namespace zt {

namespace {

const QString qlabeldotdotdotEllipsis = QStringLiteral("...");

// One pass over the page: the last non-empty text node (z) loses the "..." of
// the previous pass, then its last character, and gets "..." again; a node left
// with "..." alone is removed when an earlier text node (y) exists and the cut
// moves on to that one. The result tells whether any text was left to cut; with
// nothing left the page shows "..." alone.
const char *const qlabeldotdotdotTrimScript = R"JS(
(function () {
  var y = null, z = null;
  (function walk(node) {
    for (var c = node.firstChild; c; c = c.nextSibling) {
      if (c.nodeType === 3) {
        if (c.nodeValue.length > 0) { y = z; z = c; }
      } else {
        walk(c);
      }
    }
  })(document.body || document.documentElement);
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
})()
)JS";

} // namespace

QLabelDotDotDot::QLabelDotDotDot(QWidget *parent, Qt::WindowFlags flags) : QLabel(parent, flags) {}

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
    NoNetworkAccessManager network; // outlives the page that uses it
    auto page = std::make_unique<QWebPage>();
    page->setNetworkAccessManager(&network);
    QWebSettings *settings = page->settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::AutoLoadImages, false);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    QWebFrame *frame = page->mainFrame();
    frame->setHtml(storedText);
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);

    const QString script = QString::fromLatin1(qlabeldotdotdotTrimScript);
    for (;;) {
        const bool textLeft = frame->evaluateJavaScript(script).toBool();
        QLabel::setText(frame->toHtml());
        if (!textLeft || fitsWidth())
            break;
    }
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
