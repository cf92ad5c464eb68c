/*
 * Helpers for writing and reading the games' configuration files. On the writing side, text and
 * attribute values pass through one escaping routine, and the opening leaves the root tag
 * unfinished for the caller's attributes. On the reading side, the functions advance the caller's
 * stream reader, so each call continues from the token where the previous one stopped.
 */
#include "templates/frame/gameconfigxml.h"

#include "common/dialogs/modaldialogs.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace zt {

namespace {

int g_skipMessages = 0;

bool xmlAllowed(uint c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// Characters XML 1.0 forbids are dropped, since even as references they would make the file
// malformed.
QString escaped(const QString &text, bool attribute)
{
    QString out;
    out.reserve(text.size() + 8);
    // Works on whole code points: U+1F600 is two surrogates in a QString, and testing those singly
    // would drop both.
    const QVector<uint> codes = text.toUcs4();
    for (uint c : codes) {
        if (!xmlAllowed(c))
            continue;
        switch (c) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        // A parser turns a raw tab or line break in an attribute into a space, so there they are
        // written as references. A carriage return needs one in text too, where it would be read
        // back as a line feed.
        case '\t': out += attribute ? QLatin1String("&#9;") : QLatin1String("\t"); break;
        case '\n': out += attribute ? QLatin1String("&#10;") : QLatin1String("\n"); break;
        case '\r': out += QLatin1String("&#13;"); break;
        default: out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

} // namespace

QString gameXmlText(const QString &text)
{
    return escaped(text, false);
}

QString gameXmlAttr(const QString &value)
{
    return escaped(value, true);
}

QString gameXmlAttribute(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QLatin1String("=\"") + gameXmlAttr(value) + QLatin1Char('"');
}

// Ends inside the game start tag, after the indentation; the caller adds its attributes and the
// closing bracket.
QString gameConfigOpening(int game)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                          "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                          "   xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game%1.xsd\"\n"
                          "   ")
        .arg(game);
}

// " 12 " gives 12, while "12px", an empty value and a number too large for int give 0, so a result
// of 0 does not show whether the value was readable.
int gameXmlInt(const QString &value)
{
    bool ok = false;
    const int number = value.trimmed().toInt(&ok, 10);
    return ok ? number : 0;
}

// The start tag of name must already be read and be the innermost one open. Nested elements are
// counted, so in an a holding another a, the inner end tag only brings depth from 1 back to 0 and
// the outer one matches.
bool skipToEndElement(QXmlStreamReader &reader, const QString &name, const char *context)
{
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            if (depth == 0 && reader.name() == name)
                return true;
            --depth;
        }
    }
    // A malformed file ends the reading without a word of the skip.
    if (reader.hasError() && reader.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        return false;
    // Reached when the document ended, whole or cut short, before the tag was found.
    reportMissingEndTag(name, context);
    return false;
}

void reportMissingEndTag(const QString &name, const char *context)
{
    ++g_skipMessages;
    if (!context)
        context = "zt::GameConfigDialog";
    modalInformation(nullptr, QCoreApplication::translate(context, "Chyba"),
                     QCoreApplication::translate(context, "Nenalezen ukončovací tag /") + name
                         + QLatin1Char('.'));
}

// Keeps no depth: unless the caller reads each child to its end first, the child's own descendants
// are returned as well. False means the parent's end, the document's end or an error, which only
// the reader's error state tells apart.
bool nextChildElement(QXmlStreamReader &reader, const QString &parent)
{
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndDocument || reader.hasError())
            return false;
        if (token == QXmlStreamReader::EndElement && reader.name() == parent)
            return false;
        if (token == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

int skipMessagesShown()
{
    return g_skipMessages;
}

} // namespace zt
