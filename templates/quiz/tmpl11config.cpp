/*
 * Writes a quiz configuration as an XML document, reads such a document back, and checks that the
 * questions of a title-page quiz fill their categories evenly. The writer joins the text piece by
 * piece with the small helpers at the top, which escape values and format attributes. The reader
 * moves forward through the same elements, so the order in which they are written matters to it.
 * It opens the file again before the question area and before the evaluation. Problems come back
 * as translated texts with a title, for the caller to show.
 */
#include "templates/quiz/tmpl11config.h"

#include "common/files/pathtests.h"
#include "common/parsing/configxml.h"
#include "common/parsing/texthelpers.h"
#include "common/parsing/tmpltext.h"
#include "templates/frame/configschema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QVector>

namespace zt {

namespace {

QString tmpl11Tr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl11Dialog", text);
}

QString tmpl11Q(const QString &text)
{
    return configXmlText(text);
}

// Question, answer, header and task texts: the formatting tags as bracket
// codes, font codes included.
QString tmpl11T(const QString &text)
{
    return tmplTextToXml(text, true);
}

// The value goes between the quotes exactly as given. Free text must pass through tmpl11Q first,
// or a quote or an ampersand in it would break the document.
QString tmpl11Attr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + value + QLatin1Char('"');
}

QString tmpl11OnOff(bool on)
{
    return on ? QStringLiteral("on") : QStringLiteral("off");
}

// Writes "off" as an empty value. When read back, an empty value leaves the field as it was, so
// the setting then depends on what the configuration held before reading.
QString tmpl11OnEmpty(bool on)
{
    return on ? QStringLiteral("on") : QString();
}

QString tmpl11FontAttrs(const QFont &font, const QColor &colour)
{
    // pointSize() is -1 for a font whose size was set in pixels. The readers below accept a size
    // only above 0, so such a value leaves their font's size unchanged.
    return tmpl11Attr("font", tmpl11Q(font.family())) + tmpl11Attr("size", QString::number(font.pointSize()))
           + tmpl11Attr("color", configXmlColor(colour));
}

// A media path as written: one inside the exercise folder or an http or
// https address; anything else (a "javascript:" or "file:" address, a path
// out of the folder) is written empty.
QString tmpl11Path(const FileSelectValue &value)
{
    const QString &path = value.path;
    const bool address = path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
                         || path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    // The colon test refuses "file:" and "javascript:" as well as a drive path such as "C:/a.png".
    // A plain "a.png" passes it and is then judged by the depth test.
    const bool inside = !path.contains(QLatin1Char(':')) && isRelativeWithinDepth(path, 0);
    return address || inside ? tmpl11Q(path) : QString();
}

QString tmpl11Media(const Tmpl11AnswerData &a)
{
    return tmpl11Attr("audio", tmpl11Path(a.audio)) + tmpl11Attr("image", tmpl11Path(a.image))
           + tmpl11Attr("video", tmpl11Path(a.video));
}

QString tmpl11Answer(const Tmpl11AnswerData &a)
{
    // A right answer is written as "ok" and a wrong one as "err". The reader takes "ok" in upper
    // or lower case as right and anything else as wrong.
    QString t = QLatin1String("<answer") + tmpl11Media(a)
                + tmpl11Attr("type", a.right ? QStringLiteral("ok") : QStringLiteral("err"))
                + tmpl11FontAttrs(a.font, a.color);
    // Also from the wizard: its answers editor offers the colour as the
    // configurator's does, and a colour the teacher chose is not dropped.
    if (a.bgColor.isValid())
        t += tmpl11Attr("background_color", configXmlColor(a.bgColor));
    return t + QLatin1Char('>') + tmpl11T(a.text) + QLatin1String("</answer>\n");
}

QString tmpl11Question(const Tmpl11Config &c, const Tmpl11QuestionData &q, bool dialog)
{
    QString t = QLatin1String("<question") + tmpl11Attr("audio", tmpl11Path(q.audio))
                + tmpl11Attr("image", tmpl11Path(q.image)) + tmpl11Attr("video", tmpl11Path(q.video))
                + tmpl11Attr("multiple", tmpl11OnOff(q.multiple));
    // The layouts are written only for the dialog. In a file without them the reader sets both to
    // horizontal, because it looks for the exact word "vertical".
    if (dialog) {
        const QString vertical = QStringLiteral("vertical");
        const QString horizontal = QStringLiteral("horizontal");
        t += tmpl11Attr("question_layout", q.questionVertical ? vertical : horizontal)
             + tmpl11Attr("answer_layout", q.answersVertical ? vertical : horizontal);
    }
    t += tmpl11Attr("value", QString::number(q.value));
    // A question refers to its category by index, but the file carries the category's name and
    // look on each of its questions. The range test keeps at() from being called with -1 or with
    // an index past the list.
    if (c.titlePage && q.category >= 0 && q.category < c.categories.size()) {
        const Tmpl11Category &category = c.categories.at(q.category);
        t += tmpl11Attr("category", tmpl11Q(category.name));
        if (!category.fontSize.isEmpty())
            t += tmpl11Attr("cat_font_size", tmpl11Q(category.fontSize));
        if (!category.cardBg.isEmpty())
            t += tmpl11Attr("card_bg", tmpl11Q(category.cardBg));
    }
    // The text must directly follow the start tag, before the picture and the answers, because the
    // reader takes a question's text only from there. The newline added after it is trimmed off
    // again on reading.
    t += tmpl11FontAttrs(q.font, q.color) + QLatin1Char('>') + tmpl11T(q.text) + QLatin1Char('\n');
    // Tests the path as it would be written, not as it was entered, so a refused path leaves out
    // the whole element instead of giving one with an empty source.
    if (!tmpl11Path(q.image2).isEmpty())
        t += QLatin1String("<opt_img_area left=\"400\" top=\"300\" width=\"400\" height=\"400\"")
             + tmpl11Attr("src", tmpl11Path(q.image2)) + QLatin1String(" />\n");
    for (const Tmpl11AnswerData &a : q.answers)
        t += tmpl11Answer(a);
    return t + QLatin1String("</question>\n\n");
}

// The help column, timer, counter, buttons and final animation.
QString tmpl11FixedBlock()
{
    QString t;
    // The help text is always the translated default; the configuration has no part in this block.
    t += QLatin1String("<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
                       "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
                       "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
                       "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\" font=\"arial\" size=\"24\"\n"
                       "        color=\"#000000\">")
         + tmpl11Q(identityText(tmpl11DefaultHelp()))
         + QLatin1String("</help_text>\n"
                         "    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"18\"\n"
                         "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                         "</help>\n\n");
    return t;
}

QString tmpl11AfterQuestions(const Tmpl11Config &c)
{
    QString t;
    // The timer has to stay ahead of the counter: the reader looks for them one after the other,
    // going forward from the end of the question area.
    t += QLatin1String("<!-- casovac ve formatu HH24:MI:SS -->\n"
                       "<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\"")
         + tmpl11Attr("show", tmpl11OnOff(c.timer)) + QLatin1String(" />\n\n");
    t += QLatin1String("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\"")
         + tmpl11Attr("show", tmpl11OnOff(c.score)) + QLatin1String(">\n<label>") + tmpl11Q(tmpl11Tr("Skóre"))
         + QLatin1String(":</label>\n"
                         "<event type=\"ok\" src=\"ok.mp3\" />\n"
                         "<event type=\"bad\" src=\"err.mp3\" />\n"
                         "</counter>\n\n");
    t += QLatin1String("<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
                       "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_but>\n"
                       "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\"\n"
                       "    color=\"#ffffff\" font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n"
                       "<result_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\"\n"
                       "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">")
         + tmpl11Q(tmpl11Tr("Hotovo"))
         + QLatin1String("</result_but>\n"
                         "<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
                         "    color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
                         "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                         "    color=\"#ffffff\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                         "</conf_button>\n\n");
    t += QLatin1String("<final_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\" "
                       "src=\"file.swf\" />\n\n");
    return t;
}

QString tmpl11Evaluation(const Tmpl11Config &c, bool dialog)
{
    QString t = QLatin1String("<evaluation left=\"220\" top=\"200\" width=\"420\" height=\"200\" font=\"arial\" "
                              "size=\"20\" color=\"#FFFFFF\" background=\"#555555\"");
    // Written only by the dialog and only when is24 is set. If the attributes are absent, the
    // reader switches both evaluations on for is24, whereas an empty attribute doesn't, so leaving
    // them out is not the same as writing them empty.
    if (dialog && c.is24)
        t += tmpl11Attr("score_evaluation", tmpl11OnEmpty(c.pointsEvaluation))
             + tmpl11Attr("text_evaluation", tmpl11OnEmpty(c.textEvaluation));
    t += dialog ? QLatin1String(">\n\n") : QLatin1String(">\n");
    // The bands must cover 0 to 100 without a gap or an overlap, both ends included: 29 falls in
    // the first and 30 in the second. The macro only marks the texts for translation; the lookup
    // happens in the loop below.
    const struct {
        int min;
        int max;
        const char *text;
    } bands[] = {
        {0, 29, QT_TRANSLATE_NOOP("zt::Tmpl11Dialog", "\nMohlo by to být lepší,\nzkus to znovu.")},
        {30, 59, QT_TRANSLATE_NOOP("zt::Tmpl11Dialog", "\nMohlo to být lepší,\nsnaž se víc.")},
        {60, 79, QT_TRANSLATE_NOOP("zt::Tmpl11Dialog", "\nDocela dobré!")},
        {80, 89, QT_TRANSLATE_NOOP("zt::Tmpl11Dialog", "\nPěkný výsledek!")},
        {90, 100, QT_TRANSLATE_NOOP("zt::Tmpl11Dialog", "\nVýborně, skvělý výsledek!!!")},
    };
    for (const auto &band : bands)
        t += QLatin1String("<score") + tmpl11Attr("min", QString::number(band.min))
             + tmpl11Attr("max", QString::number(band.max)) + QLatin1Char('>') + tmpl11Q(tmpl11Tr(band.text))
             + QLatin1String("</score>\n");
    // Also closes the workspace and the template, so nothing may be appended after this part.
    return t + QLatin1String("</evaluation>\n\n\n</workspace>\n</template>");
}

// Reads the font and colour attributes of a question or an answer.
void tmpl11ReadLook(ConfigXmlReader &reader, QFont &font, QColor &colour)
{
    const QString family = reader.attribute(QStringLiteral("font"));
    if (!family.isEmpty())
        font.setFamily(family);
    const QString size = reader.attribute(QStringLiteral("size"));
    bool ok = false;
    // A size that isn't a number, or is 0 or less, leaves the font's size as it was: "abc" and
    // "-1" both change nothing. The family and the colour are likewise replaced only by usable
    // values.
    const int points = size.toInt(&ok);
    if (!size.isEmpty() && ok && points > 0)
        font.setPointSize(points);
    const QString name = reader.attribute(QStringLiteral("color"));
    const QColor read(name);
    if (!name.isEmpty() && read.isValid())
        colour = read;
}

// The header or task: colour when valid, size when a number above 0, the
// family as given, and the text as it stands.
void tmpl11ReadHeading(ConfigXmlReader &reader, QFont &font, QColor &colour, QString &text)
{
    const QColor read(reader.attribute(QStringLiteral("color")));
    if (read.isValid())
        colour = read;
    // toInt() gives 0 for a missing or malformed number, so one test covers those cases as well as
    // 0 and negative sizes.
    const int size = reader.attribute(QStringLiteral("size")).toInt();
    if (size > 0)
        font.setPointSize(size);
    font.setFamily(reader.attribute(QStringLiteral("font")));
    bool ok = true;
    text = reader.elementText(&ok);
}

QString tmpl11ReadText(const QString &text)
{
    // Trimming comes before the replacement, so spaces written as "&nbsp;" at either end survive.
    // For example, " &nbsp;a" followed by a newline becomes "&nbsp;a" and then " a".
    QString out = text.trimmed();
    out.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    return out;
}

} // namespace

FileSelectValue tmpl11FileValue(const QString &text)
{
    return FileSelectValue{!text.contains(QLatin1String("://")), text};
}

Tmpl11Config::Tmpl11Config()
{
    // These sizes also serve as the fallback on reading, since a header or task without a size
    // above 0 keeps the one already set.
    headerFont = QApplication::font();
    headerFont.setPointSize(24);
    taskFont = QApplication::font();
    taskFont.setPointSize(18);
}

QString tmpl11DefaultHelp()
{
    return tmpl11Tr("Odpovězte na zadané otázky.\nPozor! Správně může být i více odpovědí.");
}

QString tmpl11ConfigFileName(bool is24)
{
    return is24 ? QStringLiteral("tmpl24_sample.xml") : QStringLiteral("tmpl11_sample.xml");
}

// The order of the parts is fixed by the reader: the workspace, then the header, then the task,
// and after the questions the timer and the counter. What differs between the two writers hangs on
// the one flag below, so a setting the wizard should also write must not be put behind it.
QString buildTmpl11Xml(const Tmpl11Config &c, Tmpl11Writer writer)
{
    const bool dialog = writer == Tmpl11Writer::Dialog;
    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                       "<template\n"
                       "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                       "   xsi:noNamespaceSchemaLocation=\"")
         + tmpl11Q(configSchemaLocation(QStringLiteral("tmpl11.xsd"))) + QLatin1String("\">\n\n");

    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\"")
         + tmpl11Attr("background", tmpl11Q(c.background)) + tmpl11Attr("color", configXmlColor(c.backgroundColor));
    if (c.twoPlayers)
        t += tmpl11Attr("two_players", QStringLiteral("on"));
    if (c.titlePage)
        t += tmpl11Attr("title_page", QStringLiteral("on")) + tmpl11Attr("card_bg", tmpl11Q(c.cardBg))
             + tmpl11Attr("card_text_color", configXmlColor(c.cardTextColor));
    if (dialog && c.is24)
        t += tmpl11Attr("mode_es5", QString::number(qBound(1, c.mode, 6)))
             + tmpl11Attr("random_questions", tmpl11OnEmpty(c.randomQuestions))
             + tmpl11Attr("random_answers", tmpl11OnEmpty(c.randomAnswers));
    t += QLatin1String(">\n\n");

    t += QLatin1String("<header left=\"60\" top=\"") + (dialog ? QLatin1String("10") : QLatin1String("0"))
         + QLatin1String("\" width=\"600\" height=\"80\"") + tmpl11FontAttrs(c.headerFont, c.headerColor)
         + QLatin1String(" background=\"\">") + tmpl11T(c.header) + QLatin1String("</header>\n\n\n");
    t += QLatin1String("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\"")
         + tmpl11Attr("color", configXmlColor(c.taskColor)) + tmpl11Attr("font", tmpl11Q(c.taskFont.family()))
         + tmpl11Attr("size", QString::number(c.taskFont.pointSize())) + QLatin1String(" background=\"#ffffff\">")
         + tmpl11T(c.task) + QLatin1String("</todo>\n\n");
    t += tmpl11FixedBlock();

    t += QLatin1String("<question_area top=\"100\" left=\"0\" width=\"800\" height=\"600\"");
    // Without allotment the attribute is left out. The reader then gets 0 for it and turns
    // allotment off.
    if (c.allot)
        t += tmpl11Attr("count", QString::number(c.allotCount));
    t += tmpl11Attr("numerate", tmpl11OnOff(c.numerate)) + tmpl11Attr("symbols", tmpl11OnOff(c.symbols))
         + QLatin1String(">\n\n");
    for (const Tmpl11QuestionData &q : c.questions)
        t += tmpl11Question(c, q, dialog);
    t += QLatin1String("</question_area>\n\n\n");

    t += tmpl11AfterQuestions(c);
    t += tmpl11Evaluation(c, dialog);
    return t;
}

// Returns an empty text when the questions pass, otherwise the message for the first problem
// found. The title is set only on failure and may be null. Without a title page nothing is
// checked, as categories and card values then have no use in the check.
QString tmpl11CheckCategoryPoints(const Tmpl11Config &c, QString *title)
{
    const auto fail = [title](const char *caption, const QString &text) {
        if (title)
            *title = tmpl11Tr(caption);
        return text;
    };
    if (!c.titlePage)
        return QString();
    const int count = c.categories.size();
    if (count < 2)
        return fail("Málo kategorií", tmpl11Tr("Kategorie musejí být nejméně dvě."));
    if (count > 5)
        return fail("Interní chyba", tmpl11Tr("Příliš mnoho kategorií!"));
    // Each category has one number whose bits mark the values already seen. A value of 300 gives
    // level 300 / 100 - 1 = 2 and so bit 4; a second 300 in the same category finds that bit set
    // and is refused.
    QVector<int> taken(count, 0); // bit k: the value 100 + 100 k
    int highest = 0;
    for (const Tmpl11QuestionData &q : c.questions) {
        if (q.category < 0)
            return fail("Není vybrána kategorie", tmpl11Tr("Všechny záznamy musejí mít nastavenu kategorii."));
        // Both range tests on the category must come before taken is indexed with it.
        if (q.category >= count)
            return fail("Interní chyba", tmpl11Tr("Kategorie záznamu je mimo rozsah."));
        if (q.value < 100 || q.value > 500 || q.value % 100 != 0)
            return fail("Interní chyba", tmpl11Tr("Záznam má neplatnou bodovou hodnotu %1.").arg(q.value));
        const int level = q.value / 100 - 1;
        if (taken[q.category] & (1 << level))
            return fail("Duplicitní záznam",
                        tmpl11Tr("Nalezeno víc záznamů pro body %1 a kategorii %2. Může být pouze jeden.")
                            .arg(q.value)
                            .arg(c.categories.at(q.category).name));
        taken[q.category] |= 1 << level;
        highest = qMax(highest, level);
    }
    // Level 0 means that no question is worth more than 100, which also covers an empty list of
    // questions.
    if (highest == 0)
        return fail("Málo záznamů", tmpl11Tr("Nenalezen žádný záznam s bodovou hodnotou 200."));
    // Counting is enough here, because duplicates and values off the scale were refused above.
    // With 3 categories and a highest value of 300 there are 3 * 3 = 9 places, so 9 questions must
    // fill every one of them.
    if (c.questions.size() == count * (highest + 1))
        return QString();
    if (highest == 1)
        return fail("Málo záznamů", tmpl11Tr("Pro každou kategorii musejí existovat záznamy se 100 a 200 body."));
    // Reached when the highest value is 300 or more. A highest level of 2 gives (2 + 1) * 100 =
    // 300 in the message.
    return fail("Málo záznamů", tmpl11Tr("Ne pro všechny kategorie existují všechny záznamy se 100 až %1 body.")
                                     .arg((highest + 1) * 100));
}

// Fills c step by step, so after a false result it may hold part of the file. Questions and
// categories are appended to what c already has, so pass one whose lists are empty. The caller
// must also set is24 beforehand: it is not read from the file, yet it decides the evaluation
// defaults at the end. The message list may be null.
bool readTmpl11Xml(const QString &path, Tmpl11Config &c, QList<Tmpl11ReadMessage> *messages)
{
    const auto say = [messages](const char *title, const QString &text, bool critical) {
        if (messages)
            messages->append(Tmpl11ReadMessage{tmpl11Tr(title), text, critical});
    };
    const auto fail = [&say](const char *text) {
        say("Chyba", tmpl11Tr(text), true);
        return false;
    };
    ConfigXmlReader reader;
    if (!reader.open(path))
        return fail("Konfiguraci se nepodařilo načíst.");

    if (!reader.toStart(QStringLiteral("workspace")))
        return fail("Nenalezen tag workspace.");
    c.background = reader.attribute(QStringLiteral("background"));
    const QString mode = reader.attribute(QStringLiteral("mode_es5"));
    // An absent or empty attribute keeps the mode that c came with. Text that is no number counts
    // as 0 and is raised to 1.
    if (!mode.isEmpty())
        c.mode = qBound(1, mode.toInt(), 6);
    const QString randomQuestions = reader.attribute(QStringLiteral("random_questions"));
    if (!randomQuestions.isEmpty())
        c.randomQuestions = randomQuestions == QLatin1String("on");
    const QString randomAnswers = reader.attribute(QStringLiteral("random_answers"));
    if (!randomAnswers.isEmpty())
        c.randomAnswers = randomAnswers == QLatin1String("on");
    const QColor background(reader.attribute(QStringLiteral("color")));
    if (background.isValid())
        c.backgroundColor = background;
    if (reader.attribute(QStringLiteral("title_page")) == QLatin1String("on")) {
        c.titlePage = true;
        c.twoPlayers = reader.attribute(QStringLiteral("two_players")).toLower() == QLatin1String("on");
        c.cardBg = reader.attribute(QStringLiteral("card_bg"));
        c.cardTextColor = QColor(reader.attribute(QStringLiteral("card_text_color")));
    }

    if (!reader.toStart(QStringLiteral("header")))
        return fail("Nenalezen tag header.");
    tmpl11ReadHeading(reader, c.headerFont, c.headerColor, c.header);
    if (!reader.toStart(QStringLiteral("todo")))
        say("Chyba", tmpl11Tr("Nenalezen tag todo."), false);
    else
        tmpl11ReadHeading(reader, c.taskFont, c.taskColor, c.task);

    // Starts again from the top of the file, so that finding the questions doesn't depend on where
    // the search for the task ended.
    if (!reader.open(path) || !reader.toStart(QStringLiteral("question_area")))
        return fail("Nenalezen tag question_area.");
    const int count = reader.attribute(QStringLiteral("count")).toInt();
    // Only an exact "off" switches these two off; a file that doesn't name them gets both.
    c.numerate = reader.attribute(QStringLiteral("numerate")) != QLatin1String("off");
    c.symbols = reader.attribute(QStringLiteral("symbols")) != QLatin1String("off");

    QXmlStreamReader &xml = reader.xml();
    // Tells a properly closed area from a file that ends or breaks off inside it, since the loop
    // ends in either case.
    bool areaClosed = false;
    while (reader.next()) {
        if (xml.isEndElement() && xml.name() == QLatin1String("question_area")) {
            areaClosed = true;
            break;
        }
        if (!xml.isStartElement() || xml.name() != QLatin1String("question"))
            continue;
        c.questions.append(Tmpl11QuestionData());
        // This reference stays valid for the whole round, because the list grows only at the start
        // of the next one.
        Tmpl11QuestionData &q = c.questions.last();
        q.audio = tmpl11FileValue(reader.attribute(QStringLiteral("audio")));
        q.image = tmpl11FileValue(reader.attribute(QStringLiteral("image")));
        q.video = tmpl11FileValue(reader.attribute(QStringLiteral("video")));
        q.multiple = reader.attribute(QStringLiteral("multiple")) == QLatin1String("on");
        q.questionVertical = reader.attribute(QStringLiteral("question_layout")) == QLatin1String("vertical");
        q.answersVertical = reader.attribute(QStringLiteral("answer_layout")) == QLatin1String("vertical");
        q.value = reader.attribute(QStringLiteral("value")).toInt();
        // The name is cut to 40 characters before it is compared, so two longer names that agree
        // in their first 40 become one category.
        const QString name = reader.attribute(QStringLiteral("category")).left(40);
        if (!name.isEmpty()) {
            int found = -1;
            for (int i = c.categories.size() - 1; i >= 0 && found < 0; --i) {
                if (c.categories.at(i).name == name)
                    found = i;
            }
            if (found >= 0) {
                // Later questions of a known category only take its index. The font size and card
                // background come from the first question that named it, and differing values on
                // later ones are ignored.
                q.category = found;
            } else if (c.categories.size() >= 5) {
                say("Varování", tmpl11Tr("Ignoruji nadpočetnou kategorii \"%1\".").arg(name), false);
            } else {
                c.categories.append(Tmpl11Category{name, reader.attribute(QStringLiteral("cat_font_size")),
                                                   reader.attribute(QStringLiteral("card_bg"))});
                q.category = c.categories.size() - 1;
            }
        }
        tmpl11ReadLook(reader, q.font, q.color);

        // The text stands first; a question that starts with a picture or an
        // answer has none.
        bool more = reader.next();
        if (more && (xml.isCharacters() || xml.isEntityReference())) {
            QString text;
            // The stream may deliver one text in several pieces, for example around an entity
            // reference or a CDATA section, so the pieces are joined before trimming.
            while (more && (xml.isCharacters() || xml.isEntityReference())) {
                text += xml.text();
                more = reader.next();
            }
            q.text = tmpl11ReadText(text);
        }
        bool closed = false;
        for (; more; more = reader.next()) {
            if (xml.isEndElement() && xml.name() == QLatin1String("question")) {
                closed = true;
                break;
            }
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("opt_img_area")) {
                // If a question has several such elements, the last one wins.
                q.image2 = tmpl11FileValue(reader.attribute(QStringLiteral("src")));
            } else if (xml.name() == QLatin1String("answer")) {
                Tmpl11AnswerData a;
                a.right = reader.attribute(QStringLiteral("type")).compare(QLatin1String("ok"), Qt::CaseInsensitive)
                          == 0;
                a.audio = tmpl11FileValue(reader.attribute(QStringLiteral("audio")));
                a.image = tmpl11FileValue(reader.attribute(QStringLiteral("image")));
                a.video = tmpl11FileValue(reader.attribute(QStringLiteral("video")));
                tmpl11ReadLook(reader, a.font, a.color);
                const QString bg = reader.attribute(QStringLiteral("background_color"));
                // Left untouched for a missing or unreadable colour. The writer puts the attribute
                // out only for a valid colour.
                if (!bg.isEmpty() && QColor(bg).isValid())
                    a.bgColor = QColor(bg);
                bool ok = true;
                a.text = tmpl11ReadText(reader.elementText(&ok));
                q.answers.append(a);
                // Breaking off here leaves closed false, so a damaged answer ends in the failure
                // below and not in a half-read question.
                if (!ok)
                    break;
            }
        }
        if (!closed)
            return fail("Nenalezen tag /question.");
    }
    if (!areaClosed)
        return fail("Nenalezen tag /question_area.");
    c.allot = count >= 1;
    // The count is held to the number of questions, but never below 1: 10 with 4 questions becomes
    // 4, and 3 with no questions becomes 1.
    if (c.allot)
        c.allotCount = qMin(count, qMax(1, int(c.questions.size())));

    // Goes on from the end of the question area without opening the file again, so the timer and
    // then the counter are looked for after the questions.
    if (!reader.toStart(QStringLiteral("timer")))
        return fail("Nenalezen tag timer.");
    c.timer = reader.attribute(QStringLiteral("show")) == QLatin1String("on");
    if (!reader.toStart(QStringLiteral("counter")))
        return fail("Nenalezen tag counter.");
    c.score = reader.attribute(QStringLiteral("show")) == QLatin1String("on");

    if (!reader.open(path) || !reader.toStart(QStringLiteral("evaluation")))
        return fail("Nenalezen tag evaluation.");
    // The new quiz's player shows both evaluations when its file names
    // neither (as the wizard writes it): the configurator then checks both,
    // so that its OK keeps the file's evaluation on the screen.
    const QXmlStreamAttributes given = reader.xml().attributes();
    // Three cases are told apart. A value that isn't empty decides by being "on" or not, an empty
    // one keeps what c had, and an absent attribute means true, but only for is24. The attribute
    // list is needed because attribute() alone is not used to tell an empty value from an absent
    // one.
    const QString points = reader.attribute(QStringLiteral("score_evaluation"));
    if (!points.isEmpty())
        c.pointsEvaluation = points == QLatin1String("on");
    else if (c.is24 && !given.hasAttribute(QStringLiteral("score_evaluation")))
        c.pointsEvaluation = true;
    const QString text = reader.attribute(QStringLiteral("text_evaluation"));
    if (!text.isEmpty())
        c.textEvaluation = text == QLatin1String("on");
    else if (c.is24 && !given.hasAttribute(QStringLiteral("text_evaluation")))
        c.textEvaluation = true;
    return true;
}

} // namespace zt
