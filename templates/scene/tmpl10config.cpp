#include "templates/scene/tmpl10config.h"

#include "common/parsing/configxml.h"
#include "common/parsing/texthelpers.h"
#include "templates/frame/configschema.h"

#include <QApplication>
#include <QCoreApplication>
#include <QSet>
#include <cmath>

namespace zt {

namespace {

// These are free functions, so the translation context is named by hand. The texts are looked up
// under Tmpl10Dialog, and with another context string the lookup would miss and the Czech source
// text would show.
QString tmpl10Tr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl10Dialog", text);
}

// A value other than 0 and 2 is written as "normal", so a stray speed of 7 comes back from the
// file as 1.
QString tmpl10Speed(int speed)
{
    if (speed == 0)
        return QStringLiteral("slow");
    if (speed == 2)
        return QStringLiteral("fast");
    return QStringLiteral("normal");
}

// Colour names and "#" forms; an invalid one leaves the colour as it was.
void tmpl10ReadColour(const QString &text, QColor &colour)
{
    // Parsed into a separate colour because setNamedColor makes its own object invalid when the
    // text can't be read.
    QColor read;
    read.setNamedColor(text);
    if (read.isValid())
        colour = read;
}

void tmpl10ReadFont(ConfigXmlReader &reader, QColor &colour, QFont &font)
{
    tmpl10ReadColour(reader.attribute(QStringLiteral("color")), colour);
    bool ok = false;
    const int size = reader.attribute(QStringLiteral("size")).toInt(&ok);
    // A missing, non-numeric or non-positive size keeps the size the font already had, such as the
    // 24 points the constructor gives the header.
    if (ok && size > 0)
        font.setPointSize(size);
    font.setFamily(reader.attribute(QStringLiteral("font")));
}

double tmpl10ReadNumber(const QString &text, bool *ok)
{
    return text.toDouble(ok); // QString::toDouble reads the C locale
}

// Text that is no whole number, such as "" or "12.5", gives 100, the same as the default in
// Tmpl10PictureValues. A readable number is clamped instead: with a limit of 6400, 0 becomes 1 and
// 9000 becomes 6400.
int tmpl10ReadSize(const QString &text, int limit)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return 100;
    return qBound(1, value, limit);
}

// Writes one path with the picture that travels on it. With a null picture the src is left empty,
// which readTmpl10Xml takes as a path without a picture.
QString tmpl10SpriteXml(const Tmpl10PathValues &path, const Tmpl10PictureValues *picture, bool move)
{
    const auto q = [](const QString &text) { return configXmlText(text); };
    QString t = QStringLiteral("<sprite");
    if (picture)
        t += QLatin1String(" src=\"") + q(picture->src) + QLatin1String("\" left=\"")
             + tmpl10Number(picture->position.x()) + QLatin1String("\" top=\"") + tmpl10Number(picture->position.y())
             + QLatin1String("\" width=\"") + QString::number(picture->width) + QLatin1String("\" height=\"")
             + QString::number(picture->height) + QLatin1Char('"');
    else
        t += QLatin1String(" src=\"\" left=\"\" top=\"\" width=\"\" height=\"\"");
    // The start tag is still open here and is closed together with the speed, so a further
    // attribute has to be added before that point.
    if (path.startAll && !move)
        t += QLatin1String(" startall=\"true\"");
    t += QLatin1String(" speed=\"") + tmpl10Speed(path.speed) + QLatin1String("\">\n<path>\n");
    for (const QPointF &p : path.points)
        t += QLatin1String("<point x=\"") + tmpl10Number(p.x()) + QLatin1String("\" y=\"") + tmpl10Number(p.y())
             + QLatin1String("\" />\n");
    t += QLatin1String("</path>\n</sprite>\n\n");
    return t;
}

// Writes a picture that has no path; its position is the top-left corner.
QString tmpl10ImageXml(const Tmpl10PictureValues &picture)
{
    QString t = QLatin1String("<image src=\"") + configXmlText(picture.src) + QLatin1String("\" left=\"")
                + tmpl10Number(picture.position.x()) + QLatin1String("\" top=\"")
                + tmpl10Number(picture.position.y()) + QLatin1String("\" width=\"") + QString::number(picture.width)
                + QLatin1String("\" height=\"") + QString::number(picture.height) + QLatin1Char('"');
    // Rotation wins over moving: a picture with both flags gets only the rot attributes, and the
    // reader looks at "move" only when rot_dx can't be read. The centre is rounded to whole
    // pixels, so 50.5 is stored as 51.
    if (picture.rotatable)
        t += QLatin1String(" rot_dx=\"") + QString::number(std::lround(picture.rotationCentre.x()))
             + QLatin1String("\" rot_dy=\"") + QString::number(std::lround(picture.rotationCentre.y()))
             + QLatin1Char('"');
    else if (picture.movable)
        t += QLatin1String(" move=\"1\"");
    if (picture.blocker)
        t += QLatin1String(" blocker=\"1\"");
    t += QLatin1String(" />\n");
    return t;
}

} // namespace

// Both fonts are copies of the application font at the moment of construction, so a later change
// of that font doesn't reach an existing config.
Tmpl10Config::Tmpl10Config()
{
    headerFont = QApplication::font();
    headerFont.setPointSize(24);
    taskFont = QApplication::font();
    taskFont.setPointSize(18);
}

QString tmpl10ModeName(int mode)
{
    if (mode == Tmpl10MoveMode)
        return QStringLiteral("move");
    if (mode == Tmpl10ClickMode)
        return QStringLiteral("click");
    return QStringLiteral("click2");
}

int tmpl10ModeIndex(const QString &name)
{
    if (name == QLatin1String("move"))
        return Tmpl10MoveMode;
    if (name == QLatin1String("click"))
        return Tmpl10ClickMode;
    return Tmpl10Click2Mode;
}

// The order has to follow the Tmpl10Mode values, since the index in the box is the mode.
// tmpl10MoveModeTitle also relies on the first item being the move mode.
QStringList tmpl10ModeItems()
{
    return {tmpl10Tr("Ruční přesun"), tmpl10Tr("Odlet"), tmpl10Tr("Přesun kliknutím")};
}

// Large coordinates lose decimals: 1023.4567 is written as "1023.46".
QString tmpl10Number(double value)
{
    return QString::number(value, 'g', 6);
}

// Each axis is scaled separately. A centre of (50, 50) set at 200 x 100 and shown at 400 x 100
// becomes (100, 50). An axis whose reference is zero or negative keeps its value, which avoids a
// division by zero.
QPointF tmpl10ScaledCentre(const QPointF &centre, const QSize &reference, const QSize &size)
{
    const double x = reference.width() > 0 ? size.width() * centre.x() / reference.width() : centre.x();
    const double y = reference.height() > 0 ? size.height() * centre.y() / reference.height() : centre.y();
    return {x, y};
}

// The halves are integer divisions: a sprite 101 wide centred at x 200 gets its left edge at 150,
// not 149.5.
QPointF tmpl10SpriteTopLeft(const Tmpl10PictureValues &picture)
{
    return picture.position - QPointF(picture.width / 2, picture.height / 2);
}

// The reader applies the limit to each side separately, so the proportions may change: 12800 x
// 4800 is read as 6400 x 4800.
QSize tmpl10SizeLimit()
{
    return {6400, 4800};
}

QString tmpl10MoveModeTitle()
{
    return tmpl10Tr("Cesta v režimu ") + tmpl10ModeItems().at(0);
}

// Without flagged paths only the note about two-point paths is returned. Otherwise the wording
// follows Czech number forms: one path has a sentence of its own, two to four use "mají" with the
// number in words, and from five on the number stands in digits with "cest má".
QString tmpl10MoveModeText(int flagged)
{
    QString text = tmpl10Tr("Cesty budou dvoubodové lineární, použijí se pouze první dva body.");
    if (flagged <= 0)
        return text;
    text += QLatin1String("\n\n");
    if (flagged == 1)
        return text
               + tmpl10Tr("Jedna cesta má nastaven příznak \"Odletí i ostatní\". Při ukládání v tomto režimu bude "
                          "zahozen.");
    if (flagged == 2)
        text += tmpl10Tr("Dvě cesty mají");
    else if (flagged == 3)
        text += tmpl10Tr("Tři cesty mají");
    else if (flagged == 4)
        text += tmpl10Tr("Čtyři cesty mají");
    else
        text += QString::number(flagged) + tmpl10Tr(" cest má");
    return text
           + tmpl10Tr(" nastaven příznak \"Odletí i ostatní\". Při ukládání v tomto režimu budou příznaky \"Odletí i "
                      "ostatní\" zahozeny.");
}

QString buildTmpl10Xml(const Tmpl10Config &c, Tmpl10Writer writer)
{
    const auto q = [](const QString &text) { return configXmlText(text); };
    const bool move = c.mode == Tmpl10MoveMode;
    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n");
    t += QLatin1String("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QLatin1String("   xsi:noNamespaceSchemaLocation=\"") + q(configSchemaLocation(QStringLiteral("tmpl10.xsd")))
         + QLatin1String("\">\n\n<!-- workspace -->\n<!-- mode in move, click -->\n\n");
    // Only the background, the colour and the mode come from the config; the workspace itself has
    // a fixed size.
    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" background=\"") + q(c.background)
         + QLatin1String("\" color=\"") + configXmlColor(c.backgroundColor) + QLatin1String("\" mode=\"")
         + tmpl10ModeName(c.mode) + QLatin1String("\" >\n\n");
    t += QLatin1String("<header left=\"60\" top=\"")
         + (writer == Tmpl10Writer::Wizard ? QLatin1String("0") : QLatin1String("10"))
         + QLatin1String("\" width=\"600\" height=\"80\" font=\"") + q(c.headerFont.family())
         + QLatin1String("\" size=\"") + QString::number(c.headerFont.pointSize()) + QLatin1String("\" color=\"")
         + configXmlColor(c.headerColor) + QLatin1String("\" background=\"\">") + q(c.header)
         + QLatin1String("</header>\n\n");
    t += QLatin1String("<todo left=\"60\" top=\"35\" width=\"600\" height=\"80\" color=\"") + configXmlColor(c.taskColor)
         + QLatin1String("\" font=\"") + q(c.taskFont.family()) + QLatin1String("\" size=\"")
         + QString::number(c.taskFont.pointSize()) + QLatin1String("\" background=\"#ffffff\">") + q(c.task)
         + QLatin1String("</todo>\n\n");
    t += QLatin1String("<help top=\"0\" left=\"0\" width=\"800\" height=\"600\" background=\"\" img=\"hlp_bg.png\">\n"
                       "    <help_but left=\"900\" top=\"10\" width=\"100\" height=\"50\" size=\"18\"\n"
                       "        color=\"#FFFFFF\" font=\"arial\" img=\"btn3.png\" >")
         + tmpl10Tr("Nápověda")
         + QLatin1String("</help_but>\n"
                         "    <help_text left=\"100\" top=\"100\" width=\"600\" height=\"400\"\n"
                         "        font=\"arial\" size=\"18\" color=\"#ffffff\">")
         + q(identityText(QStringLiteral("Ve scéně můžete přesouvat a rotovat objekty.")))
         + QLatin1String("</help_text>\n"
                         "    <back_btn left=\"725\" top=\"25\" width=\"50\" height=\"50\" size=\"18\"\n"
                         "        color=\"#FFFFFF\" font=\"arial\" img=\"close.png\" ></back_btn>\n"
                         "</help>\n\n\n");
    t += QLatin1String("<final_message left=\"200\" top=\"200\" text_top=\"220\" size=\"20\" size_counter=\"15\"\n"
                       "    color=\"#FFFFFF\" width=\"450\" height=\"200\" background=\"#555555\"\n"
                       "    img=\"hlp_bg.png\" font=\"arial\">")
         + tmpl10Tr("Skvěle!") + QLatin1String("</final_message>\n\n\n");
    t += QLatin1String("<!-- sprites a staticke obrazky -->\n<!-- speed in slow, normal, fast -->\n");

    // Collects the paths that at least one picture refers to, so that the remaining ones can be
    // written on their own. Indexes outside the list are left out.
    QSet<int> carried;
    for (const Tmpl10PictureValues &picture : c.pictures)
        if (picture.path >= 0 && picture.path < c.paths.size())
            carried.insert(picture.path);
    // Paths without a picture come first, so path numbers may change over a save and a load. With
    // paths 0 and 1 and a picture on path 0, path 1 is written first and is read back as 0, while
    // the picture's path becomes 1.
    for (int i = 0; i < c.paths.size(); ++i)
        if (!carried.contains(i))
            t += tmpl10SpriteXml(c.paths.at(i), nullptr, move);
    // The order in the file is the stacking order, because the reader appends pictures as it meets
    // them. A path shared by two pictures is written once for each and comes back as two separate
    // paths.
    for (const Tmpl10PictureValues &picture : c.pictures) {
        if (picture.path >= 0 && picture.path < c.paths.size())
            t += tmpl10SpriteXml(c.paths.at(picture.path), &picture, move);
        else
            t += tmpl10ImageXml(picture);
    }

    // A fixed tail that readTmpl10Xml doesn't take into the config, so values edited by hand here
    // are replaced by these at the next save.
    t += QLatin1String("\n<!--hudba na pozadi -->\n<!--\n<music src=\"file.mp3\" play=\"on\" />\n\n-->\n"
                       "<!-- casovac ve formatu HH24:MI:SS -->\n"
                       "<timer left=\"900\" top=\"250\" size=\"18\" color=\"#343434\" font=\"arial\" show=\"off\" />\n\n"
                       "<new_but left=\"900\" top=\"180\" width=\"50\" height=\"50\" size=\"0\"\n"
                       "   color=\"#FFFFFF\" font=\"arial\" img=\"play.png\" ></new_but>\n\n"
                       "<fin_anim show=\"off\" left=\"150\" top=\"50\" width=\"200\" height=\"200\" src=\"anim.swf\" />\n\n"
                       "<conf_button left_close=\"900\" top_close=\"415\" left=\"900\" top=\"535\"\n"
                       "   width=\"100\" height=\"50\" size=\"18\" color=\"#FFFFFF\" font=\"arial\"\n"
                       "   img=\"btn3.png\" show=\"on\" close_name=\"Zpet\">Nastavit</conf_button>\n\n"
                       "</workspace>\n</template>\n\n");
    return t;
}

// The config is filled while reading goes on, so after a false result it may hold a mixture of new
// values and those it had before.
bool readTmpl10Xml(const QString &path, Tmpl10Config &c, QStringList *messages)
{
    // Returns false so that a caller can report and leave in one statement. A null message list is
    // allowed and drops the text.
    const auto fail = [messages](const QString &text) {
        if (messages)
            messages->append(text);
        return false;
    };
    ConfigXmlReader reader;
    if (!reader.open(path))
        return fail(tmpl10Tr("Konfiguraci se nepodařilo načíst."));
    if (!reader.toStart(QStringLiteral("workspace")))
        return fail(tmpl10Tr("Nenalezen tag workspace."));
    c.background = reader.attribute(QStringLiteral("background"));
    tmpl10ReadColour(reader.attribute(QStringLiteral("color")), c.backgroundColor);
    c.mode = tmpl10ModeIndex(reader.attribute(QStringLiteral("mode")));

    bool ok = false;
    if (!reader.toStart(QStringLiteral("header")))
        return fail(tmpl10Tr("Nenalezen tag header."));
    tmpl10ReadFont(reader, c.headerColor, c.headerFont);
    c.header = reader.elementText(&ok);

    bool complete = true;
    if (reader.toStart(QStringLiteral("todo"))) {
        tmpl10ReadFont(reader, c.taskColor, c.taskFont);
        c.task = reader.elementText(&ok);
    } else {
        complete = fail(tmpl10Tr("Nenalezen tag todo."));
    }

    // The sprites and the images, wherever they stand.
    ConfigXmlReader items;
    if (!items.open(path))
        return false;
    const QSize limit = tmpl10SizeLimit();
    while (true) {
        const QString name = items.toStartOf({QStringLiteral("sprite"), QStringLiteral("image")});
        if (name.isEmpty())
            break;
        Tmpl10PictureValues picture;
        picture.src = items.attribute(QStringLiteral("src"));
        const bool sprite = name == QLatin1String("sprite");
        // An image without a source has nothing to show and is dropped. A sprite without one goes
        // on, since its path still counts.
        if (!sprite && picture.src.isEmpty())
            continue;
        const bool hasPicture = !picture.src.isEmpty();
        if (hasPicture) {
            picture.width = tmpl10ReadSize(items.attribute(QStringLiteral("width")), limit.width());
            picture.height = tmpl10ReadSize(items.attribute(QStringLiteral("height")), limit.height());
            bool rotOk = false;
            const double rx = tmpl10ReadNumber(items.attribute(QStringLiteral("rot_dx")), &rotOk);
            // A readable rot_dx alone makes the picture rotatable; an unreadable rot_dy then
            // counts as 0.
            if (rotOk) {
                picture.rotatable = true;
                bool yOk = false;
                const double ry = tmpl10ReadNumber(items.attribute(QStringLiteral("rot_dy")), &yOk);
                picture.rotationCentre = QPointF(rx, yOk ? ry : 0.0);
            } else {
                // The default centre is the middle of the picture, so the sizes have to be read
                // before it. A width of 101 gives 50.5.
                picture.rotationCentre = QPointF(picture.width / 2.0, picture.height / 2.0);
                picture.movable = items.attribute(QStringLiteral("move")).toInt(&ok) == 1 && ok;
            }
            picture.blocker = items.attribute(QStringLiteral("blocker")).toInt(&ok) == 1 && ok;
            bool xOk = false;
            bool yOk = false;
            const double left = tmpl10ReadNumber(items.attribute(QStringLiteral("left")), &xOk);
            const double top = tmpl10ReadNumber(items.attribute(QStringLiteral("top")), &yOk);
            picture.position = QPointF(xOk ? left : 0.0, yOk ? top : 0.0);
        }
        if (!sprite) {
            c.pictures.append(picture);
            continue;
        }
        // Like the picture's attributes above, these have to be read before the loop below, which
        // moves the reader off the sprite's start tag.
        const QString speed = items.attribute(QStringLiteral("speed"));
        const bool startAll = items.attribute(QStringLiteral("startall")).toLower() == QLatin1String("true");
        Tmpl10PathValues values;
        bool closed = false;
        // Takes everything up to the sprite's end tag, so an image element nested in a sprite
        // isn't picked up as a picture.
        while (items.next()) {
            QXmlStreamReader &xml = items.xml();
            if (xml.isEndElement() && xml.name() == QLatin1String("sprite")) {
                closed = true;
                break;
            }
            if (xml.isStartElement() && xml.name() == QLatin1String("point")) {
                bool xOk = false;
                bool yOk = false;
                const double x = tmpl10ReadNumber(items.attribute(QStringLiteral("x")), &xOk);
                const double y = tmpl10ReadNumber(items.attribute(QStringLiteral("y")), &yOk);
                // A point needs both coordinates; with one unreadable it is left out and its
                // neighbours become consecutive.
                if (xOk && yOk)
                    values.points.append(QPointF(x, y));
            }
        }
        // The input ended or could not be read further inside the sprite, so no later element is
        // looked for.
        if (!closed) {
            // The points read stay as a path without its picture.
            if (!values.points.isEmpty())
                c.paths.append(values);
            fail(tmpl10Tr("Nenalezen tag /sprite."));
            return false;
        }
        if (values.points.isEmpty())
            continue; // neither the path nor its picture
        // The speed words are compared exactly and anything else, a missing attribute included, is
        // normal. The start-all text was lowered first, so "TRUE" counts there.
        values.speed = speed == QLatin1String("slow") ? 0 : speed == QLatin1String("fast") ? 2 : 1;
        values.startAll = startAll;
        // The path goes in before its picture, whose index is then the last one of the list. If
        // the config already held three paths, the first one read gets index 3, so the links also
        // hold when appending.
        c.paths.append(values);
        if (hasPicture) {
            picture.path = c.paths.size() - 1;
            c.pictures.append(picture);
        }
    }
    return complete;
}

} // namespace zt
