// test-needs: xvfb
// The staged program with zt.ini's documentHost naming nginx, which serves a
// resources list of a newer build: every player file as the program has it,
// but an uncover-picture page with a green mark in its corner. The program's
// quiet update places the page and the list under its data store by itself;
// the next time the exercise page is shown, the player shows the mark.

#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "net/resources/playercatalogue.h"
#include "net/resources/resourcesstate.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "uncoverscreen.h"
#include "xwindows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <memory>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// Builds a web root out of the program's own player files, serves it with nginx, and starts the
// program twice against one data store and one document. The first run waits until the page in the
// store equals the marked bytes; the second looks for the mark's colour on the screen, so it
// depends on what the first left on disk. The same marked bytes go into the list's checksum, the
// served file and the comparison with the placed file. Probe and command files are new for each
// run.
const QColor resourceupdateprogramMark(0, 255, 0);
// Key in the catalogue's entries and also the path below /resources/ on the server and in the
// store, so one spelling has to fit all three.
const QString resourceupdateprogramPage = QStringLiteral("web/html5/exc/tmpl13/tmpl13.html");

bool resourceupdateprogramWrite(const QString &path, const QByteArray &bytes)
{
    // QFile does not create directories, so the missing parents are made first. A short write
    // counts as failure too.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray resourceupdateprogramRead(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened reads as empty. The polling loop below relies on this: a page
    // not yet placed simply differs from the marked bytes, which are never empty.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestResourceUpdateProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void quietUpdateBringsANewerPlayer()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));

        // The served set: the program's own players, the page with a mark.
        zt::installPlayerCatalogue();
        zt::reloadResourceState(true);
        const zt::ResourcesState *builtIn = zt::resourcesState();
        // Without this entry, value() below would return a default-constructed one, and no page
        // could be read from its path.
        QVERIFY(builtIn && builtIn->entries.contains(resourceupdateprogramPage));
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QByteArray marked = resourceupdateprogramRead(builtIn->entries.value(resourceupdateprogramPage).localPath);
        const int body = marked.indexOf("<body");
        QVERIFY(body > 0);
        // The div goes right behind the opening tag, whatever attributes that has: with "<body" at
        // 100 and the next '>' at 105, it is inserted at 106. Fixed position and the largest
        // signed 32-bit z-index keep it above the page's content. Its colour has to stay equal to
        // resourceupdateprogramMark, which the second run searches for.
        marked.insert(marked.indexOf('>', body) + 1,
                      "<div style=\"position:fixed;left:0;top:0;width:120px;height:120px;"
                      "background:rgb(0,255,0);z-index:2147483647\"></div>");
        QByteArray list = "#define HGBUILDNO \"9999 Quorvane 2099-01-01\"\n\n";
        for (auto it = builtIn->entries.constBegin(); it != builtIn->entries.constEnd(); ++it) {
            const QByteArray bytes = it.key() == resourceupdateprogramPage ? marked
                                                                            : resourceupdateprogramRead(it->localPath);
            // One line per file: path, size in bytes, MD5 in hex, parted by spaces. Size and
            // checksum of the other entries come from the program's own files, so the marked page
            // is the only line that differs from what the program has.
            list += it.key().toUtf8() + ' ' + QByteArray::number(bytes.size()) + ' '
                    + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '\n';
        }
        // Of the player files only the changed page is put under the web root. The list names the
        // others too, but nothing is there to be fetched for them.
        QVERIFY(resourceupdateprogramWrite(www + QStringLiteral("/resources/") + resourceupdateprogramPage, marked));
        QVERIFY(resourceupdateprogramWrite(www + QStringLiteral("/resources/resources.files"), list));
        zt::test::NginxServer nginx(www);
        QString error;
        QVERIFY2(nginx.start(&error), qPrintable(error));

        const QString store = TestEnv::freshDir(QStringLiteral("store"));
        const QString program = zt::xtest::programTreeWithDataRoot(TestEnv::freshDir(QStringLiteral("tree")), store);
        QVERIFY(!program.isEmpty());
        {
            // The file lies one directory above the program's own. The port is known only after
            // nginx has started, so this step cannot move up, and the block's end closes the file
            // before the program is started. The leading line break keeps the key off a last line
            // that has no ending.
            QFile ini(QFileInfo(program).absolutePath() + QStringLiteral("/../zt.ini"));
            QVERIFY(ini.open(QIODevice::Append));
            ini.write("\r\ndocumentHost=127.0.0.1:" + QByteArray::number(nginx.port()) + "\r\n");
        }
        // A child process receives its environment when it starts, so this has to come before the
        // runs.
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));

        // The exercise page.
        const QString folder = TestEnv::freshDir(QStringLiteral("uncoverdoc"));
        const QString path = folder + QStringLiteral("/odkryvacka.zt");
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QDir().mkpath(exercise);
        QFile sample(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl13_sample.xml"));
        QVERIFY(sample.copy(exercise + QStringLiteral("/tmpl13_sample.xml")));
        QImage picture(400, 300, QImage::Format_RGB32);
        picture.fill(QColor(220, 30, 30));
        QVERIFY(picture.save(exercise + QStringLiteral("/red.png")));
        picture.fill(Qt::blue);
        QVERIFY(picture.save(exercise + QStringLiteral("/blue.png")));
        QVERIFY(zt::xtest::writeExercisePageDocument(path, QStringLiteral("Odkrývačka"),
                                                     QStringLiteral("Co je na obrázku"),
                                                     QStringLiteral("swf/user_swf/exc0001/tmpl13.html")));

        // First run: the quiet update places the page and the list.
        const QString placed = store + QStringLiteral("/resources/") + resourceupdateprogramPage;
        for (int run = 0; run < 2; ++run) {
            probePath = TestEnv::freshDir(QStringLiteral("probe%1").arg(run)) + QStringLiteral("/state.txt");
            commandsPath = TestEnv::freshDir(QStringLiteral("commands%1").arg(run)) + QStringLiteral("/commands.txt");
            // The count starts again together with the new, still unused command file.
            commandsSent = 0;
            QProcess process;
            QVERIFY(zt::xtest::startStaged(process, {QStringLiteral("-d"), path}, probePath, commandsPath, program));
            zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - odkryvacka.zt"), 20000);
            QVERIFY2(window, "no window with the document's title");
            QVERIFY(x.fitToScreenAsAsked(window));
            // An empty rectangle means the colour did not appear in time. Both runs wait for the
            // cards, so the mark is looked for only once the player is up.
            QVERIFY2(!zt::xtest::waitForColourChange(x, zt::xtest::uncoverCardColour, QRect(), 30000).isEmpty(),
                     "the player's cards are not on the screen");
            if (run == 0) {
                QElapsedTimer waiting;
                waiting.start();
                // Compares content, not mere existence, so a partly written page keeps the loop
                // waiting. After 30 seconds the loop ends anyway and the comparison below reports
                // the failure.
                while (resourceupdateprogramRead(placed) != marked && waiting.elapsed() < 30000)
                    QTest::qWait(50);
                QCOMPARE(resourceupdateprogramRead(placed), marked);
                // Read once, without waiting: the list has to be in the store by the time the page
                // is seen there.
                QVERIFY(resourceupdateprogramRead(store + QStringLiteral("/resources/resources.files"))
                            .contains("#define HGBUILDNO \"9999 Quorvane 2099-01-01\""));
                QCOMPARE(nginx.requestsFor(QStringLiteral("/resources/") + resourceupdateprogramPage).size(), 1);
                // Only the changed page was fetched.
                int fetched = 0;
                // The list itself lies directly under /resources/ and is not counted. With the
                // page requested exactly once, a total of 1 leaves no room for another player
                // file.
                for (const zt::test::NginxServer::Request &r : nginx.requests())
                    fetched += r.path.startsWith(QLatin1String("/resources/web/")) ? 1 : 0;
                QCOMPARE(fetched, 1);
            } else {
                QVERIFY2(!zt::xtest::waitForColourChange(x, resourceupdateprogramMark, QRect(), 30000).isEmpty(),
                         "the newer player's mark is not on the screen");
                zt::xtest::saveScreenshot(x, QStringLiteral("resourceupdate-marked.png"));
            }
            // The first process has to be gone before the second starts on the same document and
            // store.
            QVERIFY2(zt::xtest::closeWithoutSaving(x, process, window), "the program did not end");
        }
    }
};

ZT_TEST_MAIN(TestResourceUpdateProgram)
#include "tst_resourceupdateprogram.moc"
