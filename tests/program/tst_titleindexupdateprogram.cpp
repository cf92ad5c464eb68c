// test-needs: xvfb keyring
// "Moje tituly" of the staged program updates titles on disk. Three titles
// lie in the data store: "ucebnice" with a teacher's page and text, "druhy",
// and "cteni", whose database may not be written (immutable even for root).
// nginx (behind the fault relay) serves the newer editions; the web-service
// stand-in lists all three titles and its version check announces a newer
// edition for the ones the test names. Signed in as a teacher through the
// account chooser, the index shows "Aktualizovat" on "ucebnice" only,
// "Aktuální" on "druhy", the rights text on "cteni" (after the message that
// names it) and "Aktualizovat vše...". The relay cuts the first download: the
// row gives the error in red, the title is byte for byte as before; after a
// new start "Aktualizovat" is offered again and updates it while the index
// stays open. After
// the program ended, the title is the new edition with the teacher's page and
// text and the publisher's new page. Then, with newer editions of both
// titles, "Aktualizovat vše..." updates both one after the other; closing the
// index meanwhile asks, and cancelled the updates go on to the report;
// "Volby" of the title whose update waits asks to wait for it. With the title
// open in the window and its database held locked by another program, its
// "Aktualizovat" ends with the red "Stávající neaktuální titul je poškozený."
// and the old edition stays. A workbook whose own update runs while its
// title is updated stays listed under the title and is updated too, though
// the title's new edition no longer names it.

#include "support/cataloguestandin.h"
#include "support/fixturetitles.h"
#include "support/testenv.h"
#include "support/webservicefixture.h"
#include "support/webservicestandin.h"
#include "net/service/fieldencoding.h"
#include "documentserver.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <X11/keysym.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <memory>

using zt::test::FixtureTitle;
using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

QMutex titleindexupdateprogramMutex;
// Folder names such as "ucebnice" for which the version check reports the 2030 edition. A folder
// that is not in here is reported with the 2020 date, the same as the installed databases carry.
QSet<QString> titleindexupdateprogramNewer;

// Replaces the whole set, so folders named by an earlier test do not linger. The tests call it
// before they start the program, because the program's version check is answered from the set as
// it stands at that moment.
void titleindexupdateprogramAnnounce(const QSet<QString> &folders)
{
    QMutexLocker lock(&titleindexupdateprogramMutex);
    titleindexupdateprogramNewer = folders;
}

bool titleindexupdateprogramImmutable(const QString &path, bool on)
{
    // Opened for reading, which is enough for the flag calls. An immutable file cannot be opened
    // for writing, not even by root, so the same function could not take the flag off again with a
    // write descriptor.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        // The flags are read first and one bit is changed, so the other attributes of the file
        // stay as they were. The set call needs root rights and a file system that knows these
        // flags; otherwise the function returns false, which the caller that sets the flag turns
        // into a test failure.
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

// One row of the index's update column as the state file lists it.
struct UpdateCell {
    QString folder;
    QString state;
    QString button;
    QString text;
    QRect cell;
};

// Finds the row by folder and joins two entries of the state file that share the row number k:
// "titleIndexRow<k>" gives the folder in field 1, "titleIndexUpdate<k>" gives state, button, text
// and rectangle. With no such row, or before the state file lists the rows, the result is a cell
// of empty strings.
UpdateCell titleindexupdateprogramCell(const QMap<QString, QString> &probe, const QString &folder)
{
    const int n = probe.value(QStringLiteral("titleIndexRows")).toInt();
    for (int k = 0; k < n; ++k) {
        const QStringList f = probe.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|'));
        const QStringList u = probe.value(QStringLiteral("titleIndexUpdate%1").arg(k)).split(QLatin1Char('|'));
        // The sizes are tested before f[1] is read. A missing entry splits into a single empty
        // field, so a half-described row is passed over and not read beyond its end.
        if (f.size() < 5 || u.size() < 4 || f[1] != folder)
            continue;
        return UpdateCell{folder, u[0], u[1], u[2], zt::xtest::probeRect(u[3])};
    }
    return UpdateCell();
}

// The place of the row's "Volby" button, empty when the row shows none.
QRect titleindexupdateprogramOptions(const QMap<QString, QString> &probe, const QString &folder)
{
    const int n = probe.value(QStringLiteral("titleIndexRows")).toInt();
    for (int k = 0; k < n; ++k) {
        const QStringList f = probe.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|'));
        // The server column is a separate entry with the same row number. Its field 3 is the
        // button's label and field 2 its rectangle, so a row whose button reads otherwise counts
        // as having none.
        const QStringList s = probe.value(QStringLiteral("titleIndexServer%1").arg(k)).split(QLatin1Char('|'));
        if (f.size() >= 5 && s.size() >= 4 && f[1] == folder && s[3] == QLatin1String("Volby"))
            return zt::xtest::probeRect(s[2]);
    }
    return QRect();
}

// The publisher's rows of both editions.
const QStringList titleindexupdateprogramPublisherRows = {
    QStringLiteral("update documents set created_by = 'vydavatel', created_on = '2019-01-01 00:00:00'"),
    QStringLiteral("update pages set created_by = 'vydavatel', created_on = '2019-06-01 00:00:00', sync_id = 'p1'"),
    QStringLiteral("update items set created_by = 'vydavatel', created_on = '2019-06-01 00:00:00', layer = 65, "
                   "sync_id = src"),
};

// The query has to name its column "v". Under another name the lookup finds nothing and yields an
// empty string, the same as a NULL in the database does. Rows come in the order of the query, so a
// comparison of several rows needs an "order by".
QStringList titleindexupdateprogramColumn(const QString &database, const QString &sql)
{
    QStringList values;
    for (const QVariantMap &row : zt::xtest::readRows(database, sql))
        values << row.value(QStringLiteral("v")).toString();
    return values;
}

} // namespace

class TestTitleIndexUpdateProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

    QString m_www;
    // New editions are built here, apart from the data store, so that building one never touches
    // the installed title of the same file name.
    QString m_build;
    // The data store the program works on. It outlives a single start of the program, so a title
    // left old by one start is offered for update again by the next.
    QString m_store;
    QString m_program;
    // Taken from describedPath() after freshChannels at each start; the helpers that look for
    // dialogs and their fields read the windows' description from it.
    QString m_described;
    std::unique_ptr<zt::test::WebServiceStandIn> m_standIn;
    std::unique_ptr<zt::xtest::RelayedDocumentServer> m_server;
    FixtureTitle m_title;
    FixtureTitle m_second;
    FixtureTitle m_readOnly;

    QString documents() const { return m_store + QStringLiteral("/documents/"); }
    // pathOf and urlOf are built from the same relative() part. A fault set on urlOf(t) therefore
    // hits the download of the very title whose file pathOf(t) names.
    QString pathOf(const FixtureTitle &t) const { return documents() + t.relative(); }
    QString urlOf(const FixtureTitle &t) const { return QStringLiteral("/documents/") + t.relative(); }

    // Version 1 of a title on the data store; with work, the teacher's page
    // and his text on the publisher's page.
    void installVersion1(FixtureTitle &title, bool withWork)
    {
        // Earlier tests leave updated databases and downloaded files behind. The folder is emptied
        // first so that the test starts from the old edition alone.
        QDir(documents() + title.folder).removeRecursively();
        zt::test::makeFixtureDatabase(title, pathOf(title), QStringLiteral("2020-01-01 00:00:00"));
        // These statements have no "where" and rewrite all the pages and items. They must run
        // before the teacher's rows are added; afterwards they would hand his page to 'vydavatel'
        // and give it the sync_id 'p1'.
        QVERIFY(zt::xtest::execStatements(pathOf(title), titleindexupdateprogramPublisherRows));
        if (!withWork) {
            title.database = zt::xtest::fileBytes(pathOf(title));
            return;
        }
        // The text is hung on the page with the lowest id, which is the publisher's page 'p1', not
        // on the teacher's own page added just before. After an update it can thus be checked that
        // work on a publisher's page stays with that page.
        QVERIFY(zt::xtest::execStatements(
            pathOf(title),
            {QStringLiteral("insert into pages(ord, name, doc_id, created_by, created_on, sync_id) values(5, "
                            "'Moje stránka', 1, 'ucitel01', '2020-02-01 08:00:00', 'uc-p')"),
             QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, "
                            "created_on, sync_id) select min(id), 'text', 40, 200, 200, 60, 65, 'Poznámka učitele', "
                            "'ucitel01', '2020-02-02 08:00:00', 'uc-t' from pages"),
             QStringLiteral("insert into users(login, passwd, color, role, share) values('ucitel01', '', "
                            "'#ff808080', 'teacher', 1)")}));
        // Read back from disk after the inserts, so the title's bytes include the teacher's rows.
        title.database = zt::xtest::fileBytes(pathOf(title));
    }

    // Version 2 on the server: the publisher's rows and a new page.
    void serveVersion2(FixtureTitle title)
    {
        // The title is passed by value: the new edition's bytes go into the copy that is served,
        // and the member keeps those of the installed edition.
        const QString built = m_build + QLatin1Char('/') + title.file;
        zt::test::makeFixtureDatabase(title, built, QStringLiteral("2030-01-23 10:45:12"), 300000);
        QVERIFY(zt::xtest::execStatements(built, titleindexupdateprogramPublisherRows));
        // Added after the publisher's rows are set, since those statements would turn 'p3' into
        // 'p1'. The new page is what tells the merged edition from the old one besides its date.
        QVERIFY(zt::xtest::execStatements(
            built, {QStringLiteral("insert into pages(ord, name, doc_id, created_by, created_on, sync_id) values(2, "
                                   "'Nová', 1, 'vydavatel', '2030-01-01 00:00:00', 'p3')")}));
        title.database = zt::xtest::fileBytes(built);
        zt::test::serveFixtureTitle(m_www, title);
    }

    // Waits for a message by its text and only then looks up the window by its title. The title
    // alone would not do, as "Probíhá aktualizace" heads two different messages in
    // updateAllTitles. If the text does not come within 30 seconds, a screenshot is kept and 0 is
    // returned, which callers have to test before they send a key.
    unsigned long front(XClient &x, const QString &title, const QString &line)
    {
        const QStringList shown = waitForDescribedFront(m_described, line, 30000);
        if (!shown.contains(line)) {
            qWarning() << "waited for" << title << line << "in front:" << shown;
            zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-missing.png"));
            return 0;
        }
        return describedWindow(x, m_described, title);
    }

    // Sends the key and returns without waiting for the dialog to go. Return accepts the default
    // button; the caller that wants to decline passes XK_Escape.
    bool answerFront(XClient &x, Keyboard &keys, const QString &title, const QString &line,
                     unsigned long key = XK_Return)
    {
        const unsigned long dialog = front(x, title, line);
        if (dialog)
            keys.press(dialog, key);
        return dialog != 0;
    }

    // The program started on no title; the teacher signs in through the
    // chooser and "Moje tituly" is shown.
    void startSignedIn(XClient &x, Keyboard &keys, QProcess &program, const QString &tag)
    {
        // The program inherits the environment of the test, so this has to be set before it is
        // started. With an empty configuration for each tag nothing remembered by an earlier
        // start, such as a signed-in account, can change what the chooser shows.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(tag + QStringLiteral("-config"))));
        zt::xtest::suppressAdminWarning();
        freshChannels(tag);
        m_described = describedPath();
        QVERIFY(zt::xtest::startStaged(program, {}, probePath, commandsPath, m_program));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30)));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"),
                              zt::test::fixture::teacher.signIn));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"),
                              zt::test::fixture::teacher.password));
        QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
        // The heading is read from the same state that reported the index as shown, not from a
        // later one.
        const QMap<QString, QString> state =
            waitForProbe(QStringLiteral("titleIndexShown"), QStringLiteral("1"), 60000);
        QCOMPARE(state.value(QStringLiteral("titleIndexHeading")), QStringLiteral("Moje tituly"));
    }

    // With the updated title open, the index closes without a question.
    void closeIndex(XClient &x)
    {
        // The test for an empty list comes first, as last() must not be called on one. The wait
        // that follows makes sure that later steps deal with the main window and not with an index
        // still closing.
        const QList<unsigned long> index = x.findWindows(QStringLiteral("Quorvane - Dokumenty"));
        QVERIFY(!index.isEmpty() && x.requestClose(index.last()));
        QVERIFY2(zt::xtest::waitUntilGone(x, QStringLiteral("Quorvane - Dokumenty")), "the index stayed open");
    }

    // Polls the state file until the row fulfils the condition or the time is up. A timeout only
    // prints a warning and returns the cell as it is, so the caller has to compare the result
    // itself. The condition is also asked about an empty cell while the row is missing; it must be
    // false for that, as a comparison with a non-empty string is.
    UpdateCell cellWhen(const QString &folder, const std::function<bool(const UpdateCell &)> &holds,
                        int timeoutMs = 60000)
    {
        const QMap<QString, QString> state = stateWhen(
            [&](const QMap<QString, QString> &s) { return holds(titleindexupdateprogramCell(s, folder)); },
            timeoutMs);
        const UpdateCell cell = titleindexupdateprogramCell(state, folder);
        if (!holds(cell))
            qWarning() << "row" << folder << "stays" << cell.state << cell.button << cell.text;
        return cell;
    }

    void clickUpdate(XClient &x, const QString &folder)
    {
        // Button and rectangle come from one reading of the state. The comparison below stops the
        // click when the button never appeared, because the centre of an empty rectangle would be
        // some unrelated spot on the screen.
        const UpdateCell cell = cellWhen(folder, [](const UpdateCell &c) { return c.button == "Aktualizovat"; });
        QCOMPARE(cell.button, QStringLiteral("Aktualizovat"));
        QVERIFY(zt::xtest::clickOnScreen(x, cell.cell.center()));
    }

    // The teacher's rows, the same before and after an update.
    void checkTeachersWork(const QString &title)
    {
        // Name and sync_id are joined to one string, so a lost page, a doubled page and a page
        // with another sync_id all make the list differ.
        QCOMPARE(titleindexupdateprogramColumn(
                     title, QStringLiteral("select name || ':' || sync_id as v from pages where created_by = "
                                           "'ucitel01'")),
                 QStringList(QStringLiteral("Moje stránka:uc-p")));
        // The page is looked up through its sync_id because row ids may change in the new edition.
        // If the text pointed to no page, the join would drop it and the list would be empty; on
        // the teacher's page it would read "Poznámka učitele:uc-p".
        QCOMPARE(titleindexupdateprogramColumn(
                     title, QStringLiteral("select i.name || ':' || p.sync_id as v from items i join pages p on "
                                           "p.id = i.pg_id where i.created_by = 'ucitel01'")),
                 QStringList(QStringLiteral("Poznámka učitele:p1")));
    }

private slots:
    void initTestCase()
    {
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_build = TestEnv::freshDir(QStringLiteral("build"));
        m_title = FixtureTitle{QStringLiteral("ucebnice"), QStringLiteral("ucebnice.zt"), QStringLiteral("Učebnice"),
                               {{QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"),
                                 QByteArray("<html>e1</html>")}},
                               QByteArray()};
        m_second = FixtureTitle{QStringLiteral("druhy"), QStringLiteral("druhy.zt"), QStringLiteral("Druhý titul"),
                                {{QStringLiteral("swf/e2/swfplay.html"), QStringLiteral("flash"),
                                  QByteArray("<html>e2</html>")}},
                                QByteArray()};
        m_readOnly = FixtureTitle{QStringLiteral("cteni"), QStringLiteral("cteni.zt"), QStringLiteral("Čtení"), {},
                                  QByteArray()};

        m_standIn.reset(new zt::test::WebServiceStandIn);
        QVERIFY(m_standIn->startInOwnThread());
        zt::test::installFixtureAccounts(*m_standIn);
        QByteArray list;
        // One record per title, each closed by '#'. For the first title the record's path is
        // "ucebnice/ucebnice.txt", so the folder is what ties a catalogue entry to a title on
        // disk.
        for (const FixtureTitle *t : {&m_title, &m_second, &m_readOnly})
            list += zt::test::catalogue::record(t->folder + QLatin1Char('/') + t->folder + QStringLiteral(".txt"),
                                                t->name, QStringLiteral("Titul ") + t->name)
                    + '#';
        zt::test::installCatalogueAnswer(*m_standIn, list);
        // Gives one answer for each title asked about, in the order of the question. The part
        // before the first slash is the folder: for a name beginning "ucebnice/" it is "ucebnice",
        // and if that is announced the answer is "20300123#104512", the date 2030-01-23 10:45:12
        // that serveVersion2 writes. The other answer equals the installed 2020-01-01 00:00:00.
        m_standIn->setAnswer(QStringLiteral("chkTitleListUpdate"), [](const zt::test::WebServiceStandIn::Call &call) {
            QMutexLocker lock(&titleindexupdateprogramMutex);
            QList<QByteArray> answers;
            for (const QString &asked : zt::decodeTextList(call.arguments.value(0)))
                answers << (titleindexupdateprogramNewer.contains(asked.section(QLatin1Char('/'), 0, 0))
                                ? QByteArray("20300123#104512")
                                : QByteArray("20200101#000000"));
            return zt::encodeFields(answers, 5);
        });
        m_server.reset(new zt::xtest::RelayedDocumentServer(m_www));
        m_server->nginx().addServerLines(m_standIn->nginxLocation());
        QString error;
        QVERIFY2(m_server->start(&error), qPrintable(error));
        m_store = TestEnv::freshDir(QStringLiteral("store"));
        // The program tree is tied to the data store and to the port of this nginx, which is why
        // it is made after the server has started.
        m_program = m_server->programTree(TestEnv::freshDir(QStringLiteral("tree")), m_store,
                                          {"serviceHost=127.0.0.1:" + QByteArray::number(m_server->nginx().port())});
        QVERIFY(!m_program.isEmpty());
        // A switch shared by the whole test support. It stays on for all tests here, as they sign
        // in through the chooser, and cleanupTestCase turns it off again.
        zt::xtest::startWithAccountChooser = true;
    }

    // Runs after each test, also after one that failed halfway. While the immutable flag is set
    // not even root can delete the file, so the next removeRecursively on that folder would leave
    // it behind. The check for root matches the one under which the flag is set.
    void cleanup()
    {
        if (QFileInfo::exists(pathOf(m_readOnly)) && geteuid() == 0)
            titleindexupdateprogramImmutable(pathOf(m_readOnly), false);
    }

    void cleanupTestCase()
    {
        zt::xtest::startWithAccountChooser = false;
        m_server.reset();
    }

    void updateOneTitleFromTheIndex()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        installVersion1(m_title, true);
        installVersion1(m_second, false);
        installVersion1(m_readOnly, false);
        // For an ordinary user the missing write permission is enough. Root writes regardless of
        // permission bits, hence the immutable flag in addition.
        QVERIFY(QFile::setPermissions(pathOf(m_readOnly), QFileDevice::ReadOwner | QFileDevice::ReadUser));
        if (geteuid() == 0)
            QVERIFY2(titleindexupdateprogramImmutable(pathOf(m_readOnly), true), "cannot make a title read-only");
        serveVersion2(m_title);
        // "cteni" is announced as newer although no new edition of it is served: its row has to
        // refuse the update without a download. "druhy" is left out and so gets the date it
        // already has.
        titleindexupdateprogramAnnounce({m_title.folder, m_readOnly.folder});
        const QByteArray before = zt::xtest::fileBytes(pathOf(m_title));

        QProcess program;
        startSignedIn(x, keys, program, QStringLiteral("one"));
        // A failed QVERIFY inside startSignedIn leaves only that function. Without this check the
        // test would go on clicking in a program that is not signed in.
        if (QTest::currentTestFailed())
            return;
        // Once the check is done, the title that may not be written is named.
        QVERIFY2(answerFront(x, keys, QStringLiteral("Dokument nelze modifikovat"),
                             QStringLiteral("Z dostupných aktualizací titulů jednu nemáte právo nainstalovat. "
                                            "Obraťte se na správce IT.")),
                 "no message about the read-only title");
        const UpdateCell offered = cellWhen(m_title.folder, [](const UpdateCell &c) { return c.button == "Aktualizovat"; });
        QCOMPARE(offered.state, QStringLiteral("2000"));
        const UpdateCell current = cellWhen(m_second.folder, [](const UpdateCell &c) { return c.state == "1a00"; });
        QCOMPARE(current.text, QStringLiteral("Aktuální"));
        QCOMPARE(current.button, QString());
        const UpdateCell refused = cellWhen(m_readOnly.folder, [](const UpdateCell &c) { return c.state == "80"; });
        QCOMPARE(refused.text, QStringLiteral("Aktualizaci nemáte právo nainstalovat, obraťte se na správce IT."));
        QCOMPARE(refused.button, QString());
        QCOMPARE(stateNow().value(QStringLiteral("titleIndexUpdateAll")), QStringLiteral("11"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-offered.png"));

        // The relay cuts the database: the row gives the reason in red in
        // place of its button, and the title is untouched.
        zt::test::FaultRelay::Faults cut;
        // The connection breaks after 50000 bytes of the file, so part of the database has already
        // arrived when the download fails. That is the case in which a half-written title could
        // replace the old one.
        cut.resetAfterBodyBytes = 50000;
        m_server->setFaults(urlOf(m_title), cut);
        clickUpdate(x, m_title.folder);
        const UpdateCell failed = cellWhen(m_title.folder, [](const UpdateCell &c) { return c.state == "8000"; });
        QCOMPARE(failed.state, QStringLiteral("8000"));
        QCOMPARE(failed.button, QString());
        QVERIFY2(!failed.text.isEmpty(), "no reason in the row");
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-cut.png"));
        // The error belongs in the row alone; a message window besides it would be wrong.
        QVERIFY(x.findWindows(QStringLiteral("Chyba aktualizace")).isEmpty());
        QVERIFY(zt::xtest::fileBytes(pathOf(m_title)) == before);

        // Closing the index with nothing open ends the program; the next start
        // offers the update again, and it comes while the index stays open.
        const QList<unsigned long> index = x.findWindows(QStringLiteral("Quorvane - Dokumenty"));
        QVERIFY(!index.isEmpty() && x.requestClose(index.last()));
        const unsigned long quit = zt::xtest::waitForDialog(x, QStringLiteral("Ukončit?"));
        QVERIFY2(quit, "no question before the program ends");
        keys.press(quit, XK_Return);
        QVERIFY2(zt::xtest::endsNormally(program, 30000), "the program did not end");
        // Faults stay with the address until they are replaced. An empty set lifts the cut;
        // otherwise the download after the new start would break in the same way.
        m_server->setFaults(urlOf(m_title), zt::test::FaultRelay::Faults());
        QProcess again;
        // Another tag gives fresh channels and a fresh configuration, while the data store is the
        // same. The title still has its 2020 date, so the update is due again.
        startSignedIn(x, keys, again, QStringLiteral("one-again"));
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(answerFront(x, keys, QStringLiteral("Dokument nelze modifikovat"),
                             QStringLiteral("Z dostupných aktualizací titulů jednu nemáte právo nainstalovat. "
                                            "Obraťte se na správce IT.")),
                 "no message about the read-only title after the new start");
        clickUpdate(x, m_title.folder);
        const UpdateCell done =
            cellWhen(m_title.folder, [](const UpdateCell &c) { return c.state == "100000"; }, 90000);
        QCOMPARE(done.text, QStringLiteral("Aktualizace provedena."));
        QCOMPARE(done.button, QString());
        QCOMPARE(stateNow().value(QStringLiteral("titleIndexShown")), QStringLiteral("1"));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-done.png"));
        // Polled for, as the title's other files may reach the disk later than the row says that
        // the update is done.
        QVERIFY(zt::xtest::waitUntil([&] {
            return zt::xtest::fileBytes(documents() + QStringLiteral("ucebnice/swf/e1/swfplay.html"))
                   == "<html>e1</html>";
        }));
        closeIndex(x);
        // The new database is on disk: the window's title bears no mark of
        // unsaved work, whatever previews are written meanwhile.
        zt::xtest::waitForStillScreen(x);
        QCOMPARE(stateNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - ucebnice.zt"));
        // The program has to be gone before the databases are read, so that what is compared is
        // its final state.
        QVERIFY2(quitAnsweringYes(x, keys, again), "the program did not quit");

        const QString title = pathOf(m_title);
        QCOMPARE(titleindexupdateprogramColumn(title, QStringLiteral("select updated_on as v from documents")),
                 QStringList(QStringLiteral("2030-01-23 10:45:12")));
        // In SQL, NULL <> 'ucitel01' is not true, so a page without an author would be dropped
        // from the result unnoticed. ifnull turns NULL into '' and such a page would show up as an
        // extra entry. Sorted by ord, the old page 'p1' comes before the new 'p3'.
        QCOMPARE(titleindexupdateprogramColumn(title, QStringLiteral("select sync_id as v from pages where "
                                                                     "ifnull(created_by, '') <> 'ucitel01' order by ord")),
                 QStringList({QStringLiteral("p1"), QStringLiteral("p3")}));
        checkTeachersWork(title);
        // Neither the title that was current nor the one that may not be written has been touched
        // by the update of their neighbour.
        QCOMPARE(titleindexupdateprogramColumn(pathOf(m_second), QStringLiteral("select updated_on as v from documents")),
                 QStringList(QStringLiteral("2020-01-01 00:00:00")));
        QCOMPARE(titleindexupdateprogramColumn(pathOf(m_readOnly), QStringLiteral("select updated_on as v from documents")),
                 QStringList(QStringLiteral("2020-01-01 00:00:00")));
    }

    // The title open in the window, another program holds its database
    // locked for writing while "Aktualizovat" runs: the window's trial write fails, the row says in red
    // that the title is damaged, and the title stays the old edition.
    void aTitleHeldLockedIsLeftAsItIs()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        installVersion1(m_title, false);
        serveVersion2(m_title);
        titleindexupdateprogramAnnounce({m_title.folder});

        QProcess program;
        // The title is the window's open document when the index updates it:
        // started on it, signed in, its own offer of the update put off, then
        // "Moje tituly" opened.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("held-config"))));
        zt::xtest::suppressAdminWarning();
        freshChannels(QStringLiteral("held"));
        m_described = describedPath();
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), pathOf(m_title)}, probePath, commandsPath,
                                       m_program));
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser at start");
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30)));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditLogin"),
                              zt::test::fixture::teacher.signIn));
        QVERIFY(typeIntoNamed(x, keys, m_described, chooser, QStringLiteral("lineEditPasswd"),
                              zt::test::fixture::teacher.password));
        QVERIFY(clickNamed(x, QStringLiteral("butLogin")));
        // Escape declines the window's own offer. Accepting it would update the title here, and
        // the index would have no "Aktualizovat" left to click.
        QVERIFY2(answerFront(x, keys, QStringLiteral("Nová verze titulu"),
                             QStringLiteral("Je k dispozici aktualizace titulu. Přejete si ji nyní provést?"),
                             XK_Escape),
                 "the window did not offer the update");
        QCOMPARE(zt::xtest::waitForShownPage(probePath).value(QStringLiteral("document")), pathOf(m_title));
        // The index may already have come up after signing in; the action is sent only when it has
        // not.
        if (stateNow().value(QStringLiteral("titleIndexShown")) != QLatin1String("1")) {
            command("invoke on_actionShowDocIndex_triggered");
            ++commandsSent;
        }
        QCOMPARE(waitForProbe(QStringLiteral("titleIndexShown"), QStringLiteral("1"), 60000)
                     .value(QStringLiteral("titleIndexHeading")),
                 QStringLiteral("Moje tituly"));
        {
            // A connection with its own name, opened by the test process, plays the other program.
            // The block around it ends the life of the connection and query objects before the
            // connection is removed.
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            other.setDatabaseName(pathOf(m_title));
            QVERIFY(other.open());
            QSqlQuery lock(other);
            // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything. Others
            // can still read the database but cannot write to it. A plain BEGIN would take no lock
            // before the first statement, and the program's trial write would succeed.
            QVERIFY(lock.exec(QStringLiteral("BEGIN IMMEDIATE")));
            clickUpdate(x, m_title.folder);
            const UpdateCell refused =
                cellWhen(m_title.folder, [](const UpdateCell &c) { return c.state == "20000"; }, 90000);
            QCOMPARE(refused.text, QStringLiteral("Stávající neaktuální titul je poškozený."));
            zt::xtest::waitForStillScreen(x);
            zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-held.png"));
            // Let go only after the row has shown its refusal, so the lock covers the whole
            // attempt. Nothing was written under it, so the rollback leaves the database as it
            // was.
            QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
            lock.finish();
            other.close();
        }
        // Qt wants no QSqlDatabase or QSqlQuery object of the connection alive at this point,
        // hence outside the block above.
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
        closeIndex(x);
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
        QCOMPARE(titleindexupdateprogramColumn(pathOf(m_title), QStringLiteral("select updated_on as v from documents")),
                 QStringList(QStringLiteral("2020-01-01 00:00:00")));
        // The date alone would not reveal a partial merge, so the publisher's new page is looked
        // for as well.
        QCOMPARE(titleindexupdateprogramColumn(pathOf(m_title),
                                               QStringLiteral("select count(*) as v from pages where sync_id = 'p3'")),
                 QStringList(QStringLiteral("0")));
    }

    void updateAllTitles()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        // The read-only title would bring up its message again and play no part here. Removing it
        // works because cleanup has taken the immutable flag off after the earlier test.
        QDir(documents() + m_readOnly.folder).removeRecursively();
        installVersion1(m_title, true);
        installVersion1(m_second, false);
        serveVersion2(m_title);
        serveVersion2(m_second);
        titleindexupdateprogramAnnounce({m_title.folder, m_second.folder});

        QProcess program;
        startSignedIn(x, keys, program, QStringLiteral("all"));
        if (QTest::currentTestFailed())
            return;
        // Both rows must offer the update before the button for all titles is used. The cells are
        // not needed; a row that never gets there leaves a warning in the log, and the checks
        // further down fail.
        cellWhen(m_second.folder, [](const UpdateCell &c) { return c.button == "Aktualizovat"; });
        cellWhen(m_title.folder, [](const UpdateCell &c) { return c.button == "Aktualizovat"; });
        QCOMPARE(stateNow().value(QStringLiteral("titleIndexUpdateAll")), QStringLiteral("11"));

        // The second title's database waits in the relay, so that the index
        // is closed while the updates run.
        zt::test::FaultRelay::Faults hold;
        // The relay keeps back the answer for "ucebnice" until releaseHeld. That gives the steps
        // below a stable moment in which one title is done and the other is still being updated,
        // however fast the machine is.
        hold.holdHeadUntilReleased = true;
        m_server->setFaults(urlOf(m_title), hold);
        QVERIFY(clickNamed(x, QStringLiteral("butActAll")));
        QVERIFY2(answerFront(x, keys, QStringLiteral("Aktualizace všech titulů"),
                             QStringLiteral("Aktualizace titulů je dlouho trvající proces, který bude proveden "
                                            "automaticky. V jeho průběhu není třeba vaše asistence. Spustit "
                                            "aktualizaci titulů?")),
                 "no question before updating all titles");
        // "druhy" is not held and finishes, while "ucebnice" has to stay at "4000". Together the
        // two rows show that the updates run one after the other.
        cellWhen(m_second.folder, [](const UpdateCell &c) { return c.state == "100000"; }, 90000);
        const UpdateCell waiting = cellWhen(m_title.folder, [](const UpdateCell &c) { return c.state == "4000"; });
        QCOMPARE(waiting.state, QStringLiteral("4000"));
        QCOMPARE(stateNow().value(QStringLiteral("titleIndexUpdateAll")), QStringLiteral("10"));

        // "Volby" of the title whose update waits tells the teacher to wait
        // and opens no download dialog over the update's folder.
        const QRect options = titleindexupdateprogramOptions(stateNow(), m_title.folder);
        QVERIFY2(!options.isEmpty(), "no \"Volby\" on the title being updated");
        QVERIFY(zt::xtest::clickOnScreen(x, options.center()));
        const unsigned long wait = front(x, QStringLiteral("Probíhá aktualizace"),
                                         QStringLiteral("Počkejte, prosím, až doběhne aktualizace."));
        QVERIFY2(wait, "\"Volby\" did not ask to wait for the update");
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-options.png"));
        keys.press(wait, XK_Return);
        // The question on closing the index bears the same window title, so this message has to be
        // gone before the next one is looked for.
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Probíhá aktualizace")));
        QVERIFY(x.findWindows(QStringLiteral("Stáhnout titul")).isEmpty());
        QCOMPARE(cellWhen(m_title.folder, [](const UpdateCell &c) { return c.state == "4000"; }).state,
                 QStringLiteral("4000"));

        const QList<unsigned long> index = x.findWindows(QStringLiteral("Quorvane - Dokumenty"));
        QVERIFY(!index.isEmpty() && x.requestClose(index.last()));
        const QString asked = QStringLiteral("Probíhá aktualizace titulu. Při jejím ukončení bude ukončen také "
                                             "program Quorvane.");
        const unsigned long question = front(x, QStringLiteral("Probíhá aktualizace"), asked);
        QVERIFY2(question, "closing the index did not ask");
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-close.png"));
        // Escape cancels the closing: the index and the program stay, and the held update can
        // still run to its end.
        keys.press(question, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Probíhá aktualizace")));

        // First the fault is lifted, then the waiting answer is let through. The other way round,
        // a further request for the same address could be held again with nobody left to release
        // it.
        m_server->setFaults(urlOf(m_title), zt::test::FaultRelay::Faults());
        m_server->releaseHeld();
        // The report lists the titles in the order in which they were updated: "druhy", which was
        // not held, and then "ucebnice".
        const unsigned long report =
            front(x, QStringLiteral("Hotovo"), QStringLiteral("Aktualizace provedena: druhy/druhy.zt ucebnice/ucebnice.zt"));
        QVERIFY2(report, "no report after all titles");
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-report.png"));
        keys.press(report, XK_Return);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Hotovo")));
        QCOMPARE(cellWhen(m_title.folder, [](const UpdateCell &c) { return c.state == "100000"; }).state,
                 QStringLiteral("100000"));
        closeIndex(x);
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");

        for (const FixtureTitle *t : {&m_title, &m_second})
            QCOMPARE(titleindexupdateprogramColumn(pathOf(*t), QStringLiteral("select updated_on as v from documents")),
                     QStringList(QStringLiteral("2030-01-23 10:45:12")));
        checkTeachersWork(pathOf(m_title));
    }

    // "kniha" names the workbook "sesit2"; both have newer editions, and the
    // new edition of "kniha" no longer names it. "Aktualizovat" of "kniha"
    // updates both: the workbook's row stands under the title's with
    // "Aktualizace provedena.", and both databases are the new editions.
    void aWorkbookBeingUpdatedStaysUnderItsTitle()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        FixtureTitle kniha{QStringLiteral("kniha"), QStringLiteral("kniha.zt"), QStringLiteral("Kniha"), {},
                           QByteArray()};
        FixtureTitle sesit{QStringLiteral("sesit2"), QStringLiteral("sesit2_ps.zt"), QStringLiteral("Sešit"), {},
                           QByteArray()};
        for (FixtureTitle *t : {&kniha, &sesit})
            QDir(documents() + t->folder).removeRecursively();
        // The value ends up in the database's assoc_zt_file column, which the last check reads. It
        // is set before the old edition is built, so the installed "kniha" names "sesit2".
        kniha.workbooks = QStringLiteral("documents/sesit2/sesit2_ps.zt");
        for (FixtureTitle *t : {&kniha, &sesit}) {
            zt::test::makeFixtureDatabase(*t, pathOf(*t), QStringLiteral("2020-01-01 00:00:00"));
            QVERIFY(zt::xtest::execStatements(pathOf(*t), titleindexupdateprogramPublisherRows));
        }
        // Changed between the two builds: the served edition of "kniha" names "sesit1" instead.
        // "sesit2" thus loses its tie to the title in the middle of the update, which is the case
        // under test.
        kniha.workbooks = QStringLiteral("documents/sesit1/sesit1_ps.zt");
        for (FixtureTitle *t : {&kniha, &sesit}) {
            // A copy takes the new edition's bytes and is served.
            FixtureTitle served = *t;
            const QString built = m_build + QLatin1Char('/') + t->file;
            zt::test::makeFixtureDatabase(served, built, QStringLiteral("2030-01-23 10:45:12"));
            QVERIFY(zt::xtest::execStatements(built, titleindexupdateprogramPublisherRows));
            served.database = zt::xtest::fileBytes(built);
            zt::test::serveFixtureTitle(m_www, served);
        }
        titleindexupdateprogramAnnounce({kniha.folder, sesit.folder});
        QByteArray list;
        // "sesit2" is deliberately not in the catalogue list, so its row depends on its tie to
        // "kniha". The answer replaces the one from initTestCase for the rest of the run; this is
        // the last test, so no other is affected.
        for (const FixtureTitle *t : {&m_title, &m_second, &kniha})
            list += zt::test::catalogue::record(t->folder + QLatin1Char('/') + t->folder + QStringLiteral(".txt"),
                                                t->name, QStringLiteral("Titul ") + t->name)
                    + '#';
        zt::test::installCatalogueAnswer(*m_standIn, list);

        QProcess program;
        startSignedIn(x, keys, program, QStringLiteral("workbook"));
        if (QTest::currentTestFailed())
            return;
        clickUpdate(x, kniha.folder);
        cellWhen(kniha.folder, [](const UpdateCell &c) { return c.state == "100000"; }, 90000);
        // Only "kniha" was clicked. The workbook has to reach the same end state without a click
        // of its own.
        const UpdateCell workbook =
            cellWhen(sesit.folder, [](const UpdateCell &c) { return c.state == "100000"; }, 90000);
        QCOMPARE(workbook.text, QStringLiteral("Aktualizace provedena."));
        // The rows as they stand on the screen, top to bottom: the workbook's
        // right below its title's.
        const QMap<QString, QString> shown = stateNow();
        // The row numbers of the state file need not follow the order on the screen. A QMap sorts
        // by key, here the upper edge: rows with tops 140 and 100 come out as 100, 140, whatever
        // their numbers.
        QMap<int, QString> byTop;
        const int n = shown.value(QStringLiteral("titleIndexRows")).toInt();
        for (int k = 0; k < n; ++k) {
            const QStringList f = shown.value(QStringLiteral("titleIndexRow%1").arg(k)).split(QLatin1Char('|'));
            if (f.size() >= 5)
                byTop.insert(zt::xtest::probeRect(f[4]).top(), f[1]);
        }
        const QStringList order = byTop.values();
        // Without contains, a missing "kniha" would give indexOf -1, and -1 + 1 = 0 would compare
        // the first row by mistake. If "kniha" is the last row, value() returns an empty string
        // for the place after it, and the check fails without reading past the end.
        QVERIFY2(order.contains(kniha.folder) && order.value(order.indexOf(kniha.folder) + 1) == sesit.folder,
                 qPrintable(order.join(QLatin1Char(' '))));
        zt::xtest::waitForStillScreen(x);
        zt::xtest::saveScreenshot(x, QStringLiteral("titleindexupdate-workbook.png"));
        closeIndex(x);
        QVERIFY2(quitAnsweringYes(x, keys, program), "the program did not quit");
        for (const FixtureTitle *t : {&kniha, &sesit})
            QCOMPARE(titleindexupdateprogramColumn(pathOf(*t), QStringLiteral("select updated_on as v from documents")),
                     QStringList(QStringLiteral("2030-01-23 10:45:12")));
        // Shows that the new "kniha" really names the other workbook, so the row of "sesit2" did
        // not stay under it thanks to the new edition.
        QCOMPARE(titleindexupdateprogramColumn(pathOf(kniha), QStringLiteral("select assoc_zt_file as v from documents")),
                 QStringList(QStringLiteral("documents/sesit1/sesit1_ps.zt")));
    }
};

ZT_TEST_MAIN(TestTitleIndexUpdateProgram)
#include "tst_titleindexupdateprogram.moc"
