#include "templates/uncover/tmpl13config.h"

#include "common/parsing/configxml.h"
#include "common/parsing/texthelpers.h"
#include "templates/frame/configschema.h"

#include <QApplication>
#include <QCoreApplication>

namespace zt {

namespace {

// These are free functions without a tr of their own, so the texts are looked up in the
// translation context of the dialog class. Changing the context string would lose their
// translations.
QString tmpl13Tr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl13Dialog", text);
}

QString tmpl13Colour(const QColor &colour)
{
    return configXmlColor(colour);
}

} // namespace

// Both fonts start from the application's font and differ from it only in size, so the application
// object must exist before a configuration is made.
Tmpl13Config::Tmpl13Config()
{
    titleFont = QApplication::font();
    titleFont.setPointSize(24);
    taskFont = QApplication::font();
    taskFont.setPointSize(18);
}

// The result is always one of "2" to "5", which are the entries the dialog offers in its grid
// boxes. So "4" stays "4", "7" becomes "3", and an empty or non-numeric value becomes "2".
QString tmpl13GridChoice(const QString &value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!ok)
        return QStringLiteral("2");
    // The number is formatted anew and not passed through, so a value such as "04" comes out as
    // "4" and matches an entry of the box.
    if (n >= 2 && n <= 5)
        return QString::number(n);
    return QStringLiteral("3");
}

// Builds the text from top to bottom by appending. The wording affects only the two lines of help;
// all else follows from the configuration and is the same for both callers.
QString buildTmpl13Xml(const Tmpl13Config &c, Tmpl13HelpWording wording)
{
    const QString help1 = wording == Tmpl13HelpWording::Cards
                              ? tmpl13Tr("Zjisti, co se skrývá pod kartičkami,")
                              : tmpl13Tr("Zjisti, co se skrývá pod dlaždicemi,");
    const QString help2 = wording == Tmpl13HelpWording::Cards ? tmpl13Tr("a odkryj přitom co nejméně kartiček.")
                                                               : tmpl13Tr("a odkryj přitom co nejméně dlaždic.");
    // Values from the configuration and translated texts go through this before they enter the
    // document, because a character such as & or < in a title would otherwise break the XML. A
    // newly added text value needs it too.
    const auto q = [](const QString &text) { return configXmlText(text); };

    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n");
    t += QLatin1String("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QLatin1String("    xsi:noNamespaceSchemaLocation=\"") + q(configSchemaLocation(QStringLiteral("tmpl13_cont.xsd")))
         + QLatin1String("\">\n\n");
    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"") + q(c.background)
         + QLatin1String("\" color=\"") + tmpl13Colour(c.backgroundColor) + QLatin1String("\">\n\n");
    t += QLatin1String("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\" background=\"\" font=\"")
         + q(c.titleFont.family()) + QLatin1String("\" size=\"") + QString::number(c.titleFont.pointSize())
         + QLatin1String("\" color=\"") + tmpl13Colour(c.titleColor) + QLatin1String("\">") + q(c.title)
         + QLatin1String("</header>\n\n");
    t += QLatin1String("<todo left=\"60\" top=\"60\" width=\"600\" height=\"80\" font=\"") + q(c.taskFont.family())
         + QLatin1String("\" size=\"") + QString::number(c.taskFont.pointSize()) + QLatin1String("\" color=\"")
         + tmpl13Colour(c.taskColor) + QLatin1String("\" background=\"#ffffff\">") + q(c.task)
         + QLatin1String("</todo>\n\n");
    t += QLatin1String("<help top=\"65\" left=\"823\" width=\"204\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n"
                       "<help_but left=\"980\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n"
                       "<help_text left=\"823\" top=\"140\" width=\"200\" height=\"400\"\n"
                       "    font=\"arial\" size=\"24\" color=\"#000000\">\n");
    t += q(identityText(help1)) + QLatin1Char('\n');
    t += q(identityText(help2)) + QLatin1Char('\n');
    t += QLatin1String("</help_text>\n"
                       "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\"\n"
                       "    size=\"18\" color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                       "</help>\n\n");
    t += QLatin1String("<imagelist background=\"") + q(c.cardBack) + QLatin1String("\">\n");
    // The two flags are spelled differently in the file, "yes" and "no" here but "1" and "0" for
    // the order. tmpl13ReadImage compares with exactly these spellings.
    const QString numbers = c.numbered ? QStringLiteral("yes") : QStringLiteral("no");
    const QString ordered = c.ordered ? QStringLiteral("1") : QStringLiteral("0");
    // The grid and both flags apply to the whole exercise but are repeated on each image element.
    // With no pictures they are not written at all, and a later reading then leaves those fields
    // as they were.
    for (const Tmpl13Picture &picture : c.pictures) {
        // The number of columns goes to parts_v and the number of rows to parts_h. The reader uses
        // the same pairing, so changing one side alone would turn the grid round: 4 columns by 2
        // rows would return as 2 by 4.
        t += QLatin1String("<image left=\"10\" top=\"100\" width=\"800\" height=\"600\" src=\"") + q(picture.src)
             + QLatin1String("\" parts_v=\"") + q(c.columns.trimmed()) + QLatin1String("\" parts_h=\"")
             + q(c.rows.trimmed()) + QLatin1String("\" numbers=\"") + numbers + QLatin1String("\" ordered=\"")
             + ordered
             + QLatin1String("\" numbers_color=\"#3A5700\" background=\"pexeso.png\" color=\"#A3D228\">")
             + q(picture.text) + QLatin1String("</image>\n\n");
    }
    t += QLatin1String("</imagelist>\n"
                       "<timer left=\"900\" top=\"200\" size=\"18\" color=\"#000000\" font=\"arial\" show=\"off\" />\n\n"
                       "<counter left=\"822\" top=\"108\" width=\"200\" height=\"300\"\n"
                       "size=\"20\" color=\"#000000\" font=\"arial\" show=\"on\">\n"
                       "  <event type=\"ok\">\n");
    t += QLatin1String("    <label>") + q(tmpl13Tr("Body:")) + QLatin1String("</label>\n");
    // The configured sound is placed inside the "ok" event, and the reader looks for it only
    // there. The sound of the "bad" event is a constant.
    t += QLatin1String("    <sound src=\"") + q(c.sound) + QLatin1String("\" />\n");
    t += QLatin1String("  </event>\n  <event type=\"bad\">\n");
    t += QLatin1String("    <label>") + q(tmpl13Tr("Odkryto:")) + QLatin1String("</label>\n");
    t += QLatin1String("    <sound src=\"err.mp3\" />\n"
                       "  </event>\n"
                       "</counter>\n\n"
                       "<snd_btn left=\"876\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"24\" color=\"#ffffff\" font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n"
                       "<new_btn left=\"824\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"24\" color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_btn>\n\n"
                       "<show_btn left=\"825\" top=\"400\" width=\"200\" height=\"50\"\n");
    t += QLatin1String(" size=\"24\" color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">") + q(tmpl13Tr("Odkrýt"))
         + QLatin1String("</show_btn>\n\n");
    t += QLatin1String("<conf_btn left=\"928\" top=\"10\" width=\"50\" height=\"50\"\n"
                       "    size=\"24\" color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" name_btn=\"\" show=\"on\">\n"
                       "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                       "    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                       "</conf_btn>\n\n");
    t += QLatin1String("<back_btn left=\"900\" top=\"610\" width=\"100\" height=\"50\" size=\"18\" color=\"#FFFFFF\" "
                       "font=\"arial\" img=\"btn3.png\">")
         + q(tmpl13Tr("Zpět")) + QLatin1String("</back_btn>\n\n");
    t += QLatin1String("<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
                       "    <animation src=\"file.swf\" />\n"
                       "</fin_anim>\n\n"
                       "<final_message left=\"200\" top=\"200\" text_top=\"210\" size=\"24\"\n"
                       "    size_counter=\"24\" color=\"#000000\" width=\"450\" height=\"200\"\n"
                       "    background=\"#ffffff\" img=\"\" font=\"arial\" />\n\n"
                       "<sound state=\"on\" />\n\n"
                       "</workspace>\n"
                       "</template>\n");
    return t;
}

namespace {

// One image element: its row goes in with its description, after both were read.
bool tmpl13ReadImage(ConfigXmlReader &reader, Tmpl13Config &c)
{
    Tmpl13Picture picture;
    picture.src = reader.attribute(QStringLiteral("src"));
    // Each image sets the grid and the flags again, so when images differ the last one read
    // decides.
    c.columns = tmpl13GridChoice(reader.attribute(QStringLiteral("parts_v")));
    c.rows = tmpl13GridChoice(reader.attribute(QStringLiteral("parts_h")));
    // Upper and lower case are both accepted here, while the order flag below has to be exactly
    // "1". Any other value switches the setting off.
    c.numbered = reader.attribute(QStringLiteral("numbers")).compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
    c.ordered = reader.attribute(QStringLiteral("ordered")) == QLatin1String("1");
    bool ok = false;
    picture.text = reader.elementText(&ok);
    // An image whose text cannot be read adds no picture, though the grid and flags taken from its
    // attributes stay changed.
    if (!ok)
        return false;
    c.pictures.append(picture);
    return true;
}

} // namespace

// Each search continues from where the previous one stopped, so the elements are expected in the
// order in which buildTmpl13Xml writes them. The caller supplies the starting values in c, and
// pictures are appended to those already there.
bool readTmpl13Xml(const QString &path, Tmpl13Config &c, QString *message)
{
    // Lets each failure be a single return statement. The message pointer may be null when the
    // caller does not want the text.
    const auto fail = [message](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    ConfigXmlReader reader;
    if (!reader.open(path))
        return fail(tmpl13Tr("Konfiguraci se nepodařilo načí\u00adst."));

    if (!reader.toStart(QStringLiteral("workspace")))
        return fail(tmpl13Tr("Nenalezen tag workspace."));
    c.background = reader.attribute(QStringLiteral("background"));
    configReadColour(reader.attribute(QStringLiteral("color")), c.backgroundColor);

    bool ok = false;
    if (!reader.toStart(QStringLiteral("header")))
        return fail(tmpl13Tr("Nenalezen tag header."));
    // The attributes are taken before the text, because reading the text moves the reader on from
    // the start tag that carries them.
    configReadFont(reader, c.titleColor, c.titleFont);
    c.title = reader.elementText(&ok);

    if (!reader.toStart(QStringLiteral("todo")))
        return fail(tmpl13Tr("Nenalezen tag todo."));
    configReadFont(reader, c.taskColor, c.taskFont);
    c.task = reader.elementText(&ok);

    // Two forms are accepted: a list of images, or a single image without a list around it.
    // Whichever start tag comes first decides, and an empty result means that neither was found.
    const QString list = reader.toStartOf({QStringLiteral("imagelist"), QStringLiteral("image")});
    if (list.isEmpty())
        return fail(tmpl13Tr("Nenalezen tag imagelist ani tag image."));
    if (list == QLatin1String("imagelist")) {
        c.cardBack = reader.attribute(QStringLiteral("background"));
        // The loop can end at the closing tag, at an image that failed, or at the end of the
        // document. Only the first sets this flag, so the other two lead to the same error.
        bool closed = false;
        while (reader.next()) {
            QXmlStreamReader &xml = reader.xml();
            if (xml.isEndElement() && xml.name() == QLatin1String("imagelist")) {
                closed = true;
                break;
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("image") && !tmpl13ReadImage(reader, c))
                break;
        }
        if (!closed)
            return fail(tmpl13Tr("Nenalezen ukončovací tag /imagelist."));
    } else {
        // Later image elements are not read; a broken one ends the document.
        tmpl13ReadImage(reader, c);
    }

    if (!reader.toStart(QStringLiteral("counter")))
        return fail(tmpl13Tr("Nenalezen tag counter."));
    // The sound is held here and stored only at the closing counter tag. A document that breaks
    // off earlier leaves c.sound as it was, while a complete counter without an "ok" sound makes
    // it empty.
    QString sound;
    bool inOk = false;
    while (reader.next()) {
        QXmlStreamReader &xml = reader.xml();
        if (xml.isStartElement()) {
            // Remembers whether the reader is inside the "ok" event. In a document from
            // buildTmpl13Xml this picks the configured sound and passes over the "err.mp3" of the
            // "bad" event.
            if (xml.name() == QLatin1String("event"))
                inOk = reader.attribute(QStringLiteral("type")) == QLatin1String("ok");
            else if (xml.name() == QLatin1String("sound") && inOk)
                sound = reader.attribute(QStringLiteral("src"));
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("event")) {
                // Leaving the event ends its effect, so a sound placed between two events is not
                // taken for the "ok" one.
                inOk = false;
            } else if (xml.name() == QLatin1String("counter")) {
                c.sound = sound;
                // The only successful way out; anything after the closing counter tag is not
                // examined.
                return true;
            }
        }
    }
    return fail(tmpl13Tr("Nenalezen ukončovací tag /counter."));
}

} // namespace zt
