#include "templates/animfill/tmpl17config.h"

#include "common/parsing/configxml.h"
#include "common/parsing/tmpltext.h"
#include "templates/frame/configschema.h"
#include "templates/animfill/tmpl17model.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextDocument>

namespace zt {

namespace {

// The texts are looked up under the dialog's name, as these free functions have no tr of their
// own. Changing this context string would lose their translations.
QString tmpl17Tr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl17Dialog", text);
}

// The size has to be in points, because the builder writes pointSize(), which is -1 for a font
// sized in pixels.
QFont tmpl17Font(int size)
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setPointSize(size);
    return font;
}

// This text goes into the saved file as it stands. XML does not allow two hyphens in a row inside
// a comment, so an edit must keep to single ones.
const char tmpl17Comment[] =
    "<!--\n"
    "  animation: prazdna hodnota - bez animace\n"
    "    1 - volba kmita vodorovne kolem sveho mista o nekolik pixelu, linearne\n"
    "    2 - totez, sinusove\n"
    "    3 - volba kmita svisle, linearne\n"
    "    4 - volba kmita svisle, sinusove\n"
    "    5 - volba se zvetsuje a zmensuje (zoom), linearne\n"
    "    6 - volba se zvetsuje a zmensuje (zoom), sinusove\n"
    "    7 - volba se otaci kolem sveho mista, 30 stupnu po smeru hodin a 60 stupnu zpet\n"
    "    8 - vyhrazeno pro dalsi druh animace\n"
    "    jina hodnota - bez animace\n"
    "  image: prazdna hodnota - volby jsou zaoblene obdelniky bez obrysu s vyplni background\n"
    "    a textem v pismu font, velikosti size a barve color;\n"
    "    jmeno souboru - volby maji tvar obrazku i s jeho pruhlednosti;\n"
    "    obrazek zadany u volby choice ma prednost\n"
    "-->\n";

} // namespace

// The question's size of 40 is what remains when the file gives no positive number for it.
Tmpl17Config::Tmpl17Config() : titleFont(tmpl17Font(24)), taskFont(tmpl17Font(20)), questionFont(tmpl17Font(40)) {}

// Works in three stages: links become plain markers, the HTML becomes plain text, and the markers
// become the groups' XML. The detour is needed because XML put in at the start would be lost with
// the other tags when the text is made plain.
QString tmpl17QuestionContent(const QString &source, const QHash<int, Tmpl17Model *> &groups)
{
    QString html = source;
    int n = 0;
    // The marker must not occur in the source, or a piece of the user's text would be replaced by
    // a group. If the text already holds qT0, the search moves on to qT1.
    while (html.contains(QStringLiteral("qT") + QString::number(n)))
        ++n;
    const QString marker = QStringLiteral("qT") + QString::number(n);

    static const QRegularExpression link(QStringLiteral("<a\\s+href=\"(\\d+)\">(.+?)</a>"),
                                         QRegularExpression::CaseInsensitiveOption);
    QString marked;
    int last = 0;
    QRegularExpressionMatchIterator it = link.globalMatch(html);
    // The result is put together from the stretches between the links and a replacement for each
    // link. For "a <a href="3">dog</a> b" with group 3 present and marker qT0, it becomes "a qT03;
    // b".
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        marked += html.midRef(last, m.capturedStart() - last);
        bool ok = false;
        const int id = m.captured(1).toInt(&ok);
        // The semicolon ends the id, so the marker of group 1, qT01; is not found inside qT012; of
        // group 12. A link with no group, or with a number too large for int, loses its tags and
        // keeps its text.
        if (ok && groups.value(id))
            marked += marker + QString::number(id) + QLatin1Char(';');
        else
            marked += m.captured(2);
        last = m.capturedEnd();
    }
    marked += html.midRef(last);

    // Codes the user typed as text, such as <b>, stand in the HTML with escaped brackets. They are
    // turned into [b] and [/sub] forms here, which pass through the plain text unharmed.
    static const QRegularExpression codes(QStringLiteral("&lt;(/?[ibu])&gt;"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scripts(QStringLiteral("&lt;(/?su[bp])&gt;"),
                                            QRegularExpression::CaseInsensitiveOption);
    marked.replace(codes, QStringLiteral("[\\1]"));
    marked.replace(scripts, QStringLiteral("[\\1]"));

    // A document of its own drops the tags and resolves the entities, so formatting applied in the
    // box does not reach the file; only the bracket codes do.
    QTextDocument scratch;
    scratch.setHtml(marked);
    QString plain = scratch.toPlainText();
    plain.replace(QChar(0x00a0), QLatin1Char(' '));
    // The text goes through configXmlText before the groups are filled in, so that the tags from
    // choicesXml are not treated as text.
    QString content = configXmlText(plain);
    // A group whose link has been removed from the question finds no marker here and so leaves
    // nothing in the file. The order of the hash does not matter, as the markers differ.
    for (auto g = groups.constBegin(); g != groups.constEnd(); ++g) {
        if (g.value())
            content.replace(marker + QString::number(g.key()) + QLatin1Char(';'), g.value()->choicesXml());
    }
    return content;
}

// The caller has to store the result in UTF-8, because the first line declares that encoding. Most
// positions and sizes are fixed; the settings supply the texts, fonts, colours, backgrounds, the
// header's top and the shuffle switch.
QString buildTmpl17Xml(const Tmpl17Config &c)
{
    const auto q = [](const QString &text) { return configXmlText(text); };
    const auto size = [](const QFont &font) { return QString::number(font.pointSize()); };
    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n");
    t += QLatin1String("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QLatin1String("   xsi:noNamespaceSchemaLocation=\"") + q(configSchemaLocation(QStringLiteral("tmpl17.xsd")))
         + QLatin1String("\">\n\n");
    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"") + q(c.background)
         + QLatin1String("\">\n\n");
    t += QLatin1String("<header left=\"60\" top=\"") + QString::number(c.headerTop)
         + QLatin1String("\" width=\"700\" height=\"100\" font=\"") + q(c.titleFont.family())
         + QLatin1String("\" size=\"") + size(c.titleFont) + QLatin1String("\" color=\"")
         + configXmlColor(c.titleColor) + QLatin1String("\">") + tmplTextToXml(c.title, false)
         + QLatin1String("</header>\n\n");
    t += QLatin1String("<todo left=\"60\" top=\"35\" width=\"700\" height=\"70\" color=\"") + configXmlColor(c.taskColor)
         + QLatin1String("\" font=\"") + q(c.taskFont.family()) + QLatin1String("\" size=\"") + size(c.taskFont)
         + QLatin1String("\" background=\"#ffffff\">") + q(c.task) + QLatin1String("</todo>\n\n\n");
    // The content is inserted without q(), since it is finished XML with choices elements in it
    // and a second conversion would spoil them. The comment and line feed behind it are what
    // readTmpl17Xml skips at the end of the question.
    t += QLatin1String("<question left=\"60\" top=\"90\" width=\"700\" height=\"300\" font=\"")
         + q(c.questionFont.family()) + QLatin1String("\" size=\"") + size(c.questionFont)
         + QLatin1String("\" color=\"#000000\" background=\"\" shuffle=\"")
         + (c.shuffle ? QLatin1String("on") : QLatin1String("off")) + QLatin1String("\">") + c.questionContent
         + QLatin1String("<!-- znak # v textu question znaci odradkovani -->\n</question>\n\n");
    t += QLatin1String(tmpl17Comment) + QLatin1String("\n\n\n");
    t += QLatin1String("<choices_area top=\"400\" left=\"0\" width=\"800\" height=\"400\" background=\"")
         + q(c.choiceArea) + QLatin1String("\" />\n");
    t += QLatin1String("<!-- choice-s rozmisti flash uvnitr choices_area rovnomerne a nahodile -->\n\n\n"
                       "<!-- casovac ve formatu HH24:MI:SS -->\n"
                       "<timer left=\"840\" top=\"290\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\" />\n\n"
                       "<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\">\n");
    // The captions are translated at the moment of writing, so the file keeps the language the
    // program had when it was saved.
    t += QLatin1String("<label>") + q(tmpl17Tr("Skóre:")) + QLatin1String("</label>\n");
    // The button and help panel pictures named from here on match names that playerart.cpp saves
    // under tmpl_common, so a renamed picture has to be changed in both places.
    t += QLatin1String("<event type=\"ok\" src=\"ok_sound.mp3\" />\n"
                       "<event type=\"bad\" src=\"bad_sound.mp3\" />\n"
                       "</counter>\n\n"
                       "<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
                       "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n\n"
                       "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"\n"
                       "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
                       "<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
                       "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                       "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                       "</conf_button>\n\n"
                       "<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
                       "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
                       "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\" ></help_but>\n"
                       "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
                       "        font=\"arial\" size=\"24\" color=\"#000000\">");
    t += q(tmpl17Tr("Vyberte správné volby...")) + QLatin1String("</help_text>\n");
    t += QLatin1String("    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"18\"\n"
                       "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                       "</help>\n\n\n\n\n"
                       "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
                       "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" font=\"arial\">");
    t += q(tmpl17Tr("Konec hry")) + QLatin1String("</final_message>\n\n\n\n</workspace>\n</template>\n\n");
    return t;
}

namespace {

// The children of a choices element; false with the message when it does not end.
bool tmpl17ReadGroup(ConfigXmlReader &reader, Tmpl17ReadGroup &group, QString &error)
{
    // Records whether some choice equals the text in the group's for attribute. This decides at
    // the closing tag between a clean end and one with a warning.
    bool matched = false;
    while (reader.next()) {
        QXmlStreamReader &xml = reader.xml();
        if (xml.isStartElement()) {
            // Other opening tags are passed over here, but their closing tag then ends the reading
            // with an error, so nothing except choice elements gets through.
            if (xml.name() == QLatin1String("choice")) {
                const QString value = reader.attribute(QStringLiteral("value"));
                group.rows.append(qMakePair(value, reader.attribute(QStringLiteral("src"))));
                // The comparison is exact, including case and spaces. If several choices carry the
                // same text, the last of them becomes the right one.
                if (value == group.forText) {
                    group.correctRow = group.rows.size() - 1;
                    matched = true;
                }
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("choice"))
                continue;
            if (xml.name() == QLatin1String("choices")) {
                // A missing right answer is no failure: the message is set but the result is still
                // true, and the first row counts as right. For the text "dog" with choices "cat"
                // and "cow", "cat" is marked. A group with no choices gets one row with its own
                // text.
                if (!matched) {
                    if (group.rows.isEmpty())
                        group.rows.append(qMakePair(group.forText, QString()));
                    group.correctRow = matched ? group.correctRow : 0;
                    error = tmpl17Tr("Nenalezena volba pro správnou odpověď \"%1\".").arg(group.forText);
                }
                return true;
            }
            error = tmpl17Tr("Nečekaný tag /%1.").arg(xml.name().toString());
            return false;
        }
    }
    // Reached when the input runs out before the closing tag.
    error = tmpl17Tr("Nenalezen tag /choices.");
    return false;
}

} // namespace

// lastId is both input and output: the groups are numbered on from the caller's value. On failure
// c keeps what had been read so far, and the reason stands in result.error.
bool readTmpl17Xml(const QString &path, Tmpl17Config &c, Tmpl17ReadResult &result, int &lastId)
{
    // Stores the message and yields false, so that a failed check can leave in one statement.
    const auto fail = [&result](const QString &text) {
        result.error = text;
        return false;
    };
    ConfigXmlReader reader;
    if (!reader.open(path))
        return fail(tmpl17Tr("Konfiguraci se nepodařilo načíst."));
    if (!reader.toStart(QStringLiteral("workspace")))
        return fail(tmpl17Tr("Nenalezen tag workspace."));
    c.background = reader.attribute(QStringLiteral("background"));

    bool ok = false;
    if (!reader.toStart(QStringLiteral("header")))
        return fail(tmpl17Tr("Nenalezen tag header."));
    // Attributes belong to the opening tag the reader stands on, so they have to be read before
    // elementText moves past it.
    configReadFont(reader, c.titleColor, c.titleFont);
    c.title = reader.elementText(&ok);
    if (!reader.toStart(QStringLiteral("todo")))
        return fail(tmpl17Tr("Nenalezen tag todo."));
    configReadFont(reader, c.taskColor, c.taskFont);
    c.task = reader.elementText(&ok);

    if (!reader.toStart(QStringLiteral("question")))
        return fail(tmpl17Tr("Nenalezen tag question."));
    c.questionFont.setFamily(reader.attribute(QStringLiteral("font")));
    const int questionSize = reader.attribute(QStringLiteral("size")).toInt(&ok);
    if (ok && questionSize > 0)
        c.questionFont.setPointSize(questionSize);
    // A missing attribute, or a value other than "on" in whatever case, means no shuffling.
    c.shuffle = reader.attribute(QStringLiteral("shuffle")).toLower() == QLatin1String("on");

    QString html;
    bool closed = false;
    // The line feed after the closing comment is no text of the question.
    bool afterComment = false;
    while (!closed && reader.next()) {
        QXmlStreamReader &xml = reader.xml();
        if (xml.isComment()) {
            afterComment = true;
            continue;
        }
        // The flag is remembered and cleared at once, so it affects just the piece right after a
        // comment. A line feed there is dropped, while text with other characters in it is kept
        // whole.
        const bool wasAfterComment = afterComment;
        afterComment = false;
        if (xml.isCharacters()) {
            if (wasAfterComment && xml.isWhitespace())
                continue;
            // The text becomes HTML for the question box, so characters like < have to be escaped
            // again after the XML reader has resolved them.
            html += xml.text().toString().toHtmlEscaped();
        } else if (xml.isStartElement()) {
            if (xml.name() != QLatin1String("choices"))
                return fail(tmpl17Tr("Nečekaný tag %1.").arg(xml.name().toString()));
            Tmpl17ReadGroup group;
            group.forText = reader.attribute(QStringLiteral("for"));
            // The file holds no ids. With lastId = 0 the first group gets 1 and the second 2, and
            // the link below carries the same number.
            group.id = ++lastId;
            group.background = QColor(reader.attribute(QStringLiteral("background")));
            // A missing or unreadable value becomes 0, the entry without animation.
            group.animation = reader.attribute(QStringLiteral("animation")).toInt(&ok);
            if (!ok)
                group.animation = 0;
            group.fontFamily = reader.attribute(QStringLiteral("font"));
            const int groupSize = reader.attribute(QStringLiteral("size")).toInt(&ok);
            if (ok && groupSize > 0)
                group.fontSize = groupSize;
            // An empty text is shown as "_", because a link with nothing in it could not be
            // clicked into, and the link patterns need at least one character between the tags.
            html += QStringLiteral("<a href=\"%1\">").arg(group.id)
                    + (group.forText.isEmpty() ? QStringLiteral("_") : group.forText.toHtmlEscaped())
                    + QLatin1String("</a>");
            QString message;
            // On success the reader stands on the closing choices tag, so this loop goes on with
            // the text behind the group.
            const bool ended = tmpl17ReadGroup(reader, group, message);
            if (!ended)
                return fail(message);
            result.groups.append(group);
            // The return value was true, so a message here is a warning, and the group is kept
            // along with it.
            if (!message.isEmpty())
                result.warnings.append(message);
        } else if (xml.isEndElement()) {
            if (xml.name() != QLatin1String("question"))
                return fail(tmpl17Tr("Nečekaný tag /%1.").arg(xml.name().toString()));
            closed = true;
        }
    }
    if (!closed)
        return fail(tmpl17Tr("Nenalezen tag /question."));
    // Set only after the closing tag was found, because load replaces the box's text when
    // questionRead is true. If choices_area is missing the function still fails, but the question
    // it has read remains usable.
    result.questionHtml = html;
    result.questionRead = true;

    if (!reader.toStart(QStringLiteral("choices_area")))
        return fail(tmpl17Tr("Nenalezen tag choices_area."));
    c.choiceArea = reader.attribute(QStringLiteral("background"));
    return true;
}

} // namespace zt
