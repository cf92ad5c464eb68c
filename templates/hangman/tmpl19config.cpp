/*
 * Turns the exercise's settings into the text of its XML file and reads such a file back into
 * them. The writer sets fixed layout text around the escaped settings, and the reader looks for
 * the same elements in the order in which the writer puts them, so the two must change together.
 * Wrong-guess limits go through one clamp in both directions. The reader fills the caller's
 * Tmpl19Config as it goes, so values it has not reached when it stops keep what the caller put
 * there.
 */
#include "templates/hangman/tmpl19config.h"

#include "common/parsing/configxml.h"
#include "common/parsing/texthelpers.h"
#include "common/parsing/tmpltext.h"
#include "templates/frame/configschema.h"

#include <QApplication>
#include <QCoreApplication>

namespace zt {

namespace {

// The context is the full class name, so these texts are looked up where the dialog's own tr()
// calls look.
QString tmpl19Tr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl19Dialog", text);
}

} // namespace

// Family and style come from the application's font. Setting the size in points matters to the
// writer, which puts pointSize() into the file: a font sized in pixels would give -1 there.
Tmpl19Config::Tmpl19Config()
{
    headerFont = QApplication::font();
    headerFont.setPointSize(24);
    taskFont = QApplication::font();
    taskFont.setPointSize(18);
}

// For example 12 becomes 10, -3 becomes 0 and 7 stays 7.
int tmpl19Limit(int limit)
{
    return qBound(tmpl19LimitMin, limit, tmpl19LimitMax);
}

// " 12 " gives 10 and "-1" gives 0. Text that toInt refuses, such as "", "abc", "7.5" or a number
// too large for an int, gives 0 as well, not tmpl19LimitDefault.
int tmpl19LimitFromText(const QString &text)
{
    bool ok = false;
    const int limit = text.trimmed().toInt(&ok);
    return ok ? tmpl19Limit(limit) : 0;
}

// The result is one of the values the dialog keeps as item data in its picture list, so it can be
// looked up there directly: "IMG2" gives "img2", while "img3" gives the empty string.
QString tmpl19PicturesChoice(const QString &value)
{
    const QString lower = value.toLower();
    // A file that says "on" is written back with "img1", since only the result of this function is
    // kept.
    if (lower == QLatin1String("on") || lower == QLatin1String("img1"))
        return QStringLiteral("img1");
    if (lower == QLatin1String("img2"))
        return lower;
    return QString();
}

QString buildTmpl19Xml(const Tmpl19Config &c, Tmpl19Writer writer)
{
    // Family names, paths, hints and answers are free text, so they pass through configXmlText
    // before they land between quotes or tags.
    const auto q = [](const QString &text) { return configXmlText(text); };
    // readTmpl19Xml compares the show attributes with exactly "on", so these words belong to the
    // file format.
    const auto onOff = [](bool on) { return on ? QStringLiteral("on") : QStringLiteral("off"); };

    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n");
    t += QLatin1String("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QLatin1String("   xsi:noNamespaceSchemaLocation=\"") + q(configSchemaLocation(QStringLiteral("tmpl19.xsd")))
         + QLatin1String("\">\n\n");
    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"") + q(c.background)
         + QLatin1String("\" color=\"") + configXmlColor(c.backgroundColor) + QLatin1String("\">\n\n");
    // The top value here is the one place where the two writers differ. Of the font only the
    // family and the point size are stored, along with the separate colour.
    t += QLatin1String("<header left=\"60\" top=\"") + QLatin1String(writer == Tmpl19Writer::Wizard ? "0" : "10")
         + QLatin1String("\" width=\"600\" height=\"80\" font=\"") + q(c.headerFont.family())
         + QLatin1String("\" size=\"") + QString::number(c.headerFont.pointSize()) + QLatin1String("\" color=\"")
         + configXmlColor(c.headerColor) + QLatin1String("\" background=\"\">") + tmplTextToXml(c.header, false)
         + QLatin1String("</header>\n\n");
    t += QLatin1String("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"") + configXmlColor(c.taskColor)
         + QLatin1String("\" font=\"") + q(c.taskFont.family()) + QLatin1String("\" size=\"")
         + QString::number(c.taskFont.pointSize()) + QLatin1String("\" background=\"#ffffff\">")
         + tmplTextToXml(c.task, false) + QLatin1String("</todo>\n\n");
    t += QLatin1String("<help top=\"65\" left=\"823\" width=\"200\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
                       "    <help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
                       "        color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\" ></help_but>\n"
                       "    <help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
                       "        font=\"arial\" size=\"24\" color=\"#000000\">")
         + q(identityText(tmpl19Tr("Vyberte správná písmena."))) + QLatin1String("</help_text>\n");
    t += QLatin1String("    <back_btn left=\"920\" top=\"20\" width=\"32\" height=\"32\" size=\"8\"\n"
                       "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                       "</help>\n\n\n"
                       "<question_area top=\"100\" left=\"0\" width=\"800\" height=\"600\">\n");
    // List order is file order, and the clamp holds for records filled by any route: a limit of 15
    // is written as 10. An empty list leaves question_area empty but still present, as the reader
    // requires.
    for (const Tmpl19Question &question : c.questions) {
        t += QLatin1String("<question image=\"") + q(question.image.path) + QLatin1String("\" hint=\"")
             + q(question.hint) + QLatin1String("\" answer=\"") + q(question.answer) + QLatin1String("\" wrong_limit=\"")
             + QString::number(tmpl19Limit(question.wrongLimit)) + QLatin1String("\"/>\n");
    }
    t += QLatin1String("</question_area>\n\n"
                       "<!-- pole pro answer pozicovat na stred pod question_area -->\n\n"
                       "<!-- casovac ve formatu HH24:MI:SS -->\n"
                       "<timer left=\"870\" top=\"290\" size=\"24\" color=\"#000000\" font=\"arial\" show=\"")
         + onOff(c.showTimer) + QLatin1String("\" />\n\n");
    // With no picture chosen, pic is written as an empty attribute, which reads back as no
    // picture.
    t += QLatin1String("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"")
         + onOff(c.showScore) + QLatin1String("\" pic=\"") + q(c.pictures) + QLatin1String("\">\n");
    // From here to the end no setting is used; apart from the fixed layout only the translated
    // label, button text and final message can vary. The colon stays outside the translated word.
    t += QLatin1String("<label>") + q(tmpl19Tr("Skóre")) + QLatin1String(":</label>\n");
    t += QLatin1String("<event type=\"ok\" src=\"ok_sound.mp3\" />\n"
                       "<event type=\"bad\" src=\"bad_sound.mp3\" />\n"
                       "</counter>\n\n"
                       "<new_but left=\"824\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
                       "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n\n"
                       "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"\n"
                       "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
                       "<show_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\"\n"
                       "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">")
         + q(tmpl19Tr("Vzdávám se")) + QLatin1String("</show_but>\n\n");
    t += QLatin1String("<conf_button left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
                       "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                       "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                       "</conf_button>\n\n\n"
                       "<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
                       "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                       "font=\"arial\">")
         + q(tmpl19Tr("Konec hry")) + QLatin1String("</final_message>\n\n\n"
                                                    "</workspace>\n"
                                                    "</template>\n");
    return t;
}

bool readTmpl19Xml(const QString &path, Tmpl19Config &c, QString *message)
{
    // Gives back false so that a failing step can end the function in one statement. A caller that
    // wants no text may pass a null message.
    const auto fail = [message](const char *text) {
        if (message)
            *message = tmpl19Tr(text);
        return false;
    };
    ConfigXmlReader reader;
    if (!reader.open(path))
        return fail("Konfiguraci se nepodařilo načíst.");

    if (!reader.toStart(QStringLiteral("workspace")))
        return fail("Nenalezen tag workspace.");
    c.background = reader.attribute(QStringLiteral("background"));
    configReadColour(reader.attribute(QStringLiteral("color")), c.backgroundColor);
    if (!reader.toStart(QStringLiteral("header")))
        return fail("Nenalezen tag header.");
    readConfigTextElement(reader, c.headerColor, c.headerFont, c.header);
    if (!reader.toStart(QStringLiteral("todo")))
        return fail("Nenalezen tag todo.");
    readConfigTextElement(reader, c.taskColor, c.taskFont, c.task);

    // The questions are looked for from the start of the file again.
    ConfigXmlReader questions;
    // A second open that fails is reported with the same text as a missing question_area.
    if (!questions.open(path) || !questions.toStart(QStringLiteral("question_area")))
        return fail("Nenalezen tag question_area.");
    // Tells an end tag that was reached from a loop that ended because next() had nothing more to
    // give. In a file cut off after two questions both are already in c.questions, yet the result
    // is false.
    bool closed = false;
    while (questions.next()) {
        QXmlStreamReader &xml = questions.xml();
        if (xml.isEndElement() && xml.name() == QLatin1String("question_area")) {
            closed = true;
            break;
        }
        // Text, comments and other elements between the questions are passed over without an
        // error.
        if (!xml.isStartElement() || xml.name() != QLatin1String("question"))
            continue;
        Tmpl19Question question;
        question.image.path = questions.attribute(QStringLiteral("image"));
        // False for a path that contains "://", true for any other, such as "cat.png" or an empty
        // path.
        question.image.chosenByDialog = !question.image.path.contains(QLatin1String("://"));
        question.hint = questions.attribute(QStringLiteral("hint"));
        question.answer = questions.attribute(QStringLiteral("answer"));
        // A question without a usable wrong_limit gets 0 here, replacing the 7 its record started
        // with.
        question.wrongLimit = tmpl19LimitFromText(questions.attribute(QStringLiteral("wrong_limit")));
        c.questions.append(question);
    }
    if (!closed)
        return fail("Nenalezen tag /question_area.");

    // The same reader goes on behind the end of question_area, so timer has to follow it in the
    // file, and counter has to follow timer.
    if (!questions.toStart(QStringLiteral("timer")))
        return fail("Nenalezen tag timer.");
    // Only the exact text "on" switches the timer on; a missing attribute or "ON" reads as off.
    // The score below follows the same rule, while pic ignores letter case.
    c.showTimer = questions.attribute(QStringLiteral("show")) == QLatin1String("on");
    if (!questions.toStart(QStringLiteral("counter")))
        return fail("Nenalezen tag counter.");
    c.showScore = questions.attribute(QStringLiteral("show")) == QLatin1String("on");
    c.pictures = tmpl19PicturesChoice(questions.attribute(QStringLiteral("pic")));
    return true;
}

} // namespace zt
