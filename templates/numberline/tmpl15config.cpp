#include "templates/numberline/tmpl15config.h"

#include "common/parsing/configxml.h"
#include "templates/frame/configschema.h"

#include <QCoreApplication>

namespace zt {

namespace {

// Free functions have no tr(), so the texts are looked up in the context that Tmpl15Dialog::tr()
// uses.
QString tmpl15Tr(const char *text)
{
    return QCoreApplication::translate("zt::Tmpl15Dialog", text);
}

// Writes value only when the text is a decimal int; otherwise value keeps what it held, which is
// how a missing or bad axis attribute leaves the earlier setting in place.
bool tmpl15Int(const QString &text, int &value)
{
    bool ok = false;
    const int read = text.toInt(&ok, 10);
    if (ok)
        value = read;
    return ok;
}

} // namespace

Tmpl15Config::Tmpl15Config()
{
    taskFont = QFont(QStringLiteral("Arial"));
    taskFont.setPointSize(18);
}

QString buildTmpl15Xml(const Tmpl15Config &c)
{
    const auto q = [](const QString &text) { return configXmlText(text); };
    const auto n = [](int value) { return QString::number(value); };
    QString t;
    t += QLatin1String("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n");
    t += QLatin1String("   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n");
    t += QLatin1String("   xsi:noNamespaceSchemaLocation=\"") + q(configSchemaLocation(QStringLiteral("tmpl15.xsd")))
         + QLatin1String("\">\n\n");
    t += QLatin1String("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"320\" background=\"") + q(c.background)
         + QLatin1String("\" color=\"") + configXmlColor(c.backgroundColor) + QLatin1String("\">\n\n");
    t += QLatin1String("<todo left=\"20\" top=\"20\" width=\"800\" height=\"80\" color=\"")
         + configXmlColor(c.taskColor) + QLatin1String("\" font=\"") + q(c.taskFont.family())
         + QLatin1String("\" size=\"") + n(c.taskFont.pointSize()) + QLatin1String("\" background=\"#ffffff\">")
         + q(c.task) + QLatin1String("</todo>\n\n");
    t += QLatin1String("<axis left=\"20\" top=\"110\" width=\"1000\" height=\"150\" from=\"") + n(c.from)
         + QLatin1String("\" to=\"") + n(c.to) + QLatin1String("\" step=\"") + n(c.step) + QLatin1String("\" />\n\n");
    t += QLatin1String("<solution>\n");
    for (const Tmpl15Row &row : c.rows) {
        // A point row drops its end here; the reader sets the end to the start again, so a point 5
        // comes back as 5 and 5.
        if (c.intervals)
            t += QLatin1String("<interval from=\"") + n(row.start) + QLatin1String("\" to=\"") + n(row.end)
                 + QLatin1String("\" />\n");
        else
            t += QLatin1String("<point value=\"") + n(row.start) + QLatin1String("\" />\n");
    }
    t += QLatin1String("</solution>\n\n\n");
    t += QLatin1String("<zoom_in left=\"20\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
                       "    color=\"#FFFFFF\" font=\"arial\" img=\"zoom_in.png\" ></zoom_in>\n\n"
                       "<zoom_out left=\"80\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
                       "    color=\"#FFFFFF\" font=\"arial\" img=\"zoom_out.png\" ></zoom_out>\n\n"
                       "<new_but left=\"750\" top=\"270\" width=\"50\" height=\"50\" size=\"0\"\n"
                       "    color=\"#FFFFFF\" font=\"arial\" img=\"rst_btn.png\" ></new_but>\n\n"
                       "<result_but left=\"810\" top=\"270\" width=\"200\" height=\"50\" size=\"24\"\n"
                       "    color=\"#000000\" font=\"arial\" img=\"btn_blb.png\">");
    t += q(tmpl15Tr("Hotovo")) + QLatin1String("</result_but>\n\n");
    t += QLatin1String("<result_label left=\"200\" top=\"270\"  width=\"520\" height=\"50\" size=\"24\"\n"
                       "    color=\"#000000\" font=\"arial\"  background=\"#ffffff\" img=\"\" >");
    t += q(tmpl15Tr("Správně!")) + QLatin1String("</result_label>\n\n\n");
    t += QLatin1String("</workspace>\n</template>\n");
    return t;
}

// Rows are appended to those already in the config, so the caller empties the list first, as
// readConfigFile() does. A null message is allowed.
bool readTmpl15Xml(const QString &path, Tmpl15Config &c, QString *message)
{
    const auto fail = [message](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    ConfigXmlReader reader;
    if (!reader.open(path))
        return fail(tmpl15Tr("Konfiguraci se nepodařilo načíst."));

    if (!reader.toStart(QStringLiteral("workspace")))
        return fail(tmpl15Tr("Nenalezen tag workspace."));
    c.background = reader.attribute(QStringLiteral("background"));
    configReadColour(reader.attribute(QStringLiteral("color")), c.backgroundColor);

    if (!reader.toStart(QStringLiteral("todo")))
        return fail(tmpl15Tr("Nenalezen tag todo."));
    configReadColour(reader.attribute(QStringLiteral("color")), c.taskColor);
    const int size = reader.attribute(QStringLiteral("size")).toInt();
    if (size > 0)
        c.taskFont.setPointSize(size);
    c.taskFont.setFamily(reader.attribute(QStringLiteral("font")));
    bool ok = false;
    c.task = reader.elementText(&ok);

    if (!reader.toStart(QStringLiteral("axis")))
        return fail(tmpl15Tr("Nenalezen tag axis."));
    tmpl15Int(reader.attribute(QStringLiteral("from")), c.from);
    tmpl15Int(reader.attribute(QStringLiteral("to")), c.to);
    int step = c.step;
    // A step of 0 or -5 becomes 1, which keeps it usable as a divisor. Text that is no number
    // leaves c.step alone.
    if (tmpl15Int(reader.attribute(QStringLiteral("step")), step))
        c.step = qBound(1, step, 2000000000);

    if (!reader.toStart(QStringLiteral("solution")))
        return fail(tmpl15Tr("Nenalezen tag solution."));
    bool points = false;
    bool intervals = false;
    while (reader.next()) {
        QXmlStreamReader &xml = reader.xml();
        if (xml.isEndElement() && xml.name() == QLatin1String("solution")) {
            // Only a solution made of points alone selects point mode. Intervals alone, a mixture
            // or an empty solution give interval mode, where a point 5 stands as the interval 5 to
            // 5.
            c.intervals = !(points && !intervals);
            return true;
        }
        if (!xml.isStartElement())
            continue;
        Tmpl15Row row;
        if (xml.name() == QLatin1String("point")) {
            const QString value = reader.attribute(QStringLiteral("value"));
            // The bad row is not added, while the rows before it stay in c.rows.
            if (!tmpl15Int(value, row.start))
                return fail(tmpl15Tr("Hodnota bodu \"%1\" je neplatná.").arg(value));
            row.end = row.start;
            points = true;
        } else if (xml.name() == QLatin1String("interval")) {
            const QString from = reader.attribute(QStringLiteral("from"));
            const QString to = reader.attribute(QStringLiteral("to"));
            if (!tmpl15Int(from, row.start))
                return fail(tmpl15Tr("Začátek intervalu \"%1\" je neplatný.").arg(from));
            if (!tmpl15Int(to, row.end))
                return fail(tmpl15Tr("Konec intervalu \"%1\" je neplatný.").arg(to));
            intervals = true;
        } else {
            continue;
        }
        c.rows.append(row);
    }
    return fail(tmpl15Tr("Nenalezen tag /solution."));
}

// The arguments are 64-bit because from -2000000000 to 2000000000 the distance is 4000000000, more
// than an int holds. The step is tested before the remainder, which would divide by zero at step
// 0. With from -3, to 10 and step 5, the value 2 is on a mark (5 % 5 = 0) and 3 is not (6 % 5 =
// 1).
bool tmpl15OnMark(qint64 value, qint64 from, qint64 to, qint64 step)
{
    if (value < from || value > to || step < 1)
        return false;
    return (value - from) % step == 0;
}

bool tmpl15SolutionValid(const Tmpl15Config &c)
{
    if (c.to < c.from || c.rows.isEmpty())
        return false;
    for (const Tmpl15Row &row : c.rows) {
        if (!tmpl15OnMark(row.start, c.from, c.to, c.step))
            return false;
        // The start is known to be on a mark by now, so an end not below it needs no test against
        // from, and a whole number of steps between the two puts the end on a mark as well. In
        // point mode the end is ignored, whatever it holds.
        if (c.intervals) {
            if (row.end < row.start || row.end > c.to || (qint64(row.end) - row.start) % c.step != 0)
                return false;
        }
    }
    return true;
}

} // namespace zt
