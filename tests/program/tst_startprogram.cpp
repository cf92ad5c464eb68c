// test-needs: xvfb
// The staged program started like a user starts it: its window comes up
// maximised (or full screen) with the start document open at the page asked
// for, and closing the window ends the program with exit code 0 and no process
// left behind. A fresh install (a new home folder, no title opened before)
// opens the program's guide title on its first page; a start document that is
// missing is reported and the program then ends. The guide's
// contents lead to their pages, and looking at it changes nothing. The modes
// that end at once give their exit codes.

#include "buildlabel.h"
#include "document/scrivofile.h"
#include "update/serviceunits.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QThread>

#include <sys/stat.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// A document of four pages; the path of the .zt file.
QString startprogramDocument(const QString &folderName)
{
    const QString path = TestEnv::freshDir(folderName) + QStringLiteral("/ucebnice.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Učebnice");
    {
        zt::ScrivoFile document(path, record);
        for (int i = 1; i < 4; ++i)
            document.insertPageAfter(i);
        document.commit();
    }
    return path;
}

// Children of the process, from /proc.
QList<qint64> startprogramChildren(qint64 pid)
{
    QList<qint64> children;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 candidate = entry.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // pid (comm) state ppid ...: the command may hold blanks, so read after ")".
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == pid)
            children << candidate;
    }
    return children;
}

QByteArray startprogramRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rectangle of the screen's rows in which the colour runs for more than
// 200 pixels (a line across the page, not a tool icon of that colour).
QRect startprogramLongLine(const QImage &screen, const QColor &colour)
{
    QRect found;
    for (int y = 0; y < screen.height(); ++y) {
        int first = -1;
        int last = -1;
        int count = 0;
        for (int x = 0; x < screen.width(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            if (qAbs(c.red() - colour.red()) < 6 && qAbs(c.green() - colour.green()) < 6
                && qAbs(c.blue() - colour.blue()) < 6) {
                ++count;
                if (first < 0)
                    first = x;
                last = x;
            }
        }
        if (count > 200)
            found = found.united(QRect(first, y, last - first + 1, 1));
    }
    return found;
}

// The darkest pixel of the rectangle of the screen: where a picture there is
// drawn; null when the rectangle is all white.
QPoint startprogramInk(const QImage &screen, const QRect &area)
{
    QPoint darkest;
    int least = 3 * 255 - 60;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = screen.pixelColor(x, y);
            const int sum = c.red() + c.green() + c.blue();
            if (sum < least) {
                least = sum;
                darkest = QPoint(x, y);
            }
        }
    return darkest;
}

bool startprogramAlive(qint64 pid)
{
    return QFileInfo::exists(QStringLiteral("/proc/%1").arg(pid));
}

bool startprogramCopyTree(const QString &from, const QString &to)
{
    QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() ? !startprogramCopyTree(entry.filePath(), target) : !QFile::copy(entry.filePath(), target))
            return false;
    }
    return true;
}

// A data store of the test's own, with a copy of the staged guide title when
// asked for (so that the program's writes never reach the staged one); the
// path of the program tree over it.
QString startprogramTree(const QString &name, bool withGuide, QString *guidePath = nullptr)
{
    const QString dataRoot = TestEnv::freshDir(name + QStringLiteral("-store"));
    QDir().mkpath(dataRoot + QStringLiteral("/documents"));
    if (withGuide) {
        const QString guide = dataRoot + QStringLiteral("/documents/pub_guide");
        if (!startprogramCopyTree(zt::xtest::stageDir() + QStringLiteral("/documents/pub_guide"), guide))
            return QString();
        if (guidePath)
            *guidePath = guide + QStringLiteral("/pub_guide.zt");
    }
    return zt::xtest::programTreeWithDataRoot(TestEnv::freshDir(name + QStringLiteral("-tree")), dataRoot);
}

// The folder the program writes its updater service's units into (the test
// runner names it), emptied first unless told otherwise.
QString startprogramUnitFolder(bool empty = true)
{
    const QString units = qEnvironmentVariable("ZT_TEST_UNIT_DIR");
    if (empty)
        QDir(units).removeRecursively();
    return units;
}

// The program the service unit there runs; empty without a unit.
QString startprogramServiceProgram(const QString &units)
{
    QFile unit(units + QStringLiteral("/zt3-updater.service"));
    return unit.open(QIODevice::ReadOnly) ? zt::serviceUnitProgram(unit.readAll()) : QString();
}

// A new home folder and settings folder, as on a machine the program has not
// run on (only the administrator warning is off: the tests run as root).
void startprogramNewHome(const QString &name)
{
    const QString home = TestEnv::freshDir(name + QStringLiteral("-home"));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    QDir().mkpath(home + QStringLiteral("/.config"));
    zt::xtest::suppressAdminWarning();
}

} // namespace

class TestStartProgram : public QObject {
    Q_OBJECT

    QString probePath;

    // Starts the staged program (through the launcher, as start.sh does) with a
    // probe file of its own.
    std::unique_ptr<QProcess> start(const QString &program, const QStringList &arguments)
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        auto process = std::make_unique<QProcess>();
        const QString file = QFileInfo(program).isAbsolute() ? program
            : program == QLatin1String("launcher")             ? QStringLiteral("launcher")
                                                                : QStringLiteral("zt3/zt3");
        zt::xtest::startStaged(*process, arguments, probePath, QString(), file);
        return process;
    }

    QMap<QString, QString> waitForStart()
    {
        const QMap<QString, QString> probe =
            zt::xtest::waitForProbe(probePath, QStringLiteral("startDone"), QStringLiteral("1"), 60000);
        if (probe.value(QStringLiteral("startDone")) == QLatin1String("1"))
            return probe;
        return {};
    }

    // Closes the window as a window manager does and checks the end of the run.
    void closeAndCheckExit(QProcess *process, XClient &x, unsigned long window)
    {
        const qint64 pid = process->processId();
        const QList<qint64> children = startprogramChildren(pid);
        QVERIFY(x.requestClose(window));
        QVERIFY2(process->waitForFinished(30000), "the program did not end after its window was closed");
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        for (qint64 child : children)
            QVERIFY2(!startprogramAlive(child), qPrintable(QStringLiteral("process %1 outlived the program").arg(child)));
    }

    // Closes the title index with nothing open: the program asks before it
    // ends, and ends with exit code 0 and no process left behind.
    void closeIndexAndCheckExit(QProcess *process, XClient &x, unsigned long index)
    {
        const QList<qint64> children = startprogramChildren(process->processId());
        QVERIFY(x.requestClose(index));
        zt::xtest::Keyboard keys;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Ukončit?"), QString()), "no question before the end");
        QVERIFY2(process->waitForFinished(30000), "the program did not end after its question was answered");
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        for (qint64 child : children)
            QVERIFY2(!startprogramAlive(child), qPrintable(QStringLiteral("process %1 outlived the program").arg(child)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFileInfo(zt::xtest::stagedProgram()).isExecutable(), "no staged zt3");
        QVERIFY2(QFileInfo(zt::xtest::stageDir() + QStringLiteral("/zt3/zt_data.txt")).isFile(), "no staged zt_data.txt");
        XClient x;
        QVERIFY2(x.isOpen(), "no X display");
        zt::xtest::suppressAdminWarning();
    }

    void opensTheStartDocumentAtItsPage()
    {
        const QString document = startprogramDocument(QStringLiteral("doc"));
        startprogramUnitFolder();
        // A stray word before the option pairs is passed over.
        auto process = start(QStringLiteral("launcher"), {QStringLiteral("x"), QStringLiteral("-d"), document,
                                                          QStringLiteral("-p"), QStringLiteral("3")});
        QVERIFY(process->waitForStarted(10000));
        const QMap<QString, QString> probe = waitForStart();
        QVERIFY2(!probe.isEmpty(), "the start did not complete");
        QCOMPARE(probe.value(QStringLiteral("document")), document);
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("3"));
        QCOMPARE(probe.value(QStringLiteral("pageCount")), QStringLiteral("4"));
        QCOMPARE(probe.value(QStringLiteral("windowState")), QStringLiteral("maximized"));
        // The program runs as root: its window writes this tree's updater service.
        QTRY_COMPARE_WITH_TIMEOUT(startprogramServiceProgram(startprogramUnitFolder(false)),
                                  zt::xtest::stageDir() + QStringLiteral("/zt3/zt3_updater"), 20000);

        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - ucebnice.zt"), 10000);
        QVERIFY2(window, "no window with the document's title");
        const QStringList states = x.windowStates(window);
        QVERIFY2(states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
                     && states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")),
                 qPrintable(states.join(' ')));
        closeAndCheckExit(process.get(), x, window);

        // The document is still a whole document of four pages.
        zt::ScrivoFileCache cache;
        QVERIFY(cache.initFromFile(document));
        QCOMPARE(cache.pageCount(), 4);
    }

    void fullScreenWithSmallF()
    {
        // A data store without titles: nothing opens before the index.
        const QString tree = startprogramTree(QStringLiteral("fullscreen"), false);
        QVERIFY(!tree.isEmpty());
        startprogramNewHome(QStringLiteral("fullscreen"));
        auto process = start(tree, {QStringLiteral("-s"), QStringLiteral("f")});
        QVERIFY(process->waitForStarted(10000));
        const QMap<QString, QString> probe = waitForStart();
        QCOMPARE(probe.value(QStringLiteral("windowState")), QStringLiteral("fullscreen"));
        QCOMPARE(probe.value(QStringLiteral("document")), QString());
        // Without a document nothing that writes into one is offered; the
        // drawing tools write too, the tools that only read stay.
        QCOMPARE(probe.value(QStringLiteral("writeCommands")), QStringLiteral("off"));
        QCOMPARE(probe.value(QStringLiteral("penTool")), QStringLiteral("off"));
        XClient x;
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane"), 10000);
        QVERIFY(window);
        QVERIFY(x.windowStates(window).contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")));
        // Without a document the title index stands over the window and takes
        // the close; with nothing open the program asks before it ends.
        const unsigned long index = x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 10000);
        QVERIFY2(index, "no title index over the window");
        closeIndexAndCheckExit(process.get(), x, index);
    }

    void freshInstallOpensTheGuide()
    {
        QString guide;
        const QString tree = startprogramTree(QStringLiteral("fresh"), true, &guide);
        QVERIFY2(!tree.isEmpty(), "no staged guide title to copy");
        startprogramNewHome(QStringLiteral("fresh"));
        auto process = start(tree, {});
        QVERIFY(process->waitForStarted(10000));
        // The guide opens on its first page and the title index, which lists
        // it, shows over it.
        QMap<QString, QString> probe =
            zt::xtest::waitForProbe(probePath, QStringLiteral("titleIndexShown"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), guide);
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        QCOMPARE(probe.value(QStringLiteral("pageCount")), QStringLiteral("7"));
        QCOMPARE(probe.value(QStringLiteral("writeCommands")), QStringLiteral("on"));
        probe = zt::xtest::waitForProbe(probePath, QStringLiteral("titleIndexRows"), QStringLiteral("1"), 30000);
        QCOMPARE(probe.value(QStringLiteral("titleIndexRow0")).section(QLatin1Char('|'), 0, 1),
                 QStringLiteral("Průvodce programem Quorvane|pub_guide"));
        XClient x;
        const unsigned long index = x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 10000);
        QVERIFY2(index, "no title index over the guide");
        // Closing the index leaves the guide open, without a question.
        QVERIFY(x.requestClose(index));
        probe = zt::xtest::waitForProbe(probePath, QStringLiteral("titleIndexShown"), QString(), 20000);
        QCOMPARE(probe.value(QStringLiteral("document")), guide);
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - pub_guide.zt"), 10000);
        QVERIFY2(window, "no window with the guide's name");
        closeAndCheckExit(process.get(), x, window);
        // The guide is remembered as the title used last.
        QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                       QSettings::IniFormat);
        QCOMPARE(user.value(QStringLiteral("recentTitle")).toString(), QStringLiteral("pub_guide/pub_guide.zt"));
    }

    // The guide as a new user looks at it: opened with the preview dock as on
    // a first start, it needs no preview made (they are stored with it); each
    // arrow of its contents leads to the page of its topic on a click in its
    // middle, and every page names its topic as its chapter; turning every page
    // leaves the title unchanged, and closing the window asks nothing.
    void theGuidesContentsLeadToTheirPages()
    {
        QString guide;
        const QString tree = startprogramTree(QStringLiteral("guidecontents"), true, &guide);
        QVERIFY2(!tree.isEmpty(), "no staged guide title to copy");
        startprogramNewHome(QStringLiteral("guidecontents"));
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QByteArray before = startprogramRead(guide);
        QVERIFY(!before.isEmpty());
        const QString commands = TestEnv::freshDir(QStringLiteral("guidecontents-commands"))
                                 + QStringLiteral("/commands.txt");
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        QProcess process;
        zt::xtest::startWithPreviewDock = true;
        const bool started = zt::xtest::startStaged(process, {}, probePath, commands, tree);
        zt::xtest::startWithPreviewDock = false;
        QVERIFY(started);
        QMap<QString, QString> probe =
            zt::xtest::waitForProbe(probePath, QStringLiteral("titleIndexShown"), QStringLiteral("1"), 60000);
        QCOMPARE(probe.value(QStringLiteral("document")), guide);
        const unsigned long index = x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 10000);
        QVERIFY2(index, "no title index over the guide");
        QVERIFY(x.requestClose(index));
        probe = zt::xtest::waitForProbe(probePath, QStringLiteral("titleIndexShown"), QString(), 20000);
        QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
        const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - pub_guide.zt"), 10000);
        QVERIFY2(window, "no window with the guide's name");
        // Every page's preview is there: none is missing and none is being made.
        const auto previewsComplete = [](const QMap<QString, QString> &state) {
            const QStringList dock = state.value(QStringLiteral("previewDock")).split(QLatin1Char(' '));
            return dock.size() == 5 && dock.at(1) == QLatin1String("1") && dock.at(2) == QLatin1String("7")
                   && dock.at(3) == QLatin1String("0") && dock.at(4) == QLatin1String("0");
        };
        int sent = 0;
        const auto stateNow = [&]() {
            QMap<QString, QString> state;
            for (int waited = 0; waited < 20000; waited += 50) {
                state = zt::xtest::readProbe(probePath);
                if (state.value(QStringLiteral("commandsRun")).toInt() >= sent)
                    break;
                QThread::msleep(50);
            }
            return state;
        };
        const auto send = [&](const QByteArray &line) {
            QVERIFY(zt::xtest::appendCommand(commands, line));
            ++sent;
        };
        // The window gets the screen, as a window manager gives it, and the
        // page fits into the view.
        QVERIFY(x.fitToScreenAsAsked(window));
        send("invoke on_actionFitToView_triggered");
        probe = stateNow();
        QCOMPARE(probe.value(QStringLiteral("chapterLabel")), QStringLiteral("Vítejte"));
        QVERIFY2(previewsComplete(probe), qPrintable(probe.value(QStringLiteral("previewDock"))));

        // The page by its yellow line under the heading band, the whole width,
        // looked for left of the dock (whose previews show the line too).
        const int dockLeft = probe.value(QStringLiteral("pageThumbnails")).section(QLatin1Char(' '), 0, 0).toInt();
        QVERIFY(dockLeft > 0);
        const QImage screen = zt::xtest::waitForStillScreen(x);
        const QRect line = startprogramLongLine(screen.copy(0, 0, dockLeft - 10, screen.height()), QColor(247, 183, 51));
        QVERIFY2(!line.isEmpty(), "the guide's first page is not on the screen");
        zt::xtest::PageOnScreen page;
        page.scale = double(line.width()) / 1024;
        page.origin = QPointF(line.topLeft()) - QPointF(0, 96) * page.scale;
        zt::xtest::saveScreenshot(x, QStringLiteral("guide-contents.png"));
        static const char *const topics[] = {"Jak otevřít titul", "Kreslení a psaní na stránku",
                                             "Vkládání obrázků a textů", "Generátory cvičení",
                                             "Prezentace ve třídě", "Ukládání a zálohy"};
        for (int i = 0; i < 6; ++i) {
            const QString topic = QString::fromUtf8(topics[i]);
            // The contents line names its topic beside the arrow.
            const QString line = zt::xtest::readRows(guide, QStringLiteral("select i.src from items i join pages p on "
                                                                          "p.id = i.pg_id where p.ord = 1 and "
                                                                          "i.type = 'text' and i.top = %1")
                                                                .arg(392 + i * 52 - 4))
                                     .value(0)
                                     .value(QStringLiteral("src"))
                                     .toString();
            QVERIFY2(line.contains(topic), qPrintable(line));
            // The arrow is drawn there, and it takes a click in its middle,
            // which its thin stroke leaves clear.
            const QRect arrowSquare(page.at(56, 392 + i * 52), page.at(88, 424 + i * 52));
            QVERIFY2(!startprogramInk(zt::xtest::waitForStillScreen(x), arrowSquare).isNull(),
                     "no arrow on the contents line");
            QVERIFY(zt::xtest::clickAsAHand(x, page.at(72, 408 + i * 52)));
            probe = zt::xtest::waitForProbe(probePath, QStringLiteral("pageOrd"), QString::number(i + 2), 20000);
            QCOMPARE(probe.value(QStringLiteral("pageOrd")), QString::number(i + 2));
            // The line above the navigation panel names the page's chapter: its
            // topic, as the page is named.
            const QString pageName = zt::xtest::readRows(guide, QStringLiteral("select name from pages where ord = %1")
                                                                     .arg(i + 2))
                                         .value(0)
                                         .value(QStringLiteral("name"))
                                         .toString();
            QVERIFY(!pageName.isEmpty());
            QCOMPARE(probe.value(QStringLiteral("chapterLabel")), pageName);
            // The page reached is the topic's: its heading names it.
            const QList<QVariantMap> texts = zt::xtest::readRows(
                guide, QStringLiteral("select i.src from items i join pages p on p.id = i.pg_id where p.ord = %1 "
                                      "and i.type = 'text' and i.top = 16")
                           .arg(i + 2));
            QCOMPARE(texts.size(), 1);
            QVERIFY2(texts.first().value(QStringLiteral("src")).toString().contains(topic),
                     qPrintable(texts.first().value(QStringLiteral("src")).toString()));
            if (i == 1) {
                zt::xtest::waitForStillScreen(x);
                zt::xtest::saveScreenshot(x, QStringLiteral("guide-reached-by-arrow.png"));
            }
            // Back to the contents.
            send("invoke slot_setCurrentPageIdForce 1");
            probe = zt::xtest::waitForProbe(probePath, QStringLiteral("pageOrd"), QStringLiteral("1"), 20000);
            QCOMPARE(probe.value(QStringLiteral("pageOrd")), QStringLiteral("1"));
            zt::xtest::waitForStillScreen(x);
        }
        // Every page turned in order, as a reader does.
        for (int ord = 2; ord <= 7; ++ord) {
            send("invoke on_actionNextPage_triggered");
            probe = zt::xtest::waitForProbe(probePath, QStringLiteral("pageOrd"), QString::number(ord), 20000);
            QCOMPARE(probe.value(QStringLiteral("pageOrd")), QString::number(ord));
        }
        send("invoke slot_unsavedChangeChanged");
        probe = stateNow();
        QCOMPARE(probe.value(QStringLiteral("title")), QStringLiteral("Quorvane - pub_guide.zt"));
        QVERIFY2(previewsComplete(probe), qPrintable(probe.value(QStringLiteral("previewDock"))));
        // Closing asks nothing, and the guide is as it was staged.
        closeAndCheckExit(&process, x, window);
        QVERIFY2(startprogramRead(guide) == before, "looking at the guide changed its file");
    }

    void missingStartDocumentEndsTheProgram_data()
    {
        QTest::addColumn<bool>("withGuide");
        QTest::newRow("a data store without titles") << false;
        QTest::newRow("the guide in the data store") << true;
    }

    void missingStartDocumentEndsTheProgram()
    {
        // The message about the missing file is answered like a user would;
        // the program then ends with exit code 0 without asking, and neither
        // the title opened last nor the title index comes up.
        QFETCH(bool, withGuide);
        const QString tree = startprogramTree(QStringLiteral("missing"), withGuide);
        QVERIFY(!tree.isEmpty());
        startprogramNewHome(QStringLiteral("missing"));
        auto process = start(tree, {QStringLiteral("-d"), TestEnv::root() + QStringLiteral("/none.zt")});
        QVERIFY(process->waitForStarted(10000));
        XClient x;
        const unsigned long box = x.waitForWindow(QStringLiteral("Chyba"), 60000);
        QVERIFY2(box, "no message about the missing file");
        const QList<qint64> children = startprogramChildren(process->processId());
        QVERIFY(x.requestClose(box));
        QVERIFY2(process->waitForFinished(30000), "the program did not end after the message");
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), 0);
        for (qint64 child : children)
            QVERIFY2(!startprogramAlive(child), qPrintable(QStringLiteral("process %1 outlived the program").arg(child)));
        const QMap<QString, QString> probe = zt::xtest::readProbe(probePath);
        QVERIFY(probe.value(QStringLiteral("titleIndexShown")) != QLatin1String("1"));
        QCOMPARE(probe.value(QStringLiteral("document")), QString());
    }

    void modesThatEndAtOnce_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("writesService");
        const QString token = QStringLiteral(ZT_UPDATER_MODE_TOKEN);
        QTest::newRow("local server cannot start yet") << QStringList{"-server", "key1"} << 1 << false;
        QTest::newRow("update report") << QStringList{"-updated", "-d", "x.zt"} << 0 << false;
        QTest::newRow("update report by setup") << QStringList{"-updatedBySetup"} << 0 << false;
        QTest::newRow("updater with an unknown word") << QStringList{token, "createService", "bogus"} << 0 << false;
        // The elevated restart's arguments (the tests run as root).
        QTest::newRow("updater creating the service") << QStringList{token, "ignorePref", "createService"} << 0
                                                      << true;
    }

    void modesThatEndAtOnce()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(bool, writesService);
        const QString units = startprogramUnitFolder();
        auto process = start(QStringLiteral("zt3"), arguments);
        QVERIFY(process->waitForFinished(30000));
        QCOMPARE(process->exitStatus(), QProcess::NormalExit);
        QCOMPARE(process->exitCode(), exitCode);
        // None of them shows the main window or completes a start.
        QVERIFY(zt::xtest::readProbe(probePath).isEmpty());
        QCOMPARE(QFileInfo::exists(units + QStringLiteral("/zt3-updater.service")), writesService);
        if (writesService)
            QCOMPARE(startprogramServiceProgram(units), zt::xtest::stageDir() + QStringLiteral("/zt3/zt3_updater"));
    }

    // A root start from a tree below a folder that others may write to leaves
    // the units alone; the same tree, once only root can change it, registers.
    void updaterUnitsOnlyFromATreeOnlyRootCanChange()
    {
        const QString open = TestEnv::freshDir(QStringLiteral("open-folder"));
        QCOMPARE(chmod(QFile::encodeName(open).constData(), 0777), 0);
        const QString program =
            zt::xtest::programTreeWithDataRoot(open + QStringLiteral("/tree"), TestEnv::freshDir(QStringLiteral("store")));
        QVERIFY(!program.isEmpty());
        const QString updater = QFileInfo(program).absolutePath() + QStringLiteral("/zt3_updater");
        QVERIFY(QFile::copy(zt::xtest::stagedProgram(QStringLiteral("zt3/zt3_updater")), updater));
        QCOMPARE(chmod(QFile::encodeName(updater).constData(), 0755), 0);
        const QStringList arguments{QStringLiteral(ZT_UPDATER_MODE_TOKEN), QStringLiteral("ignorePref"),
                                    QStringLiteral("createService")};
        // Another tree's units stand there already.
        const QString units = startprogramUnitFolder();
        QVERIFY(QDir().mkpath(units));
        QFile other(units + QStringLiteral("/zt3-updater.service"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.write("[Service]\nType=notify\nExecStart=\"/opt/quorvane/zt3/zt3_updater\"\n");
        other.close();
        for (const bool onlyRoot : {false, true}) {
            if (onlyRoot)
                QCOMPARE(chmod(QFile::encodeName(open).constData(), 0755), 0);
            auto process = start(program, arguments);
            QVERIFY(process->waitForFinished(30000));
            QCOMPARE(process->exitCode(), 0);
            QCOMPARE(startprogramServiceProgram(units),
                     onlyRoot ? updater : QStringLiteral("/opt/quorvane/zt3/zt3_updater"));
            QCOMPARE(QFileInfo::exists(units + QStringLiteral("/zt3-updater.socket")), onlyRoot);
        }
    }
};

ZT_TEST_MAIN(TestStartProgram)
#include "tst_startprogram.moc"
