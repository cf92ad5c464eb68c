/*
 * Drives a running program from a test and reads back what it did. startStaged passes the program
 * two paths through its environment: a state file it writes and a command file it reads. Helpers
 * append a command line, then poll either the state file or an answer file whose path the command
 * named, deleting the old answer first so that its mere existence means a new one. Clicks and keys
 * go through the X client, at places taken from such answers or from colours on a screen picture.
 * In ProgramTest, startOnDocument must run first, since it sets both paths and zeroes
 * commandsSent, the number stateNow waits for.
 */
#include "programprobe.h"

#include "xwindows.h"
#include "support/testenv.h"

#include <QDir>
#include <QElapsedTimer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QThread>

#include <X11/keysym.h>
#include <cstdlib>
#include <algorithm>
#include <climits>
#include <unistd.h>

#include <X11/keysym.h>

namespace zt::xtest {

// Both flags are read anew at each startStaged and nothing here resets them, so a test that sets
// one affects every later start in the same test process.
bool startWithPreviewDock = false;
bool startWithAccountChooser = false;

// Unset, the variable gives an empty string and stagedProgram() becomes "/zt3/zt3"; the executable
// check in requireStageAndKeyboard and requireStageAndPointer is what reports that.
QString stageDir()
{
    return qEnvironmentVariable("ZT_STAGE_DIR");
}

QString stagedProgram(const QString &relativePath)
{
    return stageDir() + QLatin1Char('/') + relativePath;
}

QString programTreeWithDataRoot(const QString &tree, const QString &dataRoot)
{
    const QString programDir = tree + QStringLiteral("/zt3");
    QDir().mkpath(programDir);
    const QString staged = stagedProgram();
    const QString program = programDir + QStringLiteral("/zt3");
    // A hard link costs no copying but works only within one file system, hence the fallback. The
    // linked file is the staged one itself, so nothing may write into it in place. Neither way
    // replaces an existing file: a tree that already holds a zt3 ends in the empty result.
    if (::link(QFile::encodeName(staged).constData(), QFile::encodeName(program).constData()) != 0) {
        if (!QFile::copy(staged, program))
            return QString();
        QFile(program).setPermissions(QFile(staged).permissions());
    }
    // A copy of the staged template document: this tree's program may write into it.
    const QString templates = programDir + QStringLiteral("/templates");
    QDir().mkpath(templates);
    // Only the top level is taken over: files are copied, while a subfolder is created under its
    // name and left empty.
    const QFileInfoList stagedTemplates = QDir(stageDir() + QStringLiteral("/zt3/templates"))
                                     .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : stagedTemplates) {
        if (entry.isDir())
            QDir().mkpath(templates + QLatin1Char('/') + entry.fileName());
        else
            QFile::copy(entry.filePath(), templates + QLatin1Char('/') + entry.fileName());
    }
    QFile::copy(stageDir() + QStringLiteral("/zt.ini"), tree + QStringLiteral("/zt.ini"));
    QFile data(programDir + QStringLiteral("/zt_data.txt"));
    if (!data.open(QIODevice::WriteOnly))
        return QString();
    // The data root stands alone on the second line, in the file system's own encoding, so that a
    // path with accented letters names the same folder when it is read back as bytes. Lines end in
    // CR LF.
    data.write("; the data store of a program test\r\n" + QFile::encodeName(dataRoot) + "\r\n");
    data.close();
    return program;
}

QString programTreeWithOwnDataStore(QString *dataRoot)
{
    *dataRoot = zt::test::TestEnv::freshDir(QStringLiteral("uloziste"));
    // Both folders are fresh for each call, so *dataRoot has to be read after the call; a value
    // put there before is overwritten.
    return programTreeWithDataRoot(zt::test::TestEnv::freshDir(QStringLiteral("program")), *dataRoot);
}

bool startStaged(QProcess &process, const QStringList &arguments, const QString &probePath,
                 const QString &commandsPath, const QString &program)
{
    // Starts from the test's own environment, so variables a test sets with qputenv reach the
    // program too. The additions below change only this copy, and it has to be handed to the
    // process before start().
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZT_STATE_PROBE"), probePath);
    if (!commandsPath.isEmpty())
        env.insert(QStringLiteral("ZT_TEST_COMMANDS"), commandsPath);
    // The preview dock at start only for the tests that ask for it.
    if (!startWithPreviewDock)
        env.insert(QStringLiteral("ZT_TEST_NO_START_DOCK"), QStringLiteral("1"));
    // The account chooser at start only for the tests that ask for it.
    if (!startWithAccountChooser)
        env.insert(QStringLiteral("ZT_TEST_NO_ACCOUNT_CHOOSER"), QStringLiteral("1"));
    // The repair of desktop shortcuts at a first start walks the users' desktops:
    // in tests an empty folder of profiles stands for them, unless a test names its own.
    if (!env.contains(QStringLiteral("ZT_PROFILES_DIR")))
        env.insert(QStringLiteral("ZT_PROFILES_DIR"), QDir::tempPath() + QStringLiteral("/zt-test-no-profiles"));
    // A first start as root on the system volume sets up the machine-wide store:
    // in tests it lies in the temporary folder, unless a test names its own.
    if (!env.contains(QStringLiteral("ALLUSERSPROFILE")))
        env.insert(QStringLiteral("ALLUSERSPROFILE"), QDir::tempPath() + QStringLiteral("/zt-test-allusers"));
    process.setProcessEnvironment(env);
    // Only the error output is forwarded; standard output stays with the QProcess, where a test
    // can still read it.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A relative path is looked up below the stage folder, an absolute one is taken as it is. The
    // working folder then follows the file, so a tree from programTreeWithDataRoot runs in its own
    // zt3 folder and not in the staged one.
    const QString file = QFileInfo(program).isAbsolute() ? program : stagedProgram(program);
    process.setWorkingDirectory(QFileInfo(file).absolutePath());
    process.start(file, arguments);
    // True says only that the process runs, not that it has a window; callers wait for startDone
    // in the state file after this.
    return process.waitForStarted(10000);
}

void suppressAdminWarning()
{
    // XDG_CONFIG_HOME must be set by then: without it the path would begin at the root folder.
    QSettings user(qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf"),
                   QSettings::IniFormat);
    user.setValue(QStringLiteral("suppressWarningWinAdmin"), 1);
    // Written out at once, because another process, the program started next, has to find the
    // value in the file.
    user.sync();
}

QMap<QString, QString> readProbe(const QString &path)
{
    QMap<QString, QString> values;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return values;
    // Only the first "=" separates, so "title=a=b" gives the key "title" and the value "a=b". A
    // line without one becomes a key with an empty value, and a key written twice keeps its last
    // value. A missing file gives an empty map, the same as an empty file.
    for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        values.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    return values;
}

QMap<QString, QString> waitForProbe(const QString &path, const QString &key, const QString &value, int timeoutMs)
{
    QMap<QString, QString> state;
    QElapsedTimer timer;
    timer.start();
    // Running out of time is not reported: the last state comes back either way, so callers
    // compare the key again. A timeout of 0 reads nothing at all.
    while (timer.elapsed() < timeoutMs) {
        state = readProbe(path);
        // A key that is absent yields an empty string, so waiting for an empty value ends at the
        // first read, even before the file exists.
        if (state.value(key) == value)
            break;
        QThread::msleep(100);
    }
    return state;
}

QMap<QString, QString> waitForShownPage(const QString &path, int timeoutMs)
{
    QMap<QString, QString> state;
    QElapsedTimer timer;
    timer.start();
    // With startDone=1, either sign of a page ends the wait: a filled pageItems, or a shownPage
    // above 0. So shownPage=3 with no items is enough, while shownPage=0 with no items waits on
    // until the timeout.
    while (timer.elapsed() < timeoutMs) {
        state = readProbe(path);
        // A page without items is shown as soon as the window names it.
        if (state.value(QStringLiteral("startDone")) == QLatin1String("1")
            && (!state.value(QStringLiteral("pageItems")).isEmpty()
                || state.value(QStringLiteral("shownPage")).toInt() > 0))
            break;
        QThread::msleep(100);
    }
    return state;
}

bool appendCommand(const QString &path, const QByteArray &line)
{
    QFile f(path);
    // The file is opened and closed for each command, so the line is flushed when this returns and
    // earlier commands stay in front of it.
    if (!f.open(QIODevice::Append))
        return false;
    // The added 1 is the line end; a write that took only part of the line counts as failed.
    return f.write(line + '\n') == line.size() + 1;
}

QRect findColour(const QImage &screen, const QColor &colour, int tolerance)
{
    // With 32 bits a pixel, each scan line can be read as an array of QRgb, whatever format the
    // screen picture came in.
    const QImage image = screen.convertToFormat(QImage::Format_RGB32);
    // The box starts inside out and grows with each match; right still being -1 after the scan
    // means that no pixel matched, since a match sets it to 0 or more.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The comparison is strict: with tolerance 6 a red of 200 accepts 195 to 205, and a
            // tolerance of 0 matches nothing. All matching pixels share one box, so a single stray
            // pixel of the colour elsewhere on the screen stretches it.
            if (qAbs(qRed(line[x]) - colour.red()) < tolerance && qAbs(qGreen(line[x]) - colour.green()) < tolerance
                && qAbs(qBlue(line[x]) - colour.blue()) < tolerance) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < 0)
        return QRect();
    // This form of QRect includes both corners, so a single matching pixel gives a width and
    // height of 1 and not an empty rectangle.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

QRect waitForColourChange(XClient &x, const QColor &colour, const QRect &old, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QRect found;
    // After the timeout the result may be empty or still equal to old; a caller that needs the
    // change has to compare it.
    while (timer.elapsed() < timeoutMs) {
        found = findColour(x.grabScreen(), colour);
        if (!found.isEmpty() && found != old)
            return found;
        QThread::msleep(200);
    }
    return found;
}

bool waitForColourPresence(XClient &x, const QColor &colour, bool present, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        // Covers both wishes in one test: an empty find is true, which differs from present=false,
        // and a found colour is false, which differs from present=true.
        if (findColour(x.grabScreen(), colour, 10).isEmpty() != present)
            return true;
        QThread::msleep(100);
    }
    return false;
}

bool clickAsAHand(XClient &x, const QPoint &at)
{
    // Three moves, from 6 and 3 pixels up and left and then onto the point, give the window motion
    // to follow before the press; a single jump would give it one event at most.
    if (!x.movePointer(at.x() - 6, at.y() - 6) || !x.movePointer(at.x() - 3, at.y() - 3)
        || !x.movePointer(at.x(), at.y()))
        return false;
    // The click follows even when the screen did not come to rest in time, since the wait reports
    // no failure.
    waitForStillScreen(x);
    return x.pressButton(true) && x.pressButton(false);
}

QImage waitForStillScreen(XClient &x, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // Two equal pictures 150 ms apart count as still. A repaint that has not begun by then looks
    // still too, so where a change is expected, wait for its effect rather than for this alone. A
    // screen that keeps changing returns the latest picture at the timeout, with nothing to tell
    // the two cases apart.
    QImage last = x.grabScreen();
    while (timer.elapsed() < timeoutMs) {
        QThread::msleep(150);
        const QImage now = x.grabScreen();
        if (now == last)
            return now;
        last = now;
    }
    return last;
}

QList<QVariantMap> readItemRows(const QString &documentPath)
{
    // The order by id is what gives readItemsByType its rule: of several rows of one type, the one
    // with the highest id remains.
    return readRows(documentPath, QStringLiteral("select * from items order by id"));
}

QMap<QString, QVariantMap> readItemsByType(const QString &documentPath)
{
    QMap<QString, QVariantMap> rows;
    for (const QVariantMap &row : readItemRows(documentPath))
        rows.insert(row.value(QStringLiteral("type")).toString(), row);
    return rows;
}

int addRectRow(const QSqlDatabase &db, int pageId, const QRect &place, const QString &brush, const QString &pen,
               QString *error)
{
    QSqlQuery q(db);
    // The values are bound by position, so the addBindValue calls below must keep the order of the
    // column list; type, layer and pen width are fixed in the text and take no value.
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                             "pen_color, pen_width) values(?, 'rect', ?, ?, ?, ?, 65, ?, ?, 0)"));
    q.addBindValue(pageId);
    q.addBindValue(place.left());
    q.addBindValue(place.top());
    q.addBindValue(place.width());
    q.addBindValue(place.height());
    q.addBindValue(brush);
    q.addBindValue(pen);
    if (q.exec())
        return q.lastInsertId().toInt();
    // The error text is optional: with a null pointer the -1 is the only sign of failure.
    if (error)
        *error = q.lastError().text();
    return -1;
}

int insertRow(const QSqlDatabase &db, const QString &sql, const QVariantList &values)
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        qWarning() << q.lastError().text();
        return -1;
    }
    // One value for each "?" of the statement, in the same order; the count is not compared here,
    // so a mismatch shows up at exec().
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec()) {
        qWarning() << q.lastError().text();
        return -1;
    }
    return q.lastInsertId().toInt();
}

int insertItemRow(const QSqlDatabase &db, const QVariantMap &columns)
{
    QStringList names, marks;
    // A QVariantMap runs in key order, and values() below uses that same order, so names, marks
    // and bound values line up. For pg_id and type this builds "insert into items(pg_id,type)
    // values(?,?)". The names go into the SQL text as they are, so they must be real column names.
    for (auto column = columns.cbegin(); column != columns.cend(); ++column) {
        names << column.key();
        marks << QStringLiteral("?");
    }
    return insertRow(db, QStringLiteral("insert into items(%1) values(%2)").arg(names.join(','), marks.join(',')),
                     columns.values());
}

int addItemRow(const QSqlDatabase &db, int pageId, const QString &type, const QString &src, const QRect &place,
               int layer, const QVariantMap &more)
{
    // The further columns go in first and the named arguments after them, so a "left" or "layer"
    // in more is overwritten by the argument.
    QVariantMap columns = more;
    columns.insert(QStringLiteral("pg_id"), pageId);
    columns.insert(QStringLiteral("type"), type);
    columns.insert(QStringLiteral("src"), src);
    columns.insert(QStringLiteral("left"), place.left());
    columns.insert(QStringLiteral("top"), place.top());
    columns.insert(QStringLiteral("width"), place.width());
    columns.insert(QStringLiteral("height"), place.height());
    columns.insert(QStringLiteral("layer"), layer);
    return insertItemRow(db, columns);
}

void requireStageAndKeyboard()
{
    // A failing QVERIFY2 returns from this function only. The test that called it goes on unless
    // it asks QTest::currentTestFailed().
    QVERIFY2(QFileInfo(stagedProgram()).isExecutable(), "no staged zt3");
    Keyboard keys;
    QVERIFY2(keys.isOpen(), "no X display");
    suppressAdminWarning();
}

namespace {

// Separate from requireStageAndPointer because the QVERIFY macros contain a bare return, which
// compiles only in a function returning void.
void programprobeCheckPointer(XClient &x)
{
    QVERIFY2(QFileInfo(stagedProgram()).isExecutable(), "no staged zt3");
    QVERIFY2(x.isOpen(), "no X display");
    // Moving the pointer is the check itself: an open display alone does not show that input can
    // be sent. It leaves the pointer in the top left corner.
    QVERIFY2(x.movePointer(0, 0), "the X server offers no test extension for pointer input");
    suppressAdminWarning();
}

} // namespace

bool requireStageAndPointer(XClient &x)
{
    programprobeCheckPointer(x);
    // Also false when an earlier check of the same test had already failed.
    return !QTest::currentTestFailed();
}

void ProgramTest::command(const QByteArray &line)
{
    // On a failed write only this function returns; a caller that then waits for an answer still
    // waits until its own timeout.
    QVERIFY(appendCommand(commandsPath, line));
}

unsigned long ProgramTest::startOnDocument(XClient &x, QProcess &program, const QString &path, const QString &title,
                                           QString &describedPath, const QString &tag, bool fit,
                                           const QString &programPath)
{
    unsigned long window = 0;
    // The checks sit in a lambda because their macros return without a value: a failure leaves the
    // lambda, and the last line turns it into 0. editPageExercise and insertFromPageMenu are built
    // the same way.
    [&] {
        probePath = zt::test::TestEnv::freshDir(QStringLiteral("probe") + tag) + QStringLiteral("/state.txt");
        commandsPath = zt::test::TestEnv::freshDir(QStringLiteral("commands") + tag) + QStringLiteral("/commands.txt");
        describedPath = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/described.txt");
        // A new program with a new command file counts its commands from the beginning, so a
        // number kept from an earlier start would make stateNow wait for the wrong one.
        commandsSent = 0;
        QVERIFY(startStaged(program, {QStringLiteral("-d"), path}, probePath, commandsPath, programPath));
        QCOMPARE(waitForProbe(QStringLiteral("startDone"), QStringLiteral("1"), 60000).value(QStringLiteral("startDone")),
                 QStringLiteral("1"));
        window = x.waitForWindow(title, 20000);
        QVERIFY2(window, "no window with the document's title");
        if (fit) {
            QVERIFY(x.fitToScreenAsAsked(window));
            // The program takes the new size from its event loop and scales
            // the page to it after. A program that shows no page view is not
            // waited for.
            QRect before = locateOnScreen(QStringLiteral("view"), 3000);
            // Stops at the first read that finds the view where the read before had it, with a
            // still screen between the two. After ten reads it goes on with whatever is there, and
            // an empty rectangle ends it at once.
            for (int read = 0; read < 10 && !before.isEmpty(); ++read) {
                waitForStillScreen(x, 2000); // a page that moves is never still
                const QRect now = locateOnScreen(QStringLiteral("view"), 3000);
                if (now == before)
                    break;
                before = now;
            }
        }
    }();
    // The window may have been found before a later check failed, so the result goes by the state
    // of the test and not by the variable.
    return QTest::currentTestFailed() ? 0 : window;
}

bool ProgramTest::choosePageExerciseEdit(XClient &x, const QString &describedPath)
{
    const QRect view = locateOnScreen(QStringLiteral("view"));
    if (view.isEmpty())
        return false;
    // Aims a quarter into the view from the top left: a view at 100,80 of 800 by 600 gives the
    // point 300,230.
    const QPoint onExercise(view.left() + view.width() / 4, view.top() + view.height() / 4);
    return chooseFromContextMenu(x, describedPath, onExercise, QStringLiteral("Upravit cvičení..."));
}

unsigned long ProgramTest::editPageExercise(XClient &x, const QString &describedPath, const QString &dialogTitle)
{
    unsigned long dialog = 0;
    [&] {
        QVERIFY2(choosePageExerciseEdit(x, describedPath), "no \"Upravit cvičení...\" on the exercise");
        dialog = waitForDialog(x, dialogTitle);
        QVERIFY2(dialog, "no configurator");
    }();
    return QTest::currentTestFailed() ? 0 : dialog;
}

unsigned long ProgramTest::insertFromPageMenu(XClient &x, const QString &describedPath, const QString &submenu,
                                              const QString &entry, const QString &dialogTitle)
{
    unsigned long dialog = 0;
    [&] {
        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!view.isEmpty());
        // Three levels in one path: the page's menu, its submenu "Vložit", then the submenu named
        // by the caller.
        QVERIFY2(chooseFromContextMenu(x, describedPath, view.center(), QStringList{QStringLiteral("Vložit"), submenu, entry}),
                 qPrintable(QStringLiteral("no \"%1\" in the page's menu").arg(entry)));
        dialog = waitForDialog(x, dialogTitle);
        QVERIFY2(dialog, qPrintable(QStringLiteral("no \"%1\"").arg(dialogTitle)));
    }();
    return QTest::currentTestFailed() ? 0 : dialog;
}

QMap<QString, QString> ProgramTest::stateNow()
{
    command("invoke slot_unsavedChangeChanged");
    // Every counted command has its own number. With two sent before, this one is the third, and
    // the state is taken once commandsRun reads "3". The comparison is for equality, so each
    // "invoke" sent elsewhere must raise commandsSent as well; the commands that answer into a
    // file of their own (describe, locate, eval) are not counted here.
    return waitForProbe(QStringLiteral("commandsRun"), QString::number(++commandsSent));
}

QMap<QString, QString> ProgramTest::saveNow()
{
    command("invoke on_actionSave_triggered");
    // command() does not count, so the save is counted here and stateNow adds its own: from 0 the
    // state waited for is the one with commandsRun=2.
    ++commandsSent;
    return stateNow();
}

bool ProgramTest::closeSavingChanges(XClient &x, QProcess &program, unsigned long window)
{
    // The order matters: Return is sent only once the question is there, or it would go to the
    // document's window. The exit code means something only after a normal exit, so the status is
    // asked first.
    return x.requestClose(window) && x.waitForWindow(QStringLiteral("Uložení změn"), 15000) && x.tapKey(XK_Return)
           && program.waitForFinished(30000) && program.exitStatus() == QProcess::NormalExit
           && program.exitCode() == 0;
}

bool ProgramTest::closeUnchanged(XClient &x, QProcess &program, unsigned long window)
{
    if (!x.requestClose(window))
        return false;
    // The end comes by itself; a question about saving would hold it.
    if (!program.waitForFinished(30000)) {
        // This look only explains the failure in the test's output, and the result is false with
        // or without a question. The program may still be running then, and ending it is up to the
        // caller.
        if (x.waitForWindow(QStringLiteral("Uložení změn"), 1000)
            || x.waitForWindow(QStringLiteral("Uložení náhledů"), 1000))
            qWarning("the closing asked about saving");
        return false;
    }
    return program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
}

QMap<QString, QString> ProgramTest::stateWhen(const std::function<bool(const QMap<QString, QString> &)> &holds,
                                              int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    QMap<QString, QString> last;
    // Asks at least once, even with a timeout of 0. Each round sends one more counted command and
    // may itself wait as long as stateNow does, so the whole can outlast timeoutMs.
    do {
        last = stateNow();
        if (holds(last))
            break;
    } while (timer.elapsed() < timeoutMs);
    return last;
}

QMap<QString, QRect> navigationButtons(const QMap<QString, QString> &probe)
{
    QMap<QString, QRect> buttons;
    // Entries read "name:x,y,w,h" and are separated by ";", so "a:10,20,30,40" gives the button a
    // at 10,20, 30 wide and 40 high. One without four numbers is left out; of two with the same
    // name the last stays, whereas navigButtonRect takes the first.
    for (const QString &entry : probe.value(QStringLiteral("navigButtons")).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList numbers = entry.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
        if (numbers.size() == 4)
            buttons.insert(entry.section(QLatin1Char(':'), 0, 0),
                           QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt()));
    }
    return buttons;
}

QStringList ProgramTest::waitForDescribedFront(const QString &describedPath, const QString &text, int timeoutMs)
{
    QStringList lines;
    // Only the pauses between rounds are counted, not the up to 2 s (100 times 20 ms) that each
    // round gives the program to answer, so a silent program holds this for much longer than
    // timeoutMs.
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        // Without this the previous description would be taken for the answer to the command
        // below.
        QFile::remove(describedPath);
        command("describe-modal " + describedPath.toUtf8());
        for (int i = 0; i < 100 && !QFile::exists(describedPath); ++i)
            QThread::msleep(20);
        QFile f(describedPath);
        if (f.open(QIODevice::ReadOnly)) {
            lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // A whole line has to equal the text; part of one is not enough. After the timeout the
            // lines come back without it, which is why callers look for the text once more.
            if (lines.contains(text))
                return lines;
        }
        QThread::msleep(100);
    }
    return lines;
}

QStringList ProgramTest::answeredLines(const QByteArray &line, const QString &fileName, const QByteArray &tail)
{
    const QString path = QFileInfo(commandsPath).absolutePath() + QLatin1Char('/') + fileName;
    QFile::remove(path);
    // The tail follows the path directly, so it must bring its own leading blank, as
    // evaluatedOnPages does with the script.
    command(line + ' ' + path.toUtf8() + tail);
    for (int i = 0; i < 500 && !QFile::exists(path); ++i)
        QThread::msleep(20);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringList();
    QStringList lines;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        // Trimming drops a carriage return at the end of a line, and also a trailing tab, which
        // matters to evaluatedOnPages.
        const QString text = QString::fromUtf8(raw).trimmed();
        if (!text.isEmpty())
            lines << text;
    }
    return lines;
}

QStringList ProgramTest::describedGames()
{
    return answeredLines("describe-games", QStringLiteral("game.txt"));
}

QStringList ProgramTest::evaluatedOnPages(const QByteArray &script)
{
    for (const QString &line : answeredLines("eval-pages", QStringLiteral("pages.txt"), ' ' + script)) {
        const int tab = line.indexOf(QLatin1Char('\t'));
        const QStringList place = line.left(tab).split(QLatin1Char(' '));
        // "120 80 1.5", a tab and "7" become the four strings 120, 80, 1.5 and 7. A page whose
        // answer is empty, a line without a tab, and one without exactly three values before the
        // tab are passed over in favour of the next line.
        if (tab > 0 && tab + 1 < line.size() && place.size() == 3)
            return place + QStringList{line.mid(tab + 1)};
    }
    return QStringList();
}

QString ProgramTest::describedGame()
{
    const QStringList lines = describedGames();
    return lines.isEmpty() ? QString() : lines.first();
}

unsigned long ProgramTest::describedWindow(XClient &x, const QString &describedPath, const QString &title)
{
    // The wait also returns when its time is up, so the title is looked for again. Only then are
    // the X windows asked, of which several may bear the same title.
    if (!waitForDescribedFront(describedPath, title).contains(title))
        return 0;
    const QList<unsigned long> windows = x.findWindows(title);
    return windows.isEmpty() ? 0 : windows.last();
}

bool ProgramTest::tabToField(Keyboard &keys, unsigned long dialog, const QString &describedPath, const QString &title,
                             const QString &name)
{
    const QString wanted = QStringLiteral("focus=") + name;
    QStringList seen;
    // The focus is read before each Tab, so a field that already has it gets no key. The limit of
    // 60 ends the search in a dialog that lacks the field, where Tab would go round without end.
    for (int i = 0; i < 60; ++i) {
        const QStringList front = waitForDescribedFront(describedPath, title);
        if (front.contains(wanted))
            return true;
        seen << front.filter(QStringLiteral("focus=")).join(QLatin1Char(','));
        keys.press(dialog, XK_Tab);
    }
    qWarning() << "looked for" << name << "among" << seen;
    return false;
}

bool ProgramTest::retypeIntoTabbed(Keyboard &keys, unsigned long dialog, const QString &describedPath,
                                   const QString &title, const QString &name, const QString &text)
{
    if (!tabToField(keys, dialog, describedPath, title, name))
        return false;
    keys.press(dialog, XK_a, 4 /* ControlMask */);
    keys.type(dialog, text);
    return true;
}

QRect ProgramTest::locateOnScreen(const QString &name, int timeoutMs)
{
    // Qualified because this member hides the free function of the same name; describedValue below
    // needs it for the same reason.
    return zt::xtest::locateOnScreen(commandsPath, name, timeoutMs);
}

QRect locateOnScreen(const QString &commandsPath, const QString &name, int timeoutMs)
{
    const QString path = QFileInfo(commandsPath).absolutePath() + QStringLiteral("/located.txt");
    for (int waited = 0; waited <= timeoutMs; waited += 100) {
        QFile::remove(path);
        // The name goes last, since a menu entry may contain blanks. A command that cannot be
        // written ends the search at once, because no answer could ever come.
        if (!appendCommand(commandsPath, "locate " + path.toUtf8() + ' ' + name.toUtf8())) {
            qWarning("cannot write the command file %s", qPrintable(commandsPath));
            return QRect();
        }
        for (int i = 0; i < 100 && !QFile::exists(path); ++i)
            QThread::msleep(20);
        QFile f(path);
        if (f.open(QIODevice::ReadOnly)) {
            const QStringList v = QString::fromUtf8(f.readAll()).simplified().split(QLatin1Char(' '));
            // The four numbers are separated by blanks here, not by commas as in the state file.
            // Any other answer means not there yet, and the question is asked again.
            if (v.size() == 4)
                return QRect(v[0].toInt(), v[1].toInt(), v[2].toInt(), v[3].toInt());
        }
        QThread::msleep(100);
    }
    return QRect();
}

bool ProgramTest::chooseFromContextMenu(XClient &x, const QString &describedPath, const QPoint &screenPoint,
                                        const QString &entry)
{
    return chooseFromContextMenu(x, describedPath, screenPoint, QStringList{entry});
}

bool ProgramTest::chooseFromContextMenu(XClient &x, const QString &describedPath, const QPoint &screenPoint,
                                        const QStringList &path)
{
    if (!x.movePointer(screenPoint.x(), screenPoint.y()) || !x.pressButton(true, 3) || !x.pressButton(false, 3))
        return false;
    for (int level = 0; level < path.size(); ++level) {
        const QString &entry = path.at(level);
        // The submenu the entry before opened, once it is in front.
        const QStringList menu = waitForDescribedFront(describedPath, level == 0 ? QStringLiteral("popup") : entry);
        // The match is exact, and a disabled entry is listed with "(disabled)" at its end, so a
        // wanted entry that is disabled is not found and the choice fails instead of pressing a
        // dead entry.
        const int index = menu.indexOf(entry);
        // The first line must be "popup": a dialog in front could contain a label with the same
        // text.
        if (menu.value(0) != QLatin1String("popup") || index < 0) {
            qWarning() << "menu" << menu;
            return false;
        }
        // Up from no entry, or from the first one of a submenu opened by the
        // keyboard, comes to the last enabled one, then climbs.
        int presses = 1;
        // Counts the enabled entries below the wanted one, as Up skips disabled ones. With A, B, C
        // (disabled) and D, choosing B takes two presses: the first lands on D, the second passes
        // C and reaches B.
        for (int i = index + 1; i < menu.size(); ++i)
            if (!menu.at(i).endsWith(QLatin1String("(disabled)")))
                ++presses;
        for (int i = 0; i < presses; ++i)
            x.tapKey(XK_Up);
        // On an inner level Return opens the submenu that the next round waits for; on the last
        // level it triggers the entry.
        x.tapKey(XK_Return);
    }
    return true;
}

bool ProgramTest::newDocumentThroughDialogs(XClient &x, Keyboard &keys, const QString &describedPath,
                                            const QString &path)
{
    command("invoke on_actionNewFile_triggered");
    // Counted by hand because nothing here waits for the command to have run; the next stateNow
    // relies on the number.
    ++commandsSent;
    const unsigned long properties = describedWindow(x, describedPath, QStringLiteral("Vlastnosti souboru"));
    if (!properties) {
        qWarning("no properties of the new document");
        return false;
    }
    keys.press(properties, XK_Return);
    const unsigned long files = describedWindow(x, describedPath, QStringLiteral("Uložení nového souboru Quorvanu"));
    if (!files) {
        qWarning("no file dialog for the new document");
        return false;
    }
    if (!retypeIntoNamed(x, keys, describedPath, files, QStringLiteral("fileNameEdit"), path))
        return false;
    // Returns right after the key, without waiting for the document: the caller has to wait for
    // its window or state.
    keys.press(files, XK_Return);
    return true;
}

bool ProgramTest::clickNamed(XClient &x, const QString &name, unsigned int button)
{
    return clickCentre(x, locateOnScreen(name), button);
}

bool ProgramTest::clickNamedAsAHand(XClient &x, const QString &name, bool settle,
                                    const std::function<QPoint(const QRect &)> &place)
{
    const QRect rect = locateOnScreen(name);
    if (rect.isEmpty())
        return false;
    // Without a place function the click goes to the centre; with one, the point it returns is
    // used as it is, in screen coordinates and not relative to the widget.
    const bool clicked = clickAsAHand(x, place ? place(rect) : rect.center());
    if (settle)
        waitForStillScreen(x);
    return clicked;
}

bool ProgramTest::clickIndicator(XClient &x, const QString &name)
{
    const QRect rect = locateOnScreen(name);
    // The click goes 8 pixels in from the left edge at half height: for a rectangle at 100,50 of
    // 120 by 20 that is 108,59. The centre of a wide widget could lie beyond its text, where a
    // click does nothing.
    return !rect.isEmpty() && clickOnScreen(x, QPoint(rect.left() + 8, rect.center().y()));
}

bool ProgramTest::chooseInCombo(XClient &x, Keyboard &keys, const QString &describedPath, unsigned long dialog,
                                const QString &name, int steps, const QString &expected)
{
    // The click opens the list, which takes the keys the dialog's window gets;
    // keys sent before it is open would step the closed box and press the
    // dialog's default button.
    if (!clickNamed(x, name))
        return false;
    waitForDescribedFront(describedPath, QStringLiteral("list-open"), 5000);
    // Steps count from the entry the list opens on; 0 sends no arrow and only confirms that entry.
    for (int i = 0; i < std::abs(steps); ++i)
        keys.press(dialog, steps < 0 ? XK_Up : XK_Down);
    keys.press(dialog, XK_Return);
    const QString line = QStringLiteral("combo:") + name + QLatin1Char('=') + expected;
    // The result comes from what the dialog shows afterwards, not from the keys sent, so a wrong
    // number of steps is noticed here.
    return waitForDescribedFront(describedPath, line).contains(line);
}

bool ProgramTest::typeIntoNamed(XClient &x, Keyboard &keys, const QString &describedPath, unsigned long dialog,
                                const QString &name, const QString &text)
{
    const QString focus = QStringLiteral("focus=") + name;
    // Keys sent before the field reports the focus would land in whichever field had it before.
    if (!clickNamed(x, name) || !waitForDescribedFront(describedPath, focus).contains(focus))
        return false;
    keys.type(dialog, text);
    return true;
}

bool ProgramTest::retypeIntoNamed(XClient &x, Keyboard &keys, const QString &describedPath, unsigned long dialog,
                                  const QString &name, const QString &text)
{
    // Called with an empty text, this only clicks the field and waits for its focus; the typing
    // comes after the selection below.
    if (!typeIntoNamed(x, keys, describedPath, dialog, name, QString()))
        return false;
    keys.press(dialog, XK_a, 4 /* ControlMask */);
    keys.type(dialog, text);
    return true;
}

QString ProgramTest::describedValue(const QStringList &lines, const QString &prefix)
{
    return zt::xtest::describedValue(lines, prefix);
}

bool clickOnScreen(XClient &x, const QPoint &at, unsigned int button)
{
    return x.movePointer(at.x(), at.y()) && x.pressButton(true, button) && x.pressButton(false, button);
}

bool clickCentre(XClient &x, const QRect &rect, unsigned int button)
{
    return !rect.isEmpty() && clickOnScreen(x, rect.center(), button);
}

QString describedValue(const QStringList &lines, const QString &prefix)
{
    // The first match decides. A line that ends right after the prefix gives an empty string, just
    // as no line does, so an empty result does not prove that the line is missing.
    for (const QString &line : lines)
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    return QString();
}

PageOnScreen findPageOnScreen(XClient &x, const QColor &colour, const QRect &place, int timeoutMs)
{
    QRect found;
    QElapsedTimer timer;
    timer.start();
    // The colour must not occur elsewhere on the screen, because findColour draws one box around
    // all of its pixels.
    while (found.isEmpty() && timer.elapsed() < timeoutMs) {
        found = findColour(x.grabScreen(), colour);
        if (found.isEmpty())
            QThread::msleep(200);
    }
    PageOnScreen page;
    // The width is the divisor below, so a place without one gives the invalid page (scale 0)
    // instead of a division by zero.
    if (found.isEmpty() || place.width() <= 0)
        return page;
    // Only the width sets the scale. A square at 10,20 and 50 wide, found at 130,90 and 100 wide,
    // gives scale 2 and origin 110,50; at(10, 20) then leads back to 130,90.
    page.scale = double(found.width()) / place.width();
    page.origin = QPointF(found.topLeft()) - QPointF(place.topLeft()) * page.scale;
    return page;
}

QList<QPoint> handPath(const QPoint &from, const QPoint &to, int steps)
{
    QList<QPoint> points;
    // Each point is computed from the start, multiplied before it is divided, so rounding does not
    // add up and the last one is exactly `to`. From 0 to 10 in 4 steps the points are 3, 5, 8 and
    // 10. With 0 steps the list is empty.
    for (int i = 1; i <= steps; ++i)
        points << from + (to - from) * i / steps;
    return points;
}

QList<QVariantMap> readRows(const QString &documentPath, const QString &sql)
{
    QList<QVariantMap> rows;
    {
        // A named connection leaves the default one and any that a test holds open alone. The
        // block around it ends the lives of db and the query before removeDatabase, which would
        // otherwise find the connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("programproberows"));
        db.setDatabaseName(documentPath);
        // Options count only if set before open(). Read-only also keeps SQLite from creating an
        // empty file when the path is wrong.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            // A document that does not open and a select that fails both give an empty list, the
            // same as a select without rows.
            q.exec(sql);
            while (q.next()) {
                QVariantMap row;
                for (int i = 0; i < q.record().count(); ++i)
                    row.insert(q.record().fieldName(i), q.value(i));
                rows << row;
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("programproberows"));
    return rows;
}

bool execStatements(const QString &documentPath, const QStringList &statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("programprobeexec"));
        db.setDatabaseName(documentPath);
        ok = db.open();
        for (const QString &sql : statements) {
            QSqlQuery q(db);
            // After the first failure, or when the document did not open, the rest of the list is
            // passed over. Statements already run keep their effect, unless the list itself began
            // a transaction.
            if (ok && !q.exec(sql)) {
                qWarning() << sql << q.lastError().text();
                ok = false;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("programprobeexec"));
    return ok;
}

QRect probeRect(const QString &text)
{
    const QStringList numbers = text.split(QLatin1Char(','));
    // An empty text splits into one part and so gives the null rectangle, which callers read as
    // not there. A part that is no number becomes 0.
    if (numbers.size() != 4)
        return QRect();
    return QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
}

QRect navigButtonRect(const QMap<QString, QString> &probe, const QString &name)
{
    for (const QString &entry : probe.value(QStringLiteral("navigButtons")).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (entry.section(QLatin1Char(':'), 0, 0) == name)
            return probeRect(entry.section(QLatin1Char(':'), 1));
    return QRect();
}

QList<QPair<QString, QRect>> stripCells(const QMap<QString, QString> &probe, const QString &strip)
{
    QList<QPair<QString, QRect>> cells;
    for (const QString &entry : probe.value(strip).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // "*2@10,20,30,40" gives the label "*2" and the cell at 10,20. Everything after the first
        // "@" has to be the rectangle, so an entry with a broken one is dropped, as is one of zero
        // size.
        const QRect place = probeRect(entry.section(QLatin1Char('@'), 1));
        if (!place.isNull())
            cells << qMakePair(entry.section(QLatin1Char('@'), 0, 0), place);
    }
    return cells;
}

QString stripLabels(const QMap<QString, QString> &probe, const QString &strip)
{
    QStringList labels;
    // The highlight mark stays in the text, so the result reads like "1 *2 3" and a test can check
    // order and highlight in one comparison.
    for (const auto &cell : stripCells(probe, strip))
        labels << cell.first;
    return labels.join(QLatin1Char(' '));
}

QRect stripCell(const QMap<QString, QString> &probe, const QString &strip, const QString &label)
{
    // For the label "2" either "2" or "*2" matches, and the first such cell is taken.
    for (const auto &cell : stripCells(probe, strip))
        if (cell.first == label || cell.first == QLatin1Char('*') + label)
            return cell.second;
    return QRect();
}

} // namespace zt::xtest
