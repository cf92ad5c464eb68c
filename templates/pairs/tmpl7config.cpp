/*
 * Turns a Tmpl7Config into the XML text of the pairs game and reads such a file back into one.
 * Writing is plain concatenation from top to bottom: buildTmpl7Xml() emits workspace, header and
 * task, calls tmpl7ConstantBlock() for the parts the teacher cannot lay out, then adds the grids
 * and the pairs. readTmpl7Xml() moves a ConfigXmlReader forward through the same elements and
 * stops at the first required one it cannot find, leaving earlier values in the config. A grid
 * travels as text such as "4 x 3", split into two attributes on writing and joined again on
 * reading, so its exact spelling matters on both sides.
 */
#include "templates/pairs/tmpl7config.h"

#include "common/parsing/configxml.h"
#include "common/parsing/texthelpers.h"
#include "templates/frame/configschema.h"

#include <QApplication>
#include <QCoreApplication>

namespace zt {

namespace {

// The context is named by hand because free functions have no tr() of their own; with it they
// share the translations of the dialog class.
QString tmpl7Tr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl7Dialog", text);
}

QString tmpl7Q(const QString &text)
{
    return configXmlText(text);
}

// The value goes in as given, so callers pass free text through tmpl7Q() first. The leading blank
// lets calls follow a tag name or each other directly: "size" and "24" give a blank and then
// size="24".
QString tmpl7Attr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + value + QLatin1Char('"');
}

// Absent or unreadable colours become invalid ones, written back as black.
QColor tmpl7ReadColour(const QString &text)
{
    return QColor(text);
}

// Takes the font from the attributes of the element the reader stands on, so it has to run before
// that element's text is read.
void tmpl7ReadFont(ConfigXmlReader &reader, QFont &font)
{
    bool ok = false;
    const int size = reader.attribute(QStringLiteral("size")).toInt(&ok);
    // QFont accepts only point sizes above zero. With "18" the size becomes 18; with a missing,
    // non-numeric, zero or negative value the font keeps the size it came with.
    if (ok && size > 0)
        font.setPointSize(size);
    font.setFamily(reader.attribute(QStringLiteral("font")));
}

void tmpl7ReadCard(ConfigXmlReader &reader, Tmpl7CardValues &card, bool *ok)
{
    card.picture = reader.attribute(QStringLiteral("img"));
    card.animation = reader.attribute(QStringLiteral("swf"));
    card.sound = reader.attribute(QStringLiteral("snd"));
    tmpl7ReadFont(reader, card.font);
    card.textColor = tmpl7ReadColour(reader.attribute(QStringLiteral("color")));
    card.backgroundColor = tmpl7ReadColour(reader.attribute(QStringLiteral("background")));
    // The text comes last because reading it moves the reader on from the start tag, whose
    // attributes the lines above need.
    card.text = reader.elementText(ok);
}

// Counterpart of tmpl7ReadCard(): the attribute names must match in both. A font that was sized in
// pixels reports a point size of -1, which is written like that and ignored by tmpl7ReadFont().
QString tmpl7Item(const Tmpl7CardValues &card)
{
    return QLatin1String("<item") + tmpl7Attr("img", tmpl7Q(card.picture)) + tmpl7Attr("swf", tmpl7Q(card.animation))
           + tmpl7Attr("snd", tmpl7Q(card.sound)) + tmpl7Attr("font", tmpl7Q(card.font.family()))
           + tmpl7Attr("size", QString::number(card.font.pointSize()))
           + tmpl7Attr("color", configXmlColor(card.textColor))
           + tmpl7Attr("background", configXmlColor(card.backgroundColor)) + QLatin1Char('>') + tmpl7Q(card.text)
           + QLatin1String("</item>\n");
}

// The help column, the buttons, the final message and the player boxes.
QString tmpl7ConstantBlock(const Tmpl7Config &c, Tmpl7Writer writer)
{
    // For the wizard the four buttons at the top move right by 5 (help from 975 to 980, for
    // example), while the help column starts 3 further right and is 5 narrower: 820 + 205 ends at
    // 1025, 823 + 200 at 1023.
    const bool wizard = writer == Tmpl7Writer::Wizard;
    const QString helpLeft = wizard ? QStringLiteral("823") : QStringLiteral("820");
    const QString helpWidth = wizard ? QStringLiteral("200") : QStringLiteral("205");
    // The wizard ignores c.help and writes the default sentence.
    const QString help = wizard ? tmpl7DefaultHelp() : c.help;
    QString t;
    // This element stays open until after back_btn, so the help button, the help text and the
    // closing button are its children.
    t += QLatin1String("<help top=\"65\" left=\"") + helpLeft + QLatin1String("\" width=\"") + helpWidth
         + QLatin1String("\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n");
    t += QLatin1String("<help_but left=\"") + (wizard ? QStringLiteral("980") : QStringLiteral("975"))
         + QLatin1String("\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\" font=\"arial\" "
                         "img=\"hlp_btn.png\"></help_but>\n");
    t += QLatin1String("<help_text left=\"") + helpLeft + QLatin1String("\" top=\"140\" width=\"") + helpWidth
         + QLatin1String("\" height=\"400\" font=\"arial\" size=\"24\" color=\"#000000\">")
         + tmpl7Q(identityText(help)) + QLatin1String("</help_text>");
    t += QLatin1String("<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"18\"\n"
                       "    color=\"#FFFFFF\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                       "</help>\n\n");
    t += QLatin1String("<new_but left=\"") + (wizard ? QStringLiteral("824") : QStringLiteral("819"))
         + QLatin1String("\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n"
                         "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\"></new_but>\n");
    t += QLatin1String("<snd_btn left=\"") + (wizard ? QStringLiteral("876") : QStringLiteral("871"))
         + QLatin1String("\" top=\"10\" width=\"50\" height=\"50\" size=\"18\" color=\"#FFFFFF\"\n"
                         "    font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n\n");
    // Labels from here on are translated at the moment of writing, so the file keeps the language
    // that was active then.
    t += QLatin1String("<game1_but left=\"825\" top=\"400\" width=\"200\" height=\"50\" size=\"24\" "
                       "color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">")
         + tmpl7Q(tmpl7Tr("Hra pro 1")) + QLatin1String("</game1_but>\n\n");
    t += QLatin1String("<game2_but left=\"825\" top=\"470\" width=\"200\" height=\"50\" size=\"24\" "
                       "color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">")
         + tmpl7Q(tmpl7Tr("Hra pro 2")) + QLatin1String("</game2_but>\n\n");
    // This button carries two labels: the attribute holds the one for hiding, the element text the
    // one for showing.
    t += QLatin1String("<show_but left=\"825\" top=\"540\" width=\"200\" height=\"50\" hide_label=\"")
         + tmpl7Q(tmpl7Tr("Skrýt"))
         + QLatin1String("\" size=\"24\"\n    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" show=\"on\">")
         + tmpl7Q(tmpl7Tr("Ukázat")) + QLatin1String("</show_but>\n\n");
    // It encloses a back_btn of its own, apart from the one inside the help element.
    t += QLatin1String("<conf_button left=\"") + (wizard ? QStringLiteral("928") : QStringLiteral("923"))
         + QLatin1String("\" top=\"10\" width=\"50\" height=\"50\" size=\"18\"\n"
                         "    color=\"#FFFFFF\" font=\"arial\" img=\"cfg_btn.png\" show=\"on\">\n"
                         "<back_btn left=\"980\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n"
                         "    color=\"#ffffff\" font=\"arial\" img=\"close.png\"></back_btn>\n"
                         "</conf_button>\n\n");
    t += QLatin1String("<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n"
                       "    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\" img=\"\" "
                       "font=\"arial\">")
         + tmpl7Q(tmpl7Tr("Konec hry")) + QLatin1String("</final_message>\n\n");
    t += QLatin1String("<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n"
                       "    <animation src=\"file1.swf\"></animation>\n"
                       "    <animation src=\"file2.swf\"></animation>\n"
                       "    <animation src=\"file3.swf\"></animation>\n"
                       "</fin_anim>\n\n");
    t += QLatin1String("<counter left=\"822\" top=\"108\" width=\"200\" height=\"300\" show=\"on\"></counter>\n");
    t += QLatin1String("<player1_box left=\"800\" top=\"160\" width=\"200\" height=\"50\"\n"
                       "    font=\"arial\" size=\"30\" color=\"#000000\" background=\"#f1d509\" img=\"\">\n"
                       "<player_name>")
         + tmpl7Q(tmpl7Tr("1. hráč")) + QLatin1String("</player_name>\n</player1_box>\n\n");
    t += QLatin1String("<player2_box left=\"800\" top=\"280\" width=\"200\" height=\"50\"\n"
                       "    font=\"arial\" size=\"30\" color=\"#000000\" background=\"#00ff00\" img=\"\">\n"
                       "<player_name>")
         + tmpl7Q(tmpl7Tr("2. hráč")) + QLatin1String("</player_name>\n</player2_box>\n\n\n");
    return t;
}

} // namespace

// Needs a running QApplication, since the fonts start as copies of its default font; changing
// their size leaves the application's font alone. The grids must be filled before the default grid
// is taken from them; value(0) gives "2 x 2" here and would give an empty string for an empty
// list.
Tmpl7Config::Tmpl7Config()
{
    headerFont = QApplication::font();
    headerFont.setPointSize(24);
    taskFont = QApplication::font();
    taskFont.setPointSize(18);
    help = tmpl7DefaultHelp();
    grids = tmpl7DialogGrids();
    grid = grids.value(0);
}

// The first entry is the default grid. Keep the form "columns x rows" with single blanks:
// readTmpl7Xml() rebuilds exactly that string and looks it up in the list, and
// tmpl7FixedImageAttribute() compares it as text.
QStringList tmpl7DialogGrids()
{
    return {QStringLiteral("2 x 2"), QStringLiteral("3 x 3"), QStringLiteral("3 x 2"),
            QStringLiteral("4 x 3"), QStringLiteral("4 x 4"), QStringLiteral("5 x 4"),
            QStringLiteral("5 x 5"), QStringLiteral("6 x 4"), QStringLiteral("6 x 5")};
}

// Same spelling as the dialog's list, but without "3 x 3" and "5 x 5".
QStringList tmpl7WizardGrids()
{
    return {QStringLiteral("2 x 2"), QStringLiteral("3 x 2"), QStringLiteral("4 x 3"), QStringLiteral("4 x 4"),
            QStringLiteral("5 x 4"), QStringLiteral("6 x 4"), QStringLiteral("6 x 5")};
}

QString tmpl7DefaultHelp()
{
    return tmpl7Tr("Otáčejte dvojice karet (pexes), které k sobě patří.");
}

QString tmpl7WriteFailureText()
{
    return tmpl7Tr("Nemohu zapsat soubor %1:\n%2.");
}

// The list decides, not a comparison of the two numbers: "2 x 2" is not in it and yields nothing
// even with a centre picture. "3 x 3" with the centre "a.png" yields fixed_image="a.png".
// Tmpl7Dialog enables its centre fields for the same three grids, so a change here belongs there
// too.
QString tmpl7FixedImageAttribute(const Tmpl7Config &c)
{
    static const QStringList square{QStringLiteral("3 x 3"), QStringLiteral("4 x 4"), QStringLiteral("5 x 5")};
    if (!square.contains(c.grid) || c.centre.isEmpty())
        return QString();
    return tmpl7Attr("fixed_image", tmpl7Q(c.centre));
}

QString buildTmpl7Xml(const Tmpl7Config &c, Tmpl7Writer writer)
{
    const bool wizard = writer == Tmpl7Writer::Wizard;
    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                       "<!-- konf. xml pro flash sablonu c. 7 - pexeso -->\n"
                       "<template\n"
                       "    xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                       "    xsi:noNamespaceSchemaLocation=\"")
         + tmpl7Q(configSchemaLocation(QStringLiteral("tmpl7.xsd"))) + QLatin1String("\">\n\n\n");
    // The mode attribute is written in either case and is empty for the normal game; the reader
    // looks for the word "inverse" in it.
    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\"")
         + tmpl7Attr("background", tmpl7Q(c.background)) + tmpl7Attr("color", configXmlColor(c.backgroundColor))
         + tmpl7Attr("mode", c.inverse ? QStringLiteral("inverse") : QString()) + QLatin1String(">\n\n");
    t += QLatin1String("<header left=\"60\" top=\"10\" width=\"600\" height=\"80\"")
         + tmpl7Attr("color", configXmlColor(c.headerColor)) + tmpl7Attr("font", tmpl7Q(c.headerFont.family()))
         + tmpl7Attr("size", QString::number(c.headerFont.pointSize())) + QLatin1Char('>') + tmpl7Q(c.header)
         + QLatin1String("</header>\n\n");
    t += QLatin1String("<todo left=\"60\" top=\"60\" width=\"600\" height=\"80\"")
         + tmpl7Attr("color", configXmlColor(c.taskColor)) + tmpl7Attr("font", tmpl7Q(c.taskFont.family()))
         + tmpl7Attr("size", QString::number(c.taskFont.pointSize())) + QLatin1String(" background=\"#ffffff\">")
         + tmpl7Q(c.task) + QLatin1String("</todo>\n\n");
    t += tmpl7ConstantBlock(c, writer);
    // The wizard's file also leaves out the centre picture, whatever c.centre holds.
    t += QLatin1String("<play_area left=\"10\" top=\"100\" width=\"700\" height=\"600\"")
         + tmpl7Attr("delay", wizard ? QStringLiteral("1") : QString::number(c.delay))
         + QLatin1String(" space=\"5\" mark_alpha=\"50\"") + (wizard ? QString() : tmpl7FixedImageAttribute(c))
         + QLatin1String(">\n");
    for (const QString &entry : c.grids) {
        // For "4 x 3" the x is at index 2: the part before it trims to "4" and becomes vcount, the
        // part after it trims to "3" and becomes hcount. An entry without an x goes whole into
        // vcount and leaves hcount empty.
        const int x = entry.indexOf(QLatin1Char('x'));
        const QString columns = x < 0 ? entry.trimmed() : entry.left(x).trimmed();
        const QString rows = x < 0 ? QString() : entry.mid(x + 1).trimmed();
        // The default mark depends on an exact text match, so a c.grid that is not in c.grids
        // leaves every option unmarked.
        t += QLatin1String("<option") + tmpl7Attr("vcount", tmpl7Q(columns)) + tmpl7Attr("hcount", tmpl7Q(rows))
             + (entry == c.grid ? QStringLiteral(" def=\"true\"") : QString()) + QLatin1String(" />\n");
    }
    t += QLatin1String("</play_area>\n\n\n");
    t += QLatin1String("<pairs") + tmpl7Attr("background", tmpl7Q(c.back))
         + tmpl7Attr("color", configXmlColor(c.backColor))
         + QLatin1String(" item_width=\"320\" item_height=\"320\">\n\n");
    // Left and right are told apart only by their order inside the pair, so the left card has to
    // be written first.
    for (const Tmpl7PairValues &pair : c.pairs)
        t += QLatin1String("<pair>\n") + tmpl7Item(pair.left) + tmpl7Item(pair.right) + QLatin1String("</pair>\n\n");
    t += QLatin1String("</pairs>\n\n\n\n</workspace>\n\n</template>\n");
    return t;
}

// The values already in the config act as defaults: a missing delay, centre picture or default
// grid leaves them as they are. c.grids must be filled beforehand, since only grids listed there
// are accepted. Passing null for messages reads silently.
bool readTmpl7Xml(const QString &path, Tmpl7Config &c, QStringList *messages)
{
    const auto say = [messages](const char *text) {
        if (messages)
            messages->append(tmpl7Tr(text));
    };
    const auto fail = [&say](const char *text) {
        say(text);
        return false;
    };
    ConfigXmlReader reader;
    if (!reader.open(path))
        return fail("Konfiguraci se nepodařilo načíst.");

    if (!reader.toStart(QStringLiteral("workspace")))
        return fail("Nenalezen tag workspace.");
    c.background = reader.attribute(QStringLiteral("background"));
    c.backgroundColor = tmpl7ReadColour(reader.attribute(QStringLiteral("color")));
    // Any case and any surrounding text will do, so "Inverse" switches the mode on as well.
    c.inverse = reader.attribute(QStringLiteral("mode")).contains(QLatin1String("inverse"), Qt::CaseInsensitive);

    bool ok = true;
    if (!reader.toStart(QStringLiteral("header")))
        return fail("Nenalezen tag header.");
    c.headerColor = tmpl7ReadColour(reader.attribute(QStringLiteral("color")));
    tmpl7ReadFont(reader, c.headerFont);
    c.header = reader.elementText(&ok);

    // A missing task is reported without ending the read. The next search reopens the file, so it
    // does not depend on where this one stopped.
    if (!reader.toStart(QStringLiteral("todo"))) {
        say("Nenalezen tag todo.");
    } else {
        c.taskColor = tmpl7ReadColour(reader.attribute(QStringLiteral("color")));
        tmpl7ReadFont(reader, c.taskFont);
        c.task = reader.elementText(&ok);
    }

    // The help text and the play area are looked for from the top again.
    if (!reader.open(path) || !reader.toStart(QStringLiteral("help_text")))
        return fail("Nenalezen tag help.");
    // Cleared first so that an earlier success cannot pass for this one. The text goes into a
    // local, which keeps the caller's help when the element is broken.
    ok = false;
    const QString help = reader.elementText(&ok);
    if (!ok)
        return fail("Nenalezen tag /help_text.");
    c.help = help;

    if (!reader.open(path) || !reader.toStart(QStringLiteral("play_area")))
        return fail("Nenalezen tag play_area.");
    const QXmlStreamAttributes area = reader.xml().attributes();
    // An absent attribute keeps the caller's centre picture, an empty one clears it.
    if (area.hasAttribute(QLatin1String("fixed_image")))
        c.centre = area.value(QLatin1String("fixed_image")).toString();
    // Text that is not a number converts to 0 and is raised to 1; "9" is lowered to 5.
    if (area.hasAttribute(QLatin1String("delay")))
        c.delay = qBound(1, area.value(QLatin1String("delay")).toInt(), 5);
    bool closed = false;
    // Runs to the end tag of the play area, so that options are taken from inside it and the
    // search for pairs starts right behind it.
    while (reader.next()) {
        QXmlStreamReader &xml = reader.xml();
        if (xml.isEndElement() && xml.name() == QLatin1String("play_area")) {
            closed = true;
            break;
        }
        if (xml.isStartElement() && xml.name() == QLatin1String("option")
            && reader.attribute(QStringLiteral("def")) == QLatin1String("true")) {
            // Joins the attributes in the spelling of the grid lists: vcount "4" and hcount "3"
            // give "4 x 3".
            const QString entry = reader.attribute(QStringLiteral("vcount")).trimmed() + QLatin1String(" x ")
                                  + reader.attribute(QStringLiteral("hcount")).trimmed();
            // An unknown size leaves the grid unchanged. If several known options are marked, the
            // last one wins.
            if (c.grids.contains(entry))
                c.grid = entry;
        }
    }
    if (!closed)
        return fail("Nenalezen tag /play_area.");

    if (!reader.toStart(QStringLiteral("pairs")))
        return fail("Nenalezen tag pairs.");
    c.back = reader.attribute(QStringLiteral("background"));
    c.backColor = tmpl7ReadColour(reader.attribute(QStringLiteral("color")));
    // Cleared only once the pairs element is found, so a failure before this point leaves the
    // caller's pairs intact.
    c.pairs.clear();
    while (reader.next()) {
        QXmlStreamReader &xml = reader.xml();
        // The only successful way out: the closing tag of pairs was reached.
        if (xml.isEndElement() && xml.name() == QLatin1String("pairs"))
            return true;
        if (!xml.isStartElement() || xml.name() != QLatin1String("pair"))
            continue;
        // The pair joins the list before its cards are read, so a failure halfway leaves it there
        // partly filled. The two pointers below refer to this last element and stay valid because
        // nothing is appended while they are used.
        c.pairs.append(Tmpl7PairValues());
        for (Tmpl7CardValues *card : {&c.pairs.last().left, &c.pairs.last().right}) {
            bool started = false;
            // Skips text, comments and end tags up to the next start tag. In a pair with a single
            // item this runs on into the following pair, whose tag then fails the name check
            // below; after the last pair it runs to the end of the data instead.
            while (reader.next()) {
                if (reader.xml().isStartElement()) {
                    started = true;
                    break;
                }
            }
            if (!started)
                return fail("Nenalezen tag item.");
            if (reader.xml().name() != QLatin1String("item"))
                return fail("Byl očekáván tag item.");
            tmpl7ReadCard(reader, *card, &ok);
            if (!ok)
                return fail("Nenalezen tag /pairs.");
        }
    }
    return fail("Nenalezen tag /pairs.");
}

} // namespace zt
