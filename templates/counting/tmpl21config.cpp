/*
 * Turns the counting settings into XML text and reads such a file back into the same structure.
 * Reading walks the elements recursively: each start tag is matched together with its parent's
 * name, handed to a small method that fills the shared config, and whatever is unknown or
 * misplaced is skipped whole. The game attributes are taken before the child elements, because the
 * card reading depends on the type found there. Small helpers for modes, font scale and examples
 * serve both this code and the dialog.
 */
#include "templates/counting/tmpl21config.h"

#include "common/parsing/configxml.h"
#include "templates/frame/configschema.h"
#include "templates/frame/gameconfigxml.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <cmath>

namespace zt {

namespace {

// A game element nested deeper than this ends the reading as a malformed file.
const int tmpl21MaxDepth = 8;

// Holds references to the caller's config and header callback, so both must outlive it. Results go
// straight into the config, which is why everything read before a stop is kept.
class Tmpl21Reader {
public:
    Tmpl21Reader(Tmpl21Config &config, const std::function<void(QXmlStreamReader &)> &readHeader)
        : m_c(config), m_readHeader(readHeader)
    {
    }

    ConfigXmlReader reader;
    // False once the reading has to stop.
    bool readElements(const QString &parent, int depth);

private:
    void readGame();
    void readGraphics();
    void readCard();
    bool readLevel();

    Tmpl21Config &m_c;
    const std::function<void(QXmlStreamReader &)> &m_readHeader;
};

// Assigns only what the file names, so a missing attribute leaves the value the caller put into
// the config. The switches are true for the exact text "true" alone; "1" or "True" gives false.
// Any layout other than "vertical" means the original one.
void Tmpl21Reader::readGame()
{
    // The attributes in the order the file gives them.
    for (const QXmlStreamAttribute &attribute : reader.xml().attributes()) {
        const QStringRef name = attribute.qualifiedName();
        const QString value = attribute.value().toString();
        if (name == QLatin1String("shuffle_levels")) {
            m_c.shuffleLevels = value == QLatin1String("true");
        } else if (name == QLatin1String("shuffle_keep_first")) {
            m_c.shuffleKeepFirst = value == QLatin1String("true");
        } else if (name == QLatin1String("font_scale")) {
            // The C locale's decimal point; anything unreadable is 0.
            bool ok = false;
            const double scale = value.trimmed().toDouble(&ok);
            // Rounds instead of cutting off: 0.29 * 100 is slightly below 29 in binary and would
            // otherwise become 28. The bound is applied before the conversion, so a huge number
            // ends as 1000 and cannot overflow the int.
            m_c.fontScale = ok && std::isfinite(scale) ? int(std::lround(qBound(0.0, scale * 100.0, 1000.0))) : 0;
        } else if (name == QLatin1String("font")) {
            m_c.font = value;
        } else if (name == QLatin1String("layout")) {
            m_c.layoutVertical = value == QLatin1String("vertical");
        } else if (name == QLatin1String("field_count")) {
            m_c.fieldCount = gameXmlInt(value);
        } else if (name == QLatin1String("type")) {
            m_c.type = tmpl21Mode(value);
        }
    }
}

// Unlike the game attributes, all four values are overwritten even if the element lacks them.
void Tmpl21Reader::readGraphics()
{
    m_c.finalImage = reader.attribute(QStringLiteral("final_image"));
    m_c.nextButton = reader.attribute(QStringLiteral("next_button"));
    m_c.nextButtonWidth = gameXmlInt(reader.attribute(QStringLiteral("next_button_width")));
    m_c.nextButtonHeight = gameXmlInt(reader.attribute(QStringLiteral("next_button_height")));
}

// Relies on m_c.type being set already. In "write" each card element still adds an entry, one with
// default values, so the list length follows the file in every mode.
void Tmpl21Reader::readCard()
{
    Tmpl21Card card;
    // The digit and sign cards of "write" carry no picture.
    if (m_c.type != QLatin1String("write")) {
        bool image = false;
        QString background;
        for (const QXmlStreamAttribute &attribute : reader.xml().attributes()) {
            const QStringRef name = attribute.qualifiedName();
            if (name == QLatin1String("image")) {
                card.image = attribute.value().toString();
                image = true;
            } else if (name == QLatin1String("text") && !image) {
                card.image = attribute.value().toString();
            } else if (name == QLatin1String("background")) {
                background = attribute.value().toString();
            }
        }
        card.fillBackground = background != QLatin1String("none");
    }
    // Cards over the limit are dropped without ending the reading; the caller still skips to the
    // end tag.
    if (m_c.cards.size() < tmpl21MaxCards)
        m_c.cards.append(card);
}

// The text is read even when the list is full, since the reader has to get past the element before
// the next one can be matched.
bool Tmpl21Reader::readLevel()
{
    Tmpl21Level level;
    level.image = reader.attribute(QStringLiteral("image"));
    level.sound = reader.attribute(QStringLiteral("sound"));
    bool ok = false;
    level.example = reader.elementText(&ok);
    if (!ok)
        return false;
    if (m_c.levels.size() < tmpl21MaxLevels)
        m_c.levels.append(level);
    return true;
}

// Returns true only on the parent's end tag. The outermost call has an empty parent name that no
// end tag can match, so it runs to the end of the input and returns false even for a complete
// file.
bool Tmpl21Reader::readElements(const QString &parent, int depth)
{
    while (reader.next()) {
        QXmlStreamReader &xml = reader.xml();
        if (xml.isEndElement() && xml.name() == parent)
            return true;
        if (!xml.isStartElement())
            continue;
        const QString name = xml.name().toString();
        if (name == QLatin1String("game")) {
            // A game element is accepted under any parent, so this limit is what bounds the
            // recursion: depths 0 to 7 are read, depth 8 stops.
            if (depth >= tmpl21MaxDepth)
                return false;
            readGame();
            if (!readElements(name, depth + 1))
                return false;
        } else if (name == QLatin1String("header-widget") && parent == QLatin1String("game")) {
            m_c.showHeader = true;
            if (m_readHeader)
                m_readHeader(xml);
            else if (!skipToEndElement(xml, name))
                return false;
        } else if (name == QLatin1String("graphics") && parent == QLatin1String("game")) {
            readGraphics();
            if (!readElements(name, depth + 1))
                return false;
        } else if (name == QLatin1String("card") && parent == QLatin1String("graphics")) {
            readCard();
            if (!skipToEndElement(xml, name))
                return false;
        } else if (name == QLatin1String("level") && parent == QLatin1String("game")) {
            if (!readLevel())
                return false;
        } else if (!skipToEndElement(xml, name)) {
            return false;
        }
    }
    return false;
}

QString tmpl21Bool(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

QString tmpl21Mode(const QString &type)
{
    if (type == QLatin1String("subtract") || type == QLatin1String("write"))
        return type;
    return QStringLiteral("add");
}

// Six significant digits hide the binary rounding of the product: 7 * 0.01 is written as "0.07",
// not 0.07000000000000001.
QString tmpl21FontScaleText(int percent)
{
    return QString::number(percent * 0.01, 'g', 6);
}

// "12 + 3-4" counts 3, "5+" counts 1 and an empty text 0. The dialog makes as many card rows as
// the largest count.
int tmpl21OperandCount(const QString &example)
{
    QString text = example;
    text.remove(QLatin1Char(' '));
    text.replace(QLatin1Char('-'), QLatin1Char('+'));
    return text.split(QLatin1Char('+'), Qt::SkipEmptyParts).size();
}

// The change cannot be undone by switching back: "5-2+1" becomes "5+2+1" for "add", and from there
// "5-2-1" for "subtract".
QString tmpl21ExampleForMode(const QString &example, const QString &mode)
{
    QString text = example;
    if (mode == QLatin1String("add")) {
        text.replace(QLatin1Char('-'), QLatin1Char('+'));
        text.replace(QChar(0x2013), QLatin1Char('+'));
    } else if (mode == QLatin1String("subtract")) {
        text.replace(QLatin1Char('+'), QLatin1Char('-'));
    }
    return text;
}

// Values pass through configXmlText(), but headerXml is inserted as it stands because it is
// already markup. The type is normalised first, so an empty or unknown one is written as "add".
QString buildTmpl21Xml(const Tmpl21Config &c, const QString &headerXml)
{
    const auto attr = [](const char *name, const QString &value) {
        return QLatin1String(name) + QLatin1String("=\"") + configXmlText(value) + QLatin1Char('"');
    };
    const QString type = tmpl21Mode(c.type);
    const bool write = type == QLatin1String("write");
    QString t = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                               "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n   ");
    t += attr("xsi:noNamespaceSchemaLocation", configSchemaLocation(QStringLiteral("xsd/tmpl21.xsd")));
    t += QLatin1String("\n   ");
    // The field count applies to "add" alone; the other modes write 0 whatever the config holds.
    t += QStringList{attr("version", QStringLiteral("1")),
                     attr("shuffle_levels", tmpl21Bool(c.shuffleLevels)),
                     attr("shuffle_keep_first", tmpl21Bool(c.shuffleKeepFirst)),
                     attr("font_scale", tmpl21FontScaleText(c.fontScale)),
                     attr("type", type),
                     attr("field_count", type == QLatin1String("add") ? QString::number(c.fieldCount)
                                                                       : QStringLiteral("0")),
                     attr("font", c.font),
                     attr("layout", c.layoutVertical ? QStringLiteral("vertical") : QStringLiteral("original"))}
             .join(QLatin1Char(' '));
    t += QLatin1String(">\n\n");
    t += headerXml;
    t += QLatin1String("<graphics ") + attr("final_image", c.finalImage) + QLatin1Char(' ')
         + attr("next_button", c.nextButton) + QLatin1Char(' ')
         + attr("next_button_width", QString::number(c.nextButtonWidth)) + QLatin1Char(' ')
         + attr("next_button_height", QString::number(c.nextButtonHeight)) + QLatin1String(">\n");
    if (write) {
        // In "write" the config's own cards are ignored and these twelve are written in their
        // place.
        static const char *const texts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "+", "-"};
        for (const char *text : texts)
            t += QLatin1String("<card ") + attr("text", QLatin1String(text)) + QLatin1String(" />\n");
    } else {
        for (const Tmpl21Card &card : c.cards)
            t += QLatin1String("<card ") + attr("image", card.image) + QLatin1Char(' ')
                 + attr("background", card.fillBackground ? QStringLiteral("white") : QStringLiteral("none"))
                 + QLatin1String("/>\n");
    }
    t += QLatin1String("</graphics>\n\n");
    // Each level on its line with an empty line after it, "</game>" last.
    for (const Tmpl21Level &level : c.levels)
        t += QLatin1String("<level ") + attr("image", level.image) + QLatin1Char(' ') + attr("sound", level.sound)
             + QLatin1Char('>') + configXmlText(level.example) + QLatin1String("</level>\n\n");
    t += QLatin1String("</game>");
    return t;
}

bool readTmpl21Xml(const QString &path, Tmpl21Config &config, const std::function<void(QXmlStreamReader &)> &readHeader,
                   QString *message)
{
    Tmpl21Reader reader(config, readHeader);
    if (!reader.reader.open(path)) {
        if (message)
            *message = QCoreApplication::translate("zt::Tmpl21Dialog", "Konfiguraci se nepodařilo načí\u00adst.");
        return false;
    }
    // The result is ignored on purpose: it is false at the normal end of the file too, so it
    // cannot tell a complete file from a broken one.
    reader.readElements(QString(), 0);
    return true;
}

} // namespace zt
