// The quiet resource-file update against nginx as the document server: the
// list fetched with a GET when no local list has its host, the listed files
// the program lacks fetched and checked, placed under the data root with the
// list, the rest pruned after the pause; an unchanged list asked with a HEAD
// only; a reply that does not match the list places nothing.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/resources/resourcessyncrecord.h"
#include "net/resources/playercatalogue.h"
#include "net/resources/resourcesfilesupdate.h"
#include "net/resources/resourcesstate.h"
#include "net/transport/tlstrust.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Runs the update in this process against a real nginx instance and judges it from outside: by the
// server's request log, the bytes left under the data and home roots, and how long the update then
// rests. One server and one served folder live for the whole class, while freshRoots gives every
// test run new data and home roots and a reset catalogue state. A test writes served files and a
// matching or deliberately wrong list, creates an update object, waits until it rests, then
// checks. Because the served folder and the log carry over, request counts are totals since the
// server started.
const QString resourcesupdatePage = QStringLiteral("web/html5/exc/tmpl13/tmpl13.html");
const QString resourcesupdateScript = QStringLiteral("web/html5/exc/tmpl13/tmpl13.js");

// Creates missing parent folders first, since opening a file for writing does not. QVERIFY expands
// to a plain return on failure, so the helper has to return void, and a failure leaves this helper
// but not the calling test.
void resourcesupdateWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
}

// A missing or unreadable file reads as an empty array, just like an empty file, so tests that
// care about absence ask QFile::exists instead.
QByteArray resourcesupdateRead(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds one list entry: path, decimal size, MD5 in hex, separated by single spaces and ended by a
// newline. A negative size means the true length of the bytes; any other value is written as
// given, which lets a test announce a false length beside a correct MD5.
QByteArray resourcesupdateLine(const QString &path, const QByteArray &bytes, qint64 size = -1)
{
    return path.toUtf8() + ' ' + QByteArray::number(size < 0 ? bytes.size() : size) + ' '
           + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '\n';
}

int resourcesupdateCount(const QList<NginxServer::Request> &log, const QString &method)
{
    int n = 0;
    for (const NginxServer::Request &r : log)
        n += r.method == method ? 1 : 0;
    return n;
}

} // namespace

// The roots are members because freshRoots replaces them for each run, while m_www is set once in
// initTestCase. Every test that runs an update therefore writes its own resources.files over the
// one left by the test before.
class TestResourcesFilesUpdate : public QObject {
    Q_OBJECT

    std::unique_ptr<NginxServer> m_nginx;
    QString m_www;
    QString m_data;
    QString m_home;

    // Needs a started server, because its port goes into the settings. The environment variable
    // and the ini that names it must be in place before initHomeAndCacheFolders, which is what
    // gives homeRoot its new value here.
    void freshRoots(const QString &name)
    {
        const QString base = TestEnv::freshDir(name);
        QDir().mkpath(base + QStringLiteral("/home"));
        qputenv("ZT_TEST_HOME", QFile::encodeName(base + QStringLiteral("/home")));
        TestEnv::writeIni("[ztcfg]\nhomeEnvVar=ZT_TEST_HOME\ndocumentHost=127.0.0.1:" + QByteArray::number(m_nginx->port())
                          + "\n");
        initHomeAndCacheFolders();
        setDataRoot(base + QStringLiteral("/data"));
        // Read back through the accessors, so that the tests compare against the paths the program
        // itself uses.
        m_data = dataRoot();
        m_home = homeRoot();
        // The catalogue state belongs to the process, not to a root. Without the reset and reload,
        // a list loaded by the previous test would still count as the one in use.
        processResourceState() = ResourcesSyncRecord();
        reloadResourceState(false);
    }

    // Runs an update until it rests (state 0 with a long wait).
    static bool resourcesupdateRests(const ResourcesFilesUpdate &update)
    {
        return update.state() == 0 && update.nextStepInMs() > 1'000'000;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        installPlayerCatalogue();
        // A static setting, so it holds for every update object created later. 50 ms keeps the
        // pause before pruning well inside the 20 second waits.
        ResourcesFilesUpdate::setPrunePauseMs(50);
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
    }

    // Three cycles over the same roots: a first fetch with no local list, a second with nothing
    // changed, and a third where just the time of the served list differs. Each cycle uses a new
    // update object, so what carries over is the files and the process's catalogue state.
    void fetchPlaceAndPrune()
    {
        freshRoots(QStringLiteral("cycle"));
        const QByteArray page = "<html><head></head><body>QUIET UPDATE MARK</body></html>";
        // The script is listed with the real size and MD5 of the copy built into the program, but
        // is not put in the served folder by this test. The update has to recognise the built-in
        // copy as good enough.
        QFile builtIn(QStringLiteral(":/html5/exc/resources/") + resourcesupdateScript);
        QVERIFY(builtIn.open(QIODevice::ReadOnly));
        const QByteArray script = builtIn.readAll();
        resourcesupdateWrite(m_www + QStringLiteral("/resources/") + resourcesupdatePage, page);
        resourcesupdateWrite(m_www + QStringLiteral("/resources/resources.files"),
                             "#define HGBUILDNO \"9999 Quorvane 2099-01-01\"\n\n"
                                 + resourcesupdateLine(resourcesupdatePage, page)
                                 + resourcesupdateLine(resourcesupdateScript, script));
        // Left from an earlier set: pruned; the top-level "resources.*" stays.
        resourcesupdateWrite(m_data + QStringLiteral("/resources/web/html5/exc/old/old.js"), "old");
        resourcesupdateWrite(m_data + QStringLiteral("/resources/resources.note"), "kept");

        {
            ResourcesFilesUpdate update;
            // Two waits in a row, each with its own 20 seconds: the first ends at state 22 or at
            // rest, the second only at rest.
            QTRY_VERIFY_WITH_TIMEOUT(update.state() == 22 || resourcesupdateRests(update), 20000);
            QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
        }
        const QList<NginxServer::Request> log = m_nginx->requests();
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/resources/resources.files")).size(), 1);
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/resources/resources.files")).first().method, QStringLiteral("GET"));
        QCOMPARE(m_nginx->requestsFor(QLatin1Char('/') + QStringLiteral("resources/") + resourcesupdatePage).size(), 1);
        // The built-in script with the listed size and MD5 is never fetched.
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/resources/") + resourcesupdateScript).size(), 0);

        QCOMPARE(resourcesupdateRead(m_data + QStringLiteral("/resources/") + resourcesupdatePage), page);
        const QByteArray list = resourcesupdateRead(m_data + QStringLiteral("/resources/resources.files"));
        // The placed list differs from the served one, which starts at its #define line: a header
        // with the host, without the port, and the server's time is put in front. The next cycle's
        // HEAD is compared with that time.
        QVERIFY(list.startsWith("Host: 127.0.0.1\nLast-Modified: "));
        QVERIFY(!QFile::exists(m_data + QStringLiteral("/resources/web/html5/exc/old/old.js")));
        // Pruning also removes the folder that became empty, not just the unlisted file in it.
        QVERIFY(!QFileInfo::exists(m_data + QStringLiteral("/resources/web/html5/exc/old")));
        QVERIFY(QFile::exists(m_data + QStringLiteral("/resources/resources.note")));
        QVERIFY(QDir(m_data + QStringLiteral("/documents/temp")).entryList(QDir::Files).isEmpty());
        // Every listed file is at hand, so the home root takes the list too.
        QVERIFY(QFile::exists(m_home + QStringLiteral("/resources/resources.files")));

        // The catalogue now serves the placed page.
        // (The home list, written last, is tried first; its page lies under
        // the data root.)
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), page);
        // Kind 3 goes with the home list being in use. The processes test expects 2 when the list
        // under the data root is used and 1 for the built-in pages.
        QCOMPARE(ResourceStamp::current().kind, quint16(3));

        // The next cycle only asks with a HEAD, whose time equals the header's.
        {
            ResourcesFilesUpdate update;
            QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
        }
        // The log still holds the first cycle, so the one GET counted here is the old one and this
        // cycle added just the HEAD.
        const QList<NginxServer::Request> again = m_nginx->requestsFor(QStringLiteral("/resources/resources.files"));
        QCOMPARE(resourcesupdateCount(again, QStringLiteral("GET")), 1);
        QCOMPARE(resourcesupdateCount(again, QStringLiteral("HEAD")), 1);
        QCOMPARE(resourcesupdateRead(m_data + QStringLiteral("/resources/resources.files")), list);

        // The server's list got another time: the HEAD is followed by a GET;
        // the same list, which the catalogue uses, only takes the new time.
        {
            // Opened without Truncate, so the content stays and only the modification time moves,
            // an hour ahead. nginx takes Last-Modified from that time, so the HEAD answer no
            // longer equals the stored header.
            QFile served(m_www + QStringLiteral("/resources/resources.files"));
            QVERIFY(served.open(QIODevice::ReadWrite));
            QVERIFY(served.setFileTime(QDateTime::currentDateTimeUtc().addSecs(3600), QFileDevice::FileModificationTime));
        }
        const QByteArray homeBefore = resourcesupdateRead(m_home + QStringLiteral("/resources/resources.files"));
        {
            ResourcesFilesUpdate update;
            QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
            // 14,000,000 ms is almost 3.9 hours, so this cannot be the one-hour rest of 3,600,000
            // ms: the cycle counted as a success.
            QVERIFY(update.nextStepInMs() > 14'000'000);
        }
        const QList<NginxServer::Request> third = m_nginx->requestsFor(QStringLiteral("/resources/resources.files"));
        QCOMPARE(resourcesupdateCount(third, QStringLiteral("HEAD")), 2);
        QCOMPARE(resourcesupdateCount(third, QStringLiteral("GET")), 2);
        // Still the single request from the first cycle; a new time on the same list does not
        // fetch the page again.
        QCOMPARE(m_nginx->requestsFor(QLatin1Char('/') + QStringLiteral("resources/") + resourcesupdatePage).size(), 1);
        const QByteArray homeAfter = resourcesupdateRead(m_home + QStringLiteral("/resources/resources.files"));
        QVERIFY(homeAfter != homeBefore);
        // The first empty line ends the header, so the comparison starts there: the header took
        // the new time and everything after it is unchanged.
        QCOMPARE(homeAfter.mid(homeAfter.indexOf("\n\n")), homeBefore.mid(homeBefore.indexOf("\n\n")));
    }

    // Every row breaks a different check. For the 45-byte page, row 0 lists 50 bytes with the
    // right MD5, row 1 lists 45 bytes with a wrong MD5, and row 2 lists 100 bytes where 62,914,560
    // are served.
    void mismatchPlacesNothing_data()
    {
        QTest::addColumn<int>("mismatch");
        QTest::newRow("another length announced") << 0;
        QTest::newRow("another MD5") << 1;
        QTest::newRow("60 MiB where the list says 100 bytes") << 2;
    }

    void mismatchPlacesNothing()
    {
        QFETCH(int, mismatch);
        freshRoots(QStringLiteral("mismatch%1").arg(mismatch));
        const QByteArray page = "<html><head></head><body>SERVED</body></html>";
        const QString name = QStringLiteral("web/html5/exc/tmpl13/mismatch.js");
        resourcesupdateWrite(m_www + QStringLiteral("/resources/") + name, page);
        if (mismatch == 2) {
            QFile huge(m_www + QStringLiteral("/resources/") + name);
            QVERIFY(huge.open(QIODevice::ReadWrite) && huge.resize(60 * 1024 * 1024));
        }
        // "LISTED" is as long as "SERVED", so in row 1 the size agrees and the MD5 alone can
        // reject the file.
        const QByteArray listed = mismatch == 0 ? page
                                  : mismatch == 1 ? QByteArray(page).replace("SERVED", "LISTED")
                                                  : QByteArray(100, 'x');
        resourcesupdateWrite(m_www + QStringLiteral("/resources/resources.files"),
                             "#define HGBUILDNO \"9999 Quorvane 2099-01-02\"\n\n"
                                 + resourcesupdateLine(name, listed, mismatch == 0 ? page.size() + 5 : -1));
        {
            ResourcesFilesUpdate update;
            QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
        }
        // Both roots are checked because a failure under the data root makes the update try the
        // home root. The list must be absent as well, or it would name a file that was never
        // placed.
        QVERIFY(!QFile::exists(m_data + QStringLiteral("/resources/") + name));
        QVERIFY(!QFile::exists(m_home + QStringLiteral("/resources/") + name));
        QVERIFY(!QFile::exists(m_data + QStringLiteral("/resources/resources.files")));
        QVERIFY(!QFile::exists(m_home + QStringLiteral("/resources/resources.files")));
        QVERIFY(QDir(m_data + QStringLiteral("/documents/temp")).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(m_home + QStringLiteral("/documents/temp")).entryList(QDir::Files).isEmpty());
    }

    // The server offers the very build that is running, with no files listed. The update must take
    // this as nothing to do: a long rest, and not even a resources folder created.
    void ownBuildWritesNothing()
    {
        freshRoots(QStringLiteral("ownbuild"));
        const BuildVersion own = BuildVersion::own();
        // The date is printed in hex because its hex digits read as the calendar date: 0x20990102
        // gives "20990102", then "209901-02", then "2099-01-02". The dash at 6 goes in first;
        // inserting at 4 first would shift the later position by one.
        const QByteArray label = QByteArray::number(own.build) + " x "
                                 + QByteArray::number(own.date, 16).insert(6, '-').insert(4, '-');
        resourcesupdateWrite(m_www + QStringLiteral("/resources/resources.files"),
                             "#define HGBUILDNO \"" + label + "\"\n\n");
        ResourcesFilesUpdate update;
        QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
        QVERIFY(update.nextStepInMs() > 14'000'000);
        QVERIFY(!QFileInfo::exists(m_data + QStringLiteral("/resources")));
    }

    // When the data root cannot take the files, the same cycle must place both the file and the
    // list under the home root and leave no resources folder behind in the data root.
    void unusableDataRootGoesHome()
    {
        freshRoots(QStringLiteral("unusable"));
        const QByteArray page = "<html><head></head><body>HOME MARK</body></html>";
        const QString name = QStringLiteral("web/html5/exc/tmpl13/home.js");
        resourcesupdateWrite(m_www + QStringLiteral("/resources/") + name, page);
        resourcesupdateWrite(m_www + QStringLiteral("/resources/resources.files"),
                             "#define HGBUILDNO \"9999 Quorvane 2099-01-03\"\n\n" + resourcesupdateLine(name, page));
        // "documents" is a file: no temporary file can be made below it.
        resourcesupdateWrite(m_data + QStringLiteral("/documents"), "not a folder");
        {
            ResourcesFilesUpdate update;
            QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
        }
        QCOMPARE(resourcesupdateRead(m_home + QStringLiteral("/resources/") + name), page);
        QVERIFY(QFile::exists(m_home + QStringLiteral("/resources/resources.files")));
        QVERIFY(!QFileInfo::exists(m_data + QStringLiteral("/resources")));
        QVERIFY(QDir(m_home + QStringLiteral("/documents/temp")).entryList(QDir::Files).isEmpty());
    }

    // A server list of an older build than the data root's list: a local list
    // younger than three days stays and the cycle rests an hour; an older one
    // is replaced by the server's.
    void olderServerListAgainstLocalAge_data()
    {
        // The limit is 72 hours, and the rows lie one hour to either side of it.
        QTest::addColumn<int>("localAgeHours");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("local list 71 hours old") << 71 << false;
        QTest::newRow("local list 73 hours old") << 73 << true;
    }

    void olderServerListAgainstLocalAge()
    {
        QFETCH(int, localAgeHours);
        QFETCH(bool, replaced);
        freshRoots(QStringLiteral("older%1").arg(localAgeHours));
        const QByteArray page = "<html><head></head><body>OLDER BUILD</body></html>";
        const QString name = QStringLiteral("web/html5/exc/tmpl13/older.js");
        resourcesupdateWrite(m_www + QStringLiteral("/resources/") + name, page);
        resourcesupdateWrite(m_www + QStringLiteral("/resources/resources.files"),
                             "#define HGBUILDNO \"9999 Quorvane 2099-01-01\"\n\n" + resourcesupdateLine(name, page));
        const QString localPath = m_data + QStringLiteral("/resources/resources.files");
        // The leading empty line stands for an empty header, so this list names no host. Both
        // lists carry build number 9999, so the date decides: June here against January on the
        // server makes the server's list the older one.
        const QByteArray local = "\n#define HGBUILDNO \"9999 Quorvane 2099-06-01\"\n\n";
        resourcesupdateWrite(localPath, local);
        {
            QFile file(localPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Set after the write, which would otherwise leave the current time. 71 hours is
            // 255,600 seconds and 73 hours is 262,800, around the limit of 259,200.
            QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600 * localAgeHours),
                                     QFileDevice::FileModificationTime));
        }
        {
            ResourcesFilesUpdate update;
            QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
            // Together with the lower bound in resourcesupdateRests, this places the rest between
            // about 17 and 62 minutes, which fits the hour.
            if (!replaced)
                QVERIFY(update.nextStepInMs() < 3'700'000);
        }
        const QByteArray after = resourcesupdateRead(localPath);
        if (replaced) {
            // Searched for rather than compared whole, because the stored list has a header that
            // the served one lacks.
            QVERIFY(after.contains("#define HGBUILDNO \"9999 Quorvane 2099-01-01\""));
            QCOMPARE(resourcesupdateRead(m_data + QStringLiteral("/resources/") + name), page);
        } else {
            QCOMPARE(after, local);
            QVERIFY(!QFile::exists(m_data + QStringLiteral("/resources/") + name));
        }
    }

    // A list another process rewrote after this update wrote it keeps its
    // folder unpruned.
    void rewrittenListNotPruned()
    {
        freshRoots(QStringLiteral("rewritten"));
        const QByteArray page = "<html><head></head><body>PRUNE</body></html>";
        const QString name = QStringLiteral("web/html5/exc/tmpl13/prune.js");
        resourcesupdateWrite(m_www + QStringLiteral("/resources/") + name, page);
        resourcesupdateWrite(m_www + QStringLiteral("/resources/resources.files"),
                             "#define HGBUILDNO \"9999 Quorvane 2099-01-04\"\n\n" + resourcesupdateLine(name, page));
        const QString stale = QStringLiteral("/resources/web/html5/exc/stale.js");
        resourcesupdateWrite(m_data + stale, "stale");
        resourcesupdateWrite(m_home + stale, "stale");
        // Longer than the 20 second wait below, so the update is still in its pause, at state 21,
        // when the test changes the list. With 50 ms the pruning could be over before that.
        ResourcesFilesUpdate::setPrunePauseMs(60000);
        ResourcesFilesUpdate update;
        QTRY_VERIFY_WITH_TIMEOUT(update.state() == 21, 20000);
        ResourcesFilesUpdate::setPrunePauseMs(50);
        QFile list(m_data + QStringLiteral("/resources/resources.files"));
        QVERIFY(list.open(QIODevice::ReadWrite));
        // Only the modification time changes, which is enough to make the list look rewritten by
        // another process.
        QVERIFY(list.setFileTime(QDateTime::currentDateTime().addSecs(-100), QFileDevice::FileModificationTime));
        list.close();
        // Runs the next step at once instead of waiting out the minute. The slot is looked up by
        // name at run time, so renaming it would not be noticed by the compiler here.
        QMetaObject::invokeMethod(&update, "slot_main");
        QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
        // The home list was left alone, so its stale file goes while the one under the data root
        // stays: the decision is made for each folder separately.
        QVERIFY(QFile::exists(m_data + stale));
        QVERIFY(!QFile::exists(m_home + stale));
        QCOMPARE(resourcesupdateRead(m_data + QStringLiteral("/resources/") + name), page);
    }

    // A reply reset after a few bytes: the file the catalogue serves stays,
    // and no temporary file is left under either root.
    void resetKeepsTheOldFile()
    {
        FaultRelay relay(m_nginx->plainPort());
        QString error;
        QVERIFY2(relay.start(&error), qPrintable(error));
        freshRoots(QStringLiteral("reset"));
        // Must follow freshRoots, which writes the ini with the port of nginx itself; this one
        // sends the update through the relay instead.
        TestEnv::writeIni("[ztcfg]\nhomeEnvVar=ZT_TEST_HOME\ndocumentHost=127.0.0.1:" + QByteArray::number(relay.port())
                          + "\n");
        const QByteArray oldPage = "<html><head></head><body>OLD PAGE</body></html>";
        QByteArray newPage = "<html><head></head><body>NEW PAGE, a good deal longer than the old one</body></html>";
        resourcesupdateWrite(m_data + QStringLiteral("/resources/") + resourcesupdatePage, oldPage);
        resourcesupdateWrite(m_data + QStringLiteral("/resources/resources.files"),
                             "\n#define HGBUILDNO \"9999 Quorvane 2099-01-01\"\n\n"
                                 + resourcesupdateLine(resourcesupdatePage, oldPage));
        // freshRoots loaded the catalogue before this list existed, so it has to be loaded again
        // for the old page to be served.
        reloadResourceState(false);
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), oldPage);
        resourcesupdateWrite(m_www + QStringLiteral("/resources/") + resourcesupdatePage, newPage);
        // Dated a month after the local list, so the update takes it as newer and goes on to ask
        // for the page.
        resourcesupdateWrite(m_www + QStringLiteral("/resources/resources.files"),
                             "#define HGBUILDNO \"9999 Quorvane 2099-02-01\"\n\n"
                                 + resourcesupdateLine(resourcesupdatePage, newPage));
        FaultRelay::Faults reset;
        // The fault is tied to the page's path, so the list itself arrives whole and the cycle
        // breaks off only while fetching the page, after 10 bytes of its body.
        reset.resetAfterBodyBytes = 10;
        relay.setFaults(QStringLiteral("/resources/") + resourcesupdatePage, reset);
        {
            ResourcesFilesUpdate update;
            QTRY_VERIFY_WITH_TIMEOUT(resourcesupdateRests(update), 20000);
            // A failed cycle rests about an hour, not the long time that follows a success.
            QVERIFY(update.nextStepInMs() < 3'700'000);
        }
        int asked = 0;
        for (const FaultRelay::Connection &c : relay.connections())
            asked += c.path == QStringLiteral("/resources/") + resourcesupdatePage ? 1 : 0;
        QCOMPARE(asked, 2); // under the data root, then under the home root
        QCOMPARE(resourcesupdateRead(m_data + QStringLiteral("/resources/") + resourcesupdatePage), oldPage);
        QVERIFY(!QFile::exists(m_home + QStringLiteral("/resources/") + resourcesupdatePage));
        QVERIFY(QDir(m_data + QStringLiteral("/documents/temp")).entryList(QDir::Files).isEmpty());
        QVERIFY(QDir(m_home + QStringLiteral("/documents/temp")).entryList(QDir::Files).isEmpty());
        // The catalogue must go on serving the old page, whose bytes still match the local list
        // that was kept.
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), oldPage);
    }

    void cleanupTestCase() { m_nginx.reset(); }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included here after the
// class.
ZT_TEST_MAIN(TestResourcesFilesUpdate)
#include "tst_resourcesfilesupdate.moc"
