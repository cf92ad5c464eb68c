#include "common/parsing/xmldepth.h"

#include "config/iniconfig.h"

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

namespace zt {

namespace {

constexpr int kXmldepthDefault = 256;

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

} // namespace

int xmlMaxDepth()
{
    bool ok = false;
    const int value = iniValue(QStringLiteral("xmlMaxDepth")).toInt(&ok, 10);
    return ok && value > 0 ? value : kXmldepthDefault;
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
