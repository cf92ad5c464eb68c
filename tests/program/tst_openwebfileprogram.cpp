// test-needs: xvfb
// The staged program with a script item whose script opens an exercise's
// template page, written with backslashes as documents made on Windows write
// it: q.openWebFile('swf\exc0001\tmpl8.html'). A press on the item opens the
// program's browser window on the page the local server serves, the program's
// own containers player, which plays the exercise folder's sample.xml: its
// containers "Voda" and "Souš" show. Nothing of it goes into the document.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor openwebfileprogramIcon(230, 0, 230);
// The containers of the fixture.
const QColor openwebfileprogramWater(0x33, 0x66, 0xcc);
const QColor openwebfileprogramLand(0x99, 0x66, 0x33);

} // namespace

// One end-to-end run: fixture on disk, program start, click, browser window, then both windows
// closed and the file read again. The probe and command paths assigned below are not declared here
// but come from the base class.
class TestOpenWebFileProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void templatePageFromAScript()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString folder = TestEnv::freshDir(QStringLiteral("sablona"));
        const QString path = folder + QStringLiteral("/sablona.zt");
        const QString exercise = folder + QStringLiteral("/swf/exc0001");
        QVERIFY(QDir().mkpath(exercise));
        // The exercise folder gets its data file and nothing else. No tmpl8.html is created in it,
        // so the page that opens has to come from the program, with sample.xml as its content.
        QVERIFY(QFile::copy(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl8_sample.xml"),
                            exercise + QStringLiteral("/sample.xml")));
        QImage icon(60, 60, QImage::Format_RGB32);
        // One solid colour fills the picture, so the same constant that paints the item also finds
        // it on the screen.
        icon.fill(openwebfileprogramIcon);
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        QVERIFY(icon.save(folder + QStringLiteral("/images/sablona.png")));
        // Two levels of escaping: four backslashes in the C++ literal leave two in the stored
        // script, and JavaScript reads those as one, which gives the path swf\exc0001\tmpl8.html.
        const QString script = QStringLiteral("q.openWebFile('swf\\\\exc0001\\\\tmpl8.html');");
        {
            // The block ends the document's lifetime before the program opens the same file. The
            // query is declared after the document, so it is destroyed first. Built without a
            // connection, it runs on Qt's default one, which must be the document's by then.
            zt::DocumentRecord record;
            record.name = QStringLiteral("Šablona");
            zt::ScrivoFile document(path, record);
            QSqlQuery q;
            q.prepare(QStringLiteral("insert into items(pg_id, type, src, prev_img, left, top, width, height, layer) "
                                     "values(?, 'script', ?, 'images/sablona.png', 200, 150, 80, 80, 60)"));
            // The values are bound in the order of the question marks, page id and then script.
            // Binding also keeps the script's own single quotes from ending the SQL string.
            q.addBindValue(document.actPageId());
            q.addBindValue(script);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            document.commit();
        }

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess process;
        QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath));
        zt::xtest::waitForShownPage(probePath);
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - sablona.zt"), 20000);
        QVERIFY2(window, "no window with the document's title");
        const QRect item = zt::xtest::waitForColourChange(x, openwebfileprogramIcon, QRect(), 20000);
        QVERIFY2(!item.isEmpty(), "the script item is not on the screen");

        // The press goes to the middle of the colour found on the screen, so the test needs no
        // knowledge of where the page lies or how it is scaled.
        QVERIFY(zt::xtest::clickOnScreen(x, item.center()));
        const unsigned long browser = x.waitForWindow(QStringLiteral("Kontejnery"), 30000);
        QVERIFY2(browser, "no browser window with the containers page");
        QVERIFY2(zt::xtest::waitForColourPresence(x, openwebfileprogramWater, true, 30000),
                 "the exercise's container \"Voda\" does not show");
        // The wait is shorter than for the first container, because by now the page has loaded and
        // begun to draw.
        QVERIFY2(zt::xtest::waitForColourPresence(x, openwebfileprogramLand, true, 10000),
                 "the exercise's container \"Souš\" does not show");
        zt::xtest::saveScreenshot(x, QStringLiteral("openwebfile-template.png"));
        QVERIFY(x.requestClose(browser));
        // The browser has to be gone before the main window is asked to close, so that the close
        // request and a possible question concern the document alone.
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Kontejnery")));

        QVERIFY(x.requestClose(window));
        // The question about saving may or may not come. If it does not show within three seconds,
        // the test goes straight on to waiting for the end.
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 3000))
            QVERIFY(x.tapKey(XK_Return));
        QVERIFY2(process.waitForFinished(30000), "the program did not end");
        QCOMPARE(process.exitCode(), 0);
        // The stored script must come back character for character, with its doubled backslashes,
        // even if the program saved the document on closing.
        QCOMPARE(zt::xtest::readItemsByType(path).value(QStringLiteral("script")).value(QStringLiteral("src")).toString(),
                 script);
    }
};

ZT_TEST_MAIN(TestOpenWebFileProgram)
#include "tst_openwebfileprogram.moc"
