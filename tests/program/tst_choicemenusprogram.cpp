// test-needs: xvfb
// A single-choice question and a picture on a page of the staged program, as a
// teacher meets them: the question's menu offers "Neukládat změnu pozice" and
// the hide pair but no "Deaktivovat"; the picture's menu offers "Deaktivovat",
// "Umožnit rotaci" and "Omezení přesunu...". A pupil checks an answer and
// clicks the picture, whose script colours the checked answer; the saved file
// keeps the question's row as it was. A group of two rectangles widened by its
// right-middle handle widens both members.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <cmath>

#include <X11/keysym.h>
#include <X11/X.h>
#undef None
#undef Bool

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The same colour as the "#ffe61ec8" written into the rectangle rows (230 = e6, 30 = 1e, 200 =
// c8). The two must change together, or the search for the page on the screen finds nothing.
const QColor choicemenusprogramMagenta(230, 30, 200);
// Fills the pictures saved as PNG, which keeps pixels exactly, so this very colour can be looked
// for on the screen.
const QColor choicemenusprogramPicture(40, 120, 220);
// The highlight: a colour that nothing else on the screen has.
const QColor choicemenusprogramMark(17, 203, 97);

// The entries of the described popup menu without the leading "popup".
QStringList choicemenusprogramEntries(const QStringList &described)
{
    // mid(1) gives an empty list when nothing was described, so a menu that never came shows up as
    // a failed comparison and not as a crash.
    QStringList entries = described.mid(1);
    // The reference changes the strings in place. With the suffix gone, the menus are compared by
    // their texts alone; whether an entry is enabled is not tested.
    for (QString &e : entries)
        e.remove(QStringLiteral(" (disabled)"));
    return entries;
}

} // namespace

// The slots share only the X connection. Each one builds its own folder and document, starts its
// own process, finds the page on the screen and closes the program at the end, so none relies on
// what another left behind.
class TestChoiceMenusProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    XClient x;

private slots:
    // Qt Test runs this before the other slots and leaves them out when it fails, so they can
    // count on the stage and the pointer.
    void initTestCase() { QVERIFY(zt::xtest::requireStageAndPointer(x)); }

    void questionAndPictureMenusAndTheHighlight()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("otazka"));
        const QString path = folder + QStringLiteral("/otazka.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Otázka"), QSize(1024, 768));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        // As large as the image row's rectangle below, 120 by 60.
        QImage picture(120, 60, QImage::Format_RGB32);
        picture.fill(choicemenusprogramPicture);
        QVERIFY(picture.save(folder + QStringLiteral("/images/modry.png")));
        int questionId = -1;
        {
            // The connection and its query live in this inner block so that both are destroyed
            // before removeDatabase; Qt warns about a connection still in use when one of them
            // outlives that call.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // next() must follow exec(), as the query stands before the first row until then. A
            // document without a page fails here.
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            // The landmark for the whole test: its place in page units and its colour are known,
            // so findPageOnScreen can work out from it where the page lies.
            QVERIFY(zt::xtest::addRectRow(db, page, QRect(100, 100, 160, 100), QStringLiteral("#ffe61ec8"),
                                          QStringLiteral("#ffe61ec8"))
                    > 0);
            QList<int> answers;
            for (const QString &answer : {QStringLiteral("Praha"), QStringLiteral("Brno")}) {
                // answers.size() is read before the new id is appended, so "Praha" gets top 300 +
                // 80 * 0 = 300 and "Brno" 300 + 80 * 1 = 380.
                answers << zt::xtest::insertItemRow(
                    db, {{"pg_id", page}, {"type", "text"}, {"left", 400}, {"top", 300 + 80 * answers.size()},
                         {"width", 200}, {"height", 40}, {"layer", 65},
                         {"src", QStringLiteral("<div>%1</div>").arg(answer)}});
                QVERIFY(answers.last() > 0);
            }
            // The question refers to its answers by id, so their rows have to exist first. With
            // ids 5 and 6 the script reads "5:Y#6:N". The row itself has no size.
            questionId = zt::xtest::insertItemRow(
                db, {{"pg_id", page}, {"type", "singlechoice"}, {"left", 0}, {"top", 0}, {"width", 0},
                     {"height", 0}, {"layer", 70},
                     {"script", QStringLiteral("%1:Y#%2:N").arg(answers.at(0)).arg(answers.at(1))}});
            QVERIFY(questionId > 0);
            // Inserted last because its script names the question's id. The colour in the script,
            // 11 cb 61 in hex, is 17, 203, 97, the mark looked for after the click.
            QVERIFY(zt::xtest::addItemRow(db, page, QStringLiteral("image"), QStringLiteral("images/modry.png"),
                                          QRect(700, 300, 120, 60), 65,
                                          {{"script", QStringLiteral("q.setSingleChoiceBgCol(%1, \"#ff11cb61\");")
                                                          .arg(questionId)}})
                    > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QString described;
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - otazka.zt"),
                                                     described, QStringLiteral("choice"), true);
        QVERIFY(window);
        // The rectangle must equal the one in the landmark's row. From here on page.at() turns
        // page units into screen points, so the clicks hold at whatever scale the page is shown.
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, choicemenusprogramMagenta, QRect(100, 100, 160, 100));
        QVERIFY2(page.isValid(), "the rectangle is not on the screen");
        // The empty rectangle stands for "not seen yet": the wait ends when the picture's colour
        // is somewhere on the screen. Clicking earlier could hit a page that is not fully drawn.
        QVERIFY(!zt::xtest::waitForColourChange(x, choicemenusprogramPicture, QRect(), 20000).isEmpty());
        zt::xtest::waitForStillScreen(x);

        // The radio button of "Praha" stands left of its text, 10 units down.
        const QPoint praha = page.at(400 - 10, 300 + 18);
        // Button 3 is the right one. The point is kept, as the left click and the check of the
        // mark use it again.
        QVERIFY(x.movePointer(praha.x(), praha.y()) && x.pressButton(true, 3) && x.pressButton(false, 3));
        const QStringList questionMenu = choicemenusprogramEntries(waitForDescribedFront(described, QStringLiteral("popup")));
        zt::xtest::saveScreenshot(x, QStringLiteral("choicemenus-question.png"));
        // The whole list is compared, so an extra, missing or moved entry fails, and this is what
        // proves that "Deaktivovat" is absent. The parentheses around the list keep its commas
        // from splitting the macro's arguments.
        QCOMPARE(questionMenu,
                 (QStringList{QStringLiteral("Posunout nahoru"), QStringLiteral("Do horní vrstvy"),
                              QStringLiteral("Do střední vrstvy"), QStringLiteral("Do spodní vrstvy"),
                              QStringLiteral("Posunout dolů"), QStringLiteral("Uzamknout"),
                              QStringLiteral("Odemknout"), QStringLiteral("Neukládat změnu pozice"),
                              QStringLiteral("Skrýt"), QStringLiteral("Odkrýt trvale")}));
        x.tapKey(XK_Escape);
        // Waits until no popup is in front any more; otherwise the next right click could go to
        // the menu that is still open.
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The middle of the picture: 700 + 120 / 2 and 300 + 60 / 2.
        const QPoint onPicture = page.at(760, 330);
        QVERIFY(x.movePointer(onPicture.x(), onPicture.y()) && x.pressButton(true, 3) && x.pressButton(false, 3));
        const QStringList pictureMenu = choicemenusprogramEntries(waitForDescribedFront(described, QStringLiteral("popup")));
        zt::xtest::saveScreenshot(x, QStringLiteral("choicemenus-picture.png"));
        // Only the presence of these entries is required here, in any order and among others. On
        // failure the message shows the whole menu.
        for (const QString &entry : {QStringLiteral("Deaktivovat"), QStringLiteral("Neukládat změnu pozice"),
                                     QStringLiteral("Skrýt"), QStringLiteral("Odkrýt trvale"),
                                     QStringLiteral("Umožnit rotaci"), QStringLiteral("Omezení přesunu...")})
            QVERIFY2(pictureMenu.contains(entry), qPrintable(pictureMenu.join(QLatin1Char('|'))));
        x.tapKey(XK_Escape);
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});

        // The pupil checks "Praha" and clicks the picture: the checked answer
        // takes the script's colour.
        QVERIFY(!zt::xtest::waitForColourPresence(x, choicemenusprogramMark, true, 500));
        // The order matters: the script colours the checked answer, so an answer has to be checked
        // before the picture is clicked.
        QVERIFY(zt::xtest::clickOnScreen(x, praha));
        QVERIFY(zt::xtest::clickAsAHand(x, onPicture));
        // The result is kept and the screenshot taken before the check, because a failing QVERIFY2
        // leaves the function at once and there would be no picture of the failure.
        const bool marked = zt::xtest::waitForColourPresence(x, choicemenusprogramMark, true, 10000);
        zt::xtest::saveScreenshot(x, QStringLiteral("choicemenus-highlight.png"));
        QVERIFY2(marked, "the checked answer did not take the colour");
        const QRect mark = zt::xtest::findColour(x.grabScreen(), choicemenusprogramMark);
        // The mark is grown by 6 pixels on each side, since the click went to the button beside
        // the text: a mark whose left edge is at 500 accepts a click at 494.
        QVERIFY2(mark.adjusted(-6, -6, 6, 6).contains(praha),
                 qPrintable(QStringLiteral("marked at %1,%2 %3x%4").arg(mark.x()).arg(mark.y()).arg(mark.width()).arg(mark.height())));

        QVERIFY(closeUnchanged(x, program, window));
        // Read only after the program has closed. If the row were missing, the id would read as 0
        // and differ from questionId, which is above zero; so the angle of 0 below cannot pass
        // just because there is no row.
        const QVariantMap question = zt::xtest::readItemsByType(path).value(QStringLiteral("singlechoice"));
        QCOMPARE(question.value(QStringLiteral("id")).toInt(), questionId);
        QCOMPARE(question.value(QStringLiteral("angle")).toInt(), 0);
    }

    // With "Zvýrazňovat aktivní oblasti" on, the picture under the mouse
    // wears its yellow frame; a right click on it still opens the picture's
    // own menu, not the page's.
    void highlightedPictureKeepsItsMenu()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("ramecek"));
        const QString path = folder + QStringLiteral("/ramecek.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Rámeček"), QSize(1024, 768));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QImage picture(200, 120, QImage::Format_RGB32);
        picture.fill(choicemenusprogramPicture);
        QVERIFY(picture.save(folder + QStringLiteral("/images/modry.png")));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            QVERIFY(zt::xtest::addRectRow(db, page, QRect(100, 100, 160, 100), QStringLiteral("#ffe61ec8"),
                                          QStringLiteral("#ffe61ec8"))
                    > 0);
            QVERIFY(zt::xtest::addItemRow(db, page, QStringLiteral("image"), QStringLiteral("images/modry.png"),
                                          QRect(500, 300, 200, 120), 65)
                    > 0);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QString described;
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - ramecek.zt"),
                                                     described, QStringLiteral("frame"), true);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, choicemenusprogramMagenta, QRect(100, 100, 160, 100));
        QVERIFY2(page.isValid(), "the rectangle is not on the screen");
        QVERIFY(!zt::xtest::waitForColourChange(x, choicemenusprogramPicture, QRect(), 20000).isEmpty());
        // The expected count is worked out before the command is sent: with 3 commands run so far,
        // the probe must come to "4". Read afterwards, the count might already include this
        // command and the wait would never end well.
        const QString afterToggle =
            QString::number(stateNow().value(QStringLiteral("commandsRun")).toInt() + 1);
        command("trigger actionShowOverstrike");
        QCOMPARE(waitForProbe(QStringLiteral("commandsRun"), afterToggle).value(QStringLiteral("commandsRun")),
                 afterToggle);
        zt::xtest::waitForStillScreen(x);

        // A click on the empty page makes the window the active one; then the
        // mouse comes onto the picture.
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(300, 600)));
        const QPoint onPicture = page.at(600, 360);
        // Seven steps of 15 pixels, from 90 pixels left of the middle to the middle itself (i =
        // 0), so that the program sees a moving mouse and not a single jump.
        for (int i = 6; i >= 0; --i) {
            QVERIFY(x.movePointer(onPicture.x() - 15 * i, onPicture.y()));
            QThread::msleep(30);
        }
        const QColor yellow(255, 255, 0);
        const bool framed = zt::xtest::waitForColourPresence(x, yellow, true, 10000);
        zt::xtest::saveScreenshot(x, QStringLiteral("choicemenus-frame-hover.png"));
        QVERIFY2(framed, "no yellow frame on the picture under the mouse");

        // The pointer is not moved again, so the click falls on the picture while it is framed.
        QVERIFY(x.pressButton(true, 3) && x.pressButton(false, 3));
        const QStringList menu = choicemenusprogramEntries(waitForDescribedFront(described, QStringLiteral("popup")));
        zt::xtest::saveScreenshot(x, QStringLiteral("choicemenus-frame-menu.png"));
        // "Deaktivovat" tells the picture's menu, "Vložit" the page's. An empty list fails as
        // well, on the first condition.
        QVERIFY2(menu.contains(QStringLiteral("Deaktivovat")) && !menu.contains(QStringLiteral("Vložit")),
                 qPrintable(menu.join(QLatin1Char('|'))));
        x.tapKey(XK_Escape);
        QCOMPARE(waitForDescribedFront(described, QStringLiteral("-")), QStringList{QStringLiteral("-")});
        QVERIFY(closeUnchanged(x, program, window));
    }

    // A group of two rectangles side by side, selected by a click on one of
    // them, dragged by its right-middle handle to twice its width: both members
    // become twice as wide, the left one stays where it was and the right one
    // moves along; the saved rows hold the new sizes and places.
    void groupWidenedByItsHandle()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("skupina"));
        const QString path = folder + QStringLiteral("/skupina.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Skupina"), QSize(1024, 768));
        int firstId = -1;
        int secondId = -1;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select id from pages order by ord limit 1")) && q.next());
            const int page = q.value(0).toInt();
            QVERIFY(zt::xtest::addRectRow(db, page, QRect(100, 100, 160, 100), QStringLiteral("#ffe61ec8"),
                                          QStringLiteral("#ffe61ec8"))
                    > 0);
            // The group's row comes first because the members refer to its id, and lastInsertId
            // has to be read before the query object is used for another statement.
            QVERIFY(q.exec(QStringLiteral("insert into item_groups(layer) values(65)")));
            const int group = q.lastInsertId().toInt();
            // The members touch: 300 to 400 and 400 to 500, both from 400 to 450 down. The group's
            // right edge is thus at 500 and its middle at 425, where the handle is sought below.
            firstId = zt::xtest::addRectRow(db, page, QRect(300, 400, 100, 50), QStringLiteral("#ff20c020"),
                                            QStringLiteral("#ff20c020"));
            secondId = zt::xtest::addRectRow(db, page, QRect(400, 400, 100, 50), QStringLiteral("#ffc0c020"),
                                             QStringLiteral("#ffc0c020"));
            q.prepare(QStringLiteral("update items set group_id = ? where id in (?, ?)"));
            // The values fill the question marks in the order they are bound: the group first,
            // then the two ids.
            q.addBindValue(group);
            q.addBindValue(firstId);
            q.addBindValue(secondId);
            QVERIFY(q.exec());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture"));

        QString described;
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - skupina.zt"),
                                                     described, QStringLiteral("group"), true);
        QVERIFY(window);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, choicemenusprogramMagenta, QRect(100, 100, 160, 100));
        QVERIFY2(page.isValid(), "the rectangle is not on the screen");
        const QColor green(0x20, 0xc0, 0x20);
        const QColor yellow(0xc0, 0xc0, 0x20);
        // These places are the measure for everything after the drag, so they are taken before the
        // first click.
        const QRect greenBefore = zt::xtest::waitForColourChange(x, green, QRect(), 20000);
        const QRect yellowBefore = zt::xtest::waitForColourChange(x, yellow, QRect(), 20000);
        QVERIFY(!greenBefore.isEmpty() && !yellowBefore.isEmpty());
        // A click selects the group and opens its detail window, which Escape
        // closes.
        QVERIFY(zt::xtest::clickOnScreen(x, greenBefore.center()));
        const unsigned long detail = x.waitForWindow(QStringLiteral("Detail skupiny"), 20000);
        QVERIFY2(detail, "the click opened no detail window");
        Keyboard keys;
        keys.press(detail, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Detail skupiny")));
        // The group counts as one selected item, not two. The lambda only tells when to stop
        // waiting; the returned state is compared once more, so a wait that ran out fails here.
        QVERIFY(stateWhen([](const QMap<QString, QString> &s) {
                    return s.value(QStringLiteral("selectedItems")) == QLatin1String("1");
                }).value(QStringLiteral("selectedItems"))
                == QLatin1String("1"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("choicemenus-group-selected.png"));

        // The right-middle handle stands right of the group, 7 pixels wide.
        const QPoint handle(page.at(500, 425).x() + 3, page.at(500, 425).y());
        // The group is 200 page units wide, so moving its right edge by another 200 doubles it. At
        // a scale of 0.8 that is 160 screen pixels. The height of the pointer stays the same, so
        // only the width is asked to change.
        const QPoint to(handle.x() + int(200 * page.scale), handle.y());
        QVERIFY(x.movePointer(handle.x(), handle.y()) && x.pressButton(true));
        // The button stays down along the whole path; the pauses give the program time to follow
        // the drag.
        for (const QPoint &p : zt::xtest::handPath(handle, to, 12)) {
            x.movePointer(p.x(), p.y());
            QThread::msleep(15);
        }
        x.pressButton(false);
        const QRect greenAfter = zt::xtest::waitForColourChange(x, green, greenBefore, 10000);
        const QRect yellowAfter = zt::xtest::waitForColourChange(x, yellow, yellowBefore, 10000);
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("choicemenus-group-widened.png"));
        // Three page units in screen pixels plus two pixels for the edges: 5 at scale 1, 3.5 at
        // scale 0.5.
        const double tolerance = 3 * page.scale + 2;
        QVERIFY2(std::abs(greenAfter.width() - 2 * greenBefore.width()) <= tolerance,
                 qPrintable(QStringLiteral("green %1 -> %2").arg(greenBefore.width()).arg(greenAfter.width())));
        QVERIFY2(std::abs(yellowAfter.width() - 2 * yellowBefore.width()) <= tolerance,
                 qPrintable(QStringLiteral("yellow %1 -> %2").arg(yellowBefore.width()).arg(yellowAfter.width())));
        // The left edge and the height should not change at all, so the allowance is a fixed two
        // pixels, whatever the scale.
        QVERIFY(std::abs(greenAfter.left() - greenBefore.left()) <= 2);
        QVERIFY(std::abs(greenAfter.height() - greenBefore.height()) <= 2);
        // QRect::right() is left + width - 1, hence the extra 1: a green one at 300, 200 wide,
        // ends at 499, and a yellow one starting at 500 gives 0, with no gap or overlap.
        QVERIFY(std::abs(yellowAfter.left() - greenAfter.right() - 1) <= tolerance);

        // The drag changed the document, so it is saved before closing; the rows below are read
        // from the file.
        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - skupina.zt"));
        QVERIFY(closeUnchanged(x, program, window));
        // Keyed by id, so the order of the rows does not matter. An id that is missing gives an
        // empty map whose width reads as 0 and fails below.
        QMap<int, QVariantMap> rows;
        for (const QVariantMap &row : zt::xtest::readItemRows(path))
            rows.insert(row.value(QStringLiteral("id")).toInt(), row);
        const QVariantMap first = rows.value(firstId);
        const QVariantMap second = rows.value(secondId);
        // Used for the failure messages only.
        const auto text = [](const QVariantMap &r) {
            return QStringLiteral("%1,%2 %3x%4")
                .arg(r.value(QStringLiteral("left")).toInt())
                .arg(r.value(QStringLiteral("top")).toInt())
                .arg(r.value(QStringLiteral("width")).toInt())
                .arg(r.value(QStringLiteral("height")).toInt());
        };
        // Here the sizes are in page units. The mouse moves by whole screen pixels, so the width
        // may miss 200 by a little.
        QVERIFY2(std::abs(first.value(QStringLiteral("width")).toInt() - 200) <= 4, qPrintable(text(first)));
        QVERIFY2(std::abs(second.value(QStringLiteral("width")).toInt() - 200) <= 4, qPrintable(text(second)));
        // Exact, unlike the width: pulling the right handle sideways must leave the first member's
        // left edge and height alone.
        QCOMPARE(first.value(QStringLiteral("left")).toInt(), 300);
        QCOMPARE(first.value(QStringLiteral("height")).toInt(), 50);
        // Its distance from the group's left edge doubles too: 300 + 2 * (400 - 300) = 500.
        QVERIFY2(std::abs(second.value(QStringLiteral("left")).toInt() - 500) <= 4, qPrintable(text(second)));
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
ZT_TEST_MAIN(TestChoiceMenusProgram)
#include "tst_choicemenusprogram.moc"
