// The number-line configuration file: the text written for a new exercise and
// for points and intervals, escaping, and the reader's modes, values and
// messages (what was read before a problem stays).

#include "support/testenv.h"

#include "templates/frame/configschema.h"
#include "templates/numberline/tmpl15config.h"

#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

namespace {

// Puts the bytes into a directory made fresh for the given name, so tests with different names do
// not meet each other's files, and returns the path to hand to the reader. The bytes go out
// unchanged, which lets a test write broken XML.
QString tmpl15configWrite(const QString &name, const QByteArray &text)
{
    const QString path = TestEnv::freshDir(name) + QStringLiteral("/tmpl15_sample.xml");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    // The local QFile is closed and flushed by its destructor on return, so the reader sees the
    // complete text.
    return path;
}

QByteArray tmpl15configFile(const QByteArray &axis, const QByteArray &solution)
{
    // The entities are deliberate: b&amp;1.png must come back as b&1.png and &lt;5 as <5, so each
    // row of reading() also checks unescaping.
    return "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<template>\n"
           "<workspace background=\"b&amp;1.png\" color=\"#102030\">\n"
           "<todo font=\"Serif\" size=\"30\" color=\"#ff0000\">Ukaž &lt;5</todo>\n"
           + axis + "\n" + solution + "</workspace></template>\n";
}

} // namespace

class TestTmpl15Config : public QObject {
    Q_OBJECT

private slots:
    void newExerciseText()
    {
        // A default configuration has the axis 0 to 100 with step 1 and no rows; the texts below
        // follow from that.
        const zt::Tmpl15Config c;
        const QString text = zt::buildTmpl15Xml(c);
        // The text is checked in pieces, down to spaces and blank lines. The schema location comes
        // from configSchemaLocation, so the test does not depend on its value.
        QVERIFY(text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<template\n"
                                               "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                               "   xsi:noNamespaceSchemaLocation=\"")
                                + zt::configSchemaLocation(QStringLiteral("tmpl15.xsd")) + QStringLiteral("\">\n\n")));
        QVERIFY(text.contains(QStringLiteral(
            "<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"320\" background=\"\" color=\"#eeeeee\">\n\n"
            "<todo left=\"20\" top=\"20\" width=\"800\" height=\"80\" color=\"#000000\" font=\"Arial\" size=\"18\" "
            "background=\"#ffffff\"></todo>\n\n"
            "<axis left=\"20\" top=\"110\" width=\"1000\" height=\"150\" from=\"0\" to=\"100\" step=\"1\" />\n\n"
            "<solution>\n</solution>\n\n\n<zoom_in ")));
        QVERIFY(text.contains(QStringLiteral("img=\"btn_blb.png\">Hotovo</result_but>\n\n")));
        QVERIFY(text.contains(QStringLiteral(
            "<result_label left=\"200\" top=\"270\"  width=\"520\" height=\"50\" size=\"24\"\n"
            "    color=\"#000000\" font=\"arial\"  background=\"#ffffff\" img=\"\" >Správně!</result_label>\n\n\n")));
        QVERIFY(text.endsWith(QStringLiteral("</workspace>\n</template>\n")));
    }

    // The same two rows are written in both modes: the mode decides the element, not the row's
    // values. The row 5 to 5 therefore stays an interval in interval mode.
    void rowsByMode()
    {
        zt::Tmpl15Config c;
        c.from = -10;
        c.rows = {{-10, 20}, {5, 5}};
        QVERIFY(zt::buildTmpl15Xml(c).contains(
            QStringLiteral("<solution>\n<interval from=\"-10\" to=\"20\" />\n<interval from=\"5\" to=\"5\" />\n</solution>")));
        // In point mode only the start is written: the row -10 to 20 becomes the point -10 and its
        // end does not reach the file.
        c.intervals = false;
        QVERIFY(zt::buildTmpl15Xml(c).contains(
            QStringLiteral("<solution>\n<point value=\"-10\" />\n<point value=\"5\" />\n</solution>")));
    }

    // Writes a text with all the awkward characters and reads it back, so the escaping and the
    // unescaping must agree. Quotes are escaped in element text as well as in attributes.
    void escapedTextsReadBack()
    {
        zt::Tmpl15Config c;
        c.task = QStringLiteral("a < b & \"c\"");
        c.background = QStringLiteral("x&\"y\".png");
        const QString text = zt::buildTmpl15Xml(c);
        QVERIFY(text.contains(QStringLiteral(">a &lt; b &amp; &quot;c&quot;</todo>")));
        QVERIFY(text.contains(QStringLiteral("background=\"x&amp;&quot;y&quot;.png\"")));
        const QString path = tmpl15configWrite(QStringLiteral("escaped"), text.toUtf8());
        zt::Tmpl15Config read;
        // The message pointer may be null here, where the read succeeds.
        QVERIFY(zt::readTmpl15Xml(path, read, nullptr));
        QCOMPARE(read.task, c.task);
        QCOMPARE(read.background, c.background);
        QCOMPARE(read.from, 0);
        QCOMPARE(read.to, 100);
        // With no rows in the file nothing selects points, so the mode stays at intervals.
        QVERIFY(read.intervals);
        QVERIFY(read.rows.isEmpty());
    }

    // The rows column lists start-end pairs separated by spaces; a point is kept with its end
    // equal to its start, so the point 4 is "4-4". On failure the other columns hold what was read
    // before the problem, or the defaults.
    void reading_data()
    {
        QTest::addColumn<QByteArray>("axis");
        QTest::addColumn<QByteArray>("solution");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("intervals");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("to");

        const QByteArray axis = "<axis from=\"0\" to=\"20\" step=\"2\" />";
        QTest::newRow("points") << axis << QByteArray("<solution><point value=\"4\"/><point value=\"10\"/></solution>")
                                << true << QString() << false << QStringLiteral("4-4 10-10") << 2 << 20;
        // A single interval is enough for interval mode, and the point read before it stays as the
        // row 4-4.
        QTest::newRow("one interval among points")
            << axis << QByteArray("<solution><point value=\"4\"/><interval from=\"2\" to=\"6\"/></solution>") << true
            << QString() << true << QStringLiteral("4-4 2-6") << 2 << 20;
        QTest::newRow("no rows") << axis << QByteArray("<solution></solution>") << true << QString() << true
                                 << QString() << 2 << 20;
        // Element names are matched by case: Point is skipped without an error and only the 6
        // becomes a row.
        QTest::newRow("other case ignored")
            << axis << QByteArray("<solution><Point value=\"4\"/><point value=\"6\"/></solution>") << true << QString()
            << false << QStringLiteral("6-6") << 2 << 20;
        // The self-closed solution counts as complete, unlike the unclosed one in the last row.
        QTest::newRow("step 0 reads as 1") << QByteArray("<axis from=\"0\" to=\"9\" step=\"0\" />")
                                           << QByteArray("<solution/>") << true << QString() << true << QString() << 1
                                           << 9;
        // An unreadable step also becomes 1, and an axis running from 50 down to 10 is read as it
        // stands. The reader does not judge the range.
        QTest::newRow("to below from kept") << QByteArray("<axis from=\"50\" to=\"10\" step=\"x\" />")
                                            << QByteArray("<solution/>") << true << QString() << true << QString() << 1
                                            << 10;
        // Reading stops at the first bad value, but the rows 0-2 and 4-4 before it stay.
        QTest::newRow("point 3.5")
            << axis << QByteArray("<solution><interval from=\"0\" to=\"2\"/><point value=\"4\"/><point value=\"3.5\"/></solution>")
            << false << QStringLiteral("Hodnota bodu \"3.5\" je neplatná.") << true << QStringLiteral("0-2 4-4") << 2 << 20;
        // A missing attribute is reported like a bad value, with nothing between the quotes.
        QTest::newRow("interval start")
            << axis << QByteArray("<solution><interval to=\"2\"/></solution>") << false
            << QStringLiteral("Začátek intervalu \"\" je neplatný.") << true << QString() << 2 << 20;
        // Only plain whole numbers pass, so 1e3 is refused, and the half-read interval leaves no
        // row behind.
        QTest::newRow("interval end")
            << axis << QByteArray("<solution><interval from=\"1\" to=\"1e3\"/></solution>") << false
            << QStringLiteral("Konec intervalu \"1e3\" je neplatný.") << true << QString() << 2 << 20;
        // Without an axis, step and end keep their defaults 1 and 100; the next row shows 2 and 20
        // because its axis was read first.
        QTest::newRow("no axis") << QByteArray() << QByteArray("<solution/>") << false
                                 << QStringLiteral("Nenalezen tag axis.") << true << QString() << 1 << 100;
        QTest::newRow("no solution") << axis << QByteArray() << false << QStringLiteral("Nenalezen tag solution.")
                                     << true << QString() << 2 << 20;
        // The point is kept but the mode is still intervals, although the same kind of row gives
        // points in a complete file. The switch to points needs the whole solution to be read.
        QTest::newRow("solution not closed") << axis << QByteArray("<solution><point value=\"4\"/>") << false
                                             << QStringLiteral("Nenalezen tag /solution.") << true
                                             << QStringLiteral("4-4") << 2 << 20;
    }

    void reading()
    {
        QFETCH(QByteArray, axis);
        QFETCH(QByteArray, solution);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        QFETCH(bool, intervals);
        QFETCH(QString, rows);
        QFETCH(int, step);
        QFETCH(int, to);
        const QString path = tmpl15configWrite(QStringLiteral("reading"), tmpl15configFile(axis, solution));
        zt::Tmpl15Config read;
        QString said;
        QCOMPARE(zt::readTmpl15Xml(path, read, &said), ok);
        QCOMPARE(said, message);
        QCOMPARE(read.intervals, intervals);
        QStringList got;
        for (const zt::Tmpl15Row &row : read.rows)
            got << QStringLiteral("%1-%2").arg(row.start).arg(row.end);
        QCOMPARE(got.join(QLatin1Char(' ')), rows);
        QCOMPARE(read.step, step);
        QCOMPARE(read.to, to);
        QCOMPARE(read.background, QStringLiteral("b&1.png"));
        QCOMPARE(read.backgroundColor, QColor(0x10, 0x20, 0x30));
        QCOMPARE(read.task, QStringLiteral("Ukaž <5"));
        QCOMPARE(read.taskFont.family(), QStringLiteral("Serif"));
        QCOMPARE(read.taskFont.pointSize(), 30);
    }

    // Three failures in the order the reader meets them. The message string is reused, so each
    // call must replace the previous text.
    void missingFileAndElements()
    {
        zt::Tmpl15Config read;
        QString said;
        QVERIFY(!zt::readTmpl15Xml(TestEnv::freshDir(QStringLiteral("none")) + QStringLiteral("/x.xml"), read, &said));
        QCOMPARE(said, QStringLiteral("Konfiguraci se nepodařilo načíst."));
        QVERIFY(!zt::readTmpl15Xml(tmpl15configWrite(QStringLiteral("nows"), "<template/>"), read, &said));
        QCOMPARE(said, QStringLiteral("Nenalezen tag workspace."));
        QVERIFY(!zt::readTmpl15Xml(tmpl15configWrite(QStringLiteral("notodo"), "<workspace/>"), read, &said));
        QCOMPARE(said, QStringLiteral("Nenalezen tag todo."));
    }

    void solutionValidity_data()
    {
        QTest::addColumn<bool>("intervals");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<bool>("valid");
        QTest::newRow("point on a mark") << false << 10 << 0 << true;
        QTest::newRow("point between marks") << false << 7 << 0 << false;
        // 100 is a multiple of the step 5 but lies past the axis end 99, so being on a multiple is
        // not enough.
        QTest::newRow("point past the end") << false << 100 << 0 << false;
        QTest::newRow("end ignored for points") << false << 5 << -3 << true;
        QTest::newRow("interval") << true << 5 << 95 << true;
        QTest::newRow("interval end below start") << true << 40 << 30 << false;
        QTest::newRow("interval end past the axis") << true << 5 << 100 << false;
        QTest::newRow("interval end off the marks") << true << 5 << 12 << false;
    }

    void solutionValidity()
    {
        QFETCH(bool, intervals);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(bool, valid);
        zt::Tmpl15Config c;
        // With from left at 0 and step 5 the marks are 0, 5 and so on up to 95; the end 99 is not
        // itself a mark.
        c.to = 99;
        c.step = 5;
        c.intervals = intervals;
        c.rows = {{start, end}};
        QCOMPARE(zt::tmpl15SolutionValid(c), valid);
        // A solution without rows is invalid in both modes.
        c.rows.clear();
        QVERIFY(!zt::tmpl15SolutionValid(c));
    }

    void marksNearTheLimits()
    {
        // The value lies 4000000000 above the start, more than a 32-bit int holds, so the distance
        // must not be computed in int. The marks are -2000000000, 0 and 2000000000; 1999999999
        // misses the last by one.
        QVERIFY(zt::tmpl15OnMark(2000000000, -2000000000, 2000000000, 2000000000));
        QVERIFY(!zt::tmpl15OnMark(1999999999, -2000000000, 2000000000, 2000000000));
    }
};

// The generated moc file is included after the class because Q_OBJECT is used in a .cpp file and
// the generated code needs the full declaration.
QTEST_MAIN(TestTmpl15Config)
#include "tst_tmpl15config.moc"
