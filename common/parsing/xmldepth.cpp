#include "common/parsing/xmldepth.h"

#include "config/iniconfig.h"
#include "config/inikeys.h"

// QDomDocument of Qt 5 reads through QXmlSimpleReader, which Qt 5.15 marks as
// deprecated. The check reads through the same reader on purpose: the stream
// reader (QXmlStreamReader) stops at the first undeclared entity ("&nbsp;",
// common in formulas) where the tree reader goes on, so its answer would not
// hold for the tree that is built afterwards.
#include <QtGlobal>
QT_WARNING_PUSH
QT_WARNING_DISABLE_DEPRECATED
#include <QXmlDefaultHandler>
#include <QXmlInputSource>
#include <QXmlSimpleReader>

#include <QHash>
#include <QSet>

#include <vector>

namespace zt {

namespace {

// Counts open elements; refusing an element stops the reader before it goes a
// level deeper, so the check itself never recurses past the limit.
class XmldepthCounter : public QXmlDefaultHandler {
public:
    explicit XmldepthCounter(int limit) : m_limit(limit) {}

    bool startElement(const QString &, const QString &, const QString &, const QXmlAttributes &) override
    {
        ++m_depth;
        if (m_depth > m_limit) {
            m_tooDeep = true;
            return false;
        }
        return true;
    }
    bool endElement(const QString &, const QString &, const QString &) override
    {
        --m_depth;
        return true;
    }

    bool tooDeep() const { return m_tooDeep; }

private:
    int m_limit;
    int m_depth = 0;
    bool m_tooDeep = false;
};

bool xmldepthNameChar(QChar c)
{
    return !(c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('>'));
}

bool xmldepthAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// Elements that never hold others, and those whose end tag HTML lets a text
// leave out (the parser closes them by itself): neither opens a level.
const QSet<QString> &xmldepthLevelless()
{
    static const QSet<QString> names{
        QStringLiteral("area"),  QStringLiteral("base"),     QStringLiteral("br"),       QStringLiteral("col"),
        QStringLiteral("embed"), QStringLiteral("hr"),       QStringLiteral("img"),      QStringLiteral("input"),
        QStringLiteral("link"),  QStringLiteral("meta"),     QStringLiteral("param"),    QStringLiteral("source"),
        QStringLiteral("track"), QStringLiteral("wbr"),      QStringLiteral("keygen"),   QStringLiteral("basefont"),
        QStringLiteral("frame"), QStringLiteral("html"),     QStringLiteral("head"),     QStringLiteral("body"),
        QStringLiteral("p"),     QStringLiteral("li"),       QStringLiteral("dt"),       QStringLiteral("dd"),
        QStringLiteral("tr"),    QStringLiteral("td"),       QStringLiteral("th"),       QStringLiteral("thead"),
        QStringLiteral("tbody"), QStringLiteral("tfoot"),    QStringLiteral("colgroup"), QStringLiteral("caption"),
        QStringLiteral("option"), QStringLiteral("optgroup"), QStringLiteral("rb"),      QStringLiteral("rt"),
        QStringLiteral("rp"),    QStringLiteral("rtc")};
    return names;
}

// Elements whose content the parser takes as text up to their end tag.
const QSet<QString> &xmldepthRawText()
{
    static const QSet<QString> names{QStringLiteral("script"),   QStringLiteral("style"),    QStringLiteral("textarea"),
                                     QStringLiteral("title"),    QStringLiteral("xmp"),      QStringLiteral("iframe"),
                                     QStringLiteral("noembed"),  QStringLiteral("noframes"), QStringLiteral("noscript"),
                                     QStringLiteral("plaintext")};
    return names;
}

// Where the tag whose attributes begin at k ends: the index of its ">" (the
// text's length when there is none), the attributes read with a quote opening
// a value only after "="; whether "/" stands right before the ">".
int xmldepthTagEnd(const QString &text, int k, bool *selfClosing)
{
    const QChar *d = text.constData();
    const int n = text.size();
    bool afterEquals = false;
    *selfClosing = false;
    while (k < n && d[k] != QLatin1Char('>')) {
        const QChar c = d[k];
        if (c == QLatin1Char('=')) {
            afterEquals = true;
        } else if (afterEquals && (c == QLatin1Char('"') || c == QLatin1Char('\''))) {
            const int close = text.indexOf(c, k + 1);
            k = close < 0 ? n : close;
            afterEquals = false;
        } else if (!c.isSpace()) {
            afterEquals = false;
        }
        *selfClosing = c == QLatin1Char('/');
        if (k < n)
            ++k;
    }
    return k;
}

// Where the reading goes on after a comment ("<!--" to "-->") or a
// declaration ("<!" to ">", and "<?" to ">" when instructions counts) that
// begins at the "<" at i: i itself when none begins there, -1 when it does
// not end.
int xmldepthAfterDeclaration(const QString &text, int i, bool instructions)
{
    if (text.midRef(i, 4) == QLatin1String("<!--")) {
        const int close = text.indexOf(QLatin1String("-->"), i + 4);
        return close < 0 ? -1 : close + 3;
    }
    const QChar next = i + 1 < text.size() ? text.at(i + 1) : QChar();
    if (next == QLatin1Char('!') || (instructions && next == QLatin1Char('?'))) {
        const int close = text.indexOf(QLatin1Char('>'), i + 2);
        return close < 0 ? -1 : close + 1;
    }
    return i;
}

// Elements Qt's reader of rich text never gives children.
const QSet<QString> &xmldepthQtEmpty()
{
    static const QSet<QString> names{QStringLiteral("br"), QStringLiteral("hr"), QStringLiteral("img"),
                                     QStringLiteral("meta")};
    return names;
}

// A name both readers spell alike: ASCII letters and digits.
bool xmldepthPlainName(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9')))
            return false;
    }
    return true;
}

} // namespace

namespace {

// The two readers whose nesting is counted: a web page's HTML parser, and Qt's
// own reader of rich text.
enum class XmldepthReader { WebPage, QtRichText };

bool xmldepthWithin(const QString &text, int maxDepth, XmldepthReader reader)
{
    const bool qt = reader == XmldepthReader::QtRichText;
    const int limit = qMax(0, maxDepth);
    const QChar *d = text.constData();
    const int n = text.size();
    std::vector<QString> open;
    QHash<QString, int> openByName;
    int foreign = 0; // open "svg" and "math" elements, where "/>" closes in a web page
    const auto pop = [&]() {
        const QString &last = open.back();
        if (last == QLatin1String("svg") || last == QLatin1String("math"))
            --foreign;
        --openByName[last];
        open.pop_back();
    };
    int i = 0;
    while (i < n) {
        if (d[i] != QLatin1Char('<')) {
            ++i;
            continue;
        }
        // Comments and declarations (and, for a web page, processing
        // instructions) are no markup.
        const int after = xmldepthAfterDeclaration(text, i, !qt);
        if (after < 0)
            break;
        if (after > i) {
            i = after;
            continue;
        }
        const bool endTag = i + 1 < n && d[i + 1] == QLatin1Char('/');
        int k = i + (endTag ? 2 : 1);
        // For a web page a "<" that begins no name is text; Qt's reader
        // begins a tag at any other "<".
        if (!qt && (k >= n || !xmldepthAsciiLetter(d[k]))) {
            ++i;
            continue;
        }
        const int nameStart = k;
        while (k < n && xmldepthNameChar(d[k]))
            ++k;
        const QString name = text.mid(nameStart, k - nameStart).toLower();
        bool selfClosing = false;
        k = xmldepthTagEnd(text, k, &selfClosing);
        // A tag cut off at the end: the web page's parser drops it, Qt's
        // reader still opens it (counted below).
        if (k >= n && !qt)
            break;
        i = k + 1;
        if (endTag) {
            // In Qt's reader only a name read alike closes: otherwise the
            // count stays high.
            if ((!qt || xmldepthPlainName(name)) && openByName.value(name) > 0) {
                while (open.back() != name)
                    pop();
                pop();
            }
            continue;
        }
        if (qt) {
            if (k < n && (selfClosing || xmldepthQtEmpty().contains(name)))
                continue;
        } else {
            if (xmldepthRawText().contains(name)) {
                const int close = text.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
                if (close < 0)
                    break;
                i = close;
                continue;
            }
            if (xmldepthLevelless().contains(name))
                continue;
            if (selfClosing && (foreign > 0 || name == QLatin1String("svg") || name == QLatin1String("math")))
                continue;
            if (name == QLatin1String("svg") || name == QLatin1String("math"))
                ++foreign;
        }
        open.push_back(name);
        ++openByName[name];
        if (int(open.size()) > limit)
            return false;
    }
    return true;
}

} // namespace

bool htmlDepthWithin(const QString &text, int maxDepth)
{
    return xmldepthWithin(text, maxDepth, XmldepthReader::WebPage);
}

bool qtRichTextDepthWithin(const QString &text, int maxDepth)
{
    return xmldepthWithin(text, maxDepth, XmldepthReader::QtRichText);
}

bool richTextWithinLimits(const QString &text)
{
    return text.size() <= kMarkupMaxLength && htmlDepthWithin(text, xmlMaxDepth());
}

bool richTextWithinLimits(const QString &text, int maxDepth)
{
    return text.size() <= kMarkupMaxLength && htmlDepthWithin(text, maxDepth);
}

int xmlMaxDepth()
{
    bool ok = false;
    const int value = iniValue(QStringLiteral("xmlMaxDepth")).toInt(&ok, 10);
    return ok && value > 0 ? value : iniDefaultInt(QStringLiteral("xmlMaxDepth"));
}

bool xmlDepthWithin(const QString &text, int maxDepth)
{
    XmldepthCounter counter(qMax(0, maxDepth));
    QXmlSimpleReader reader;
    // As QDomDocument sets up its reader without namespace processing, with the
    // same handlers, so that both take the same path through the text.
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespaces"), false);
    reader.setFeature(QStringLiteral("http://xml.org/sax/features/namespace-prefixes"), true);
    reader.setFeature(QStringLiteral("http://trolltech.com/xml/features/report-whitespace-only-CharData"), false);
    reader.setContentHandler(&counter);
    reader.setErrorHandler(&counter);
    reader.setLexicalHandler(&counter);
    reader.setDeclHandler(&counter);
    reader.setDTDHandler(&counter);
    QXmlInputSource source;
    source.setData(text);
    reader.parse(&source);
    return !counter.tooDeep();
}

} // namespace zt

QT_WARNING_POP
