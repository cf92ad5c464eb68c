// test-needs: xvfb
// The staged program with a page of a picture whose two image-map regions are
// cut out into detail items, two answer pictures, two field rectangles, the
// marks and the evaluation and back items. "Drag and Drop s mapou" takes the
// picture's regions as fields and the answers from the page selection; after
// Ok the teacher drags the right answer onto the first field and presses the
// evaluation item: that field's correct mark shows; the back item hides the
// marks again, and a click on the second field frames it and its region.
// Saved and reopened, the
// picture's script holds the configuration, and a new dialog on the picture
// shows the same answers chosen per field.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QPainter>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The checks find items on the screen by colour, so the items that must be told apart have their
// own: yellow and red for the two marks, magenta and cyan for the evaluation and back items, blue
// for the reference square. The two fields share grey, and the picture shares its paper colour
// with its details; these are reached by their page coordinates instead. A new item in one of the
// searched colours would upset the searches.
const QColor mapdndprogramBlue(40, 60, 220);
const QColor mapdndprogramPaper(235, 225, 200);
const QColor mapdndprogramGreen(32, 192, 64);
const QColor mapdndprogramOrange(240, 140, 20);
const QColor mapdndprogramGrey(150, 150, 150);
const QColor mapdndprogramMagenta(230, 0, 230);
const QColor mapdndprogramCyan(0, 200, 220);
const QColor mapdndprogramYellow(250, 230, 0);
const QColor mapdndprogramRed(230, 20, 20);
const QColor mapdndprogramChosen(0, 0, 255);

// The places below are in page units. The reference square is the one blue item, and its known
// place against its place on the screen is what findPageOnScreen is given to map page units to
// screen points.
const QRect mapdndprogramReference(20, 520, 30, 30);
// The picture covers 20 to 219 across and 20 to 119 down. The details inside it leave a margin of
// 10 units, where a click meets the picture and neither of its regions.
const QRect mapdndprogramPicture(20, 20, 200, 100);
const QRect mapdndprogramDetail1(30, 30, 80, 80);
const QRect mapdndprogramDetail2(130, 30, 80, 80);
const QRect mapdndprogramAnswerA(20, 150, 50, 50);
const QRect mapdndprogramAnswerB(100, 150, 50, 50);
const QRect mapdndprogramField1(20, 230, 60, 60);
const QRect mapdndprogramField2(100, 230, 60, 60);
const QRect mapdndprogramEval(20, 320, 50, 50);
const QRect mapdndprogramBack(100, 320, 50, 50);
// The marks are 80 units square against the fields' 60 and the answers' 50, so a mark's colour
// still shows around a field and a card that lie over its middle.
const QRect mapdndprogramCorrect(20, 400, 80, 80);
const QRect mapdndprogramWrong(120, 400, 80, 80);
// No item covers this point; a click here is how the test clears a selection.
const QPoint mapdndprogramEmpty(200, 500);

// The alpha comes first, as in "#ff283cdc" for the blue of 40, 60, 220.
QString mapdndprogramArgb(const QColor &c)
{
    return c.name(QColor::HexArgb);
}

// Makes a one-colour PNG of the item's size under the document's images folder, which must exist
// already, and adds the item's row with a source relative to the document. Returns the insert's
// result, or -1 with no row added when the file can't be written. imId ties a detail item to its
// image_maps row; left out, an empty value is bound.
int mapdndprogramImage(QSqlDatabase db, int page, const QString &folder, const QString &name, const QRect &place,
                       const QColor &colour, int layer, const QVariant &imId = QVariant())
{
    QImage image(place.size(), QImage::Format_RGB32);
    image.fill(colour);
    if (!image.save(folder + QStringLiteral("/images/") + name, "PNG"))
        return -1;
    return zt::xtest::insertRow(db,
                                QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer, "
                                               "im_id) values(?, 'image', ?, ?, ?, ?, ?, ?, ?)"),
                                {page, QStringLiteral("images/") + name, place.left(), place.top(), place.width(),
                                 place.height(), layer, imId});
}

// The rectangle as four corners, clockwise from the top left. QRect's right and bottom are the
// last unit inside, hence the + 1: a rectangle at 10,10 of 80 by 80 gives
// "10,10;90,10;90,90;10,90".
QString mapdndprogramRegion(const QRect &place)
{
    return QStringLiteral("%1,%2;%3,%2;%3,%4;%1,%4")
        .arg(place.left())
        .arg(place.top())
        .arg(place.right() + 1)
        .arg(place.bottom() + 1);
}

// The wait comes after the click so that the next step meets a settled screen; it runs even when
// the click failed, and the click's own result is returned.
bool mapdndprogramClick(XClient &x, const QPoint &at)
{
    const bool clicked = zt::xtest::clickAsAHand(x, at);
    zt::xtest::waitForStillScreen(x);
    return clicked;
}

// Where this test clicks a configurator's widget: half its size from its
// top-left corner.
QPoint mapdndprogramMiddle(const QRect &widget)
{
    return widget.topLeft() + QPoint(widget.width() / 2, widget.height() / 2);
}

// QRect::center rounds down in whole units: the first field, 20 to 79 across and 230 to 289 down,
// gives 49,259, which is then turned into a screen point.
QPoint mapdndprogramCentre(const zt::xtest::PageOnScreen &page, const QRect &place)
{
    return page.at(place.center().x(), place.center().y());
}

} // namespace

// The test runs the program twice on one document: first to configure, play and save the exercise,
// then to see whether a new dialog reads the configuration back. The document's path and the item
// ids outlive the first run, while start() renews the probe and command files for each process.
class TestMapDndProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString path;
    // Row ids by the names this test gives the items. They are filled while the document is
    // written, and later name the answer buttons ("btnAnswer" and the id) and find the saved rows.
    QMap<QString, int> ids;

    // Reads the probe file anew at each call; a missing value counts as 0.
    int commandsRun() const
    {
        return zt::xtest::readProbe(probePath).value(QStringLiteral("commandsRun")).toInt();
    }
    // The click on the empty place comes first so that what was selected before doesn't stay in
    // the selection that a dialog button then takes. The point is in page units, and the second
    // click is left out if the first one fails.
    bool selectOnPage(XClient &x, const zt::xtest::PageOnScreen &page, const QPoint &point)
    {
        return mapdndprogramClick(x, page.at(mapdndprogramEmpty.x(), mapdndprogramEmpty.y()))
               && mapdndprogramClick(x, page.at(point.x(), point.y()));
    }
    bool selectOnPage(XClient &x, const zt::xtest::PageOnScreen &page, const QRect &place)
    {
        return selectOnPage(x, page, place.center());
    }
    // The program on the document, its window fitted to the screen; the page.
    zt::xtest::PageOnScreen start(XClient &x, QProcess &process, unsigned long *window)
    {
        // Both files are new for each process, so the count of commands sent must go back to 0
        // with them; a count kept from the first run would not match the second run's empty
        // command file.
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        if (!zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath))
            return {};
        zt::xtest::waitForShownPage(probePath);
        *window = x.waitForWindow(QStringLiteral("Quorvane - mapa.zt"), 20000);
        if (!*window)
            return {};
        // The reference square's place before the window is resized. The wait below looks for a
        // place other than this one, so the page isn't measured in its old layout; every later
        // click depends on that measurement.
        const QRect small = zt::xtest::waitForColourChange(x, mapdndprogramBlue, QRect(), 20000);
        if (!x.fitToScreenAsAsked(*window))
            return {};
        zt::xtest::waitForColourChange(x, mapdndprogramBlue, small, 20000);
        zt::xtest::waitForStillScreen(x);
        // Callers must check isValid(): the early returns above give a default page in the same
        // way as a failed search would.
        return zt::xtest::findPageOnScreen(x, mapdndprogramBlue, mapdndprogramReference);
    }
    // "Drag and Drop s mapou" opened and the picture's map taken into it.
    bool openOnPicture(XClient &x, const zt::xtest::PageOnScreen &page)
    {
        // The dialog counts as open once its button can be located. Its screen must then be still
        // before the page is clicked at 25,25, which is on the picture but short of the first
        // detail at 30,30.
        command("invoke on_actionGenDragAndDropMap_triggered");
        if (locateOnScreen(QStringLiteral("btnSelImageMap")).isEmpty())
            return false;
        zt::xtest::waitForStillScreen(x);
        // The picture beside its regions.
        return selectOnPage(x, page, mapdndprogramPicture.topLeft() + QPoint(5, 5))
               && clickNamedAsAHand(x, QStringLiteral("btnSelImageMap"), true, mapdndprogramMiddle);
    }
    // Ends the program, saving first if asked. process must be the one that start() launched last,
    // since the commands and the probe go through that run's files.
    void quit(XClient &x, QProcess &process, unsigned long window, bool save)
    {
        if (save) {
            // The count is taken before the command is sent, and the window is closed after the
            // wait for one more. Without this the close request could overtake the save.
            const int before = commandsRun();
            command("invoke on_actionSave_triggered");
            waitForProbe(QStringLiteral("commandsRun"), QString::number(before + 1));
        }
        QVERIFY(x.requestClose(window));
        // The question about changes may or may not come, so its absence within three seconds is
        // no failure. Return answers it on the saving path, Escape on the other.
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(save ? XK_Return : XK_Escape));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
    }
    // Whether the answer's button shows the chosen border.
    bool chosen(XClient &x, int answerId)
    {
        const QRect button = locateOnScreen(QStringLiteral("btnAnswer%1").arg(answerId));
        return !button.isEmpty()
               && !zt::xtest::findColour(x.grabScreen().copy(button), mapdndprogramChosen, 20).isEmpty();
    }
    // The tab of the field tabs at the index (of two tabs of one width),
    // clicked left of its close button.
    bool clickTab(XClient &x, int index)
    {
        // With a bar 200 wide the first tab is clicked at 24 and the second at 124, that is at
        // 0.12 and 0.62 of the width. Other numbers of tabs would need another step than 0.5.
        return clickNamedAsAHand(x, QStringLiteral("qt_tabwidget_tabbar"), true, [index](const QRect &bar) {
            return bar.topLeft() + QPoint(int(bar.width() * (0.5 * index + 0.12)), int(bar.height() * 0.5));
        });
    }

private slots:
    void mapExerciseFromThePicture()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("doc"));
        path = folder + QStringLiteral("/mapa.zt");
        // QImage::save makes no folders, so this one must be there before the pictures are
        // written.
        QDir().mkpath(folder + QStringLiteral("/images"));
        {
            // The inner block ends the document object's life before the program is started on the
            // same file.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Mapa");
            record.bgcol1 = QStringLiteral("#ffffffff");
            zt::ScrivoFile document(path, record);
            const int pageId = document.pageIdByOrd(1);
            QSqlDatabase db = QSqlDatabase::database();
            // The order of the inserts follows the ids: the picture's id goes into its regions,
            // and the regions' ids go into the detail items.
            ids[QStringLiteral("picture")] = mapdndprogramImage(db, pageId, folder, QStringLiteral("mapa.png"),
                                                                mapdndprogramPicture, mapdndprogramPaper, 30);
            // Regions are stored relative to the picture's corner: the first detail, at 30,30 on
            // the page, becomes 10,10, and the second, at 130,30, becomes 110,10.
            const QRect local1 = mapdndprogramDetail1.translated(-mapdndprogramPicture.topLeft());
            const QRect local2 = mapdndprogramDetail2.translated(-mapdndprogramPicture.topLeft());
            // The ord values 1 and 2 set the regions' order. The test later expects the second
            // field to belong to the second region, so the two must keep step with the tabs filled
            // below.
            const QString regionSql = QStringLiteral("insert into image_maps(image_id, region, ord, action_id, "
                                                     "action_type, action_group) values(?, ?, ?, '', 0, '')");
            const int map1 = zt::xtest::insertRow(db, regionSql, {ids.value(QStringLiteral("picture")),
                                                                  mapdndprogramRegion(local1), 1});
            const int map2 = zt::xtest::insertRow(db, regionSql, {ids.value(QStringLiteral("picture")),
                                                                  mapdndprogramRegion(local2), 2});
            QVERIFY(map1 > 0 && map2 > 0);
            ids[QStringLiteral("detail1")] = mapdndprogramImage(db, pageId, folder, QStringLiteral("d1.png"),
                                                                mapdndprogramDetail1, mapdndprogramPaper, 10, map1);
            ids[QStringLiteral("detail2")] = mapdndprogramImage(db, pageId, folder, QStringLiteral("d2.png"),
                                                                mapdndprogramDetail2, mapdndprogramPaper, 10, map2);
            ids[QStringLiteral("answerA")] = mapdndprogramImage(db, pageId, folder, QStringLiteral("a.png"),
                                                                mapdndprogramAnswerA, mapdndprogramGreen, 40);
            ids[QStringLiteral("answerB")] = mapdndprogramImage(db, pageId, folder, QStringLiteral("b.png"),
                                                                mapdndprogramAnswerB, mapdndprogramOrange, 40);
            const QList<std::tuple<QString, QRect, QColor>> rects = {
                {QStringLiteral("reference"), mapdndprogramReference, mapdndprogramBlue},
                {QStringLiteral("field1"), mapdndprogramField1, mapdndprogramGrey},
                {QStringLiteral("field2"), mapdndprogramField2, mapdndprogramGrey},
                {QStringLiteral("eval"), mapdndprogramEval, mapdndprogramMagenta},
                {QStringLiteral("back"), mapdndprogramBack, mapdndprogramCyan},
                {QStringLiteral("correct"), mapdndprogramCorrect, mapdndprogramYellow},
                {QStringLiteral("wrong"), mapdndprogramWrong, mapdndprogramRed}};
            // The same colour is passed twice, so that no edge of another colour disturbs the
            // searches.
            for (const auto &rect : rects) {
                QString error;
                const int id = zt::xtest::addRectRow(db, pageId, std::get<1>(rect), mapdndprogramArgb(std::get<2>(rect)),
                                                     mapdndprogramArgb(std::get<2>(rect)), &error);
                QVERIFY2(id > 0, qPrintable(error));
                ids.insert(std::get<0>(rect), id);
            }
            // This also catches pictures that could not be written, whose helper returned -1
            // without a message.
            for (int id : ids)
                QVERIFY(id > 0);
            // The program is another process and can read the rows only once they are committed.
            document.commit();
        }

        {
            QProcess process;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page = start(x, process, &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            QVERIFY(openOnPicture(x, page));
            QVERIFY(!locateOnScreen(QStringLiteral("qt_tabwidget_tabbar")).isEmpty());
            // Both answers by a frame drawn around them: a click on a picture
            // brings up its tool strip over its neighbours.
            QVERIFY(mapdndprogramClick(x, page.at(mapdndprogramEmpty.x(), mapdndprogramEmpty.y())));
            // The frame runs from 10,140 to 165,212. The answers lie within it, at 20 to 149
            // across and 150 to 199 down, while the picture ends above it at 119 and the fields
            // begin below it at 230.
            const QPoint from = page.at(10, 140);
            QVERIFY(x.drag(from, zt::xtest::handPath(from, page.at(165, 212))));
            zt::xtest::waitForStillScreen(x);
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnSelAnswers"), true, mapdndprogramMiddle));
            // Each tab: its field picked and its answer ticked.
            const QList<std::tuple<QRect, QString>> tabs = {{mapdndprogramField1, QStringLiteral("answerA")},
                                                            {mapdndprogramField2, QStringLiteral("answerB")}};
            // The tab must be in front before its field and answer are picked, as the buttons
            // clicked here act on the tab shown. The first field gets the green answer, the second
            // the orange one.
            for (int k = 0; k < 2; ++k) {
                QVERIFY(clickTab(x, k));
                QVERIFY(selectOnPage(x, page, std::get<0>(tabs.at(k))));
                QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnFieldSelect"), true, mapdndprogramMiddle));
                const QString answer = QStringLiteral("btnAnswer%1").arg(ids.value(std::get<1>(tabs.at(k))));
                QVERIFY(clickNamedAsAHand(x, answer, true, mapdndprogramMiddle));
                QVERIFY(chosen(x, ids.value(std::get<1>(tabs.at(k)))));
            }
            const QList<QPair<QRect, QString>> picks = {{mapdndprogramEval, QStringLiteral("btnEvalIdSel")},
                                                        {mapdndprogramBack, QStringLiteral("btnBackIdSel")},
                                                        {mapdndprogramCorrect, QStringLiteral("btnCorrectIdSel")},
                                                        {mapdndprogramWrong, QStringLiteral("btnWrongIdSel")}};
            // The dialog's buttons take what is selected on the page at that moment, so each
            // selection comes right before its own button.
            for (const auto &pick : picks) {
                QVERIFY(selectOnPage(x, page, pick.first));
                QVERIFY(clickNamedAsAHand(x, pick.second, true, mapdndprogramMiddle));
            }
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnOk"), true, mapdndprogramMiddle));
            // Ok hides the marks and the back item until an evaluation; without this check, a mark
            // that had never been hidden would pass for the result of the evaluation below.
            QVERIFY2(zt::xtest::waitForColourPresence(x, mapdndprogramYellow, false), "the correct mark stays shown");
            QVERIFY(zt::xtest::waitForColourPresence(x, mapdndprogramCyan, false));

            // The pupil drags the right answer's top card onto the first field
            // and presses the evaluation item.
            QVERIFY(x.drag(mapdndprogramCentre(page, mapdndprogramAnswerA),
                           zt::xtest::handPath(mapdndprogramCentre(page, mapdndprogramAnswerA),
                                               mapdndprogramCentre(page, mapdndprogramField1))));
            zt::xtest::waitForStillScreen(x);
            QVERIFY(mapdndprogramClick(x, mapdndprogramCentre(page, mapdndprogramEval)));

            // The wait comes before the picture of the screen is taken, and both marks are then
            // looked for in that one picture.
            QVERIFY2(zt::xtest::waitForColourPresence(x, mapdndprogramYellow, true), "no correct mark");
            // The correct mark, larger than the field, frames the card on the
            // first field; the second field, empty, shows wrong.
            const QImage screen = x.grabScreen();
            // The card covers the middle of the mark, so the check is on the rectangle around the
            // yellow found and not on the pixel at the field's centre. At its first place, 400 to
            // 479 down, the mark could not contain a centre at 259; it must have moved.
            const QRect yellow = zt::xtest::findColour(screen, mapdndprogramYellow, 10);
            const QPoint field1 = mapdndprogramCentre(page, mapdndprogramField1);
            QVERIFY2(yellow.contains(field1), "the correct mark is not on the first field");
            QVERIFY(zt::xtest::findColour(screen, mapdndprogramRed, 10).contains(
                mapdndprogramCentre(page, mapdndprogramField2)));
            zt::xtest::saveScreenshot(x, QStringLiteral("mapdnd-evaluated.png"));
            // The back item takes both marks away and brings the evaluation item back.
            QVERIFY(zt::xtest::waitForColourPresence(x, mapdndprogramCyan, true));
            QVERIFY(mapdndprogramClick(x, mapdndprogramCentre(page, mapdndprogramBack)));
            QVERIFY2(zt::xtest::waitForColourPresence(x, mapdndprogramYellow, false), "the correct mark stays after back");
            QVERIFY2(zt::xtest::waitForColourPresence(x, mapdndprogramRed, false), "the wrong mark stays after back");
            QVERIFY(zt::xtest::waitForColourPresence(x, mapdndprogramCyan, false));
            QVERIFY(zt::xtest::waitForColourPresence(x, mapdndprogramMagenta, true));
            // The pupil chooses the second field: black frames mark it and its
            // region of the picture.
            QVERIFY(mapdndprogramClick(x, mapdndprogramCentre(page, mapdndprogramField2)));
            // The second field should go with the second detail. The frame is looked for around
            // each in turn, for up to 15 seconds.
            for (const QRect &place : {mapdndprogramField2, mapdndprogramDetail2}) {
                const QRect onScreen = QRect(page.at(place.left(), place.top()), page.at(place.right(), place.bottom()));
                // Eight pixels more on each side take in a frame drawn outside the item and keep
                // other black parts of the page out.
                const QRect around = onScreen.adjusted(-8, -8, 8, 8);
                QElapsedTimer timer;
                timer.start();
                QRect frame;
                while (timer.elapsed() < 15000) {
                    frame = zt::xtest::findColour(x.grabScreen().copy(around), QColor(0, 0, 0), 40);
                    // The rectangle found is relative to the cut-out, so its size is compared and
                    // not its place. Four pixels less are allowed: an item 60 pixels wide needs
                    // black reaching across at least 56.
                    if (frame.width() >= onScreen.width() - 4 && frame.height() >= onScreen.height() - 4)
                        break;
                    QThread::msleep(100);
                }
                // Tested again because the loop also ends when its time is up.
                QVERIFY2(frame.width() >= onScreen.width() - 4 && frame.height() >= onScreen.height() - 4,
                         qPrintable(QStringLiteral("no frame around %1,%2").arg(place.left()).arg(place.top())));
            }
            zt::xtest::saveScreenshot(x, QStringLiteral("mapdnd-field-chosen.png"));
            quit(x, process, window, true);
            QCOMPARE(process.exitCode(), 0);
        }

        // The saved rows: the configuration in the picture's script, snap
        // columns of cards and fields, the named page scripts.
        const QList<QVariantMap> rows = zt::xtest::readItemRows(path);
        // An id with no row gives an empty map, whose values read as empty text or 0, so the
        // comparisons below fail on it by themselves.
        const auto rowOf = [&rows](int id) {
            for (const QVariantMap &row : rows) {
                if (row.value(QStringLiteral("id")).toInt() == id)
                    return row;
            }
            return QVariantMap();
        };
        const QString config = rowOf(ids.value(QStringLiteral("picture"))).value(QStringLiteral("script")).toString();
        QVERIFY2(config.startsWith(QStringLiteral("var cfg = {\"answers\":[{\"copies\":[q.itemId(")), qPrintable(config));
        QVERIFY(config.contains(QStringLiteral("\"eval\":q.itemId(%1)").arg(ids.value(QStringLiteral("eval")))));
        int cards2 = 0, cards3 = 0;
        QStringList names;
        for (const QVariantMap &row : rows) {
            const int mark = row.value(QStringLiteral("snap_mark")).toInt();
            // A match adds 1 and anything else 0; the fields' own value, 1, is in neither count.
            cards2 += mark == 2;
            cards3 += mark == 3;
            names << row.value(QStringLiteral("name")).toString();
        }
        QCOMPARE(cards2, 4);
        QCOMPARE(cards3, 4);
        for (const QString &field : {QStringLiteral("field1"), QStringLiteral("field2")}) {
            const QVariantMap row = rowOf(ids.value(field));
            QCOMPARE(row.value(QStringLiteral("snap_mark")).toInt(), 1);
            QVERIFY(row.value(QStringLiteral("snap_revoke")).toString().startsWith(QStringLiteral("1:")));
            QVERIFY(row.value(QStringLiteral("script")).toString().contains(QStringLiteral("q.set('dnd_field_id'")));
        }
        for (const QString &name : {"showCard", "onDrag", "onDrop", "onPageReload"})
            QVERIFY2(names.contains(name), qPrintable(name));

        // Reopened, a new dialog on the picture shows the same answers chosen
        // per field.
        {
            QProcess process;
            unsigned long window = 0;
            const zt::xtest::PageOnScreen page = start(x, process, &window);
            QVERIFY2(page.isValid(), "the page is not on the screen");
            QVERIFY(openOnPicture(x, page));
            // The button has to be found first: chosen() is also false for a missing button, and
            // the check that this answer is not chosen would then prove nothing.
            QVERIFY(!locateOnScreen(QStringLiteral("btnAnswer%1").arg(ids.value(QStringLiteral("answerB")))).isEmpty());
            QVERIFY(chosen(x, ids.value(QStringLiteral("answerA"))));
            QVERIFY(!chosen(x, ids.value(QStringLiteral("answerB"))));
            zt::xtest::saveScreenshot(x, QStringLiteral("mapdnd-dialog.png"));
            // Nothing has been picked in this run apart from the picture, so the answers shown on
            // both tabs come from the saved configuration. The second tab must show the reverse of
            // the first.
            QVERIFY(clickTab(x, 1));
            QVERIFY(chosen(x, ids.value(QStringLiteral("answerB"))));
            QVERIFY(!chosen(x, ids.value(QStringLiteral("answerA"))));
            QVERIFY(clickNamedAsAHand(x, QStringLiteral("btnCancel"), true, mapdndprogramMiddle));
            quit(x, process, window, false);
        }
    }
};

ZT_TEST_MAIN(TestMapDndProgram)
#include "tst_mapdndprogram.moc"
