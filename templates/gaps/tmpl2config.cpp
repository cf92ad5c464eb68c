/*
 * Converts a fill-in exercise between the HTML of a text editor and its configuration XML. In the
 * HTML a gap is a link whose href is the index of its choice list in a separate QList; in the XML
 * it is an option element whose code attribute holds the choices. Writing turns paragraphs into
 * question elements and links into options, and reading goes the other way, numbering the links
 * anew in reading order. The index links text and lists, so neither may be reordered without the
 * other. The lists are raw pointers, freed through the delete helpers here. Building and reading
 * return an error text, empty on success.
 */
#include "templates/gaps/tmpl2config.h"

#include "common/parsing/configxml.h"
#include "templates/frame/configschema.h"

#include <QCoreApplication>
#include <QStringList>
#include <QXmlStreamReader>

namespace zt {

namespace {

// Free functions have no tr() of their own. The context string is part of the lookup, so a change
// to it loses the existing translations.
QString tmpl2configTr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl2Config", text);
}

// Decides which runs between tags count as blank. It looks at single characters, so a run written
// as the entity "&nbsp;" is not blank and is kept.
bool tmpl2configSpace(QChar c)
{
    return c.isSpace() || c.unicode() == 0x85 || c.unicode() == 0xA0;
}

// The right texts of the list, each once, in list order.
QStringList tmpl2configRightTexts(const GapChoiceList &list)
{
    QStringList rights;
    for (const GapChoice *choice : list) {
        if (choice->right && !rights.contains(choice->text))
            rights << choice->text;
    }
    return rights;
}

QStringList tmpl2configEscaped(const QStringList &texts)
{
    QStringList out;
    for (const QString &text : texts)
        out << configXmlText(text);
    return out;
}

// A run of the editor's text as it stands there, but with the no-break spaces
// that the editor writes as "&nbsp;" as character references, which an XML
// reader knows.
QString tmpl2configRun(const QString &run)
{
    QString out = run;
    // The run comes from HTML and is already escaped; passing it through configXmlText as well
    // would escape its entities a second time.
    out.replace(QLatin1String("&nbsp;"), QLatin1String("&#160;"));
    return out;
}

// Brings its own leading blank, so calls can be chained directly after a tag name or another
// attribute.
QString tmpl2configAttr(const QString &name, const QString &value)
{
    return QLatin1Char(' ') + name + QStringLiteral("=\"") + configXmlText(value) + QLatin1Char('"');
}

QString tmpl2configOption(const GapChoiceList *list, int mode)
{
    // A link number that names no list writes the empty code.
    static const GapChoiceList none;
    return QStringLiteral("<option code=\"") + tmpl2OptionCode(list ? *list : none, mode) + QStringLiteral("\" />");
}

} // namespace

// Gives the text shown inside the link of a gap: the first right choice that is not empty. The
// underscore keeps a gap without such a choice visible, since a link without text could not be
// seen.
QString gapDisplayText(const GapChoiceList &list)
{
    for (const GapChoice *choice : list) {
        if (choice->right && !choice->text.isEmpty())
            return choice->text;
    }
    return QStringLiteral("_");
}

// Frees the choices but not the list object, which may belong to the caller. Clearing matters
// because the list would otherwise keep pointers to deleted choices.
void deleteGapChoices(GapChoiceList &list)
{
    qDeleteAll(list);
    list.clear();
}

// Frees choices and list objects alike and leaves the outer list empty. The entries must not be
// null, as each is dereferenced.
void deleteGapLists(QList<GapChoiceList *> &lists)
{
    for (GapChoiceList *list : lists) {
        deleteGapChoices(*list);
        delete list;
    }
    lists.clear();
}

// A deep copy: every choice is allocated anew, so changes to the copy do not reach the original.
// The caller owns the result and frees it with deleteGapChoices and delete.
GapChoiceList *copyGapChoices(const GapChoiceList &list)
{
    auto *copy = new GapChoiceList;
    for (const GapChoice *choice : list)
        copy->append(new GapChoice(*choice));
    return copy;
}

// Encodes one gap. With the choices a (wrong) and b (right), mode 1 gives "T;b;a|b", the right
// texts first and then all of them; the other modes give "S;a;b;b;", one field for each choice and
// then the right texts. tmpl2configDecode relies on exactly these positions.
QString tmpl2OptionCode(const GapChoiceList &list, int mode)
{
    const QString rights = tmpl2configEscaped(tmpl2configRightTexts(list)).join(QLatin1Char('|'));
    if (mode == 1) {
        QStringList all;
        for (const GapChoice *choice : list)
            all << configXmlText(choice->text);
        return QStringLiteral("T;") + rights + QLatin1Char(';') + all.join(QLatin1Char('|'));
    }
    QString code = QStringLiteral("S;");
    // Keeps one empty choice field for an empty list. The result "S;;;" splits into four parts,
    // while "S;;" would give three, which tmpl2configDecode rejects.
    if (list.isEmpty())
        code += QLatin1Char(';');
    for (const GapChoice *choice : list)
        code += configXmlText(choice->text) + QLatin1Char(';');
    return code + rights + QLatin1Char(';');
}

// Walks through the HTML from tag to tag and appends to out. The body <p>A <a
// href="0">b</a></p><p>C</p> becomes the text A, the option of list 0, </question><question> and
// C. The outermost question tags are left to the caller. It answers false for a missing body,
// nested or unbalanced links and unfinished tags, and out may then already hold a part of the
// text.
bool gapTextToQuestions(const QString &html, int mode, const QList<GapChoiceList *> &gaps, QString &out)
{
    const int body = html.indexOf(QLatin1String("<body"));
    if (body < 0)
        return false;
    const int bodyEnd = html.indexOf(QLatin1Char('>'), body);
    if (bodyEnd < 0)
        return false;
    int pos = bodyEnd + 1;
    const int size = html.size();
    while (pos < size && tmpl2configSpace(html.at(pos)))
        ++pos;
    // The boundary between two questions, held back until more text or a gap follows.
    QString pending;
    bool inGap = false;
    while (pos < size) {
        const int tag = html.indexOf(QLatin1Char('<'), pos);
        if (tag < 0) {
            if (inGap)
                return false;
            out += tmpl2configRun(html.mid(pos));
            return true;
        }
        if (!inGap && tag > pos) {
            const QString run = html.mid(pos, tag - pos);
            // Line breaks between the tags of two paragraphs are not content. Writing them would
            // also release the pending boundary and begin a question with nothing in it.
            bool blank = true;
            for (const QChar c : run)
                blank = blank && tmpl2configSpace(c);
            if (!blank) {
                out += pending + tmpl2configRun(run);
                pending.clear();
            }
        }
        const QStringRef after = html.midRef(tag + 1);
        if (after.startsWith(QLatin1String("/a>"))) {
            if (!inGap)
                return false;
            inGap = false;
            pos = tag + 4;
        } else if (after.startsWith(QLatin1String("/p>"))) {
            // Assigned, not appended, so several empty paragraphs in a row give one boundary, and
            // the one after the last paragraph is dropped because nothing follows it.
            pending = QStringLiteral("</question><question>");
            pos = tag + 4;
        } else if (after.startsWith(QLatin1String("a href=\""))) {
            if (inGap)
                return false;
            // Skips the nine characters of <a href=" and stands on the first digit.
            int digit = tag + 9;
            int number = 0;
            bool overflow = false;
            // isDigit also accepts digits of other scripts, for which subtracting '0' would not
            // give their value, hence the limit to ASCII.
            while (digit < size && html.at(digit).isDigit() && html.at(digit).unicode() < 128) {
                number = number * 10 + (html.at(digit).unicode() - '0');
                overflow = overflow || number > 100000000;
                ++digit;
            }
            out += pending;
            pending.clear();
            out += tmpl2configOption(!overflow && number < gaps.size() ? gaps.at(number) : nullptr, mode);
            // Up to the closing tag the text of the link is skipped, since the option code already
            // carries the choices; the link showed only one of them.
            inGap = true;
            const int close = html.indexOf(QLatin1Char('>'), tag);
            if (close < 0)
                return false;
            pos = close + 1;
        } else {
            // Other tags, such as span or br, are dropped with their attributes, while the text
            // between them is kept.
            const int close = html.indexOf(QLatin1Char('>'), tag);
            if (close < 0)
                return false;
            pos = close + 1;
        }
    }
    return true;
}

// Returns an empty string and fills bytes on success. The text is converted before anything else,
// so on an error bytes keeps its former content.
QString buildTmpl2Config(const Tmpl2Config &c, const QList<GapChoiceList *> &gaps, QByteArray &bytes)
{
    QString questions;
    if (!gapTextToQuestions(c.html, c.mode, gaps, questions))
        return tmpl2configTr("Interní chyba při zpracování textu s možnostmi.");

    QString t;
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n");
    t += QStringLiteral("<!-- Doplňovací cvičení: text s mezerami, které žák doplní. -->\n");
    t += QStringLiteral("<template\n   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                        "   xsi:noNamespaceSchemaLocation=\"");
    t += configXmlText(configSchemaLocation(QStringLiteral("tmpl2_cont.xsd"))) + QStringLiteral("\">\n\n\n");

    t += QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\"")
         + tmpl2configAttr(QStringLiteral("background"), c.background)
         + tmpl2configAttr(QStringLiteral("color"), configXmlColor(c.backgroundColor))
         + QStringLiteral(" varianta=\"A\" fill=\"on\"");
    // Mode 1 has no attribute here: the reader recognises it by the "T" at the start of an option
    // code.
    if (c.mode == 2)
        t += QStringLiteral(" mode=\"2\"");
    if (c.confirm)
        t += QStringLiteral(" confirm=\"1\"");
    t += QStringLiteral(">\n\n");

    // Only family and point size of a font are stored, so bold or italic do not survive. A font
    // sized in pixels reports -1 as its point size, which tmpl2configFont ignores on reading.
    t += QStringLiteral("<header left=\"20\" top=\"10\"")
         + tmpl2configAttr(QStringLiteral("size"), QString::number(c.headerFont.pointSize()))
         + QStringLiteral(" width=\"800\" height=\"100\"")
         + tmpl2configAttr(QStringLiteral("color"), configXmlColor(c.headerColor))
         + tmpl2configAttr(QStringLiteral("font"), c.headerFont.family()) + QStringLiteral(" >")
         + configXmlText(c.header) + QStringLiteral("</header>\n\n");

    // Every value escaped, the task's family too.
    t += QStringLiteral("<todo left=\"20\" top=\"35\" width=\"600\" height=\"80\"")
         + tmpl2configAttr(QStringLiteral("color"), configXmlColor(c.taskColor))
         + tmpl2configAttr(QStringLiteral("font"), c.taskFont.family())
         + tmpl2configAttr(QStringLiteral("size"), QString::number(c.taskFont.pointSize()))
         + QStringLiteral(" background=\"#ffffff\">") + configXmlText(c.task) + QStringLiteral("</todo>\n\n");

    t += QStringLiteral("<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n");
    t += QStringLiteral("<help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"0\" color=\"#FFFFFF\" "
                        "font=\"arial\" img=\"hlp_btn.png\"></help_but>\n");
    t += QStringLiteral("<help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\" font=\"arial\" size=\"24\" "
                        "color=\"#000000\">")
         + configXmlText(tmpl2configTr("Doplň chybějící znaky (písmena, slova, čísla).")) + QStringLiteral("</help_text>\n");
    t += QStringLiteral("<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"18\"     color=\"#FFFFFF\" "
                        "font=\"arial\" img=\"close.png\" ></back_btn>\n");
    t += QStringLiteral("</help>\n\n\n");

    t += QStringLiteral("<final_message left=\"200\" top=\"200\" text_top=\"210\" size=\"24\" size_counter=\"20\"\n"
                        "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                        "font=\"arial\">")
         + tmpl2configTr("Výsledky") + QStringLiteral("\n</final_message>\n\n");
    t += QStringLiteral("<next_page left=\"450\" top=\"715\" size=\"16\" width=\"97\" height=\"45\" act_color=\"#FFFFFF\" "
                        "in_color=\"#666666\" font=\"arial\" img=\"next.png\"></next_page>\n");
    t += QStringLiteral("<prev_page left=\"350\" top=\"715\" size=\"16\" width=\"97\" height=\"45\" act_color=\"#FFFFFF\" "
                        "in_color=\"#666666\" font=\"arial\" img=\"prev.png\"></prev_page>\n\n\n");

    t += QStringLiteral("<exercise left=\"10\" top=\"70\" width=\"800\" height=\"640\"")
         + tmpl2configAttr(QStringLiteral("background"), c.cutout)
         + tmpl2configAttr(QStringLiteral("color"), configXmlColor(c.cutoutColor))
         + QStringLiteral(" btn_img=\"btn_blb.png\" btn_width=\"200\" btn_height=\"70\" btn_left=\"820\" "
                          "btn_top=\"320\" num=\"off\" shuffle=\"off\">\n");
    // The questions are inserted as they are because gapTextToQuestions has produced markup;
    // escaping them here would turn the tags into visible text.
    t += QStringLiteral("<font") + tmpl2configAttr(QStringLiteral("size"), c.fontSize)
         + QStringLiteral(" color=\"#000000\" font=\"arial\" btn_size=\"20\" btn_color=\"#000000\">\n<question>")
         + questions + QStringLiteral("</question>\n\n\n</font>\n");
    t += QStringLiteral("</exercise>\n\n");

    t += QStringLiteral("<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
                        "    <animation src=\"file.swf\" />\n"
                        "    <animation src=\"file2.swf\" />\n"
                        "    <animation src=\"file3.swf\" />\n"
                        "</fin_anim>\n\n");
    t += QStringLiteral("<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\" \n"
                        "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n");
    t += QStringLiteral("<new_btn left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\" \n"
                        "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_btn>\n\n");
    t += QStringLiteral("<timer left=\"840\" top=\"256\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\" />\n\n");
    t += QStringLiteral("<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\" "
                        "font=\"arial\" img=\"cfg_btn.png\" name_btn=\"\" show=\"on\">\n"
                        "<back_btn left=\"730\" top=\"30\" width=\"32\" height=\"32\" size=\"24\" color=\"#ffffff\" "
                        "font=\"arial\" img=\"close.png\" ></back_btn>\n"
                        "</conf_button>\n\n\n");
    t += QStringLiteral("<counter left=\"818\" top=\"70\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\">\n"
                        "<event type=\"ok\">\n    <label>")
         + tmpl2configTr("Správně:")
         + QStringLiteral("</label>\n    <sound src=\"ok.mp3\" />\n</event>\n<event type=\"bad\">\n    <label>")
         + tmpl2configTr("Chyba:") + QStringLiteral("</label>\n    <sound src=\"err.mp3\" />\n</event>\n</counter>\n\n");
    t += QStringLiteral("<sound state=\"off\" />\n\n");
    // The keyboard is on only in mode 1. The reader does not look at this element, so the state
    // follows the mode at each writing.
    t += c.mode == 1 ? QStringLiteral("<keyb state=\"on\" />\n\n") : QStringLiteral("<keyb state=\"off\" />\n\n");
    t += QStringLiteral("</workspace>\n\n</template>\n");
    // The encoding has to agree with the one named in the XML declaration above.
    bytes = t.toUtf8();
    return QString();
}

namespace {

// One option code into a new list; empty error text on success.
QString tmpl2configDecode(const QString &code, int &mode, GapChoiceList *&list)
{
    const QStringList parts = code.split(QLatin1Char(';'));
    // Stays null on every error path, where the partly built list is freed here, so the caller has
    // nothing to clean up.
    list = nullptr;
    if (parts.size() < 3 || (parts.at(0) != QLatin1String("S") && parts.at(0) != QLatin1String("T")))
        return tmpl2configTr("Neplatný code v tagu option.");
    auto *made = new GapChoiceList;
    if (parts.at(0) == QLatin1String("S")) {
        const int n = parts.size();
        if (n == 3) {
            delete made;
            return tmpl2configTr("Neplatný code v tagu option.");
        }
        // "S;a;b;b;" splits into S, a, b, b and an empty last part, so n is 5: the choices are
        // parts 1 to 2 and the right texts part 3.
        for (int k = 1; k <= n - 3; ++k)
            made->append(new GapChoice{parts.at(k), false});
        for (const QString &right : parts.at(n - 2).split(QLatin1Char('|'))) {
            bool found = false;
            // Runs on after a hit, because the writer names a right text once even when several
            // choices share it; all of them are marked again.
            for (GapChoice *choice : *made) {
                if (choice->text == right) {
                    choice->right = true;
                    found = true;
                }
            }
            // In this form a right text must be one of the choices; in the "T" form a missing one
            // is added instead.
            if (!found) {
                deleteGapChoices(*made);
                delete made;
                return tmpl2configTr("Neexistující správná hodnota v code v tagu option.");
            }
        }
    } else {
        // Changes the mode of the whole exercise, so a single "T" code is enough. The "S" branch
        // leaves the mode read from the workspace.
        mode = 1;
        QStringList rights;
        for (const QString &right : parts.at(1).split(QLatin1Char('|'))) {
            if (!rights.contains(right))
                rights << right;
        }
        QStringList texts;
        // Splitting an empty string gives one empty text, so without this test "T;b;" would gain
        // an empty choice beside b.
        if (!parts.at(2).isEmpty())
            texts = parts.at(2).split(QLatin1Char('|'));
        for (const QString &text : texts)
            made->append(new GapChoice{text, rights.contains(text)});
        // Right texts missing from the list are put at its end: "T;b|c;a|b" gives a (wrong), b
        // (right) and c (right).
        for (const QString &right : rights) {
            if (!texts.contains(right))
                made->append(new GapChoice{right, true});
        }
    }
    list = made;
    return QString();
}

// Has to be called while the reader stands on the start tag, before elementText moves on. A
// missing or unreadable size converts to 0 and keeps the size the font had.
void tmpl2configFont(ConfigXmlReader &reader, QFont &font)
{
    const int size = reader.attribute(QStringLiteral("size")).toInt();
    if (size > 0)
        font.setPointSize(size);
    font.setFamily(reader.attribute(QStringLiteral("font")));
}

} // namespace

QString readTmpl2Config(const QByteArray &bytes, Tmpl2Config &c, QList<GapChoiceList *> &gaps, bool *hasGaps,
                        QString *notice)
{
    if (hasGaps)
        *hasGaps = false;
    ConfigXmlReader reader;
    reader.setData(bytes);
    if (!reader.toStart(QStringLiteral("workspace")))
        return tmpl2configTr("Nenalezen tag workspace.");
    c.background = reader.attribute(QStringLiteral("background"));
    QString colour = reader.attribute(QStringLiteral("color"));
    // Without the attribute the colour the caller put into c stays.
    if (!colour.isEmpty())
        c.backgroundColor = QColor(colour);
    // Mode 1 cannot be known yet; tmpl2configDecode sets it once an option code begins with "T".
    c.mode = reader.attribute(QStringLiteral("mode")) == QLatin1String("2") ? 2 : 0;
    c.confirm = reader.attribute(QStringLiteral("confirm")) == QLatin1String("1");

    bool ok = false;
    if (!reader.toStart(QStringLiteral("header")))
        return tmpl2configTr("Nenalezen tag header.");
    c.headerColor = QColor(reader.attribute(QStringLiteral("color")));
    tmpl2configFont(reader, c.headerFont);
    c.header = reader.elementText(&ok);

    if (reader.toStart(QStringLiteral("todo"))) {
        c.taskColor = QColor(reader.attribute(QStringLiteral("color")));
        tmpl2configFont(reader, c.taskFont);
        c.task = reader.elementText(&ok);
    } else if (notice) {
        *notice = tmpl2configTr("Nenalezen tag todo.");
    }

    reader.setData(bytes);
    if (!reader.toStart(QStringLiteral("exercise")))
        return tmpl2configTr("Nenalezen tag exercise.");
    c.cutout = reader.attribute(QStringLiteral("background"));
    colour = reader.attribute(QStringLiteral("color"));
    if (!colour.isEmpty())
        c.cutoutColor = QColor(colour);

    QXmlStreamReader &xml = reader.xml();
    bool font = false;
    // Accepts a font element only if it comes before the first question and before the exercise
    // ends; reaching either of them leaves font false.
    while (reader.next()) {
        if ((xml.isStartElement() || xml.isEndElement())
            && (xml.name() == QLatin1String("question") || xml.name() == QLatin1String("exercise")))
            break;
        if (xml.isStartElement() && xml.name() == QLatin1String("font")) {
            font = true;
            break;
        }
    }
    if (!font)
        return tmpl2configTr("Nenalezen tag font.");
    bool number = false;
    const int size = reader.attribute(QStringLiteral("size")).toInt(&number);
    // Text that is not an integer, such as "12.5", leaves the former size.
    if (number)
        c.fontSize = QString::number(size);

    if (!reader.toStart(QStringLiteral("question")))
        return tmpl2configTr("Nenalezen tag question.");

    // The old lists are freed only now, so the errors above leave gaps untouched. From here on
    // gaps owns the new lists, also when a later option fails.
    deleteGapLists(gaps);
    c.html = QStringLiteral("<p>");
    while (reader.next()) {
        if (xml.isStartElement()) {
            // Tags of other elements inside a question are passed over, but their text still
            // arrives as characters and is kept.
            if (xml.name() != QLatin1String("option"))
                continue;
            GapChoiceList *list = nullptr;
            const QString error = tmpl2configDecode(reader.attribute(QStringLiteral("code")), c.mode, list);
            if (!error.isEmpty())
                return error;
            // Appended before the link is written, since the number in the href is the position
            // just taken: the first list gives href="0", which gapTextToQuestions later uses as
            // its index.
            gaps.append(list);
            if (hasGaps)
                *hasGaps = true;
            c.html += QStringLiteral("<a href=\"") + QString::number(gaps.size() - 1) + QStringLiteral("\">")
                      + gapDisplayText(*list).toHtmlEscaped() + QStringLiteral("</a>");
        } else if (xml.isEndElement()) {
            // End tags of options arrive here too and must not close the paragraph.
            if (xml.name() != QLatin1String("question"))
                continue;
            c.html += QStringLiteral("</p>");
            // The text goes on only if the next token is the start of another question, which is
            // how gapTextToQuestions writes them. Anything else ends the reading with success.
            if (!reader.next() || !(xml.isStartElement() && xml.name() == QLatin1String("question")))
                return QString();
            c.html += QStringLiteral("<p>");
        } else if (xml.isCharacters() || xml.isEntityReference()) {
            // The XML reader has resolved the entities, so the text is escaped again for HTML; a
            // "<" typed by the user would otherwise turn into a tag.
            c.html += xml.text().toString().toHtmlEscaped();
        }
    }
    // Reached when the input ends or breaks off before the closing question tag; c.html then lacks
    // its last </p>.
    return tmpl2configTr("Neúplný text v tagu question.");
}

} // namespace zt
