// test-needs: xvfb
// The pages of an HTML page set imported into the running program, driven like
// a user: "Soubory HTML" reached through the command channel, the folder typed
// into "Složka:", "Přidat na konec právě otevřeného dokumentu" and OK. After a
// save the title holds five pages; the two new ones carry the locked web item
// of their glyph text over their locked pictures (the larger one through its
// scaled copy), and their exercise folders hold "SVGTEXT" and "index.html".
// A page set whose page names a missing picture stops with its message under
// "Chyba"; the page imported before it stays, and so does the stopped page,
// without items, both at the beginning of the title.
#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

using zt::test::TestEnv;
using zt::xtest::answerDialog;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// Glyphs of "H", "I" and a bar, placed in a line; the pictures in the image layer.
QByteArray htmlimportprogramPage(const QByteArray &pictures)
{
    // Each symbol carries its character as a hexadecimal code in data-unicode, 0048 for "H" and
    // 0049 for "I", beside the outline that is drawn. The "H" is 32 units wide and the "I" 8, both
    // 40 high.
    const QByteArray symbols =
        "<symbol id=\"h\" data-unicode=\"0048\"><path style=\"stroke:none\" d=\"M0 0 L8 0 L8 16 L24 16 L24 0 L32 0 "
        "L32 40 L24 40 L24 24 L8 24 L8 40 L0 40 Z\"></path></symbol>"
        "<symbol id=\"i\" data-unicode=\"0049\"><path style=\"stroke:none\" d=\"M0 0 L8 0 L8 40 L0 40 Z\"></path></symbol>";
    QByteArray uses;
    // Even k gives "H" and odd k gives "I", so the line reads HIHIHI. The x positions run from 420
    // in steps of 44 to 640, which leaves a gap after a 32 wide "H" and ends the text at 648,
    // inside the 800 wide page and to the right of every picture the tests place.
    for (int k = 0; k < 6; ++k)
        uses += QByteArray("<use xlink:href=\"#") + (k % 2 ? "i" : "h") + "\" x=\"" + QByteArray::number(420 + k * 44)
                + "\" y=\"60\"></use>";
    // The 800x600 of the svg is the size the tests later expect of the imported page rows. The
    // fill rgb(0,0,160) is the colour the second test looks for on the screen, so the two have to
    // be changed together.
    return "<html><head></head><body>\n<div style=\"position:absolute\">" + pictures
           + "</div><svg xmlns=\"http://www.w3.org/2000/svg\" width=\"800px\" height=\"600px\" viewBox=\"0 0 800 600\">"
             "<defs>" + symbols + "</defs><g style=\"fill:rgb(0,0,160)\">" + uses + "</g></svg>\n</body></html>";
}

// Writes a picture of one flat colour, so that a shown picture can be recognised on the screen by
// that colour alone. The result is false when the file could not be written, which is why the
// callers wrap the call in QVERIFY.
bool htmlimportprogramPicture(const QString &path, int width, int height, const QColor &colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "PNG");
}

} // namespace

// Each test builds its own title and page set in fresh folders, starts the program on the title,
// drives the import dialog and reads the saved title back as database rows once the program has
// ended. Both tests run on the same object, so the paths and the command count have to be set
// again for each program started.
class TestHtmlImportProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString describedPath;

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    void pageSetBecomesLockedPages()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul"));
        const QString title = folder + QStringLiteral("/titul.zt");
        // The title starts with three pages, so pages appended by the import get the places 4 and
        // 5.
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 3);

        // The page set: page 1 with a picture four times the page's size, page 2
        // with two small ones stacked by z-index.
        const QString html = TestEnv::freshDir(QStringLiteral("kniha"));
        // The picture file is 1600x2400 but is placed at 320x480. The scaled copy expected further
        // down is 400x600, a quarter of the file in each direction and as high as the page.
        QVERIFY(zt::test::writeTreeFile(html + QStringLiteral("/kniha_page_1.html"),
                                       htmlimportprogramPage("<img src=\"kniha_page_1_foto.png\" style=\"left:40px;"
                                                             "top:40px;width:320px;height:480px;z-index:1\">")));
        QVERIFY(htmlimportprogramPicture(html + QStringLiteral("/kniha_page_1_foto.png"), 1600, 2400, QColor(200, 60, 40)));
        // The markup names picture b before a, while the z-index puts a (2) below b (3). The items
        // are expected as a, then b, so an import that followed the markup order would fail here.
        // The left edge of 60.5px is there for the rounding: the saved item is expected at 61.
        QVERIFY(zt::test::writeTreeFile(html + QStringLiteral("/kniha_page_2.html"),
                                       htmlimportprogramPage("<img src=\"kniha_page_2-b.png\" style=\"left:60.5px;"
                                                             "top:100px;width:200px;height:150px;z-index:3\">"
                                                             "<img src=\"kniha_page_2-a.png\" style=\"left:40px;"
                                                             "top:80px;width:240px;height:190px;z-index:2\">")));
        // Both files have exactly the size at which they are placed, so no larger original is
        // expected beside these two items.
        QVERIFY(htmlimportprogramPicture(html + QStringLiteral("/kniha_page_2-a.png"), 240, 190, QColor(40, 160, 60)));
        QVERIFY(htmlimportprogramPicture(html + QStringLiteral("/kniha_page_2-b.png"), 200, 150, QColor(230, 200, 40)));

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        XClient x;
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 20000);
        QVERIFY2(window, "the program did not show the title");
        Keyboard keys;

        command("invoke on_actionImportHTML_triggered");
        // The count is advanced by hand after every command sent directly like this, so a command
        // added to the test needs its own increment.
        ++commandsSent;
        const unsigned long dialog = describedWindow(x, describedPath, QStringLiteral("Import souborů HTML"));
        QVERIFY2(dialog, "no import dialog");
        QVERIFY2(typeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("leFolder"), html), "no folder field");
        QVERIFY2(clickIndicator(x, QStringLiteral("rbAddEnd")), "no end choice");
        // The screen has to settle first, or the screenshot could catch the dialog half painted.
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("importhtmldialog.png"));
        QVERIFY2(clickNamed(x, QStringLiteral("butOK")), "no OK button");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Import ok"), QString()), "no success message");
        // The first new page shows its picture under the glyph text.
        for (int k = 0; k < 3; ++k) {
            command("invoke on_actionNextPage_triggered");
            ++commandsSent;
        }
        // Three steps forward end on page 4, the first appended one, which also shows that the
        // import at the end left page 1 as the current page.
        waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("4"));
        QVERIFY2(zt::xtest::waitForColourPresence(x, QColor(200, 60, 40), true), "the picture is not shown");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("importedhtmlpage.png"));

        // The checks below read the title file and not the running program, so the change is saved
        // first and the file is opened only after the process has ended with code 0.
        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);

        // The saved title: five pages, the two new ones at the end.
        const QList<QVariantMap> pages = zt::xtest::readRows(
            title, QStringLiteral("select id, width, height from pages where ifnull(sub, '') = '' order by ord"));
        // The query keeps the pages whose sub is null or empty, in page order. Indices 0 to 2 are
        // therefore the title's own pages, and 3 and 4 the imported ones.
        QCOMPARE(pages.size(), 5);
        // The import leaves the document's text display as it was.
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select txt2img from documents"))
                     .value(0).value(QStringLiteral("txt2img")).toInt(),
                 0);
        // Both lists collect over the two imported pages together, so their order is page by page
        // and, within a page, by item id.
        QStringList shapes;
        QStringList exerciseFolders;
        for (int k = 3; k < 5; ++k) {
            const int id = pages.at(k).value(QStringLiteral("id")).toInt();
            QCOMPARE(pages.at(k).value(QStringLiteral("width")).toInt(), 800);
            QCOMPARE(pages.at(k).value(QStringLiteral("height")).toInt(), 600);
            const QList<QVariantMap> items = zt::xtest::readRows(
                title, QStringLiteral("select type, left, top, width, height, src, ifnull(highres_img, '') as hi, layer, "
                                      "ifnull(locked_by, '') as locked, ifnull(region, '') as region from items "
                                      "where pg_id = %1 order by id").arg(id));
            for (const QVariantMap &item : items) {
                QCOMPARE(item.value(QStringLiteral("locked")).toString(), QStringLiteral("anonymous"));
                QString src = item.value(QStringLiteral("src")).toString();
                // Each item becomes one line of text, so a single comparison covers kind, layer,
                // place, size, file and region. The multi-argument arg() replaces all markers in
                // one pass, so a percent sign in a file name could not disturb later ones. An
                // empty region leaves a space at the end of the line, which the expected strings
                // for the pictures contain.
                shapes << QStringLiteral("%1 %2 %3,%4 %5x%6 %7 %8")
                              .arg(item.value(QStringLiteral("type")).toString(),
                                   item.value(QStringLiteral("layer")).toString(),
                                   item.value(QStringLiteral("left")).toString(),
                                   item.value(QStringLiteral("top")).toString(),
                                   item.value(QStringLiteral("width")).toString(),
                                   item.value(QStringLiteral("height")).toString(),
                                   QFileInfo(src).fileName(), item.value(QStringLiteral("region")).toString());
                // The suffix starts with its own space, so after an empty region the line has two
                // spaces before "hi", as in the first expected string.
                if (!item.value(QStringLiteral("hi")).toString().isEmpty())
                    shapes.last() += QStringLiteral(" hi ") + QFileInfo(item.value(QStringLiteral("hi")).toString()).fileName();
                // The saved src is relative to the title's folder, so it is joined to that folder
                // before the file is looked for.
                QVERIFY2(QFileInfo::exists(folder + QLatin1Char('/') + src), qPrintable(src));
                if (item.value(QStringLiteral("type")).toString() == QLatin1String("web"))
                    exerciseFolders << QFileInfo(src).path();
            }
        }
        // The expected list is put in parentheses because the macro would otherwise split it at
        // the commas inside the braces. Within each page the pictures in layer 0 come before the
        // web item in layer 1, which covers the whole page from 0,0 to 800x600.
        QCOMPARE(shapes, (QStringList{
            "image 0 40,40 320x480 kniha_page_1_foto_400x600.png  hi kniha_page_1_foto.png",
            "web 1 0,0 800x600 index.html hsbOff|vsbOff",
            "image 0 40,80 240x190 kniha_page_2-a.png ",
            "image 0 61,100 200x150 kniha_page_2-b.png ",
            "web 1 0,0 800x600 index.html hsbOff|vsbOff"}));
        QCOMPARE(exerciseFolders.size(), 2);
        // Both web items end in index.html, so only separate folders keep one page's text from
        // overwriting the other's.
        QVERIFY(exerciseFolders.at(0) != exerciseFolders.at(1));
        for (const QString &exercise : exerciseFolders) {
            QVERIFY2(exercise.startsWith(QLatin1String("swf/user_swf/exc")), qPrintable(exercise));
            // QFileInfo::size() is 0 for a file that does not exist, so this one check fails for a
            // missing file as well as for an empty one.
            QVERIFY(QFileInfo(folder + QLatin1Char('/') + exercise + QStringLiteral("/SVGTEXT")).size() > 0);
            QVERIFY(QFileInfo(folder + QLatin1Char('/') + exercise + QStringLiteral("/index.html")).size() > 0);
        }
    }

    // A page that names a picture the folder does not hold stops the import
    // with "Chybí obrázek" under "Chyba". What was made before stays: the saved
    // title has the first page with its text layer and the stopped page
    // without items in front of its own three pages.
    void aMissingPictureStopsTheImport()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("titul-chyba"));
        const QString title = folder + QStringLiteral("/titul.zt");
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"), QSize(), 3);
        const QString html = TestEnv::freshDir(QStringLiteral("kniha-chyba"));
        // Page 1 has no pictures and so can be imported completely, leaving its text layer as its
        // only item.
        QVERIFY(zt::test::writeTreeFile(html + QStringLiteral("/kniha_page_1.html"), htmlimportprogramPage("")));
        // The picture named here is deliberately never written to the folder. The same name
        // appears in the expected message below.
        QVERIFY(zt::test::writeTreeFile(html + QStringLiteral("/kniha_page_2.html"),
                                       htmlimportprogramPage("<img src=\"kniha_page_2_chybi.png\" style=\"left:40px;"
                                                             "top:40px;width:100px;height:100px;z-index:1\">")));

        probePath = TestEnv::freshDir(QStringLiteral("probe-chyba")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands-chyba")) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        // The count still holds the commands of the test before, while this program starts with a
        // new command file, so it begins again at zero.
        commandsSent = 0;
        XClient x;
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath));
        waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 20000);
        QVERIFY2(window, "the program did not show the title");
        Keyboard keys;

        command("invoke on_actionImportHTML_triggered");
        ++commandsSent;
        const unsigned long dialog = describedWindow(x, describedPath, QStringLiteral("Import souborů HTML"));
        QVERIFY2(dialog, "no import dialog");
        QVERIFY2(typeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("leFolder"), html), "no folder field");
        // OK is clicked only once the dialog lists both pages, since the list follows from the
        // typed folder. The lines found in front are printed if the wait ends without the expected
        // one.
        const QStringList listed = waitForDescribedFront(describedPath, QStringLiteral("list:listWidget=1|2"));
        QVERIFY2(listed.contains(QStringLiteral("list:listWidget=1|2")), qPrintable(listed.join(QLatin1Char('|'))));
        // No position is chosen here, unlike in the first test, so the dialog's preset applies and
        // the pages are expected at the beginning of the title.
        QVERIFY2(clickNamed(x, QStringLiteral("butOK")), "no OK button");

        const QString message = QStringLiteral("Chybí obrázek \"kniha_page_2_chybi.png\".");
        const QStringList front = waitForDescribedFront(describedPath, message);
        // The first entry is compared with the window title and the message is looked for among
        // the rest. value(0) gives an empty string for an empty list, so a dialog that never
        // appears fails the check instead of crashing the test.
        QVERIFY2(front.value(0) == QStringLiteral("Chyba") && front.contains(message),
                 qPrintable(front.join(QLatin1Char('|'))));
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Chyba"), QString(), QStringLiteral("importhtmlerror.png")),
                 "the error could not be answered");
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Import souborů HTML")), "the import dialog stayed");
        // The title's first page is now third; the page imported before the
        // failure, two back, shows its glyph text.
        QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("3")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("3"));
        // Page 3 was confirmed before stepping, so two steps back lead to page 1, past the stopped
        // page at 2.
        for (int k = 0; k < 2; ++k) {
            command("invoke on_actionPrevPage_triggered");
            ++commandsSent;
        }
        QCOMPARE(waitForProbe(QStringLiteral("pageOrd"), QStringLiteral("1")).value(QStringLiteral("pageOrd")),
                 QStringLiteral("1"));
        // This is the fill of the glyphs, and the page has no picture, so the colour can come only
        // from the imported text.
        QVERIFY2(zt::xtest::waitForColourPresence(x, QColor(0, 0, 160), true), "the imported page does not show its text");

        saveNow();
        QVERIFY(x.requestClose(window));
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitCode(), 0);
        const QList<QVariantMap> pages = zt::xtest::readRows(
            title, QStringLiteral("select id, width from pages where ifnull(sub, '') = '' order by ord"));
        QCOMPARE(pages.size(), 5);
        QStringList contents;
        for (int k = 0; k < 2; ++k) {
            const int id = pages.at(k).value(QStringLiteral("id")).toInt();
            // The stopped page is expected to have the width 800 too: its row already has the size
            // of the page set although its items are missing.
            QCOMPARE(pages.at(k).value(QStringLiteral("width")).toInt(), 800);
            QStringList types;
            for (const QVariantMap &item :
                 zt::xtest::readRows(title, QStringLiteral("select type from items where pg_id = %1 order by id").arg(id)))
                types << item.value(QStringLiteral("type")).toString();
            // One string per page lists its item types. A page without items gives an empty
            // string, which compares equal to the QString() in the expected list.
            contents << types.join(QLatin1Char(','));
        }
        QCOMPARE(contents, (QStringList{QStringLiteral("web"), QString()}));
        // Counting over the whole title also rules out items left on the three old pages or tied
        // to no page at all.
        QCOMPARE(zt::xtest::readRows(title, QStringLiteral("select id from items")).size(), 1);
    }
};

// The class is declared with Q_OBJECT in a source file and not in a header, so the moc output has
// to be included after it for the test slots to be found and the program to link.
ZT_TEST_MAIN(TestHtmlImportProgram)
#include "tst_htmlimportprogram.moc"
