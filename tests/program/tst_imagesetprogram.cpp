// test-needs: xvfb
// "Vložit" > "Obrázek" > "Sbírka s popisky..." in the running program, driven
// like a user: the warning confirmed, three pictures typed into the file
// dialog, a caption typed for the first one after a click on the caption
// field, a bold caption font chosen in "Zvol font", OK. After a save the
// reopened file holds three image rows laid out on the page without overlap
// and one caption row right under its picture, grouped with it on layer 112;
// turning to a page of another chapter changes the chapter name the
// navigation panel shows.
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"
#include "dialoginput.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// Types a path list for the file dialog: quotes and blanks besides what the
// keyboard helper types.
void imagesetprogramType(Keyboard &keys, unsigned long window, const QString &text)
{
    // Characters are sent one by one in text order, so `"a b"` becomes quote, a, space, b, quote.
    // An empty text sends nothing.
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            keys.press(window, XK_quotedbl);
        else if (c == QLatin1Char(' '))
            keys.press(window, XK_space);
        else
            keys.type(window, QString(c));
    }
}

} // namespace

// One user session told in a single slot: a two-page document is built on disk, the program is
// started on it, driven by commands, keys and clicks, closed, and only then is its file read. The
// X connection, the keyboard and the probe and command paths are members inherited from the bases.
// The steps depend on each other's result, so the first failed check ends the session.
class TestImageSetProgram : public zt::xtest::DialogInput<zt::xtest::ProgramTest> {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        // A failure in initTestCase makes Qt Test skip the test slot, so nothing is typed on a
        // stage that is not ready.
        QVERIFY(zt::xtest::requireStageAndPointer(x));
    }

    void captionedSetIsStored()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("sbirka"));
        const QString path = folder + QStringLiteral("/sbirka.zt");
        {
            // The block closes the document before the program opens the same path. Inside it the
            // query is declared after the document, so it is destroyed first and never outlives
            // the connection it uses.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Sbírka");
            record.width = 800;
            record.height = 600;
            zt::ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            // Only page 2 is added here. The chapter rows below look up page 1 as well, so they
            // rely on the new document already having it; otherwise the lookup would give NULL and
            // the chapter would have no page.
            QVERIFY(q.exec(QStringLiteral("insert into pages(doc_id, ord) values(1, 2)")));
            // A root without a parent or page, and two chapters under it, one for each page. The
            // pages are found by their order because the test does not know their ids.
            QVERIFY2(q.exec(QStringLiteral("insert into chapters(id, parent_id, desc, show_in_panel, right_part, "
                                           "page_id) values(1, NULL, 'root', 1, 0, NULL), (2, 1, 'Rostliny', 1, 0, "
                                           "(select id from pages where ord = 1)), (3, 1, 'Houby', 1, 0, (select "
                                           "id from pages where ord = 2))")),
                     qPrintable(q.lastError().text()));
            // Without the commit the rows would stay in this connection's transaction, and the
            // program, another process, would not see them.
            document.commit();
        }
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        const QString pictures = TestEnv::freshDir(QStringLiteral("fotky"));
        // One wide, one tall and one square picture, so that fitting to the cell is tried in all
        // three proportions. The order matters: the checks at the end pair the stored rows with
        // this list by index.
        const QList<QPair<QString, QSize>> files{{QStringLiteral("kvet.png"), QSize(300, 200)},
                                                 {QStringLiteral("strom.png"), QSize(200, 300)},
                                                 {QStringLiteral("list.png"), QSize(250, 250)}};
        const QList<QColor> colours{QColor(200, 30, 30), QColor(30, 160, 60), QColor(40, 60, 200)};
        QString typed;
        for (int i = 0; i < files.size(); ++i) {
            QImage image(files.at(i).second, QImage::Format_RGB32);
            image.fill(colours.at(i));
            const QString file = pictures + QLatin1Char('/') + files.at(i).first;
            QVERIFY(image.save(file));
            // Quotes mark where a path starts and ends, and a blank parts it from the next. The
            // blank after the last path is trimmed before typing.
            typed += QStringLiteral("\"%1\" ").arg(file);
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        // The title of an unmodified document. The same text with an asterisk added stands for
        // unsaved changes further down.
        const QString title = QStringLiteral("Quorvane - sbirka.zt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QMap<QString, QString> probe = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), path);
        const unsigned long window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window with the document's title");
        // Page 1 belongs to "Rostliny". Fixing this starting value shows that the name seen after
        // the page turn has really changed.
        probe = waitForProbe(QStringLiteral("chapterName"), QStringLiteral("&nbsp;Rostliny"));
        QCOMPARE(probe.value(QStringLiteral("chapterName")), QStringLiteral("&nbsp;Rostliny"));

        // "Sbírka s popisky...": the warning, then the file dialog.
        command("invoke on_actionInsImgSet_triggered");
        ++commandsSent;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Vložení obrázků s popisky"), QString()),
                 "no warning first");
        // A window id of zero means that no such dialog came up, which the check below turns into
        // a failure.
        unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Zvol obrázky"));
        QVERIFY2(dialog, "no file dialog");
        // Ctrl+A selects whatever the name field already holds, so the typed list replaces it
        // instead of being added to it.
        keys.press(dialog, XK_a, ControlMask);
        imagesetprogramType(keys, dialog, typed.trimmed());
        keys.press(dialog, XK_Return);
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Zvol obrázky")), "the file dialog stayed");

        dialog = zt::xtest::waitForDialog(x, QStringLiteral("Sbírka s popisky"));
        QVERIFY2(dialog, "no image set dialog");
        zt::xtest::saveScreenshot(x, QStringLiteral("imageset-dialog.png"));
        // Smaller cells leave room for a caption.
        retypeInto(dialog, QStringLiteral("spinBoxRidSir"), QStringLiteral("150"));
        // Together with the width of 150 this sets the cell from which the rectangles expected at
        // the end are worked out.
        retypeInto(dialog, QStringLiteral("spinBoxRidVys"), QStringLiteral("120"));
        // A click on the caption field chooses the first picture.
        click(QStringLiteral("legend"));
        keys.type(dialog, QStringLiteral("Kvet jabloni"));

        // A bold caption font.
        click(QStringLiteral("selFont"));
        const unsigned long fontDialog = zt::xtest::waitForDialog(x, QStringLiteral("Zvol font"));
        QVERIFY2(fontDialog, "no font dialog");
        click(QStringLiteral("bold"));
        click(QStringLiteral("butOK"));
        // Both dialogs have a button named butOK. The font dialog must be gone before the next
        // click, or that click could be meant for the wrong one.
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Zvol font")), "the font dialog stayed");
        zt::xtest::saveScreenshot(x, QStringLiteral("imageset-captioned.png"));
        click(QStringLiteral("butOK"));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Sbírka s popisky")), "the dialog stayed");

        // The asterisk shows that the insertion has reached the document as an unsaved change.
        probe = waitForProbe(QStringLiteral("title"), title + QLatin1Char('*'));
        QCOMPARE(probe.value(QStringLiteral("title")), title + QLatin1Char('*'));
        // Three pictures and one caption make four: the caption is an item of its own, and the two
        // pictures left without text add none.
        probe = waitForProbe(QStringLiteral("pageItems"), QStringLiteral("other:4"));
        QCOMPARE(probe.value(QStringLiteral("pageItems")), QStringLiteral("other:4"));
        zt::xtest::saveScreenshot(x, QStringLiteral("imageset-page.png"));
        probe = saveNow();
        QCOMPARE(probe.value(QStringLiteral("title")), title);

        // The next page lies in another chapter.
        command("invoke on_actionNextPage_triggered");
        // Page 2 belongs to "Houby". The turn comes after the save, so the stored rows checked
        // below do not depend on it.
        probe = waitForProbe(QStringLiteral("chapterName"), QStringLiteral("&nbsp;Houby"));
        QCOMPARE(probe.value(QStringLiteral("chapterName")), QStringLiteral("&nbsp;Houby"));

        QVERIFY(x.requestClose(window));
        // The file is read only after the process has ended, so nothing can still be writing to
        // it.
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        {
            zt::ScrivoFile reopened(path, true);
            QVERIFY(reopened.isOpen());
        }
        QList<QVariantMap> images;
        QList<QVariantMap> texts;
        // Splitting by type keeps the order of the rows within each list, which the comparisons by
        // index below need. Rows of other types are passed over.
        for (const QVariantMap &row : zt::xtest::readItemRows(path)) {
            if (row.value(QStringLiteral("type")).toString() == QLatin1String("image"))
                images << row;
            else if (row.value(QStringLiteral("type")).toString() == QLatin1String("text"))
                texts << row;
        }
        QCOMPARE(images.size(), 3);
        QCOMPARE(texts.size(), 1);
        // A missing or NULL column turns into 0 here, so it shows up as a wrong rectangle and not
        // as an error of its own.
        auto rect = [](const QVariantMap &row) {
            return QRect(row.value(QStringLiteral("left")).toInt(), row.value(QStringLiteral("top")).toInt(),
                         row.value(QStringLiteral("width")).toInt(), row.value(QStringLiteral("height")).toInt());
        };
        // In the order chosen, in one row from the top-left corner, 10 apart;
        // each covers the typed cell of 150 x 120 in its own proportions
        // (300 x 200 by 0.6, 200 x 300 by 0.75, 250 x 250 by 0.6).
        QCOMPARE(rect(images.at(0)), QRect(0, 0, 180, 120));
        // The factor is the larger of the two side ratios: 150/200 = 0.75 against 120/300 = 0.4
        // gives 150 x 225, which covers the cell and exceeds its height. The left edges add up as
        // 0 + 180 + 10 = 190 and 190 + 150 + 10 = 350.
        QCOMPARE(rect(images.at(1)), QRect(190, 0, 150, 225));
        QCOMPARE(rect(images.at(2)), QRect(350, 0, 150, 150));
        for (int i = 0; i < 3; ++i) {
            const QRect r = rect(images.at(i));
            QVERIFY(QRect(0, 0, 800, 600).contains(r));
            const QSize natural = files.at(i).second;
            // Proportions are compared by cross multiplication, without division. One pixel of
            // rounding in the width shifts the first product by the natural height, one in the
            // height shifts the second by the natural width, hence their sum as tolerance. For the
            // first picture 180 * 200 and 120 * 300 are both 36000, well within 500.
            QVERIFY2(qAbs(r.width() * natural.height() - r.height() * natural.width()) <= natural.width() + natural.height(),
                     qPrintable(QStringLiteral("%1x%2").arg(r.width()).arg(r.height())));
            QCOMPARE(images.at(i).value(QStringLiteral("src")).toString(),
                     QStringLiteral("images/user_images/") + files.at(i).first);
            // Starting at i + 1 tests each pair once: 0-1, 0-2 and 1-2.
            for (int j = i + 1; j < 3; ++j)
                QVERIFY(!r.intersects(rect(images.at(j))));
        }
        const QRect picture = rect(images.at(0));
        const QRect caption = rect(texts.at(0));
        // QRect::bottom() is the last row inside the rectangle, 119 for a picture 120 high at 0.
        // The caption therefore starts at 120, touching the picture without overlapping it.
        QCOMPARE(caption.topLeft(), QPoint(picture.left(), picture.bottom() + 1));
        QCOMPARE(caption.width(), picture.width());
        // The exact height depends on how the font is laid out, so only its limits are checked.
        QVERIFY(caption.height() > 0 && caption.height() < picture.height());
        const QString html = texts.at(0).value(QStringLiteral("src")).toString();
        QVERIFY2(html.contains(QStringLiteral("Kvet jabloni")), qPrintable(html));
        // Bold may be written as a tag or as a style, and either form is accepted.
        QVERIFY2(html.contains(QStringLiteral("<b>")) || html.contains(QStringLiteral("bold")), qPrintable(html));
        // The test chooses only bold, no family, so this is the family the caption gets without a
        // choice.
        QVERIFY2(html.contains(QStringLiteral("Arial")), qPrintable(html));
        const int group = texts.at(0).value(QStringLiteral("group_id")).toInt();
        // A NULL group reads as 0, so this also rules out a caption without a group. The two
        // pictures without captions must be at 0 or below for the same reason.
        QVERIFY(group > 0);
        QCOMPARE(images.at(0).value(QStringLiteral("group_id")).toInt(), group);
        QVERIFY(images.at(1).value(QStringLiteral("group_id")).toInt() <= 0);
        QVERIFY(images.at(2).value(QStringLiteral("group_id")).toInt() <= 0);
        {
            // A connection under its own name leaves the default one alone. The inner block ends
            // the life of the query and the database handle before removeDatabase, which Qt
            // requires to run with no handle still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("imagesetgroups"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("select layer from item_groups where id = %1").arg(group)));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), 112);
            q.clear();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("imagesetgroups"));
    }
};

ZT_TEST_MAIN(TestImageSetProgram)
#include "tst_imagesetprogram.moc"
