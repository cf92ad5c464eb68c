// test-needs: xvfb
// Shapes of another page edited from the object list of the running program,
// driven like a user: "Najít" with "Všechny objekty" lists the rectangle and
// the curve of page 1 while page 2 is shown; "Vlastnosti" of the rectangle
// opens "Vlastnosti položky", that of the curve its own curve dialog (not the
// polyline's, whose row type it shares), and each takes a new layer; the
// ellipse, polygon, polyline, line, arc and point open their own dialogs,
// left with Escape. After a save the reopened file holds both layers and
// nothing else changed.
#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

// The document's rows are the measure at both ends: the test writes the shapes straight into the
// file, lets the program edit them through its dialogs, and compares the rows again once the
// program has ended.
class TestListedShapesProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    // A check box or radio button takes a click on its mark or its text only.
    bool clickMark(XClient &x, const QString &name)
    {
        // The click goes to the middle of a square at the widget's left edge. A widget 200 wide
        // and 20 high gives a 20 by 20 square, so the click lands about 10 pixels in; the middle
        // of the whole widget, 100 pixels in, could lie past the end of its text.
        const QRect rect = locateOnScreen(name);
        return zt::xtest::clickCentre(x, QRect(rect.left(), rect.top(), qMin(rect.height(), rect.width()), rect.height()));
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    // The steps build on each other: the order in which the shapes are inserted decides which row
    // button is clicked for which shape, and the rows read before the start become the expected
    // result after the save.
    void shapesOfAnotherPageFromTheObjectList()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("tvary"));
        const QString path = folder + QStringLiteral("/tvary.zt");
        // Two pages are needed so that the program can turn away from the one that holds the
        // shapes.
        zt::test::writeEmptyDocument(path, QStringLiteral("Tvary"), QSize(800, 600), 2);
        int rectId = -1, curveId = -1;
        {
            // The connection has a name of its own, and this block bounds the life of the database
            // and query objects: Qt wants both gone before removeDatabase() is called.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            rectId = zt::xtest::addRectRow(db, page, QRect(100, 100, 160, 100), QStringLiteral("#ffe61ec8"),
                                           QStringLiteral("#ff000000"));
            // This row has the same type as the polyline inserted further down. It differs by its
            // script and by having no region, so the two rows together show whether the program
            // picks the dialog by more than the type.
            curveId = zt::xtest::insertItemRow(db, {{"pg_id", page}, {"type", "polyline"}, {"left", 350}, {"top", 420},
                                                    {"width", 0}, {"height", 0}, {"layer", 65}, {"pen_width", 6},
                                                    {"pen_color", "#ffff0000"},
                                                    {"script", "##PATH##50,-60#100,60#150,0#"}});
            // The rows are later addressed by their position in the list, so the ids must rise in
            // the order of insertion: the rectangle is row 0 and the curve row 1.
            QVERIFY(rectId > 0 && curveId > rectId);
            // The other shapes, listed after these two in this order.
            const QList<QVariantMap> others{
                {{"type", "ellipse"}, {"left", 320}, {"top", 100}, {"width", 120}, {"height", 80},
                 {"brush_color", "#ff20c020"}},
                {{"type", "poly"}, {"region", "500,100;650,100;650,200"}, {"brush_color", "#ffc0c020"}},
                {{"type", "polyline"}, {"region", "100,450;200,500;300,450"}, {"pen_color", "#ff800080"}},
                {{"type", "line"}, {"left", 100}, {"top", 300}, {"width", 200}, {"pen_color", "#ff0000ff"}},
                {{"type", "arc"}, {"left", 550}, {"top", 350}, {"region", "60;0;90"}, {"pen_color", "#ff008000"}},
                {{"type", "point"}, {"left", 700}, {"top", 500}, {"pen_color", "#80ff8000"}}};
            // Each row is taken as a copy, because the columns it leaves out are filled in before
            // it is inserted.
            for (QVariantMap row : others) {
                row.insert(QStringLiteral("pg_id"), page);
                // A shape that lacks some of these columns gets 0 there: the polygon, placed by
                // its region alone, gets all four, the line just its height.
                for (const char *column : {"left", "top", "width", "height"})
                    if (!row.contains(QLatin1String(column)))
                        row.insert(QLatin1String(column), 0);
                row.insert(QStringLiteral("layer"), 65);
                row.insert(QStringLiteral("pen_width"), 4);
                QVERIFY(zt::xtest::insertItemRow(db, row) > curveId);
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        // The rows are read back instead of being built from the values above, so that columns the
        // test never set are compared as well.
        QMap<int, QVariantMap> expected;
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            expected.insert(row.value(QStringLiteral("id")).toInt(), row);

        XClient x;
        Keyboard keys;
        QProcess program;
        QString described;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - tvary.zt"),
                                                     described, QStringLiteral("tvary"), true);
        QVERIFY(window);
        // "Další stránka": the shapes' page is no longer shown.
        command("invoke on_actionNextPage_triggered");
        ++commandsSent;
        // The search must not start before the page has turned; otherwise the shapes could still
        // be on the shown page, and the test would miss its case.
        QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("2")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("2"));

        command("invoke on_actionFind_triggered");
        ++commandsSent;
        QVERIFY(zt::xtest::waitForDialog(x, QStringLiteral("Prohledat")));
        QVERIFY(clickMark(x, QStringLiteral("rbShowMediaList")));
        QVERIFY(clickNamed(x, QStringLiteral("butOK")));
        const unsigned long search = x.waitForWindow(QStringLiteral("Vyhledávání"), 20000);
        QVERIFY2(search, "no search window");
        QVERIFY(clickNamed(x, QStringLiteral("butMoreColumns")));

        // The rectangle, first in the list.
        const QString rectTitle = QStringLiteral("Vlastnosti položky");
        // The number before the underscore is the row in the list, counted from 0.
        QVERIFY(clickNamed(x, QStringLiteral("rowButton0_12")));
        unsigned long dialog = describedWindow(x, described, rectTitle);
        QVERIFY2(dialog, "no property dialog for the listed rectangle");
        QVERIFY(retypeIntoTabbed(keys, dialog, described, rectTitle, QStringLiteral("layer"), QStringLiteral("75")));
        zt::xtest::saveScreenshot(x, QStringLiteral("listed-rect.png"));
        keys.press(dialog, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, rectTitle));

        // The curve: the dialog with its control points.
        const QString curveTitle = QStringLiteral("Dialog");
        QVERIFY(clickNamed(x, QStringLiteral("rowButton1_12")));
        dialog = describedWindow(x, described, curveTitle);
        QVERIFY2(dialog, "no curve dialog for the listed curve");
        // The title "Dialog" says little, so the label of the first control point is what tells
        // this dialog from the polyline's.
        const QStringList front = waitForDescribedFront(described, curveTitle);
        QVERIFY2(front.contains(QStringLiteral("Řídící bod 1:")), qPrintable(front.join(QLatin1Char('\n'))));
        QVERIFY(retypeIntoTabbed(keys, dialog, described, curveTitle, QStringLiteral("spinBoxLayer"),
                                 QStringLiteral("66")));
        zt::xtest::saveScreenshot(x, QStringLiteral("listed-curve.png"));
        keys.press(dialog, XK_Return);
        // The next click needs a button of the search window, so that window has to be in front
        // again. The first described entry is the window's title, and value(0) of an empty list is
        // an empty string, which fails the comparison without a crash.
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("Vyhledávání")).value(0),
                 QStringLiteral("Vyhledávání"));

        // Each other shape opens its own dialog, left with Escape: the
        // ellipse's without "Měřit", the polyline's without a fill colour.
        const QList<QPair<QString, QString>> dialogs{
            {QStringLiteral("Vlastnosti položky"), QStringLiteral("Měřit")},
            {QStringLiteral("Vlastnosti položky"), QString()},
            {QStringLiteral("Vlastnosti položky"), QStringLiteral("Barva výplně:")},
            {QStringLiteral("Vlastnosti čáry"), QString()},
            {QStringLiteral("Vlastnosti oblouku"), QString()},
            {QStringLiteral("Vlastnosti bodu"), QString()}};
        // The entries stand in the order in which the other shapes were inserted, after the two
        // rows already used: the polyline, at i = 2, is opened by rowButton4_12.
        for (int i = 0; i < dialogs.size(); ++i) {
            const QString &title = dialogs.at(i).first;
            QVERIFY(clickNamed(x, QStringLiteral("rowButton%1_12").arg(i + 2)));
            const QStringList shown = waitForDescribedFront(described, title);
            QVERIFY2(shown.value(0) == title, qPrintable(QStringLiteral("row %1: ").arg(i + 2) + shown.join('|')));
            // The second text of a pair must be missing from the dialog. It is compared with whole
            // entries, so its colon counts; an empty one means there is nothing to check.
            if (!dialogs.at(i).second.isEmpty())
                QVERIFY2(!shown.contains(dialogs.at(i).second), qPrintable(shown.join('|')));
            const unsigned long other = describedWindow(x, described, title);
            QVERIFY(other);
            keys.press(other, XK_Escape);
            // The first three dialogs share one title. Without this wait the next round could take
            // the dialog being closed for the one it has just asked for.
            QCOMPARE(waitForDescribedFront(described, QStringLiteral("Vyhledávání")).value(0),
                     QStringLiteral("Vyhledávání"));
        }

        QVERIFY(x.requestClose(search));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Vyhledávání")));
        // The new layers have to be in the file before the program closes, as the comparison below
        // reads them from there.
        saveNow();
        QVERIFY(closeUnchanged(x, program, window));

        // These two values are the whole expected change. They differ from each other, so layers
        // that ended up on each other's item would be reported.
        expected[rectId].insert(QStringLiteral("layer"), 75);
        expected[curveId].insert(QStringLiteral("layer"), 66);
        const QList<QVariantMap> after = zt::xtest::readItemRows(path);
        // The sizes are compared before the loop, because expected[id] adds an empty entry for an
        // unknown id. With equal sizes, a row that replaced another still shows up through its
        // differing columns.
        QCOMPARE(after.size(), expected.size());
        QStringList differences;
        for (const QVariantMap &row : after) {
            const int id = row.value(QStringLiteral("id")).toInt();
            for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                if (it.key() == QLatin1String("updated_on"))
                    continue;
                // Both sides are compared as text, so the 75 put in above as an int equals a 75
                // that the database returns as another number type.
                if (it.value().toString() != expected[id].value(it.key()).toString())
                    differences << QStringLiteral("item %1 %2: %3 instead of %4")
                                       .arg(id)
                                       .arg(it.key(), it.value().toString(), expected[id].value(it.key()).toString());
            }
        }
        // The differences are collected first, so that one failure names every item and column
        // that changed.
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    }
};

ZT_TEST_MAIN(TestListedShapesProgram)
#include "tst_listedshapesprogram.moc"
