/*
 * Turns shutter settings into a page script and reads them back from the comment at its top. write
 * first decides whether a free text would break that comment, then emits the '$'-separated fields
 * and a JavaScript polling loop with one branch per move. read splits the whole script at '$' and
 * picks fields by fixed position, so a change of order in write needs the same change in read.
 * Durations reach the JavaScript unquoted, so they have to pass isWholeDuration before write gets
 * them.
 */
#include "dialogs/exercises/shieldscript.h"

#include <QColor>
#include <QDebug>
#include <QStringList>

namespace zt {

namespace shieldscript {

namespace {

const char *const markerLine = "/* SHIELDCFG  - DO NOT REMOVE THIS COMMENT */\n";

bool needsEncoding(const QString &text)
{
    return text.contains(QLatin1Char('$')) || text.contains(QLatin1String("*/"));
}

QString encodeField(QString text)
{
    // '%' goes first, or the percent signs of the later escapes would be encoded again: "5%$"
    // becomes "5%25%24", while starting with '$' would give "5%25%2524".
    text.replace(QLatin1Char('%'), QLatin1String("%25"));
    text.replace(QLatin1Char('$'), QLatin1String("%24"));
    text.replace(QLatin1Char('*'), QLatin1String("%2A"));
    return text;
}

// Walks the text once and never rereads its own output, so "%2524" yields "%24" and not "$". A '%'
// followed by anything but the three known codes, or too near the end for two more characters, is
// kept as it stands.
QString decodeField(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QStringRef code = text.midRef(i + 1, 2);
        if (text.at(i) == QLatin1Char('%') && code.size() == 2) {
            if (code == QLatin1String("25") || code == QLatin1String("24") || code == QLatin1String("2A")) {
                out += code == QLatin1String("25") ? QLatin1Char('%')
                                                    : code == QLatin1String("24") ? QLatin1Char('$') : QLatin1Char('*');
                i += 2;
                continue;
            }
        }
        out += text.at(i);
    }
    return out;
}

// A JavaScript string literal's inside: quotes, backslashes and line breaks
// escaped, so that a typed text stays one string.
QString jsInside(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        // Older JavaScript treats U+2028 and U+2029 as line ends inside a string literal, so left
        // raw they could cut the string off.
        case 0x2028: out += QLatin1String("\\u2028"); break;
        case 0x2029: out += QLatin1String("\\u2029"); break;
        default: out += c;
        }
    }
    return out;
}

QString alphaDigits(int transparency)
{
    // Alpha runs opposite to the transparency percentage. 50 gives 50 * 255 / 100 = 127 in whole
    // numbers, so alpha 128, written "80"; 0 gives "ff" and 100 gives "00", where the zero padding
    // keeps two digits.
    const int alpha = 255 - transparency * 255 / 100;
    return QStringLiteral("%1").arg(alpha, 2, 16, QLatin1Char('0')).toLower();
}

// The fields of the settings comment in order ("$"-split, texts decoded);
// missing fields read as empty.
class Fields {
public:
    explicit Fields(const QString &script);
    QString text(int index) const;
    int number(int index) const;
    int count() const { return m_parts.size(); }

private:
    QStringList m_parts;
    bool m_encoded = false;
};

} // namespace

// Signs, spaces and non-ASCII digits are refused character by character. toInt then refuses
// numbers too large for an int, so "2147483647" passes and "2147483648" does not.
bool isWholeDuration(const QString &duration)
{
    if (duration.isEmpty())
        return false;
    for (const QChar c : duration) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    bool ok = false;
    duration.toInt(&ok);
    return ok;
}

QString write(const ShieldSettings &s, int pageHeight)
{
    // The mark covers the whole comment, so a single text that needs encoding switches it on for
    // the family and all words and durations.
    bool encoded = needsEncoding(s.fontFamily);
    for (const ShieldMove &move : s.moves)
        encoded = encoded || needsEncoding(move.word) || needsEncoding(move.duration);
    const auto field = [encoded](const QString &text) { return encoded ? encodeField(text) : text; };
    const QString n = QString::number(s.moves.size());
    const QChar sep = QLatin1Char('$');

    QString text = QLatin1String(markerLine);
    text += encoded ? QStringLiteral("/*cfg%") : QStringLiteral("/*cfg");
    const QList<QString> head = {s.colour,
                                 QString::number(s.transparency),
                                 QString::number(s.x),
                                 QString::number(s.y),
                                 QString::number(s.width),
                                 QString::number(s.height),
                                 QString::number(s.dx),
                                 QString::number(s.dy),
                                 QString::number(s.moveType),
                                 QString::number(s.disappearType),
                                 QString::number(s.fadeMs)};
    for (const QString &value : head)
        text += sep + value;
    // The lone line break takes up field 12. The family is therefore field 13, the number of moves
    // field 14, and move k sits in fields 15 + 2k and 16 + 2k, where read looks for them.
    text += sep + QStringLiteral("\n") + sep + field(s.fontFamily) + sep + n + sep;
    for (const ShieldMove &move : s.moves)
        text += field(move.word) + sep + field(move.duration) + sep;

    // In the generated script rep is the index of the current move, -1 before the first press. A
    // 100 ms timer polls the button; a press raises rep and clears sceneSetted, and the next tick
    // then runs the branch for that move.
    text += QStringLiteral("*/\n"
                           "\n"
                           "var buttonShown = true;\n"
                           "q.hidePrintedText();\n"
                           "var sceneSetted = true;\n"
                           "var reps = ") +
            n + QStringLiteral(";\n"
                               "var rep = -1;\n"
                               "var int2;\n"
                               "var cbid = q.showCustomButton(16,") +
            QString::number(pageHeight - 144) +
            QStringLiteral(",128,128,\":/general/resources/images/play_big.png\");\n"
                           "var int = setInterval(function() {\n"
                           "    if (sceneSetted == false) {\n");

    // The '#' is dropped because the alpha digits go between it and the colour: "#ff0000" at
    // transparency 50 becomes "#80ff0000".
    const QString colourDigits = s.colour.startsWith(QLatin1Char('#')) ? s.colour.mid(1) : s.colour;
    for (int i = 0; i < s.moves.size(); ++i) {
        const ShieldMove &move = s.moves.at(i);
        text += QStringLiteral("//item\n");
        // Chaining the branches with else lets one tick start at most one move.
        if (i > 0)
            text += QStringLiteral("else ");
        text += QStringLiteral("if (rep == ") + QString::number(i) + QStringLiteral(") {\n");
        text += QStringLiteral("q.printText(0,") + QString::number(pageHeight / 2 - pageHeight / 8) +
                QLatin1Char(',') + QString::number(pageHeight) + QStringLiteral(",\"") + jsInside(move.word) +
                QStringLiteral("\\n\",\"#ff000000\",") + QString::number(pageHeight / 8) + QStringLiteral(",\"") +
                jsInside(s.fontFamily) + QStringLiteral("\",false, false)\n");
        text += QStringLiteral("q.showShield(") + QString::number(s.x) + QLatin1Char(',') + QString::number(s.y) +
                QLatin1Char(',') + QString::number(s.width) + QLatin1Char(',') + QString::number(s.height) +
                QStringLiteral(",\"#") + alphaDigits(s.transparency) + colourDigits + QStringLiteral("\");\n");
        text += QStringLiteral("q.moveShield(") + QString::number(s.dx) + QLatin1Char(',') + QString::number(s.dy) +
                QLatin1Char(',') + QString::number(s.moveType) + QLatin1Char(',') + move.duration + QLatin1Char(',') +
                QString::number(s.disappearType) + QLatin1Char(',') + QString::number(s.fadeMs) +
                QStringLiteral(");\n");
        // Setting sceneSetted again keeps later ticks from starting the same move twice. int2
        // serves as a one-shot timer, since its callback clears it.
        text += QStringLiteral("sceneSetted = true;\n"
                               "int2 = setInterval(function(){\n");
        // The last move brings no button back; its callback raises rep itself. With two moves the
        // presses make rep 0 and 1 and the callback makes it 2, which equals reps and ends the
        // polling.
        text += i + 1 < s.moves.size() ? QStringLiteral("q.showCustomButton(cbid);\nbuttonShown = true;\n")
                                       : QStringLiteral("rep = rep + 1;\n");
        // The callback waits for the movement and the fade together: 1000 and 500 give 1500 ms.
        text += QStringLiteral("clearInterval(int2);\n},") + QString::number(move.duration.toInt() + s.fadeMs) +
                QStringLiteral(")\n}");
    }

    text += QStringLiteral("}\n"
                           "if (sceneSetted == true) {\n"
                           "   if (buttonShown && q.custButPressed(cbid)) {\n"
                           "    rep = rep + 1;    q.hideCustomButton(cbid);\n"
                           "    buttonShown = false;\n"
                           "    q.hidePrintedText();\n"
                           "    sceneSetted = false;\n"
                           "}\n"
                           "}\n"
                           "if (rep == reps) {\n"
                           "q.deleteCustomButton(cbid);\n"
                           "clearInterval(int);\n"
                           "}\n"
                           "},100);");
    return text;
}

Fields::Fields(const QString &script) : m_parts(script.split(QLatin1Char('$')))
{
    // The mark is the end of the part before the first '$'. split returns at least one part even
    // for an empty script, so first() has something to read.
    m_encoded = m_parts.first().endsWith(QLatin1String("/*cfg%"));
}

QString Fields::text(int index) const
{
    if (index < 0 || index >= m_parts.size())
        return QString();
    return m_encoded ? decodeField(m_parts.at(index)) : m_parts.at(index);
}

int Fields::number(int index) const
{
    // A missing field, or a text that is no int, reads as 0.
    return text(index).toInt();
}

ShieldSettings read(const QString &script)
{
    const Fields fields(script);
    ShieldSettings s;
    const QColor colour(fields.text(1));
    if (colour.isValid())
        s.colour = colour.name();
    s.transparency = fields.number(2);
    s.x = fields.number(3);
    s.y = fields.number(4);
    s.width = fields.number(5);
    s.height = fields.number(6);
    s.dx = fields.number(7);
    s.dy = fields.number(8);
    s.moveType = fields.number(9);
    s.disappearType = fields.number(10);
    s.fadeMs = fields.number(11);
    s.fontFamily = fields.text(13);
    qDebug().noquote() << fields.text(14) + QLatin1Char('\n') + fields.text(15);
    const int n = fields.number(14);
    // Reading stops at the announced count or at the end of the parts, whichever comes first, so a
    // count that is too high adds no empty moves without end.
    for (int k = 0; k < n && 15 + 2 * k < fields.count(); ++k)
        s.moves.append(ShieldMove{fields.text(15 + 2 * k), fields.text(16 + 2 * k)});
    return s;
}

} // namespace shieldscript

} // namespace zt
