// test-needs: xvfb
// Titles removed from the computer, desktop shortcuts to titles and the data
// store moved, in the staged program started without a document over a data
// store of the test's own (titles A and B; B is published and has a video):
// a shortcut to A from the index's context menu; "Odstranit titul" on B, where
// the whole title asks for an administrator ("Storno" keeps the dialog) and
// "Odstranit videa" removes only the video; A opened and the store moved
// through "Datové úložiště..." into the machine-wide folder (with unsaved work
// it asks, closes A with the close's own question and shows its dialog over
// the empty window; the dialog has "OK" and no cancel button; closed as a
// window, the store stays and A is opened again as saved); then the program
// started as a desktop starts A's shortcut opens A from the new store.

#include "document/scrivofile.h"
#include "platform/shelllink.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

const QColor datastoreprogramMark(32, 192, 64);

// A title in its folder: one page with the green square, an icon, and for a
// published one the author and time of publication and a video item with its file.
bool datastoreprogramTitle(const QString &documents, const QString &folder, const QString &name, bool published,
                           const QColor &iconColour, QString *error)
{
    const QString dir = documents + QLatin1Char('/') + folder;
    QDir().mkpath(dir);
    {
        zt::DocumentRecord record;
        record.name = name;
        zt::ScrivoFile document(dir + QLatin1Char('/') + folder + QStringLiteral(".zt"), record);
        QSqlDatabase db = QSqlDatabase::database();
        if (zt::xtest::addRectRow(db, document.actPageId(), QRect(40, 40, 60, 60), QStringLiteral("#ff20c040"),
                                  QStringLiteral("#ff20c040"), error)
            == -1)
            return false;
        if (published) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("update documents set created_by = 'nakl', created_on = '2024-01-01 10:00:00'"));
            QSqlQuery item(db);
            item.prepare(QStringLiteral("insert into items (pg_id, type, left, top, width, height, layer, src, "
                                        "created_by, created_on) values (?, 'video', 200, 200, 100, 80, 0, "
                                        "'video/lesson.mp4', 'nakl', '2024-01-01 10:00:00')"));
            item.addBindValue(document.actPageId());
            if (!q.exec() || !item.exec()) {
                *error = QStringLiteral("cannot publish");
                return false;
            }
        }
        document.commit();
    }
    if (published) {
        QDir().mkpath(dir + QStringLiteral("/video"));
        QFile video(dir + QStringLiteral("/video/lesson.mp4"));
        if (!video.open(QIODevice::WriteOnly) || video.write("not really a video") <= 0)
            return false;
    }
    QImage icon(96, 48, QImage::Format_RGB32);
    icon.fill(iconColour);
    return icon.save(dir + QStringLiteral("/index.png"));
}

struct DatastoreRow {
    QString folder;
    int infoStatus = 1;
    QRect name;
    QRect icon;
    QRect trash;
};

QRect datastoreprogramRect(const QString &text)
{
    const QStringList r = text.split(QLatin1Char(','));
    return r.size() == 4 ? QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt()) : QRect();
}

QList<DatastoreRow> datastoreprogramRows(const QMap<QString, QString> &probe)
{
    QList<DatastoreRow> rows;
    const int n = probe.value(QStringLiteral("titleIndexRows")).toInt();
    for (int i = 0; i < n; ++i) {
        const QStringList f = probe.value(QStringLiteral("titleIndexRow%1").arg(i)).split(QLatin1Char('|'));
        const QStringList cells = probe.value(QStringLiteral("titleIndexCells%1").arg(i)).split(QLatin1Char('|'));
        if (f.size() < 5 || cells.size() < 2)
            continue;
        DatastoreRow row;
        row.folder = f[1];
        row.infoStatus = f[2].toInt();
        row.name = datastoreprogramRect(f[4]);
        row.icon = datastoreprogramRect(cells[0]);
        row.trash = datastoreprogramRect(cells[1]);
        rows << row;
    }
    return rows;
}

DatastoreRow datastoreprogramRow(const QList<DatastoreRow> &rows, const QString &folder)
{
    for (const DatastoreRow &row : rows)
        if (row.folder == folder)
            return row;
    return DatastoreRow();
}

bool datastoreprogramWaitFor(const std::function<bool()> &holds, int timeoutMs = 20000)
{
    QElapsedTimer timer;
    timer.start();
    while (!holds()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

QByteArray datastoreprogramRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestDataStoreProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString program;
    QProcess process;

    bool start(const QString &executable, const QStringList &arguments = QStringList())
    {
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        commandsSent = 0;
        return zt::xtest::startStaged(process, arguments, probePath, commandsPath, executable);
    }

    // The index with both rows read and placed on the screen.
    QMap<QString, QString> waitForIndex(int rowCount)
    {
        QMap<QString, QString> state;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 60000) {
            state = waitForProbe(QStringLiteral("titleIndexShown"), QStringLiteral("1"), 60000 - int(clock.elapsed()));
            const QList<DatastoreRow> rows = datastoreprogramRows(state);
            bool ready = rows.size() == rowCount;
            for (const DatastoreRow &row : rows)
                ready = ready && row.infoStatus == 0 && !row.trash.isEmpty() && !row.icon.isEmpty();
            if (ready)
                return state;
            QThread::msleep(100);
        }
        return state;
    }

private slots:
    void removesMediaMakesShortcutsAndMovesTheStore()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString dataRoot = TestEnv::freshDir(QStringLiteral("store"));
        const QString documents = dataRoot + QStringLiteral("/documents");
        QString error;
        QVERIFY2(datastoreprogramTitle(documents, QStringLiteral("A"), QStringLiteral("Algebra"), false,
                                       QColor(200, 40, 40), &error),
                 qPrintable(error));
        QVERIFY2(datastoreprogramTitle(documents, QStringLiteral("B"), QStringLiteral("Biologie"), true,
                                       QColor(40, 40, 200), &error),
                 qPrintable(error));
        const QString tree = TestEnv::freshDir(QStringLiteral("tree"));
        program = zt::xtest::programTreeWithDataRoot(tree, dataRoot);
        QVERIFY2(!program.isEmpty(), "no program tree of the test's own");
        // The launcher and the start script of the shortcuts beside the program folder.
        QVERIFY(QFile::link(zt::xtest::stagedProgram(QStringLiteral("launcher")), tree + QStringLiteral("/launcher")));
        QVERIFY(QFile::copy(zt::xtest::stagedProgram(QStringLiteral("zt")), tree + QStringLiteral("/zt")));

        // The user's home inside the profiles folder the program walks for
        // shortcuts, with the desktop the index writes to; the machine-wide
        // data folder in the test's tree.
        const QString profiles = TestEnv::freshDir(QStringLiteral("profiles"));
        const QString home = profiles + QStringLiteral("/teacher");
        const QString desktop = home + QStringLiteral("/Desktop");
        QVERIFY(QDir().mkpath(desktop));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(profiles));
        const QString allUsers = TestEnv::freshDir(QStringLiteral("allusers"));
        qputenv("ALLUSERSPROFILE", QFile::encodeName(allUsers));
        const QString newRoot = allUsers + QStringLiteral("/Quorvane");
        const QString config = TestEnv::freshDir(QStringLiteral("config"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        zt::xtest::suppressAdminWarning();

        const QString titleA = documents + QStringLiteral("/A/A.zt");
        const QString titleB = documents + QStringLiteral("/B/B.zt");
        const QString movedA = newRoot + QStringLiteral("/documents/A/A.zt");
        const QString shortcut = desktop + QStringLiteral("/A.desktop");
        {
            QVERIFY(start(program));
            QMap<QString, QString> state = waitForIndex(2);
            QList<DatastoreRow> rows = datastoreprogramRows(state);
            QCOMPARE(rows.size(), 2);

            // The context menu over A's icon makes the desktop shortcut.
            QVERIFY(zt::xtest::clickCentre(x, datastoreprogramRow(rows, QStringLiteral("A")).icon, 3));
            const QRect entry = locateOnScreen(QStringLiteral("Vytvořit zástupce na ploše"));
            QVERIFY2(!entry.isEmpty(), "no shortcut entry in the context menu");
            QVERIFY(zt::xtest::clickCentre(x, entry));
            QVERIFY2(datastoreprogramWaitFor([&] { return QFileInfo::exists(shortcut); }), "no shortcut on the desktop");
            {
                zt::ShellLink link;
                QVERIFY(link.load(shortcut));
                QString arguments;
                link.arguments(arguments);
                QCOMPARE(arguments, QLatin1Char('"') + titleA + QLatin1Char('"'));
            }

            // B's delete column: "Odstranit titul" with the whole title chosen.
            QVERIFY(zt::xtest::clickCentre(x, datastoreprogramRow(rows, QStringLiteral("B")).trash));
            const QRect ok = locateOnScreen(QStringLiteral("rbDelVideo"));
            QVERIFY2(!ok.isEmpty(), "no Odstranit titul");
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, QStringLiteral("deltitle.png"));
            QVERIFY(clickNamed(x, QStringLiteral("butOK")));
            // Nobody is signed in: the login requirement, and Storno keeps the dialog.
            const QString described = TestEnv::freshDir(QStringLiteral("described")) + QStringLiteral("/front.txt");
            const QStringList login = waitForDescribedFront(described, QStringLiteral("Smazání titulu"));
            QVERIFY2(login.contains(QStringLiteral("Smazání titulu")), qPrintable(login.join('|')));
            QVERIFY2(login.contains(QStringLiteral("Prosím přihlaste se jako administrátor.")), qPrintable(login.join('|')));
            QVERIFY(clickNamed(x, QStringLiteral("butCancel")));
            QVERIFY2(waitForDescribedFront(described, QStringLiteral("Odstranit titul")).contains(QStringLiteral("Odstranit titul")),
                     "Odstranit titul did not stay open");
            QVERIFY(QFileInfo::exists(titleB));
            // "Odstranit videa": the video goes, the database and the rest stay.
            QVERIFY(clickIndicator(x, QStringLiteral("rbDelVideo")));
            QVERIFY(clickNamed(x, QStringLiteral("butOK")));
            QVERIFY2(datastoreprogramWaitFor([&] { return !QFileInfo::exists(documents + QStringLiteral("/B/video/lesson.mp4")); }),
                     "the video is still there");
            QVERIFY(waitForDescribedFront(described, QStringLiteral("Moje tituly")).contains(QStringLiteral("Moje tituly")));
            QVERIFY(QFileInfo::exists(titleB));
            QVERIFY(QFileInfo::exists(documents + QStringLiteral("/B/index.png")));

            // Open A, then move the store into the machine-wide folder.
            state = waitForIndex(2);
            rows = datastoreprogramRows(state);
            QVERIFY(zt::xtest::clickCentre(x, datastoreprogramRow(rows, QStringLiteral("A")).name));
            // The index goes once the open is done, and that includes the
            // title's update check with the web service: until then the index
            // stays in front as a modal window, and the window's close would
            // not reach the program.
            state = stateWhen([&](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("document")) == titleA && !s.contains(QStringLiteral("titleIndex"));
            }, 60000);
            QCOMPARE(state.value(QStringLiteral("document")), titleA);
            QVERIFY2(!state.contains(QStringLiteral("titleIndex")), "the index is still open over the title");
            QVERIFY(zt::xtest::findPageOnScreen(x, datastoreprogramMark, QRect(40, 40, 60, 60)).isValid());
            // With unsaved work, the command asks ("Ne"), the close of A asks
            // again ("Ne"), and the dialog shows over the empty window.
            command("invoke on_actionSelAll_triggered");
            ++commandsSent;
            command("invoke on_actionCopy_triggered");
            ++commandsSent;
            command("invoke on_actionPaste_triggered");
            ++commandsSent;
            const QString changedTitle = QStringLiteral("Quorvane - A.zt*");
            QCOMPARE(stateWhen([&](const QMap<QString, QString> &s) {
                         return s.value(QStringLiteral("title")) == changedTitle;
                     }).value(QStringLiteral("title")),
                     changedTitle);
            zt::xtest::Keyboard keys;
            command("trigger actionZTData");
            ++commandsSent;
            const unsigned long first = zt::xtest::waitForDialog(x, QStringLiteral("Uložení změn"));
            QVERIFY2(first, "no question about the unsaved work");
            keys.press(first, XK_n);
            // The close of A asks in a box of its own, with the same title.
            unsigned long second = 0;
            QElapsedTimer waited;
            waited.start();
            while (!second && waited.elapsed() < 20000) {
                for (unsigned long window : x.findWindows(QStringLiteral("Uložení změn")))
                    if (window != first)
                        second = window;
                if (!second)
                    QThread::msleep(50);
            }
            QVERIFY2(second, "the close did not ask about the unsaved work");
            keys.press(second, XK_n);
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Uložení změn")));
            const unsigned long placeDialog = zt::xtest::waitForDialog(x, QStringLiteral("Umístění dat"));
            QVERIFY2(placeDialog, "no Umístění dat");
            QVERIFY(!locateOnScreen(QStringLiteral("rb1")).isEmpty());
            state = zt::xtest::readProbe(probePath);
            QCOMPARE(state.value(QStringLiteral("document")), QString());
            QCOMPARE(state.value(QStringLiteral("title")), QStringLiteral("Quorvane"));
            // "OK" alone, no cancel button; closing the window leaves the
            // store as it is and opens A again, without the unsaved work.
            const QStringList offered = waitForDescribedFront(described, QStringLiteral("Umístění dat"));
            QVERIFY2(offered.contains(QStringLiteral("OK")) && !offered.contains(QStringLiteral("Storno"))
                         && !offered.contains(QStringLiteral("Zrušit")),
                     qPrintable(offered.join('|')));
            QVERIFY(locateOnScreen(QStringLiteral("butCancel")).isEmpty());
            QVERIFY(x.requestClose(placeDialog));
            QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Umístění dat")));
            state = stateWhen([&](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("document")) == titleA;
            });
            QCOMPARE(state.value(QStringLiteral("document")), titleA);
            QCOMPARE(state.value(QStringLiteral("title")), QStringLiteral("Quorvane - A.zt"));
            QVERIFY(QFileInfo::exists(titleA));
            // Again, moved this time: nothing unsaved, no question.
            command("trigger actionZTData");
            ++commandsSent;
            const QRect shared = locateOnScreen(QStringLiteral("rb1"));
            QVERIFY2(!shared.isEmpty(), "no Umístění dat");
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, QStringLiteral("ztdatadialog.png"));
            const QStringList place = waitForDescribedFront(described, QStringLiteral("Umístění dat"));
            QVERIFY2(place.contains(QStringLiteral("do jiného umístění")), qPrintable(place.join('|')));
            QVERIFY2(place.contains(QStringLiteral("Vybrat")), qPrintable(place.join('|')));
            QVERIFY(clickIndicator(x, QStringLiteral("rb1")));
            QVERIFY(clickNamed(x, QStringLiteral("butOK")));
            state = waitForProbe(QStringLiteral("document"), movedA, 60000);
            QCOMPARE(state.value(QStringLiteral("document")), movedA);
            QVERIFY(QFileInfo::exists(newRoot + QStringLiteral("/documents/B/B.zt")));
            QVERIFY(!QFileInfo::exists(titleA));
            QCOMPARE(zt::xtest::readRows(movedA, QStringLiteral("select name from documents")).value(0).value("name").toString(),
                     QStringLiteral("Algebra"));
            const QByteArray dataFile = datastoreprogramRead(tree + QStringLiteral("/zt3/zt_data.txt"));
            QVERIFY2(dataFile.endsWith(QFile::encodeName(newRoot)), dataFile.constData());
            QCOMPARE(QFileInfo(tree + QStringLiteral("/documents.lnk")).symLinkTarget(), newRoot + QStringLiteral("/documents"));
            {
                zt::ShellLink link;
                QVERIFY(link.load(shortcut));
                QString arguments;
                link.arguments(arguments);
                QCOMPARE(arguments, QLatin1Char('"') + movedA + QLatin1Char('"'));
            }
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - A.zt"), 10000);
            QVERIFY2(window, "no window with A");
            QVERIFY(x.requestClose(window));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
            QCOMPARE(process.exitCode(), 0);
        }

        {
            // Started as a desktop starts the shortcut: its program with its
            // arguments from its working folder, no shell.
            zt::ShellLink link;
            QVERIFY(link.load(shortcut));
            QString target, folder, arguments;
            link.path(target);
            link.workingDirectory(folder);
            link.arguments(arguments);
            QCOMPARE(QFileInfo(target).absolutePath(), QFileInfo(folder).absoluteFilePath());
            QVERIFY(arguments.startsWith(QLatin1Char('"')) && arguments.endsWith(QLatin1Char('"')));
            QVERIFY(start(target, {arguments.mid(1, arguments.size() - 2)}));
            const QMap<QString, QString> state = waitForProbe(QStringLiteral("document"), movedA, 60000);
            QCOMPARE(state.value(QStringLiteral("document")), movedA);
            const unsigned long window = x.waitForWindow(QStringLiteral("Quorvane - A.zt"), 20000);
            QVERIFY2(window, "no window with A");
            QVERIFY(x.requestClose(window));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }
    }

    // Home-folder mode: the index lists the titles of the home documents folder.
    // Removing one whole asks no sign-in; after a restart its folder is gone and
    // the other title is untouched.
    void removesAHomeTitleWhole()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;
        const QString dataRoot = TestEnv::freshDir(QStringLiteral("homestore"));
        QVERIFY(QDir().mkpath(dataRoot + QStringLiteral("/documents")));
        const QString tree = TestEnv::freshDir(QStringLiteral("hometree"));
        program = zt::xtest::programTreeWithDataRoot(tree, dataRoot);
        QVERIFY2(!program.isEmpty(), "no program tree of the test's own");
        {
            QFile ini(tree + QStringLiteral("/zt.ini"));
            QVERIFY(ini.open(QIODevice::Append));
            ini.write("\ncreateItemInHome=1\n");
        }
        const QString home = TestEnv::freshDir(QStringLiteral("homeuser"));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(TestEnv::freshDir(QStringLiteral("homeprofiles"))));
        const QString config = TestEnv::freshDir(QStringLiteral("homeconfig"));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
        zt::xtest::suppressAdminWarning();
        const QString documents = home + QStringLiteral("/Harbek/Quorvane/documents");
        QString error;
        QVERIFY2(datastoreprogramTitle(documents, QStringLiteral("C"), QStringLiteral("Chemie"), true, QColor(200, 40, 40),
                                       &error),
                 qPrintable(error));
        QVERIFY2(datastoreprogramTitle(documents, QStringLiteral("D"), QStringLiteral("Dějepis"), false,
                                       QColor(40, 40, 200), &error),
                 qPrintable(error));
        const QByteArray other = datastoreprogramRead(documents + QStringLiteral("/D/D.zt"));
        {
            QVERIFY(start(program));
            QMap<QString, QString> state = waitForIndex(2);
            const QList<DatastoreRow> rows = datastoreprogramRows(state);
            QCOMPARE(rows.size(), 2);
            QVERIFY(zt::xtest::clickCentre(x, datastoreprogramRow(rows, QStringLiteral("C")).trash));
            const QString described = TestEnv::freshDir(QStringLiteral("homedescribed")) + QStringLiteral("/front.txt");
            QVERIFY(waitForDescribedFront(described, QStringLiteral("Odstranit titul")).contains(QStringLiteral("Odstranit titul")));
            QVERIFY(clickNamed(x, QStringLiteral("butOK")));
            const QStringList question = waitForDescribedFront(described, QStringLiteral("Odinstalovat"));
            QVERIFY2(question.contains(QStringLiteral("Opravdu smazat titul z lokálního úložiště?")),
                     qPrintable(question.join('|')));
            zt::xtest::Keyboard keys;
            QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Odinstalovat"), QString()));
            QVERIFY2(datastoreprogramWaitFor([&] { return !QFileInfo::exists(documents + QStringLiteral("/C")); }),
                     "the title's folder is still there");
            state = stateWhen([](const QMap<QString, QString> &s) {
                return s.value(QStringLiteral("titleIndexRows")) == QLatin1String("1")
                       && s.value(QStringLiteral("titleIndexDeleting")) == QLatin1String("0");
            });
            QCOMPARE(state.value(QStringLiteral("titleIndexRows")), QStringLiteral("1"));
            const unsigned long index = x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 10000);
            QVERIFY(index);
            QVERIFY(x.requestClose(index));
            QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Ukončit?"), QString()), "no question on closing");
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }
        {
            QVERIFY(start(program));
            const QMap<QString, QString> state = waitForIndex(1);
            const QList<DatastoreRow> rows = datastoreprogramRows(state);
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows[0].folder, QStringLiteral("D"));
            QVERIFY(!QFileInfo::exists(documents + QStringLiteral("/C")));
            QCOMPARE(datastoreprogramRead(documents + QStringLiteral("/D/D.zt")), other);
            const unsigned long index = x.waitForWindow(QStringLiteral("Quorvane - Dokumenty"), 10000);
            QVERIFY(index);
            QVERIFY(x.requestClose(index));
            zt::xtest::Keyboard keys;
            QVERIFY(zt::xtest::answerDialog(x, keys, QStringLiteral("Ukončit?"), QString()));
            QVERIFY2(process.waitForFinished(30000), "the program did not end");
        }
    }
};

QTEST_MAIN(TestDataStoreProgram)
#include "tst_datastoreprogram.moc"
