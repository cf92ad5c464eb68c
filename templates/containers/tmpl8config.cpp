/*
 * Turns a Tmpl8Config into the exercise's XML text and reads single container or item elements
 * back into Tmpl8Box. Writing first gives boxes without a place a grid cell, then renders each box
 * to an element string, and finally sets those strings between a fixed head and tail. Colours
 * carry their opacity as two decimal percent digits, and the writing and reading functions for
 * them have to stay in step. The same holds for the container numbers, which link an item to a
 * container by its position in the list.
 */
#include "templates/containers/tmpl8config.h"

#include "common/files/pathtests.h"
#include "common/parsing/configxml.h"
#include "common/tables/constanttables.h"
#include "templates/frame/configschema.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace zt {

namespace {

// Attribute values and element texts both pass through here, so they share one conversion to XML
// text.
QString tmpl8configQ(const QString &text)
{
    return configXmlText(text);
}

// Starts with a space, so calls can be chained straight after a tag name: "left" with 60 adds a
// space and then left="60".
QString tmpl8configAttr(const char *name, const QString &value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + tmpl8configQ(value) + QLatin1Char('"');
}

QString tmpl8configAttr(const char *name, int value)
{
    return tmpl8configAttr(name, QString::number(value));
}

// HexRgb leaves the alpha out and mid(1) drops the "#", so callers can put the opacity digits
// between the "#" and these six digits.
QString tmpl8configHex6(const QColor &colour)
{
    return colour.name(QColor::HexRgb).toLower().mid(1);
}

// The lines between the task and the containers: the help panel with its text.
QString tmpl8configHelp()
{
    QString t;
    t += QStringLiteral("<help top=\"70\" left=\"880\" width=\"250\" height=\"640\" background=\"\" img=\"hlp_bg.png\">\n");
    t += QStringLiteral("    <help_but left=\"1060\" top=\"10\" width=\"50\" height=\"50\" size=\"24\"\n");
    t += QStringLiteral("        color=\"#000000\" font=\"arial\" img=\"hlp_btn.png\"></help_but>\n");
    t += QStringLiteral("    <help_text left=\"900\" top=\"130\" width=\"210\" height=\"600\"\n");
    t += QStringLiteral("        font=\"arial\" size=\"24\" color=\"#000000\">\n");
    // The only translated text of the panel. It is looked up in the context zt::Tmpl8Dialog, so
    // the translation has to be filed under that name.
    t += tmpl8configQ(QCoreApplication::translate("zt::Tmpl8Dialog", "Přesouvej věci tam, kam patří."));
    t += QStringLiteral("    </help_text>\n");
    t += QStringLiteral("    <back_btn left=\"1070\" top=\"80\" width=\"32\" height=\"32\" size=\"18\"\n");
    t += QStringLiteral("        color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n");
    t += QStringLiteral("</help>\n\n");
    t += QStringLiteral("<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"24\" size_counter=\"24\"\n");
    t += QStringLiteral("    color=\"#000000\" width=\"450\" height=\"200\" background=\"#ffffff\"\n");
    t += QStringLiteral("    img=\"\" font=\"arial\">Konec hry</final_message>\n\n");
    return t;
}

// The counter, the buttons, the final animations, the options and the end.
QString tmpl8configTail()
{
    QString t;
    t += QStringLiteral("<counter left=\"900\" top=\"75\" size=\"20\" color=\"#343434\" font=\"arial\"\n");
    t += QStringLiteral("    show=\"on\" sound=\"on\">\n");
    t += QStringLiteral("<event type=\"ok\">\n");
    t += QStringLiteral("    <label>Správně:</label>\n");
    t += QStringLiteral("    <sound src=\"ok.mp3\" />\n");
    t += QStringLiteral("</event>\n");
    t += QStringLiteral("<event type=\"bad\">\n");
    t += QStringLiteral("    <label>Chyba:</label>\n");
    t += QStringLiteral("    <sound src=\"err.mp3\" />\n");
    t += QStringLiteral("</event>\n");
    t += QStringLiteral("</counter>\n\n");
    t += QStringLiteral("<new_but left=\"900\" top=\"10\" width=\"50\" height=\"50\" size=\"0\"\n");
    t += QStringLiteral("    color=\"#ffffff\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n");
    t += QStringLiteral("<snd_btn left=\"952\" top=\"10\" width=\"50\" height=\"50\" size=\"24\" color=\"#ffffff\"    "
                       "font=\"arial\" img=\"snd_btn.png\"></snd_btn>\n");
    t += QStringLiteral("<result_but left=\"900\" top=\"300\" width=\"200\" height=\"50\" size=\"24\"\n");
    t += QStringLiteral("    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Hotovo</result_but>\n");
    t += QStringLiteral("<show_sol_but left=\"900\" top=\"430\" width=\"200\" height=\"50\" size=\"24\"\n");
    t += QStringLiteral("    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Ukázat</show_sol_but>\n");
    t += QStringLiteral("<back_but left=\"900\" top=\"600\" width=\"200\" height=\"50\" size=\"24\"\n");
    t += QStringLiteral("    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\" >Zpět</back_but>\n\n");
    t += QStringLiteral("<fin_anim show=\"on\" left=\"150\" top=\"50\" width=\"200\" height=\"200\">\n");
    t += QStringLiteral("    <animation src=\"file.swf\" />\n");
    t += QStringLiteral("    <animation src=\"file2.swf\" />\n");
    t += QStringLiteral("    <animation src=\"file3.swf\" />\n");
    t += QStringLiteral("</fin_anim>\n\n");
    t += QStringLiteral("<options background=\"#444444\" left_btn=\"390\" top_btn=\"10\" width_btn=\"100\"\n");
    t += QStringLiteral("    height_btn=\"50\" size_btn=\"18\" color_btn=\"#ffffff\" font_btn=\"arial\"\n");
    t += QStringLiteral("    img=\"btn3.png\" name_btn=\"Nová hra\" />\n\n");
    t += QStringLiteral("<conf_button left=\"1006\" top=\"10\"\n");
    t += QStringLiteral("    width=\"50\" height=\"50\" size=\"24\" color=\"#000000\" font=\"arial\"\n");
    t += QStringLiteral("    img=\"cfg_btn.png\" show=\"on\" close_name=\"Zpět\">\n");
    t += QStringLiteral("<back_btn left=\"1070\" top=\"80\" width=\"32\" height=\"32\" size=\"24\"\n");
    t += QStringLiteral("    color=\"#ffffff\" font=\"arial\" img=\"close.png\" ></back_btn>\n");
    t += QStringLiteral("</conf_button>\n\n");
    // Closes the two elements that buildTmpl8Xml opens, which is why the tail has to be appended
    // last.
    t += QStringLiteral("</workspace>\n");
    t += QStringLiteral("</template>\n");
    return t;
}

// The header or the task line.
QString tmpl8configTitleLine(const char *tag, int top, const QFont &font, const QColor &colour,
                             const QString &background, const QString &text)
{
    // Fonts need a size in points: pointSize() is -1 for a font sized in pixels, and that number
    // would be written as it is.
    return QLatin1Char('<') + QLatin1String(tag) + tmpl8configAttr("left", 60) + tmpl8configAttr("top", top)
           + tmpl8configAttr("width", 600) + tmpl8configAttr("height", 80) + tmpl8configAttr("font", font.family())
           + tmpl8configAttr("size", font.pointSize()) + tmpl8configAttr("color", configXmlColor(colour))
           + tmpl8configAttr("background", background) + QLatin1Char('>') + tmpl8configQ(text) + QLatin1String("</")
           + QLatin1String(tag) + QLatin1String(">\n");
}

// The font and colour line that ends a container or an item.
QString tmpl8configBoxEnd(const char *tag, const Tmpl8Box &box)
{
    // Finishes a start tag that the caller has left open after a line break: it adds the last
    // attributes, the ">", the label and the end tag.
    return QLatin1String("       ") + tmpl8configAttr("font", box.font.family())
           + tmpl8configAttr("size", box.font.pointSize()) + tmpl8configAttr("font_color", QStringLiteral("#000000"))
           + tmpl8configAttr("color", tmpl8RowColour(box)) + QLatin1Char('>') + tmpl8configQ(box.label)
           + QLatin1String("</") + QLatin1String(tag) + QLatin1String(">\n");
}

// Width and height come from QRect, which counts both edges, so left 10 and right 19 are written
// as width 10. readTmpl8Box builds the rectangle from the same four numbers.
QString tmpl8configGeometry(const Tmpl8Box &box)
{
    return tmpl8configAttr("left", box.rect.left()) + tmpl8configAttr("top", box.rect.top())
           + tmpl8configAttr("width", box.rect.width()) + tmpl8configAttr("height", box.rect.height());
}

} // namespace

// These defaults are what a new box keeps when readTmpl8Box finds no usable font or size in the
// element.
Tmpl8Box::Tmpl8Box() : font(defaultFontFamily, 18) {}

Tmpl8Config::Tmpl8Config()
    : headerFont(defaultFontFamily, 24), taskFont(defaultFontFamily, 18)
{
}

QString tmpl8Colour(const QColor &colour)
{
    const int alpha = colour.alpha();
    if (alpha >= 255)
        return QLatin1Char('#') + tmpl8configHex6(colour);
    int digits = alpha * 100 / 255;
    // A colour read from two digits keeps them: reading floors p × 255 / 100 and
    // writing floors alpha × 100 / 255, so without this every save would lower
    // the digits by one ("50" reads as 127, which would be written as "49").
    if (digits < 99 && (digits + 1) * 255 / 100 == alpha)
        ++digits;
    // Padded to two places because the readers cut the digits out by position: alpha 12 is written
    // as "05", not "5".
    return QLatin1Char('#') + QStringLiteral("%1").arg(digits, 2, 10, QLatin1Char('0')) + tmpl8configHex6(colour);
}

QString tmpl8TransparentColour(const QColor &colour, int transparency)
{
    if (transparency <= 0)
        return QLatin1Char('#') + tmpl8configHex6(colour);
    // The colour's own alpha plays no part here. Transparency 30 gives the digits "70"; 99 and
    // anything above give "01", so a colour written this way never reads back with alpha 0.
    const int opacity = std::max(1, 100 - std::min(transparency, 99));
    return QLatin1Char('#') + QStringLiteral("%1").arg(opacity, 2, 10, QLatin1Char('0')) + tmpl8configHex6(colour);
}

QString tmpl8RowColour(const Tmpl8Box &box)
{
    if (!box.colour.isValid())
        return QString();
    // A transparency that is set wins over the colour's alpha. readTmpl8Box leaves the field
    // alone, so a new box filled from a file is written back by its alpha.
    if (box.transparency >= 0)
        return tmpl8TransparentColour(box.colour, box.transparency);
    return tmpl8Colour(box.colour);
}

int tmpl8AlphaOfDigits(const QString &digits)
{
    bool ok = false;
    const int p = digits.toInt(&ok);
    if (!ok || p <= 0)
        return 0;
    // Two digits reach 252 at most ("99"), so full opacity is expressed by the form without
    // digits; the limit matters for longer numbers.
    return std::min(255, p * 255 / 100);
}

QColor tmpl8ReadColour(const QString &value)
{
    if (value.size() == 7)
        return QColor(value);
    // For "#50ff0000" the last six characters give red and characters 1 and 2 give "50", so alpha
    // 127. An empty value leaves only "#", and the result is an invalid colour.
    QColor colour(QLatin1Char('#') + value.right(6));
    if (colour.isValid())
        colour.setAlpha(tmpl8AlphaOfDigits(value.mid(1, 2)));
    return colour;
}

QColor tmpl8ReadRowColour(const QString &value)
{
    if (value.isEmpty())
        return QColor();
    QColor colour;
    // The nine-character form is taken apart by hand because QColor would read the leading pair as
    // hexadecimal alpha: "50" would become 80 instead of 127.
    if (value.size() == 9) {
        colour = QColor(QLatin1Char('#') + value.right(6));
        if (colour.isValid())
            colour.setAlpha(tmpl8AlphaOfDigits(value.mid(1, 2)));
    } else {
        colour = QColor(value);
    }
    return colour;
}

QString tmpl8ContainerNumber(int number)
{
    return QString::number(number, 16).toUpper();
}

int tmpl8ChoiceOfType(const QString &type, int containerCount)
{
    const int last = std::max(0, containerCount);
    // Tested before the conversion because "bad" is itself a hexadecimal number, 2989, which the
    // limit below would map to the last entry only while there are fewer than 2989 containers.
    if (type == QLatin1String("bad"))
        return last;
    bool ok = false;
    const int v = type.toInt(&ok, 16);
    if (!ok || v < 1)
        return last;
    // The list has one entry more than there are containers, so its last index equals
    // containerCount. With three containers "2" selects index 1, and "7" is limited to 4 and
    // selects index 3, the same entry as "bad".
    return std::min(v, last + 1) - 1;
}

QString tmpl8TypeOfChoice(int choice, int containerCount)
{
    // The entry behind the last container falls under this test too. A type "7" read with three
    // containers is therefore written back as "bad".
    if (choice < 0 || choice >= containerCount)
        return QStringLiteral("bad");
    return tmpl8ContainerNumber(choice + 1);
}

QString tmpl8ContainerXml(const Tmpl8Box &box, int number, bool showOn)
{
    // An invisible box stays "invisible" whatever showOn says.
    const QString show = box.invisible ? QStringLiteral("invisible") : showOn ? QStringLiteral("on") : QStringLiteral("off");
    QString t = QLatin1String("    <container") + tmpl8configAttr("type", tmpl8ContainerNumber(number))
                + tmpl8configGeometry(box) + QLatin1Char('\n');
    // The drop area always covers the whole box: no offset, and the box's own width and height.
    t += QStringLiteral("       ") + tmpl8configAttr("img", box.image) + tmpl8configAttr("drop_left", 0)
         + tmpl8configAttr("drop_top", 0) + tmpl8configAttr("drop_width", box.rect.width()) + QLatin1Char('\n');
    t += QStringLiteral("       ") + tmpl8configAttr("drop_height", box.rect.height()) + tmpl8configAttr("show", show)
         + QLatin1Char('\n');
    t += tmpl8configBoxEnd("container", box);
    return t;
}

QString tmpl8ItemXml(const Tmpl8Box &box)
{
    QString t = QLatin1String("    <item") + tmpl8configAttr("type", box.type) + tmpl8configGeometry(box)
                + tmpl8configAttr("img", box.image) + QLatin1Char('\n');
    t += QStringLiteral("       ") + tmpl8configAttr("snd_ok", box.okSound) + tmpl8configAttr("snd_err", box.errSound)
         + QLatin1Char('\n');
    t += tmpl8configBoxEnd("item", box);
    return t;
}

QString buildTmpl8Xml(const Tmpl8Config &c)
{
    // The boxes with those that have no place yet placed in their band.
    const auto placed = [](QList<Tmpl8Box> boxes, bool containerBand) {
        QList<QRect> rects;
        for (const Tmpl8Box &box : boxes)
            rects << box.rect;
        // The whole list goes in, including boxes that have a place, because the grid is sized by
        // the full count. The result keeps count and order, so the index copy below matches. The
        // list is a copy, and the caller's config stays unchanged.
        rects = placeUnplacedBoxes(rects, containerBand);
        for (int i = 0; i < boxes.size(); ++i)
            boxes[i].rect = rects.at(i);
        return boxes;
    };
    QStringList containers;
    // Numbers follow the list order from 1, and the items' type values refer to them, so
    // reordering containers changes which one an item belongs to.
    int number = 0;
    for (const Tmpl8Box &box : placed(c.containers, true))
        containers << tmpl8ContainerXml(box, ++number, c.showDropArea);
    QStringList items;
    for (const Tmpl8Box &box : placed(c.items, false))
        items << tmpl8ItemXml(box);
    return buildTmpl8Xml(c, containers, items);
}

QString buildTmpl8Xml(const Tmpl8Config &c, const QStringList &containerElements, const QStringList &itemElements)
{
    static const char *const modes[] = {"A", "B", "C"};
    QString t;
    t += QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n");
    t += QStringLiteral("<!-- Cvičení s kontejnery: položky se přesouvají do kontejnerů, kam patří. -->\n");
    t += QStringLiteral("<template\n");
    t += QStringLiteral("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QStringLiteral("   xsi:noNamespaceSchemaLocation=\"") + tmpl8configQ(configSchemaLocation(QStringLiteral("tmpl8_cont.xsd")))
         + QLatin1String("\">\n");
    const QString colour = c.backgroundTransparency >= 0
                               ? tmpl8TransparentColour(c.backgroundColour, c.backgroundTransparency)
                               : tmpl8Colour(c.backgroundColour);
    t += QStringLiteral("<workspace") + tmpl8configAttr("left", 0) + tmpl8configAttr("top", 0)
         + tmpl8configAttr("width", 1124) + tmpl8configAttr("height", 768) + tmpl8configAttr("background", c.background)
         + QLatin1Char('\n');
    // The clamp keeps the index inside modes: a negative mode is written as "A", one above 2 as
    // "C".
    t += QStringLiteral("  ") + tmpl8configAttr("color", colour)
         + tmpl8configAttr("type", QLatin1String(modes[std::clamp(c.containerMode, 0, 2)]))
         + tmpl8configAttr("mode", c.clickMode ? QStringLiteral("click") : QStringLiteral("drag")) + QLatin1String(">\n");
    t += tmpl8configTitleLine("header", 10, c.headerFont, c.headerColour, QString(), c.header);
    t += tmpl8configTitleLine("todo", 50, c.taskFont, c.taskColour, QStringLiteral("#ffffff"), c.task);
    t += tmpl8configHelp();

    t += QStringLiteral("<containers>\n");
    // Elements are appended as they are, so each has to be complete XML with its texts already
    // converted and its own line break.
    for (const QString &element : containerElements)
        t += element;
    t += QStringLiteral("</containers>\n\n");
    t += QStringLiteral("<items right=\"right.png\" bad=\"bad.png\">\n");
    for (const QString &element : itemElements)
        t += element;
    t += QStringLiteral("</items>\n\n");
    t += tmpl8configTail();
    return t;
}

void readTmpl8Box(QXmlStreamReader &reader, bool item, Tmpl8Box &box)
{
    // Taken before readElementText below, which moves the reader off the start tag and its
    // attributes.
    const QXmlStreamAttributes a = reader.attributes();
    const auto value = [&a](const char *name) { return a.value(QString(), QLatin1String(name)).toString(); };
    // A missing or unreadable number becomes 0, so an element without width and height gives a box
    // that counts as having no place.
    box.rect = QRect(value("left").toInt(), value("top").toInt(), value("width").toInt(), value("height").toInt());
    box.colour = tmpl8ReadRowColour(value("color"));
    box.image = value("img");
    box.image.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QStringList placeholders = {QStringLiteral("CONTAFONT"), QStringLiteral("CONTBFONT"),
                                             QStringLiteral("CONTCFONT"), QStringLiteral("ITEMAFONT"),
                                             QStringLiteral("ITEMBFONT"), QStringLiteral("ITEMCFONT")};
    // An empty family or one of the placeholder names leaves the box's current font family in
    // place.
    const QString family = value("font");
    if (!family.isEmpty() && !placeholders.contains(family))
        box.font.setFamily(family);
    bool ok = false;
    const int size = value("size").toInt(&ok);
    if (ok && size > 0)
        box.font.setPointSize(size);
    if (item) {
        box.okSound = value("snd_ok");
        box.errSound = value("snd_err");
        box.type = value("type");
    } else {
        // "on" and "off" both read as not invisible; the difference between them is not kept in
        // the box.
        box.invisible = value("show") == QLatin1String("invisible");
    }
    // Child elements are skipped instead of raising a reader error, and white space around the
    // label is dropped.
    box.label = reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
}

QString tmpl8PicturePath(const QDir &exerciseDir, const QString &mediaBase, const QString &relative)
{
    if (relative.isEmpty() || mediaBase.isEmpty())
        return QString();
    // Normalised before the test, so the path that is checked is the one returned, apart from the
    // separators.
    const QString path = normalizeSlashPath(exerciseDir.path() + QLatin1Char('/') + relative);
    if (!isInsideDir(path, QDir(mediaBase)))
        return QString();
    return QDir::toNativeSeparators(path);
}

// Lays count cells out in the given number of lines, with a gap of about one twentieth of a cell.
// Along a side, c cells of 20 units and c - 1 gaps of one unit make 21c - 1 units, and a cell with
// its gap takes 21 of them. A single gap is returned for both directions. Six boxes in two lines
// on 820 x 336 give three columns of 268 x 164 with gap 8.
int gridCellSize(int *cellWidth, int *cellHeight, int *columns, int count, int gapUnit, int areaWidth,
                 int areaHeight, int lines)
{
    int &w = *cellWidth;
    int &h = *cellHeight;
    int &c = *columns;
    int r = lines;
    const int n = count;
    if (r > n) {
        c = 1;
        r = n;
    } else {
        r = std::max(r, 1);
        // Rounds up, so five boxes in two lines need three columns.
        c = (n + r - 1) / r;
        if (c <= 0) {
            c = 1;
            r = n;
        }
    }
    // A single column keeps this fixed width and a horizontal gap of 0.
    int p = 800;
    w = 800;
    if (c >= 2) {
        p = (21 * areaWidth) / (21 * c - 1);
        if (p <= 1)
            w = p = 1;
        else
            w = int(std::lround(p / 1.05));
    }
    // A single line takes its height from gapUnit instead of areaHeight, 320 for the containers'
    // 16, and returns the horizontal gap.
    if (r <= 1) {
        h = 20 * gapUnit;
        return p - w;
    }
    const int q = (21 * areaHeight) / (21 * r - 1);
    if (q <= 1) {
        h = 1;
        return p - w;
    }
    h = int(std::lround(q / 1.05));
    const int v = q - h;
    const int u = p - w;
    if (u == 0)
        return v;
    if (v == 0)
        return u;
    // The smaller gap is used both ways, and the cells of the other direction grow to fill the
    // area again. For the six boxes the gaps are 13 and 8, so the width goes from 264 to (820 - 2
    // * 8) / 3 = 268.
    if (v < u) {
        w = (areaWidth - (c - 1) * v) / c;
        return v;
    }
    if (v == u)
        return u;
    h = (areaHeight - (r - 1) * u) / r;
    return u;
}

QList<QRect> placeUnplacedBoxes(QList<QRect> rects, bool containerBand)
{
    const int n = rects.size();
    if (n == 0)
        return rects;
    // The task line lies over the top of the stage (80 high from y = 50,
    // white): the containers' band begins below it and ends above the items'.
    const int areaWidth = 820;
    const int areaHeight = containerBand ? 336 : 210;
    const int gapUnit = containerBand ? 16 : 10;
    const int topOffset = containerBand ? 140 : 500;
    // Cells come out about square when the number of lines is the root of height * n / width: six
    // containers give 1.57, rounded to 2.
    const int r = int(std::lround(std::sqrt(double(areaHeight) * n / 820.0)));
    int w = 0, h = 0, c = 1;
    int gap = gridCellSize(&w, &h, &c, n, gapUnit, areaWidth, areaHeight, r);
    if (w < h && c != 1) {
        int w2 = 0, h2 = 0, c2 = 1;
        const int gap2 = gridCellSize(&w2, &h2, &c2, n, gapUnit, areaWidth, areaHeight, r + 1);
        // Compares the longer side over the shorter one, multiplied out to avoid division, and
        // changes only for a strictly squarer cell. Five containers start as one line of 157 x
        // 320; two lines give 268 x 164, and 268 * 157 is less than 164 * 320, so the second grid
        // is taken.
        if (qint64(std::max(w2, h2)) * w < qint64(std::min(w2, h2)) * h) {
            w = w2, h = h2, c = c2, gap = gap2;
        }
    } else if (w > h && r != 1) {
        int w2 = 0, h2 = 0, c2 = 1;
        const int gap2 = gridCellSize(&w2, &h2, &c2, n, gapUnit, areaWidth, areaHeight, r - 1);
        // The mirrored case: cells that are too wide are tried with one line less, which makes
        // more and narrower columns.
        if (qint64(std::max(w2, h2)) * h < qint64(std::min(w2, h2)) * w) {
            w = w2, h = h2, c = c2, gap = gap2;
        }
    }
    c = std::max(c, 1);
    for (int i = 0; i < n; ++i) {
        // A box with a place keeps it but still counts in the grid, so the cell depends on the
        // index alone.
        if (!isUnplacedBox(rects.at(i)))
            continue;
        const int left = (w + gap) * (i % c) + 20;
        const int top = (h + gap) * (i / c) + topOffset;
        rects[i] = QRect(left, top, w, h);
    }
    return rects;
}

} // namespace zt
