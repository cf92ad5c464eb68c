#include "document/content/wordpositions.h"

#include "common/parsing/xmldepth.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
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

#include <algorithm>
#include <vector>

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

// A document as the page serialises it, cut around its root element: what
// comes before (the doctype and comments), the root's start tag, its contents
// and what comes after; not valid when the text cannot be cut that way.
struct wordpositionsParts {
    QString prefix;
    QString inner;
    QString suffix;
    bool valid = false;
};

wordpositionsParts wordpositionsSplit(const QString &whole, const QWebElement &root)
{
    wordpositionsParts parts;
    const QString outer = root.toOuterXml();
    const QString inner = root.toInnerXml();
    const QLatin1String endTag("</html>");
    const int at = whole.indexOf(outer);
    if (at < 0 || whole.indexOf(outer, at + 1) >= 0 || !outer.startsWith(QLatin1String("<html"))
        || !outer.endsWith(inner + endTag))
        return parts;
    parts.prefix = whole.left(at);
    parts.inner = inner;
    parts.suffix = whole.mid(at + outer.size());
    // The style sheet goes in before every "</head>" of the text; outside the
    // root's contents the kept document could not follow that.
    const QString startTag = outer.left(outer.size() - inner.size() - endTag.size());
    const QLatin1String headEnd("</head>");
    parts.valid = !parts.prefix.contains(headEnd) && !startTag.contains(headEnd) && !parts.suffix.contains(headEnd);
    return parts;
}

QString wordpositionsWithStyles(QString html, const QString &styleSheet)
{
    html.replace(QLatin1String("</head>"), wordpositionsStyleOpen + styleSheet + QLatin1String("</style></head>"));
    return html;
}

// The result without the style sheet put in for the layout.
QString wordpositionsWithoutStyles(QString html)
{
    static const QRegularExpression leftStyles(QRegularExpression::escape(wordpositionsStyleOpen)
                                               + QStringLiteral("[^<]*</style></head>"));
    html.replace(leftStyles, QStringLiteral("</head>"));
    return html;
}

// Runs the program's own script in a page whose content runs nothing: script
// is on only for this call.
void wordpositionsRun(QWebPage &page, const QString &script)
{
    QWebSettings *settings = page.settings();
    settings->setAttribute(QWebSettings::JavascriptEnabled, true);
    page.mainFrame()->evaluateJavaScript(script);
    settings->setAttribute(QWebSettings::JavascriptEnabled, false);
}

// Documents kept at once, one per doctype (each decides the document's mode).
constexpr int wordpositionsKeptDocuments = 4;

} // namespace

// The off-screen pages and what they need, made once per WordPositions.
//
// The text is first read in a page where no script ever runs. It is then laid
// out in a measuring page that keeps its document and its script environment
// from text to text: the contents of the root element are replaced (with
// script off, so nothing of the text can run) and only the measuring call
// runs. Loading each text as a new document would rebuild the script
// environment and compile the measuring script every time, which costs more
// than the measuring itself. The document's doctype decides how it is laid out
// and cannot change without loading, so there is one such page per doctype.
//
// A text whose serialisation cannot be cut around its root element is loaded
// as a document of its own in a page of its own, as layOut does.
class WordPositions::Page {
public:
    Page()
    {
        closePageSockets(&reader);
        wordpositionsConfigure(reader, &network);
    }

    // The script, read on first use; empty when it is missing.
    const QString &script()
    {
        if (!scriptRead) {
            QFile scriptFile(scriptPath());
            if (scriptFile.open(QIODevice::ReadOnly))
                scriptText = QString::fromUtf8(scriptFile.readAll());
            scriptRead = true;
        }
        return scriptText;
    }

    // The kept measuring page for documents that begin with the prefix, made
    // (and the script defined in it) the first time.
    QWebPage *measurerFor(const QString &prefix)
    {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (kept[i].prefix == prefix) {
                std::rotate(kept.begin(), kept.begin() + long(i), kept.begin() + long(i) + 1);
                return kept.front().page.get();
            }
        }
        if (kept.size() >= std::size_t(wordpositionsKeptDocuments))
            kept.pop_back();
        Kept made;
        made.prefix = prefix;
        made.page = std::make_unique<QWebPage>();
        closePageSockets(made.page.get());
        wordpositionsConfigure(*made.page, &network);
        made.page->mainFrame()->setHtml(prefix + QStringLiteral("<html><head></head><body></body></html>"), QUrl());
        wordpositionsRun(*made.page, script());
        kept.insert(kept.begin(), std::move(made));
        return kept.front().page.get();
    }

    // The text loaded as a document of its own in a measuring page of its own.
    QString loadAndMeasure(int width, const QString &withStyles)
    {
        if (!loader) {
            loader = std::make_unique<QWebPage>();
            closePageSockets(loader.get());
            wordpositionsConfigure(*loader, &network);
        }
        loader->setPreferredContentsSize(QSize(width, 1));
        QWebFrame *frame = loader->mainFrame();
        frame->setHtml(withStyles, QUrl());
        wordpositionsRun(*loader, script() + QStringLiteral("\npos_words(%1);").arg(width));
        return frame->toHtml();
    }

    // The network manager outlives the pages that use it.
    NoNetworkAccessManager network;
    QWebPage reader;
    struct Kept {
        QString prefix;
        std::unique_ptr<QWebPage> page;
    };
    // The most recently used first.
    std::vector<Kept> kept;
    std::unique_ptr<QWebPage> loader;

private:
    QString scriptText;
    bool scriptRead = false;
};

namespace {

// The cap of the kept results, in characters (two bytes each): some 4 MB.
constexpr int wordpositionsKnownCap = 2 * 1024 * 1024;

} // namespace

WordPositions::WordPositions() : m_known(wordpositionsKnownCap) {}

WordPositions::~WordPositions() = default;

QString WordPositions::scriptPath()
{
    return QStringLiteral(":/script/resources/script/pos_words.js");
}

// The text read, then loaded as a document of its own and measured, in pages
// made for it.
QString WordPositions::layOut(int width, const QString &html, const QString &styleSheet)
{
    if (!richTextWithinLimits(html))
        return QString();
    ensureResources();
    Page page;
    if (page.script().isEmpty())
        return QString();
    QWebFrame *reader = page.reader.mainFrame();
    reader->setHtml(html, QUrl());
    if (wordpositionsHasMath(reader))
        return QString();
    return wordpositionsWithoutStyles(page.loadAndMeasure(width, wordpositionsWithStyles(reader->toHtml(), styleSheet)));
}

QString WordPositions::positions(int width, const QString &html, const QString &styleSheet)
{
    // A text the web engine would spend minutes on (thousands of nested
    // elements) gets no positions; the item shows it as plain text.
    if (!richTextWithinLimits(html))
        return QString();
    if (!m_page) {
        ensureResources();
        m_page = std::make_unique<Page>();
    }
    if (m_page->script().isEmpty())
        return QString();
    const QString key = QString::number(width) + QChar(0) + styleSheet + QChar(0) + html;
    if (const QString *known = m_known.object(key))
        return *known;
    const QString result = measure(width, html, styleSheet);
    // Texts without positions (formulas, a script that gave up) are asked anew.
    if (!result.isEmpty())
        m_known.insert(key, new QString(result), key.size() + result.size());
    return result;
}

QString WordPositions::measure(int width, const QString &html, const QString &styleSheet)
{
    // An empty base address: relative resources are not looked for. Loading
    // replaces whatever the text before left in the page.
    QWebFrame *reader = m_page->reader.mainFrame();
    reader->setHtml(html, QUrl());
    if (wordpositionsHasMath(reader))
        return QString();
    const QString whole = reader->toHtml();
    const QWebElement readRoot = reader->documentElement();
    const wordpositionsParts parts = wordpositionsSplit(whole, readRoot);
    if (!parts.valid)
        return wordpositionsWithoutStyles(m_page->loadAndMeasure(width, wordpositionsWithStyles(whole, styleSheet)));

    // The layout width is the item's width; the height grows with the content.
    QWebPage *measurer = m_page->measurerFor(parts.prefix);
    QWebElement root = measurer->mainFrame()->documentElement();
    for (const QString &name : root.attributeNames())
        root.removeAttribute(name);
    for (const QString &name : readRoot.attributeNames())
        root.setAttribute(name, readRoot.attribute(name));
    root.setInnerXml(wordpositionsWithStyles(parts.inner, styleSheet));
    measurer->setPreferredContentsSize(QSize(width, 1));
    wordpositionsRun(*measurer, QStringLiteral("pos_words(%1);").arg(width));
    return wordpositionsWithoutStyles(parts.prefix + root.toOuterXml() + parts.suffix);
}

} // namespace zt
