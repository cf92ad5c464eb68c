#include "document/wordpositions.h"

#include "common/nonetworkaccessmanager.h"
#include "config/resourceinit.h"

#include <QFile>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <memory>

namespace zt {

namespace {

const QLatin1String wordpositionsStyleOpen("<style id=\"title_styles\">");

// Whether any element of the loaded document is a MathML formula, its tag name
// compared in upper case.
bool wordpositionsHasMath(const QWebFrame *frame)
{
    const QWebElementCollection all = frame->documentElement().findAll(QStringLiteral("*"));
    for (const QWebElement &element : all)
        if (element.tagName().toUpper() == QLatin1String("MATH"))
            return true;
    return false;
}

} // namespace

QString WordPositions::scriptPath()
{
    return QStringLiteral(":/script/resources/script/pos_words.js");
}

QString WordPositions::layOut(int width, const QString &html, const QString &styleSheet)
{
    ensureResources();
    QFile scriptFile(scriptPath());
    // The network manager outlives the page that uses it.
    NoNetworkAccessManager network;
    auto page = std::make_unique<QWebPage>();
    page->setNetworkAccessManager(&network);
    QWebSettings *settings = page->settings();
    // Scripts of the content never run: everything is loaded with JavaScript off
    // (inline scripts and event handlers parsed then stay dead), and it is turned
    // on only for the measuring script, which builds its elements through the DOM.
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::AutoLoadImages, false);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    // The layout width is the item's width; the height grows with the content.
    page->setPreferredContentsSize(QSize(width, 1));
    QWebFrame *frame = page->mainFrame();

    // An empty base address: relative resources are not looked for.
    frame->setHtml(html, QUrl());
    if (wordpositionsHasMath(frame))
        return QString();

    QString withStyles = frame->toHtml();
    withStyles.replace(QLatin1String("</head>"),
                       wordpositionsStyleOpen + styleSheet + QLatin1String("</style></head>"));
    frame->setHtml(withStyles, QUrl());

    if (!scriptFile.open(QIODevice::ReadOnly))
        return QString();
    const QString script = QString::fromUtf8(scriptFile.readAll())
                           + QStringLiteral("\npos_words(%1);").arg(width);
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    frame->evaluateJavaScript(script);
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);

    QString result = frame->toHtml();
    static const QRegularExpression leftStyles(QRegularExpression::escape(wordpositionsStyleOpen)
                                               + QStringLiteral("[^<]*</style></head>"));
    result.replace(leftStyles, QStringLiteral("</head>"));
    return result;
}

} // namespace zt
