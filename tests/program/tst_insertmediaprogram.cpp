// test-needs: xvfb
// Inserting an SVG picture and importing an HTML5 animation in the running
// program, driven like a user: each file dialog answered by typing the path,
// the question whether to copy the animation's companion files by its default
// answer (Yes). After a save the reopened file holds the two rows and the
// document's media folder the drawing, the rewritten page and its companions.
#include "document/scrivofile.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::answerDialog;
using zt::xtest::XClient;

namespace {

// Creates the missing parent folders first, because QFile does not. An existing file is
// overwritten. A failed open is not reported here and shows only later, when the program or a
// check needs the file.
void insertmediaprogramWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

// A file that cannot be opened reads as empty, the same as an empty one. The callers expect
// certain content, so a missing file still fails their comparison.
QByteArray insertmediaprogramRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// One session with two insertions, the drawing first and the animation second, followed by one
// save. The sources are written to folders of their own, apart from the document, so whatever is
// found beside the document afterwards was put there by the program.
class TestInsertMediaProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
    }

    void svgAndAnimationAreStoredWithTheirFiles()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("vkladani"));
        const QString path = folder + QStringLiteral("/vkladani.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Vkládání"));
        for (const char *name : {"images", "swf", "video", "ext", "audio"})
            QVERIFY(QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(name)));
        const QString drawing = TestEnv::freshDir(QStringLiteral("kresby")) + QStringLiteral("/domek.svg");
        // Width and height are stated in the root element, and the stored row must repeat them.
        // The bytes are kept in a variable to be compared with the copy at the end.
        const QByteArray svg("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" "
                             "height=\"130\"><rect width=\"240\" height=\"130\" fill=\"green\"/></svg>\n");
        insertmediaprogramWrite(drawing, svg);
        const QString anim = TestEnv::freshDir(QStringLiteral("animace"));
        // The page names two scripts that are treated differently: the library on a remote host,
        // which the stored page must name without its address, and kolo.js, a companion file to be
        // copied. The body tag has an onload attribute that must survive the rewriting.
        insertmediaprogramWrite(anim + QStringLiteral("/kolo.html"),
                                "<html><head>\n"
                                "<script src=\"https://code.createjs.com/1.0.0/createjs.min.js\"></script>\n"
                                "<script src=\"kolo.js\"></script>\n"
                                "</head><body onload=\"init();\"><canvas id=\"c\"></canvas></body></html>\n");
        insertmediaprogramWrite(anim + QStringLiteral("/kolo.js"), "function init() {}\n");
        // A picture in a subfolder shows that the copying goes below the page's own folder. It
        // also serves as the sign that the copying has got that far.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::yellow);
        QVERIFY(QDir().mkpath(anim + QStringLiteral("/images")));
        QVERIFY(picture.save(anim + QStringLiteral("/images/kolo.png")));

        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QProcess program;
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath));
        QMap<QString, QString> probe = waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), path);
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - vkladani.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        Keyboard keys;

        // "Vložit" > "Obrázek" > "SVG": the file dialog.
        command("invoke on_actionInsSVG_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol SVG soubor"), drawing), "no SVG file dialog");
        // Waiting for the asterisk makes sure the drawing is in the document before the next
        // command is sent.
        probe = waitForProbe(QStringLiteral("title"), QStringLiteral("Quorvane - vkladani.zt*"));
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - vkladani.zt*"));

        // "Vložit" > "Web" > "Animaci...": the file dialog, then the copy question.
        command("invoke on_actionInsFlash_triggered");
        ++commandsSent;
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Zvol HTML soubor"), anim + QStringLiteral("/kolo.html")),
                 "no HTML file dialog");
        QVERIFY2(answerDialog(x, keys, QStringLiteral("Kopírovat"), QString()), "no copy question");
        // The files are copied behind progress dialogs, whose event loops would
        // run a save command before the row is stored. The subfolder comes last,
        // after every dialog, and the row follows it without an event loop.
        QElapsedTimer copying;
        // The clock bounds the polling to 30 seconds. Running out of time leaves copiedPicture
        // empty, and the check after the loop reports it.
        copying.start();
        QString copiedPicture;
        while (copiedPicture.isEmpty() && copying.elapsed() < 30000) {
            // The program chooses the name of the exercise folder, so all subfolders are searched
            // for the picture. While user_swf does not exist yet the list is empty, and the loop
            // simply tries again.
            const QDir exercises(folder + QStringLiteral("/swf/user_swf"));
            for (const QString &exercise : exercises.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (QFile::exists(exercises.filePath(exercise + QStringLiteral("/images/kolo.png"))))
                    copiedPicture = exercise;
            // The pause holds up only this process; the program copies on in its own. Once the
            // picture is found there is no pause.
            if (copiedPicture.isEmpty())
                QThread::msleep(100);
        }
        QVERIFY2(!copiedPicture.isEmpty(), "the companion files were not copied");

        // Pictures of the screen are taken only when a folder for them is set. The half second
        // gives the window time to draw the new items.
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR")) {
            QThread::msleep(500);
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/insertedmedia.png"));
        }
        // The copies have ended when the save goes through.
        probe = saveNow();
        // The asterisk has gone from the title, so the save covered both insertions.
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - vkladani.zt"));
        QVERIFY(x.requestClose(window));
        // The result is kept instead of being checked at once, because a failed QVERIFY2 leaves
        // the function and the picture of the hanging program would never be taken.
        const bool ended = program.waitForFinished(30000);
        if (!ended && !qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/notended.png"));
        QVERIFY2(ended, "the program did not end after its window was closed");
        QCOMPARE(program.exitCode(), 0);

        {
            // Opening the file through the document class shows that it is still a valid document.
            // The block closes it again before the rows are read.
            zt::ScrivoFile reopened(path, true);
            QVERIFY(reopened.isOpen());
        }
        const QMap<QString, QVariantMap> items = zt::xtest::readItemsByType(path);
        // QMap returns its keys sorted, so the order of insertion does not matter here. An item of
        // any further type would make the lists differ.
        QCOMPARE(items.keys(), (QStringList{QStringLiteral("svg"), QStringLiteral("web")}));
        for (const QVariantMap &row : items) {
            QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
            QCOMPARE(row.value(QStringLiteral("left")).toInt(), 0);
            QCOMPARE(row.value(QStringLiteral("top")).toInt(), 0);
            QCOMPARE(row.value(QStringLiteral("hidden")).toInt(), 0);
        }

        const QVariantMap svgRow = items.value(QStringLiteral("svg"));
        QCOMPARE(svgRow.value(QStringLiteral("src")).toString(), QStringLiteral("images/user_images/domek.svg"));
        // The size comes from the 240 x 130 stated in the drawing.
        QCOMPARE(svgRow.value(QStringLiteral("width")).toInt(), 240);
        QCOMPARE(svgRow.value(QStringLiteral("height")).toInt(), 130);
        QCOMPARE(svgRow.value(QStringLiteral("snap_accept")).toString(), QStringLiteral("2"));
        // Compared byte for byte: the drawing is copied unchanged, unlike the page of the
        // animation.
        QCOMPARE(insertmediaprogramRead(folder + QStringLiteral("/images/user_images/domek.svg")), svg);

        const QVariantMap webRow = items.value(QStringLiteral("web"));
        const QString src = webRow.value(QStringLiteral("src")).toString();
        // The pattern is anchored at both ends and leaves only the four digits open, so
        // swf/user_swf/exc0001/kolo.html would match, while a path with a further folder would
        // not.
        QVERIFY2(QRegularExpression(QStringLiteral("^swf/user_swf/exc\\d{4}/kolo\\.html$")).match(src).hasMatch(),
                 qPrintable(src));
        // The page states no size of its own, so 1024 x 768 is what the program gives such an
        // item.
        QCOMPARE(webRow.value(QStringLiteral("width")).toInt(), 1024);
        QCOMPARE(webRow.value(QStringLiteral("height")).toInt(), 768);
        // Only the presence of a lock is checked, not whose name it holds.
        QVERIFY(!webRow.value(QStringLiteral("locked_by")).toString().isEmpty());
        // The runtime is the program's own copy: listed, the page names it bare.
        QCOMPARE(webRow.value(QStringLiteral("script")).toString(), QStringLiteral("createjs.min.js"));
        // QFileInfo::path() cuts off the file name, which leaves the folder with the four digits,
        // where the companions must lie beside the page.
        const QString exercise = folder + QLatin1Char('/') + QFileInfo(src).path();
        const QByteArray page = insertmediaprogramRead(folder + QLatin1Char('/') + src);
        QVERIFY2(page.contains("<script src=\"createjs.min.js\"></script>"), page.constData());
        // The added script must follow the body tag directly, with the onload attribute kept. Only
        // its beginning is compared, so the rest of the script may change without breaking the
        // test.
        QVERIFY2(page.contains("<body onload=\"init();\"><script>document.body.style.WebkitUserSelect"),
                 page.constData());
        QCOMPARE(insertmediaprogramRead(exercise + QStringLiteral("/kolo.js")), QByteArray("function init() {}\n"));
        // A missing or unreadable picture loads as a null image of size 0 x 0, so this one
        // comparison covers the existence, the readability and the size of the copy.
        QCOMPARE(QImage(exercise + QStringLiteral("/images/kolo.png")).size(), QSize(16, 16));
    }
};

ZT_TEST_MAIN(TestInsertMediaProgram)
#include "tst_insertmediaprogram.moc"
