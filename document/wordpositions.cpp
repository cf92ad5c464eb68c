#include "document/wordpositions.h"

#include "common/nonetworkaccessmanager.h"
#include "config/resourceinit.h"

#include <QFile>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebPage>
#include <QWebSettings>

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

// A page that lays out but never runs anything of its content: no plugins, no
// images, no access from local content to files or the network, and JavaScript
// off (only the measuring script turns it on for a moment).
void wordpositionsConfigure(QWebPage &page, QNetworkAccessManager *network)
{
    page.setNetworkAccessManager(network);
    QWebSettings *settings = page.settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    settings->setAttribute(QWebSettings::PluginsEnabled, false);
    settings->setAttribute(QWebSettings::AutoLoadImages, false);
    settings->setAttribute(QWebSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebSettings::JavascriptCanAccessClipboard, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    // The texts laid out one after another are not remembered.
    page.history()->setMaximumItemCount(0);
}

} // namespace

// The off-screen pages and what they need, made once per WordPositions. The
// text is first read in a page where no script ever runs (once a page has run
// a script, every later load also builds a new script environment for the new
// document, which would cost as much as the reading itself), then laid out
// with the document's style sheet in the page of the measuring script.
class WordPositions::Page {
public:
    Page()
    {
        wordpositionsConfigure(reader, &network);
        wordpositionsConfigure(measurer, &network);
    }

    // The network manager outlives the pages that use it.
    NoNetworkAccessManager network;
    QWebPage reader;
    QWebPage measurer;
    // The measuring script, read on first use.
    QString script;
    bool scriptRead = false;
};

WordPositions::WordPositions() = default;

WordPositions::~WordPositions() = default;

QString WordPositions::scriptPath()
{
    return QStringLiteral(":/script/resources/script/pos_words.js");
}

QString WordPositions::layOut(int width, const QString &html, const QString &styleSheet)
{
    WordPositions once;
    return once.positions(width, html, styleSheet);
}

QString WordPositions::positions(int width, const QString &html, const QString &styleSheet)
{
    if (!m_page) {
        ensureResources();
        m_page = std::make_unique<Page>();
    }
    // The layout width is the item's width; the height grows with the content.
    const QSize layoutSize(width, 1);

    // An empty base address: relative resources are not looked for. Loading
    // replaces whatever the text before left in the page.
    QWebFrame *reader = m_page->reader.mainFrame();
    m_page->reader.setPreferredContentsSize(layoutSize);
    reader->setHtml(html, QUrl());
    if (wordpositionsHasMath(reader))
        return QString();
    QString withStyles = reader->toHtml();
    withStyles.replace(QLatin1String("</head>"),
                       wordpositionsStyleOpen + styleSheet + QLatin1String("</style></head>"));

    QWebSettings *settings = m_page->measurer.settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
    m_page->measurer.setPreferredContentsSize(layoutSize);
    QWebFrame *frame = m_page->measurer.mainFrame();
    frame->setHtml(withStyles, QUrl());

    if (!m_page->scriptRead) {
        QFile scriptFile(scriptPath());
        if (!scriptFile.open(QIODevice::ReadOnly))
            return QString();
        m_page->script = QString::fromUtf8(scriptFile.readAll());
        m_page->scriptRead = true;
    }
    const QString script = m_page->script + QStringLiteral("\npos_words(%1);").arg(width);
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
