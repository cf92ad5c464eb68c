// test-needs: xvfb
// The shape, group, snap-mark and movement-limit dialogs in the staged program,
// used as a user uses them: the rectangle gets a new X, width, layer and fill
// colour (chosen in the colour dialog) and its selection frame follows it; the
// polyline, right-clicked on the side of its stroke that faces the area of its
// open path, a new layer; the line a new length, the arc a new sweep, the group
// a new width with its ratio kept, then a narrower one about its bottom-right
// point (the group keeps its right edge); "Změnit značku..." on the rectangle and the
// line (a line is no drag-and-drop piece, so only the rectangle takes the
// mark); movement limits on the rectangle, a crossed pair among them; and one
// dialog left with "Zrušit".
// The saved file holds exactly those changes.

#include "document/scrivofile.h"
#include "scene/shapes/arcitem.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QColor shapedialogsprogramMagenta(230, 30, 200);

// Dark pixels (a handle's outline) in the 13 x 13 pixels around the point.
int shapedialogsprogramDarkPixels(const QImage &screen, const QPoint &at)
{
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    int dark = 0;
    for (int y = at.y() - 6; y <= at.y() + 6; ++y)
        for (int x = at.x() - 6; x <= at.x() + 6; ++x)
            if (image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 100)
                ++dark;
    return dark;
}

} // namespace

class TestShapeDialogsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_described;
    XClient *m_x = nullptr;
    Keyboard *m_keys = nullptr;
    zt::xtest::PageOnScreen m_page;

    QStringList waitForFront(const QString &text, int timeoutMs = 20000)
    {
        return waitForDescribedFront(m_described, text, timeoutMs);
    }

    // Opens the entry of the item's menu at that page point; the window of the
    // dialog with that title, 0 when it did not open.
    unsigned long openFromMenu(const QPointF &pagePoint, const QString &entryText, const QString &title)
    {
        if (!chooseFromContextMenu(*m_x, m_described, m_page.at(pagePoint.x(), pagePoint.y()), entryText))
            return 0;
        return dialogWindow(title);
    }

    unsigned long dialogWindow(const QString &title)
    {
        if (!waitForFront(title).contains(title))
            return 0;
        const QList<unsigned long> windows = m_x->findWindows(title);
        return windows.isEmpty() ? 0 : windows.last();
    }

    void confirm(unsigned long dialog)
    {
        m_keys->press(dialog, XK_Return);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void shapesEditedAndSaved()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("tvary"));
        const QString path = folder + QStringLiteral("/tvary.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Tvary"), QSize(800, 600));
        int rectId = -1, lineId = -1, arcId = -1, firstId = -1, secondId = -1, chainId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            rectId = zt::xtest::addRectRow(db, page, QRect(100, 100, 160, 100), QStringLiteral("#ffe61ec8"),
                                           QStringLiteral("#ff000000"));
            lineId = zt::xtest::insertItemRow(db, {{"pg_id", page}, {"type", "line"}, {"left", 100}, {"top", 300},
                                                   {"width", 200}, {"height", 0}, {"layer", 65},
                                                   {"pen_width", 8}, {"pen_color", "#ff0000ff"}});
            arcId = zt::xtest::insertItemRow(db, {{"pg_id", page}, {"type", "arc"}, {"left", 550}, {"top", 150},
                                                  {"width", 0}, {"height", 0}, {"region", "60;0;90"}, {"layer", 65}, {"pen_width", 8},
                                                  {"pen_color", "#ff008000"}});
            chainId = zt::xtest::insertItemRow(db, {{"pg_id", page}, {"type", "polyline"}, {"left", 0}, {"top", 0},
                                                    {"width", 0}, {"height", 0},
                                                    {"region", "100,450;200,500;300,450;350,520"}, {"layer", 65},
                                                    {"pen_width", 12}, {"pen_color", "#ff800080"}});
            QVERIFY(q.exec(QStringLiteral("insert into item_groups(layer) values(65)")));
            const int group = q.lastInsertId().toInt();
            firstId = zt::xtest::addRectRow(db, page, QRect(400, 400, 100, 50), QStringLiteral("#ff20c020"),
                                            QStringLiteral("#ff000000"));
            secondId = zt::xtest::addRectRow(db, page, QRect(500, 400, 100, 50), QStringLiteral("#ffc0c020"),
                                             QStringLiteral("#ff000000"));
            q.prepare(QStringLiteral("update items set group_id = ? where id in (?, ?)"));
            q.addBindValue(group);
            q.addBindValue(firstId);
            q.addBindValue(secondId);
            QVERIFY(q.exec());
            QVERIFY(rectId > 0 && lineId > 0 && arcId > 0 && firstId > 0 && secondId > 0 && chainId > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
        QMap<int, QVariantMap> expected;
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            expected.insert(row.value(QStringLiteral("id")).toInt(), row);

        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        XClient x;
        Keyboard keys;
        m_x = &x;
        m_keys = &keys;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        m_page = zt::xtest::findPageOnScreen(x, shapedialogsprogramMagenta, QRect(100, 100, 160, 100));
        QVERIFY2(m_page.isValid(), "the rectangle is not on the screen");

        // The rectangle: X, layer and a fill colour typed into the colour
        // dialog's HTML field (the eleventh field from its colour table).
        const QString itemTitle = QStringLiteral("Vlastnosti položky");
        unsigned long dialog = openFromMenu(QPointF(180, 150), QStringLiteral("Vlastnosti..."), itemTitle);
        QVERIFY2(dialog, "no property dialog for the rectangle");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itemTitle, QStringLiteral("left"), QStringLiteral("130")));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itemTitle, QStringLiteral("width"), QStringLiteral("200")));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itemTitle, QStringLiteral("layer"), QStringLiteral("70")));
        QVERIFY(tabToField(keys, dialog, m_described, itemTitle, QStringLiteral("selBrushColor")));
        keys.press(dialog, XK_space);
        const unsigned long colours = dialogWindow(QStringLiteral("Zvol barvu"));
        QVERIFY2(colours, "no colour dialog");
        for (int i = 0; i < 11; ++i)
            keys.press(colours, XK_Tab);
        keys.press(colours, XK_a, ControlMask);
        keys.press(colours, XK_numbersign);
        keys.type(colours, QStringLiteral("1e90ff"));
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-colour.png"));
        keys.press(colours, XK_Return);
        QVERIFY(waitForFront(QStringLiteral("focus=selBrushColor")).contains(QStringLiteral("focus=selBrushColor")));
        QVERIFY(tabToField(keys, dialog, m_described, itemTitle, QStringLiteral("layer")));
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-rect.png"));
        confirm(dialog);
        // The selection frame follows the rectangle, 200 wide from 130 now: no
        // handle stays at the middle of its old left edge (the empty page now)
        // nor of the right edge the moved box would have had (inside the fill).
        const QImage afterRect = zt::xtest::waitForStillScreen(x);
        QCOMPARE(shapedialogsprogramDarkPixels(afterRect, m_page.at(100, 150)), 0);
        QCOMPARE(shapedialogsprogramDarkPixels(afterRect, m_page.at(290, 150)), 0);
        QVERIFY(shapedialogsprogramDarkPixels(afterRect, m_page.at(330, 150)) > 0);
        expected[rectId].insert(QStringLiteral("left"), 130);
        expected[rectId].insert(QStringLiteral("width"), 200);
        expected[rectId].insert(QStringLiteral("layer"), 70);
        expected[rectId].insert(QStringLiteral("brush_color"), QStringLiteral("#ff1e90ff"));

        // The polyline, right-clicked on the side of its stroke that faces the
        // area its open path bounds: its own menu, its dialog, a new layer.
        dialog = openFromMenu(QPointF(151.8, 471.4), QStringLiteral("Vlastnosti..."), itemTitle);
        QVERIFY2(dialog, "no property dialog for the polyline");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itemTitle, QStringLiteral("layer"), QStringLiteral("80")));
        confirm(dialog);
        expected[chainId].insert(QStringLiteral("layer"), 80);

        // The line: a length of 15 units of ten pixels (the page's 1:1).
        const QString lineTitle = QStringLiteral("Vlastnosti čáry");
        dialog = openFromMenu(QPointF(200, 300), QStringLiteral("Vlastnosti..."), lineTitle);
        QVERIFY2(dialog, "no property dialog for the line");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, lineTitle, QStringLiteral("length"), QStringLiteral("15")));
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-line.png"));
        confirm(dialog);
        expected[lineId].insert(QStringLiteral("width"), 150);

        // The arc: a sweep of 120 degrees; opened again, changed and left with
        // "Zrušit".
        const QString arcTitle = QStringLiteral("Vlastnosti oblouku");
        const QPointF onArc(550 + 42.43, 150 - 42.43);
        dialog = openFromMenu(onArc, QStringLiteral("Vlastnosti..."), arcTitle);
        QVERIFY2(dialog, "no property dialog for the arc");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, arcTitle,
                                 QStringLiteral("sweepLength"), QStringLiteral("120")));
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-arc.png"));
        confirm(dialog);
        expected[arcId].insert(QStringLiteral("region"), zt::ArcItem::arcText(60, 0, 120));
        dialog = openFromMenu(onArc, QStringLiteral("Vlastnosti..."), arcTitle);
        QVERIFY2(dialog, "no property dialog for the arc the second time");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, arcTitle, QStringLiteral("layer"), QStringLiteral("90")));
        QVERIFY(tabToField(keys, dialog, m_described, arcTitle, QStringLiteral("butCancel")));
        keys.press(dialog, XK_space);
        QCOMPARE(waitForFront(QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The group (200 x 50): 300 wide with the ratio kept, so 75 high, its
        // top-left corner in place.
        const QString groupTitle = QStringLiteral("Vlastnosti skupiny");
        dialog = openFromMenu(QPointF(450, 425), QStringLiteral("Vlastnosti..."), groupTitle);
        QVERIFY2(dialog, "no property dialog for the group");
        QVERIFY(tabToField(keys, dialog, m_described, groupTitle, QStringLiteral("cbKeepAspectRatio")));
        keys.press(dialog, XK_space);
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, groupTitle,
                                 QStringLiteral("width"), QStringLiteral("300")));
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-group.png"));
        confirm(dialog);
        expected[firstId].insert(QStringLiteral("width"), 150);
        expected[firstId].insert(QStringLiteral("height"), 75);
        expected[secondId].insert(QStringLiteral("left"), 550);
        expected[secondId].insert(QStringLiteral("width"), 150);
        expected[secondId].insert(QStringLiteral("height"), 75);

        // Again, the bottom-right reference point clicked: 150 wide (no ratio
        // now) moves X by the 150 it lost, so the group keeps its right edge,
        // and lands where the dialog said: the green member from 550 to 625.
        dialog = openFromMenu(QPointF(450, 440), QStringLiteral("Vlastnosti..."), groupTitle);
        QVERIFY2(dialog, "no property dialog for the group the second time");
        QVERIFY(clickNamedAsAHand(x, QStringLiteral("refPoint"), false,
                                  [](const QRect &r) { return r.topLeft() + QPoint(42, 42); }));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, groupTitle,
                                 QStringLiteral("width"), QStringLiteral("150")));
        QVERIFY(waitForFront(QStringLiteral("spin:left=550")).contains(QStringLiteral("spin:left=550")));
        confirm(dialog);
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-group-bottom-right.png"));
        const QRect green = zt::xtest::findColour(zt::xtest::waitForStillScreen(x), QColor(0x20, 0xc0, 0x20));
        QVERIFY2(qAbs(green.left() - m_page.at(550, 400).x()) <= 8 && qAbs(green.right() - m_page.at(625, 400).x()) <= 8,
                 qPrintable(QStringLiteral("the green member is at %1 to %2 on the screen, not at %3 to %4")
                                .arg(green.left())
                                .arg(green.right())
                                .arg(m_page.at(550, 400).x())
                                .arg(m_page.at(625, 400).x())));
        expected[firstId].insert(QStringLiteral("left"), 550);
        expected[firstId].insert(QStringLiteral("width"), 75);
        expected[secondId].insert(QStringLiteral("left"), 625);
        expected[secondId].insert(QStringLiteral("width"), 75);

        // "Změnit značku..." on the rectangle and the line, taken by a rubber
        // band from the empty page; the command once their frames are shown.
        const QImage unselected = zt::xtest::waitForStillScreen(x);
        const QPoint from = m_page.at(80, 80);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, m_page.at(350, 330))));
        bool framed = false;
        for (int i = 0; i < 20 && !framed; ++i)
            framed = zt::xtest::waitForStillScreen(x) != unselected;
        QVERIFY2(framed, "the selection shows no frames");
        command("invoke on_actionChangeSnap_triggered");
        const QString snapTitle = QStringLiteral("Vlastnosti položky - značka");
        dialog = dialogWindow(snapTitle);
        QVERIFY2(dialog, "no snap mark dialog");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, snapTitle,
                                 QStringLiteral("snapMark"), QStringLiteral("4")));
        confirm(dialog);
        expected[rectId].insert(QStringLiteral("snap_mark"), 4);

        // Movement limits on the rectangle: left 50, right 700, and a top
        // limit of 300 below a bottom one of 250, which the dialog takes as
        // typed. The rectangle, now outside them, moves to the left and top
        // limits.
        const QString limitsTitle = QStringLiteral("Omezení přesunu");
        dialog = openFromMenu(QPointF(200, 150), QStringLiteral("Omezení přesunu..."), limitsTitle);
        QVERIFY2(dialog, "no movement limits dialog");
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, limitsTitle,
                                 QStringLiteral("limitLeft"), QStringLiteral("50")));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, limitsTitle,
                                 QStringLiteral("limitRight"), QStringLiteral("700")));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, limitsTitle,
                                 QStringLiteral("limitTop"), QStringLiteral("300")));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, limitsTitle,
                                 QStringLiteral("limitBottom"), QStringLiteral("250")));
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-limits.png"));
        confirm(dialog);
        expected[rectId].insert(QStringLiteral("left_limit"), 50);
        expected[rectId].insert(QStringLiteral("right_limit"), 700);
        expected[rectId].insert(QStringLiteral("top_limit"), 300);
        expected[rectId].insert(QStringLiteral("bottom_limit"), 250);
        expected[rectId].insert(QStringLiteral("left"), 50);
        expected[rectId].insert(QStringLiteral("top"), 300);

        command("invoke on_actionSave_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("2")).value(QStringLiteral("commandsRun")),
                 QStringLiteral("2"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        // Exactly those columns changed.
        const QList<QVariantMap> after = zt::xtest::readItemRows(path);
        QCOMPARE(after.size(), expected.size());
        QStringList differences;
        for (const QVariantMap &row : after) {
            const int id = row.value(QStringLiteral("id")).toInt();
            QVERIFY(expected.contains(id));
            for (auto it = row.constBegin(); it != row.constEnd(); ++it) {
                if (it.key() == QLatin1String("updated_on"))
                    continue;
                if (it.value().toString() != expected[id].value(it.key()).toString())
                    differences << QStringLiteral("item %1 %2: %3 instead of %4")
                                       .arg(id)
                                       .arg(it.key(), it.value().toString(), expected[id].value(it.key()).toString());
            }
        }
        QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QLatin1Char('\n'))));
    }

    // The reference point selector keeps the chosen point in place while the
    // width changes; the dropper beside the fill colour shows its picture, and
    // a click on it and a click on a green rectangle of the page give the fill
    // that green. The saved row holds both.
    void fillColourTakenFromThePageWithTheDropper()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("kapatko"));
        const QString path = folder + QStringLiteral("/kapatko.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Kapátko"), QSize(800, 600));
        const QString green = QStringLiteral("#ff20b040");
        // Green rectangles in the four corners of the page: one of them lies
        // beside the dialog, wherever the dialog opens.
        const QList<QRect> greens{QRect(640, 20, 140, 80), QRect(640, 500, 140, 80), QRect(20, 500, 140, 80),
                                  QRect(20, 240, 60, 60)};
        int rectId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            rectId = zt::xtest::addRectRow(db, page, QRect(100, 100, 160, 100), QStringLiteral("#ffe61ec8"),
                                           QStringLiteral("#ff000000"));
            QVERIFY(rectId > 0);
            for (const QRect &place : greens)
                QVERIFY(zt::xtest::addRectRow(db, page, place, green, green) > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        m_described = TestEnv::freshDir(QStringLiteral("front")) + QStringLiteral("/front.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("startDone")), QStringLiteral("1"));
        XClient x;
        Keyboard keys;
        m_x = &x;
        m_keys = &keys;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        m_page = zt::xtest::findPageOnScreen(x, shapedialogsprogramMagenta, QRect(100, 100, 160, 100));
        QVERIFY2(m_page.isValid(), "the rectangle is not on the screen");

        const QString itemTitle = QStringLiteral("Vlastnosti položky");
        const unsigned long dialog = openFromMenu(QPointF(180, 150), QStringLiteral("Vlastnosti..."), itemTitle);
        QVERIFY2(dialog, "no property dialog for the rectangle");
        QVERIFY2(waitForFront(QStringLiteral("icon:selBrushColorDropper")).contains(QStringLiteral("icon:selBrushColorDropper")),
                 "the dropper shows no picture");
        const QRect dialogRect(x.windowPosition(dialog), x.windowSize(dialog));
        QPoint target;
        for (const QRect &place : greens) {
            const QPoint centre = m_page.at(place.center().x(), place.center().y());
            if (!dialogRect.adjusted(-10, -40, 10, 10).contains(centre)) {
                target = centre;
                break;
            }
        }
        QVERIFY2(!target.isNull(), "the dialog covers every green rectangle");

        // The reference point at the middle of the right edge: a narrower
        // width moves X so that the right edge stays (160 -> 120: X 100 -> 140).
        const QRect selector = locateOnScreen(QStringLiteral("refPoint"));
        QVERIFY2(selector.width() == 50 && selector.height() == 50, "no 50 x 50 reference point selector");
        QVERIFY(zt::xtest::clickOnScreen(x, selector.topLeft() + QPoint(45, 25)));
        QVERIFY(retypeIntoTabbed(keys, dialog, m_described, itemTitle, QStringLiteral("width"), QStringLiteral("120")));
        QVERIFY(tabToField(keys, dialog, m_described, itemTitle, QStringLiteral("layer")));
        QVERIFY2(waitForFront(QStringLiteral("spin:left=140")).contains(QStringLiteral("spin:left=140")),
                 "X did not keep the right edge in place");

        QVERIFY(clickNamed(x, QStringLiteral("selBrushColorDropper")));
        // Armed: the button stays down until the picking press.
        QVERIFY(waitForFront(QStringLiteral("down:selBrushColorDropper")).contains(QStringLiteral("down:selBrushColorDropper")));
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-dropper-armed.png"));
        QVERIFY(x.movePointer(target.x(), target.y()));
        QVERIFY(x.pressButton(true) && x.pressButton(false));
        bool released = false;
        for (int i = 0; i < 100 && !released; ++i) {
            released = !waitForFront(itemTitle).contains(QStringLiteral("down:selBrushColorDropper"));
            if (!released)
                QThread::msleep(100);
        }
        QVERIFY2(released, "the dropper stayed armed after the press on the page");
        zt::xtest::saveScreenshot(x, QStringLiteral("shapedialogs-dropper-picked.png"));
        QVERIFY(tabToField(keys, dialog, m_described, itemTitle, QStringLiteral("layer")));
        confirm(dialog);

        command("invoke on_actionSave_triggered");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), QStringLiteral("1")).value(QStringLiteral("commandsRun")),
                 QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");
        const QList<QVariantMap> rows =
            zt::xtest::readRows(path, QStringLiteral("select brush_color from items where id = %1").arg(rectId));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("brush_color")).toString(), green);
        const QList<QVariantMap> place =
            zt::xtest::readRows(path, QStringLiteral("select left, width from items where id = %1").arg(rectId));
        QCOMPARE(place.first().value(QStringLiteral("left")).toInt(), 140);
        QCOMPARE(place.first().value(QStringLiteral("width")).toInt(), 120);
    }
};

ZT_TEST_MAIN(TestShapeDialogsProgram)
#include "tst_shapedialogsprogram.moc"
