/*
 * Converts between a Tmpl20Config and the XML text of the exercise. Writing builds one string in a
 * fixed order and splits each example into signed terms, one element apiece. Reading loads the
 * whole file, walks it once with a recursive reader and stores straight into the caller's object,
 * so fields that no element touches keep what they held. Splitting an example and joining its
 * items are counterparts, so their sign handling has to change together.
 */
#include "templates/numberline-examples/tmpl20config.h"

#include "common/parsing/configxml.h"
#include "templates/frame/configschema.h"

#include <QCoreApplication>
#include <QFile>

namespace zt {

namespace {

QString tmpl20Tr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl20Dialog", text);
}

const QChar tmpl20EnDash(0x2013);

// The forward pass over the file; a skipped element that does not end stops
// everything with its message.
class Tmpl20Reader {
public:
    Tmpl20Reader(const QString &text, Tmpl20Config &config) : m_text(text), m_c(config)
    {
        // Parses the same text that m_text keeps, so that offsets from the reader can cut a piece
        // out of m_text.
        m_reader.setData(text.toUtf8());
    }

    // Handles what stands inside parent and returns at its end tag, at the end of input or when a
    // step fails. Except for game, an element is recognised only under its expected parent; others
    // are skipped whole.
    void readElements(const QString &parent);
    QString message;

private:
    bool skipToEndTag(const QString &name);
    void mark() { m_offset = int(m_reader.xml().characterOffset()); }

    QString m_text;
    Tmpl20Config &m_c;
    ConfigXmlReader m_reader;
    QString m_question;
    int m_offset = 0;
};

// Notes the offset at each token, so on success m_offset lies just behind the end tag. An element
// without content works too, as its end is reported separately.
bool Tmpl20Reader::skipToEndTag(const QString &name)
{
    while (m_reader.next()) {
        mark();
        if (m_reader.xml().isEndElement() && m_reader.xml().name() == name)
            return true;
    }
    // The first message stays: an outer level may read on after an inner one has stopped, and must
    // not replace it.
    if (message.isEmpty())
        message = tmpl20Tr("Nenalezen ukončovací tag /") + name + QLatin1Char('.');
    return false;
}

void Tmpl20Reader::readElements(const QString &parent)
{
    while (true) {
        // The end of the previous token, from which the start of a header-widget element is
        // searched backwards further down.
        const int before = m_offset;
        if (!m_reader.next())
            return;
        mark();
        QXmlStreamReader &xml = m_reader.xml();
        // The first call passes an empty parent, which no end tag matches, so that level runs
        // until the input ends.
        if (xml.isEndElement() && xml.name() == parent)
            return;
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        // Both helpers look at the current start tag, so attributes must be read before
        // skipToEndTag or readElements moves the reader on.
        const auto has = [&xml](const char *attribute) { return xml.attributes().hasAttribute(QLatin1String(attribute)); };
        const auto number = [this](const char *attribute) {
            return m_reader.attribute(QLatin1String(attribute)).toInt();
        };
        bool ok = true;
        if (name == QLatin1String("game")) {
            if (has("font"))
                m_c.fontFamily = m_reader.attribute(QStringLiteral("font"));
            // Text that is no number gives 0 and is ignored like a negative size, because a font's
            // point size must be above 0.
            if (has("axis_font_size") && number("axis_font_size") > 0)
                m_c.axisFontSize = number("axis_font_size");
            readElements(name);
        } else if (name == QLatin1String("header") && parent == QLatin1String("game")) {
            m_c.header = m_reader.elementText(&ok);
            mark();
        } else if (name == QLatin1String("todo") && parent == QLatin1String("game")) {
            m_c.todo = m_reader.elementText(&ok);
            mark();
        } else if (name == QLatin1String("graphics") && parent == QLatin1String("game")) {
            m_c.right = m_reader.attribute(QStringLiteral("right"));
            m_c.wrong = m_reader.attribute(QStringLiteral("wrong"));
            if (!skipToEndTag(name))
                return;
        } else if (name == QLatin1String("axis") && parent == QLatin1String("game")) {
            if (has("start"))
                m_c.start = number("start");
            if (has("end"))
                m_c.end = number("end");
            if (has("step"))
                m_c.step = number("step");
            if (has("bigStep"))
                m_c.bigStep = number("bigStep");
            if (has("showNumbers"))
                m_c.labels = m_reader.attribute(QStringLiteral("showNumbers"));
            if (!skipToEndTag(name))
                return;
        } else if (name == QLatin1String("questions") && parent == QLatin1String("game")) {
            if (has("random"))
                m_c.random = m_reader.attribute(QStringLiteral("random")) == QLatin1String("true");
            if (has("keep_first"))
                m_c.keepFirst = m_reader.attribute(QStringLiteral("keep_first")) == QLatin1String("true");
            if (has("finalImage"))
                m_c.finalImage = m_reader.attribute(QStringLiteral("finalImage"));
            readElements(name);
        } else if (name == QLatin1String("header-widget") && parent == QLatin1String("game")) {
            if (!skipToEndTag(name))
                return;
            // The reader has looked past the "<" of the start tag already.
            const int start = qMax(0, int(m_text.lastIndexOf(QLatin1Char('<'), before)));
            m_c.headerWidget = m_text.mid(start, m_offset - start);
            m_c.showHeader = true;
        } else if (name == QLatin1String("question") && parent == QLatin1String("questions")) {
            // Each question starts from empty text, and one without items adds nothing, so an
            // empty example does not survive saving and loading.
            m_question.clear();
            readElements(name);
            if (!m_question.isEmpty())
                m_c.examples.append(m_question);
        } else if (name == QLatin1String("item") && parent == QLatin1String("question")) {
            const QString item = m_reader.elementText(&ok);
            mark();
            // Items 3, 5 and -2 build "3", then "3 + 5", then "3 + 5 - 2"; a first item of -4
            // gives "- 4".
            const int n = item.toInt();
            const bool negative = item.startsWith(QLatin1Char('-'));
            // Widened before qAbs, because the lowest int has no positive counterpart within int.
            const QString magnitude = QString::number(qAbs(qint64(n)));
            if (m_question.isEmpty())
                m_question = negative ? QStringLiteral("- ") + magnitude : QString::number(n);
            else
                m_question += negative ? QStringLiteral(" - ") + magnitude : QStringLiteral(" + ") + QString::number(n);
        } else if (!skipToEndTag(name)) {
            return;
        }
        if (!ok)
            return;
    }
}

} // namespace

QStringList tmpl20ExampleTerms(const QString &example)
{
    // "3 + 5 – 2" becomes "3+5–2", "3,5–2", "3,5,-2" and then "3,5,,-2", as the minus put in for
    // the dash is replaced once more. Skipping empty parts closes that gap, and also the one
    // before a leading sign.
    QString t = example;
    t.remove(QLatin1Char(' '));
    t.replace(QLatin1Char('+'), QLatin1Char(','));
    t.replace(tmpl20EnDash, QStringLiteral(",-"));
    t.replace(QLatin1Char('-'), QStringLiteral(",-"));
    return t.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool tmpl20TermsAreNumbers(const QString &example)
{
    // The range of int counts too: 3000000000 consists of digits only but fails here.
    for (const QString &term : tmpl20ExampleTerms(example)) {
        bool number = false;
        term.toInt(&number, 10);
        if (!number)
            return false;
    }
    return true;
}

QString tmpl20ExampleXml(const QString &example)
{
    QString t = QStringLiteral("<question>\n");
    for (const QString &term : tmpl20ExampleTerms(example))
        t += QLatin1String("<item>") + configXmlText(term) + QLatin1String("</item>\n");
    t += QLatin1String("</question>\n");
    return t;
}

QString buildTmpl20Xml(const Tmpl20Config &c)
{
    const auto q = [](const QString &text) { return configXmlText(text); };
    const auto n = [](int value) { return QString::number(value); };
    const auto b = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    t += QLatin1String("<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QLatin1String("   xsi:noNamespaceSchemaLocation=\"") + q(configSchemaLocation(QStringLiteral("xsd/tmpl20.xsd")))
         + QLatin1String("\"\n");
    t += QLatin1String("   version=\"4\" font=\"") + q(c.fontFamily) + QLatin1String("\" axis_font_size=\"")
         + n(c.axisFontSize) + QLatin1String("\">\n\n");
    // The block is XML already and goes in without the escaping other texts get. With no block, a
    // set showHeader writes nothing.
    if (c.showHeader && !c.headerWidget.isEmpty())
        t += c.headerWidget + QLatin1String("\n\n");
    t += QLatin1String("<graphics right=\"") + q(c.right) + QLatin1String("\" wrong=\"") + q(c.wrong)
         + QLatin1String("\"/>\n\n");
    t += QLatin1String("<header>") + q(c.header) + QLatin1String("</header>\n\n");
    t += QLatin1String("<todo>") + q(c.todo) + QLatin1String("</todo>\n\n");
    t += QLatin1String("<axis start=\"") + n(c.start) + QLatin1String("\" end=\"") + n(c.end)
         + QLatin1String("\" step=\"") + n(c.step) + QLatin1String("\" bigStep=\"") + n(c.bigStep)
         + QLatin1String("\" showNumbers=\"") + q(c.labels) + QLatin1String("\"/>\n\n");
    t += QLatin1String("<questions random=\"") + b(c.random) + QLatin1String("\" keep_first=\"") + b(c.keepFirst)
         + QLatin1String("\" finalImage=\"") + q(c.finalImage) + QLatin1String("\">\n");
    for (const QString &example : c.examples)
        t += tmpl20ExampleXml(example);
    t += QLatin1String("</questions>\n\n</game>");
    return t;
}

bool readTmpl20Xml(const QString &path, Tmpl20Config &c, QString *message)
{
    QFile file(path);
    // The size is tested first, so a file above 32 MiB is not loaded into memory. A missing file
    // has size 0, passes that test and is caught by open().
    if (file.size() > 32 * 1024 * 1024 || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (message)
            *message = tmpl20Tr("Konfiguraci se nepodařilo načí\u00adst.");
        return false;
    }
    Tmpl20Reader reader(QString::fromUtf8(file.readAll()), c);
    reader.readElements(QString());
    if (message)
        *message = reader.message;
    return reader.message.isEmpty();
}

} // namespace zt
