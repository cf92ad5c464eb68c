#include "templates/crossword/tmpl12config.h"

#include "common/parsing/configxml.h"
#include "common/parsing/texthelpers.h"
#include "common/parsing/tmpltext.h"
#include "templates/frame/configschema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QXmlStreamWriter>

namespace zt {

namespace {

QString tmpl12Tr(Tmpl12Writer writer, const char *text)
{
    return QCoreApplication::translate(writer == Tmpl12Writer::Wizard ? "zt::Tmpl12Wizard" : "zt::Tmpl12Dialog", text);
}

QString tmpl12ReadTr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl12Dialog", text);
}

// An attribute value as the element text holds it, its entities resolved.
QString tmpl12Unescape(const QString &value)
{
    QString text = value;
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&apos;"), QLatin1String("'"));
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// Every minimal match of pattern replaced by the attribute; without a match the
// attribute goes before every "/>".
QString tmpl12SetAttribute(const QString &element, const QString &pattern, const QString &attribute)
{
    QRegularExpression expression(pattern, QRegularExpression::InvertedGreedinessOption);
    if (!expression.match(element).hasMatch()) {
        QString inserted = element;
        return inserted.replace(QLatin1String("/>"), QLatin1Char(' ') + attribute + QLatin1String("/>"));
    }
    QString result;
    int from = 0;
    QRegularExpressionMatchIterator matches = expression.globalMatch(element);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        result += element.mid(from, match.capturedStart() - from) + attribute;
        from = match.capturedEnd();
    }
    return result + element.mid(from);
}

} // namespace

QString tmpl12DefaultHint()
{
    return QStringLiteral("<hint left=\"10\" top=\"100\" width=\"760\" height=\"90\" size=\"20\" color=\"#000000\" "
                          "font=\"arial\" />");
}

Tmpl12Config::Tmpl12Config() : hintFont(QStringLiteral("Arial"), 20)
{
    headerFont = QApplication::font();
    headerFont.setPointSize(24);
    taskFont = QApplication::font();
    taskFont.setPointSize(18);
}

QString tmpl12HintWithFont(const QString &hint, const QFont &font)
{
    QString text = tmpl12SetAttribute(hint, QStringLiteral("font=\".*\""),
                                      QStringLiteral("font=\"") + configXmlText(font.family()) + QLatin1Char('"'));
    return tmpl12SetAttribute(text, QStringLiteral("size=\".*\""),
                              QStringLiteral("size=\"") + QString::number(font.pointSize()) + QLatin1Char('"'));
}

QString buildTmpl12Xml(const Tmpl12Config &c, Tmpl12Writer writer)
{
    const auto q = [](const QString &text) { return configXmlText(text); };
    const auto tr = [writer](const char *text) { return configXmlText(tmpl12Tr(writer, text)); };
    const QString help = identityText(tmpl12Tr(writer, "Doplňte chybějící slova a vyřešte tajenku.") + QLatin1Char('\n')
                                      + tmpl12Tr(writer, "Otázky zobrazíte kliknutím na daný řádek.") + QLatin1Char('\n')
                                      + tmpl12Tr(writer, "Pokud není text zobrazen celý, klikněte na tlačítko ... na "
                                                         "jeho konci."));

    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n");
    t += QLatin1String("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QLatin1String("   xsi:noNamespaceSchemaLocation=\"") + q(configSchemaLocation(QStringLiteral("tmpl12_cont.xsd")))
         + QLatin1String("\">\n\n");
    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"") + q(c.background)
         + QLatin1String("\" color=\"") + configXmlColor(c.backgroundColor) + QLatin1String("\">\n\n");
    t += QLatin1String("<header left=\"60\" top=\"") + QLatin1String(writer == Tmpl12Writer::Wizard ? "0" : "10")
         + QLatin1String("\" width=\"700\" height=\"100\" font=\"") + q(c.headerFont.family())
         + QLatin1String("\" size=\"") + QString::number(c.headerFont.pointSize()) + QLatin1String("\" color=\"")
         + configXmlColor(c.headerColor) + QLatin1String("\">") + tmplTextToXml(c.header, false)
         + QLatin1String("</header>\n\n");
    t += QLatin1String("<todo left=\"60\" top=\"35\" width=\"700\" height=\"80\" color=\"") + configXmlColor(c.taskColor)
         + QLatin1String("\" font=\"") + q(c.taskFont.family()) + QLatin1String("\" size=\"")
         + QString::number(c.taskFont.pointSize()) + QLatin1String("\" background=\"#ffffff\">")
         + tmplTextToXml(c.task, false) + QLatin1String("</todo>\n\n");
    t += QLatin1String("<help top=\"65\" left=\"823\" width=\"204\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
                       "<help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\" "
                       "font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
                       "<help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\" font=\"arial\" size=\"24\" "
                       "color=\"#000000\">")
         + q(help) + QLatin1String("</help_text>\n");
    t += QLatin1String("<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"18\" color=\"#FFFFFF\" "
                       "font=\"arial\" img=\"close.png\"></back_btn>\n"
                       "</help>\n\n");
    t += QLatin1String("<final_message left=\"200\" top=\"200\" text_top=\"210\" size=\"24\" size_counter=\"24\"\n"
                       "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                       "font=\"arial\">")
         + tr("Výsledky") + QLatin1String("</final_message>\n\n");
    if (!c.hint.isEmpty())
        t += c.hint + QLatin1String("\n\n");
    t += QLatin1String("<crossword left=\"10\" top=\"200\" width=\"740\" height=\"560\"\n"
                       "    background=\"bg.png\" hlp_time=\"")
         + QString::number(c.helpDelay)
         + QLatin1String("\" hlp_img=\"info.png\" hlp_width=\"30\" hlp_height=\"30\">\n"
                         "  <font color=\"#000000\" font=\"arial\">\n");
    // Every row, also one whose word has no letter yet: its clue comes back
    // when the exercise is opened again, and the player passes over it.
    for (const Tmpl12WordRow &row : c.words) {
        t += QLatin1String("    <word char=\"") + QString::number(qMax(row.secretIndex + 1, 1))
             + QLatin1String("\" txt=\"") + q(row.clueText) + QLatin1String("\" img=\"") + q(row.clueImage.path)
             + QLatin1Char('"');
        if (row.word.contains(QLatin1String("CH")))
            t += QLatin1String(" use_ch=\"true\"");
        t += QLatin1Char('>') + q(row.word) + QLatin1String("</word>\n");
    }
    t += QLatin1String("  </font>\n</crossword>\n\n"
                       "<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
                       "  <animation src=\"file.swf\" />\n"
                       "</fin_anim>\n\n"
                       "<resolve_btn left=\"825\" top=\"400\" width=\"200\" height=\"50\"\n"
                       "    size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\"\n"
                       "    hide_label=\"")
         + tr("Skrýt") + QLatin1String("\">") + tr("Ukázat") + QLatin1String("</resolve_btn>\n\n");
    t += QLatin1String("<evaluate_btn left=\"825\" top=\"470\" width=\"200\" height=\"50\"\n"
                       "    size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">")
         + tr("Hotovo") + QLatin1String("</evaluate_btn>\n\n");
    t += QLatin1String("<keyb_btn left=\"825\" top=\"330\" width=\"200\" height=\"50\" size=\"24\"\n"
                       "    color=\"#000000\" font=\"arial\" img=\"btn_bdb.png\" hide_img=\"btn_blb.png\"\n"
                       "    hide_label=\"")
         + tr("Klávesnice") + QLatin1String("\">") + tr("Klávesnice") + QLatin1String("</keyb_btn>\n");
    t += QLatin1String("<back_btn left=\"800\" top=\"680\" width=\"100\" height=\"50\" size=\"18\" color=\"#FF0000\" "
                       "font=\"arial\" img=\"btn3.png\">")
         + tr("Zpět") + QLatin1String("</back_btn>\n\n");
    t += QLatin1String("<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"18\" color=\"#ffffff\" font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
                       "<new_btn left=\"824\" top=\"10\" width=\"50\" height=\"50\"\n"
                       " size=\"0\" color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_btn>\n\n"
                       "<timer left=\"860\" top=\"300\" size=\"20\" color=\"#000000\" font=\"arial\" show=\"off\" />\n\n"
                       "<conf_btn left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" name_btn=\"\" show=\"on\">\n"
                       "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"    color=\"#ffffff\" "
                       "font=\"arial\" img=\"close.png\" ></back_btn>\n"
                       "</conf_btn>\n\n"
                       "<counter left=\"822\" top=\"108\" width=\"200\" height=\"300\" size=\"20\"\n"
                       "    color=\"#343434\" font=\"arial\" show=\"on\">\n"
                       "  <event type=\"ok\">\n"
                       "    <label>");
    t += tr("Správně:") + QLatin1String("</label>\n    <sound src=\"") + q(c.soundOk)
         + QLatin1String("\" />\n  </event>\n  <event type=\"bad\">\n    <label>") + tr("Chyba:")
         + QLatin1String("</label>\n    <sound src=\"") + q(c.soundErr) + QLatin1String("\" />\n  </event>\n");
    t += QLatin1String("</counter>\n\n"
                       "<sound state=\"on\" />\n\n"
                       "<keyb state=\"on\" left=\"280\" top=\"540\" />\n\n"
                       "</workspace>\n"
                       "</template>\n");
    return t;
}

Tmpl12ReadResult readTmpl12Xml(const QString &path, Tmpl12Config &c)
{
    Tmpl12ReadResult result;
    const auto stop = [&result](const char *message, bool critical = false) {
        result.messages.append({tmpl12ReadTr(message), critical});
        return result;
    };
    ConfigXmlReader reader;
    if (!reader.open(path))
        return stop("Konfiguraci se nepodařilo načí\u00adst.");

    // First pass: the workspace, the heading and the task.
    if (!reader.toStart(QStringLiteral("workspace")))
        return stop("Nenalezen tag workspace.");
    c.background = reader.attribute(QStringLiteral("background"));
    configReadColour(reader.attribute(QStringLiteral("color")), c.backgroundColor);
    if (!reader.toStart(QStringLiteral("header")))
        return stop("Nenalezen tag header.");
    readConfigTextElement(reader, c.headerColor, c.headerFont, c.header);
    if (reader.toStart(QStringLiteral("todo")))
        readConfigTextElement(reader, c.taskColor, c.taskFont, c.task);
    else
        stop("Nenalezen tag todo.");

    // Second pass from the start: the hint, the words and the sounds.
    ConfigXmlReader second;
    if (!second.open(path))
        return stop("Konfiguraci se nepodařilo načí\u00adst.");
    QXmlStreamReader &xml = second.xml();
    c.hint.clear();
    bool crossword = false;
    while (second.next()) {
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("crossword")) {
            crossword = true;
            break;
        }
        if (xml.name() == QLatin1String("hint")) {
            QString element;
            QXmlStreamWriter writer(&element);
            writer.writeEmptyElement(QStringLiteral("hint"));
            writer.writeAttributes(xml.attributes());
            writer.writeEndDocument();
            c.hint = element.trimmed();
        }
    }
    // Also when the reading stops here: the next save writes a hint element.
    if (c.hint.isEmpty())
        c.hint = tmpl12DefaultHint();
    if (!crossword)
        return stop("Nenalezen tag crossword.");
    const QRegularExpression family(QStringLiteral("font=\"(.*)\""), QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch familyMatch = family.match(c.hint);
    if (familyMatch.hasMatch())
        c.hintFont.setFamily(tmpl12Unescape(familyMatch.captured(1)));
    const QRegularExpression size(QStringLiteral("size=\"(.*)\""), QRegularExpression::InvertedGreedinessOption);
    const QRegularExpressionMatch sizeMatch = size.match(c.hint);
    if (sizeMatch.hasMatch() && sizeMatch.captured(1).toInt() > 0)
        c.hintFont.setPointSize(sizeMatch.captured(1).toInt());

    bool ok = false;
    const int delay = second.attribute(QStringLiteral("hlp_time")).toInt(&ok);
    if (!ok)
        return stop("Chyba při konverzi prodlevy nápovědy na číslo", true);
    c.helpDelay = (delay >= 1 && delay <= 5) ? delay : 3;

    bool closed = false;
    while (second.next()) {
        if (xml.isEndElement() && xml.name() == QLatin1String("crossword")) {
            closed = true;
            break;
        }
        if (!xml.isStartElement() || xml.name() != QLatin1String("word"))
            continue;
        c.words.append(Tmpl12WordRow());
        Tmpl12WordRow &row = c.words.last();
        const int secret = second.attribute(QStringLiteral("char")).toInt(&ok);
        if (!ok)
            return stop("Chyba při konverzi pořadí znaku na číslo", true);
        row.secretIndex = qMax(secret - 1, 0);
        row.clueImage.path = second.attribute(QStringLiteral("img"));
        row.clueImage.chosenByDialog = !row.clueImage.path.contains(QLatin1String("://"));
        row.clueText = second.attribute(QStringLiteral("txt"));
        if (!second.next())
            return stop("Nenalezen tag /word.");
        if (xml.isCharacters())
            row.word = xml.text().toString().trimmed();
        bool wordClosed = xml.isEndElement() && xml.name() == QLatin1String("word");
        while (!wordClosed && second.next())
            wordClosed = xml.isEndElement() && xml.name() == QLatin1String("word");
        if (!wordClosed)
            return stop("Nenalezen tag /word.");
    }
    if (!closed)
        return stop("Nenalezen tag /crossword.");

    if (!second.toStart(QStringLiteral("counter")))
        return stop("Nenalezen tag counter.");
    enum { None, Ok, Bad } selected = None;
    while (second.next()) {
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("event")) {
                const QString type = second.attribute(QStringLiteral("type"));
                if (type == QLatin1String("ok"))
                    selected = Ok;
                else if (type == QLatin1String("bad"))
                    selected = Bad;
            } else if (xml.name() == QLatin1String("sound") && selected != None) {
                (selected == Ok ? c.soundOk : c.soundErr) = second.attribute(QStringLiteral("src"));
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("event")) {
                selected = None;
            } else if (xml.name() == QLatin1String("counter")) {
                result.complete = true;
                return result;
            }
        }
    }
    return stop("Nenalezen ukončovací tag /counter.");
}

} // namespace zt
