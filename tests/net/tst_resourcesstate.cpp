// The resource catalogue of a process: which list of the two roots serves
// (a newer build whose every file is found with its size and MD5), the
// built-in players otherwise, the lookups that notice a changed file, and the
// re-check of the list files through the shared record.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/resources/resourcessyncrecord.h"
#include "net/localserver/localserversegment.h"
#include "net/resources/playercatalogue.h"
#include "net/resources/resourcesstate.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zt;
using zt::test::TestEnv;

namespace {

const QString resourcesstatePage = QStringLiteral("web/html5/exc/tmpl13/tmpl13.html");

void resourcesstateWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size());
}

QByteArray resourcesstateLine(const QString &path, const QByteArray &bytes)
{
    return path.toUtf8() + ' ' + QByteArray::number(bytes.size()) + ' '
           + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex() + '\n';
}

QByteArray resourcesstateBuiltIn(const QString &path)
{
    QFile f(QStringLiteral(":/html5/exc/resources/") + path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A list of the label's build naming the files (path → bytes), with a host.
QByteArray resourcesstateList(const QByteArray &label, const QList<QPair<QString, QByteArray>> &files,
                              const QByteArray &host = "docs.example")
{
    QByteArray text = "Host: " + host + "\nLast-Modified: 2026-01-02 03:04:05\n\n#define HGBUILDNO \"" + label + "\"\n\n";
    for (const auto &f : files)
        text += resourcesstateLine(f.first, f.second);
    return text;
}

} // namespace

class TestResourcesState : public QObject {
    Q_OBJECT

    QString m_data;
    QString m_home;
    qint64 m_now = 0;

    // Fresh roots, a fresh record and a clock the test moves.
    void freshRoots(const QString &name)
    {
        const QString base = TestEnv::freshDir(name);
        QDir().mkpath(base + QStringLiteral("/home"));
        qputenv("ZT_TEST_HOME", QFile::encodeName(base + QStringLiteral("/home")));
        TestEnv::writeIni("[ztcfg]\nhomeEnvVar=ZT_TEST_HOME\n");
        initHomeAndCacheFolders();
        setDataRoot(base + QStringLiteral("/data"));
        m_data = dataRoot();
        m_home = homeRoot();
        processResourceState() = ResourcesSyncRecord();
        m_now = 1'800'000'000'000;
        setResourcesClock([this] { return m_now; });
        reloadResourceState(false);
    }

private slots:
    void initTestCase() { installPlayerCatalogue(); }

    void builtInWithoutLists()
    {
        freshRoots(QStringLiteral("builtin"));
        QCOMPARE(resourcesState()->stamp.kind, quint16(1));
        QCOMPARE(resourcesState()->stamp.version, BuildVersion::own());
        QVERIFY(!resourcesstateBuiltIn(resourcesstatePage).isEmpty());
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), resourcesstateBuiltIn(resourcesstatePage));
        QCOMPARE(ResourceStamp::current().kind, quint16(1));
        // The data root changing keeps a built-in catalogue.
        clearResourceState();
        QVERIFY(resourcesState());
        QCOMPARE(resourcesState()->stamp.kind, quint16(1));
    }

    void listOfOwnBuildNotUsed()
    {
        freshRoots(QStringLiteral("ownbuild"));
        const QByteArray page = "<html><head></head><body>own build</body></html>";
        resourcesstateWrite(m_data + QStringLiteral("/resources/") + resourcesstatePage, page);
        const BuildVersion own = BuildVersion::own();
        const QByteArray label = QByteArray::number(own.build) + " x "
                                 + QByteArray::number(own.date, 16).insert(6, '-').insert(4, '-');
        resourcesstateWrite(m_data + QStringLiteral("/resources/resources.files"),
                            resourcesstateList(label, {{resourcesstatePage, page}}));
        reloadResourceState(false);
        QCOMPARE(resourcesState()->stamp.kind, quint16(1));
        QVERIFY(currentResourceHosts().isEmpty());
    }

    void newerListServes()
    {
        freshRoots(QStringLiteral("newer"));
        const QByteArray page = "<html><head></head><body>NEWER MARK</body></html>";
        const QString file = m_data + QStringLiteral("/resources/") + resourcesstatePage;
        resourcesstateWrite(file, page);
        resourcesstateWrite(m_data + QStringLiteral("/resources/resources.files"),
                            resourcesstateList("1 x 2099-01-01", {{resourcesstatePage, page}}));
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), page);
        QCOMPARE(resourcesState()->stamp.kind, quint16(2));
        QCOMPARE(currentResourceHosts().keys(), QStringList{QStringLiteral("docs.example")});
        const std::unique_ptr<QFile> byPath = resourceFileExists(resourcesstatePage);
        QVERIFY(byPath);
        QCOMPARE(byPath->readAll(), page);
        // Catalogued only what the list names: the built-in tmpl13.js is not.
        QVERIFY(!resourceFileExists(QStringLiteral("web/html5/exc/tmpl13/tmpl13.js")));

        // Changed on disk together with its list: one reload, the new bytes.
        const QByteArray changed = "<html><head></head><body>CHANGED MARK, longer</body></html>";
        resourcesstateWrite(file, changed);
        resourcesstateWrite(m_data + QStringLiteral("/resources/resources.files"),
                            resourcesstateList("1 x 2099-01-01", {{resourcesstatePage, changed}}));
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), changed);

        // Damaged (same size, other bytes): the built-in page serves.
        QByteArray damaged = changed;
        damaged[20] = 'X';
        QFile::remove(file);
        resourcesstateWrite(file, damaged);
        QFile touched(file);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
        touched.close();
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), resourcesstateBuiltIn(resourcesstatePage));
        QCOMPARE(resourcesState()->stamp.kind, quint16(1));
    }

    void homeFirstThenData()
    {
        freshRoots(QStringLiteral("bothroots"));
        const QByteArray dataPage = "<html><head></head><body>data</body></html>";
        resourcesstateWrite(m_data + QStringLiteral("/resources/") + resourcesstatePage, dataPage);
        resourcesstateWrite(m_data + QStringLiteral("/resources/resources.files"),
                            resourcesstateList("1 x 2099-01-01", {{resourcesstatePage, dataPage}}, "data.example"));
        // The home list is of a later build but names a file found nowhere.
        resourcesstateWrite(m_home + QStringLiteral("/resources/resources.files"),
                            resourcesstateList("2 x 2099-02-02", {{resourcesstatePage, "missing"}}, "home.example"));
        reloadResourceState(false);
        QCOMPARE(resourcesState()->stamp.kind, quint16(2));
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), dataPage);
        // Another version than the list tried first: no hosts published.
        QVERIFY(currentResourceHosts().isEmpty());

        // With the home file in place the home list serves.
        const QByteArray homePage = "<html><head></head><body>home</body></html>";
        resourcesstateWrite(m_home + QStringLiteral("/resources/") + resourcesstatePage, homePage);
        resourcesstateWrite(m_home + QStringLiteral("/resources/resources.files"),
                            resourcesstateList("2 x 2099-02-02", {{resourcesstatePage, homePage}}, "home.example"));
        reloadResourceState(false);
        QCOMPARE(resourcesState()->stamp.kind, quint16(3));
        QCOMPARE(mapResourcePath(QStringLiteral("tmpl13")), homePage);
    }

    void confinedToRoot()
    {
        freshRoots(QStringLiteral("confined"));
        const QByteArray page = "<html><head></head><body>outside</body></html>";
        const QString outside = TestEnv::freshDir(QStringLiteral("confined-outside")) + QStringLiteral("/tmpl13.html");
        resourcesstateWrite(outside, page);
        QDir().mkpath(m_data + QStringLiteral("/resources/web/html5/exc/tmpl13"));
        QVERIFY(QFile::link(outside, m_data + QStringLiteral("/resources/") + resourcesstatePage));
        resourcesstateWrite(m_data + QStringLiteral("/resources/resources.files"),
                            resourcesstateList("1 x 2099-01-01", {{resourcesstatePage, page}}));
        reloadResourceState(false);
        QCOMPARE(resourcesState()->stamp.kind, quint16(1));
    }

    void lookupsThatNeedNoReload_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("number 0") << QStringLiteral("tmpl0");
        QTest::newRow("not a number") << QStringLiteral("tmplx");
        QTest::newRow("not a template") << QStringLiteral("page13");
    }

    void lookupsThatNeedNoReload()
    {
        QFETCH(QString, name);
        freshRoots(QStringLiteral("names"));
        const qint64 loaded = processResourceState().stampTakenMs;
        m_now += 1;
        QVERIFY(mapResourcePath(name).isEmpty());
        QVERIFY(!templateFileListing(name));
        QVERIFY(!serveResourceFile(name, name + QStringLiteral(".html")));
        QCOMPARE(processResourceState().stampTakenMs, loaded);
        // A template the players do not play: no listing.
        QVERIFY(!templateFileListing(QStringLiteral("tmpl9")));
    }

    // A listing built from a list's catalogue: the template's own files, its
    // common files by "+files_common", its own jquery.js over the shared one,
    // and the animation scripts whose rest is more than ".js".
    void listingFromList()
    {
        freshRoots(QStringLiteral("listing"));
        const QList<QPair<QString, QByteArray>> files = {
            {QStringLiteral("web/html5/exc/tmpl13/tmpl13.html"), "<html><head></head><body>L</body></html>"},
            {QStringLiteral("web/html5/exc/tmpl13/jquery.js"), "own jquery"},
            {QStringLiteral("web/html5/exc/tmpl13/+files_common"), "  snd.mp3 :  ok.mp3 \nrt.js\nmissing.png\nsnd.mp3: err.mp3\n"},
            {QStringLiteral("web/html5/exc/tmpl_common/ok.mp3"), "ok"},
            {QStringLiteral("web/html5/exc/tmpl_common/err.mp3"), "err"},
            {QStringLiteral("web/html5/exc/tmpl_common/rt.js"), "rt"},
            {QStringLiteral("web/html5/exc/jquery.js"), "shared jquery"},
            {QStringLiteral("web/html5/anim/.js"), "bare"},
            {QStringLiteral("web/html5/anim/lib/a.js"), "anim"},
            {QStringLiteral("web/html5/anim/b.css"), "style"},
            {QStringLiteral("other/ignored.txt"), "not catalogued"},
        };
        for (const auto &f : files)
            if (!f.first.startsWith(QLatin1String("other/")))
                resourcesstateWrite(m_data + QStringLiteral("/resources/") + f.first, f.second);
        resourcesstateWrite(m_data + QStringLiteral("/resources/other/ignored.txt"), "not catalogued");
        resourcesstateWrite(m_data + QStringLiteral("/resources/resources.files"),
                            resourcesstateList("1 x 2099-01-01", files));
        reloadResourceState(false);
        QCOMPARE(resourcesState()->stamp.kind, quint16(2));
        const QList<TemplateFile> *listing = templateFileListing(QStringLiteral("tmpl13"));
        QVERIFY(listing);
        QStringList names;
        for (const TemplateFile &f : *listing)
            names << f.name;
        QCOMPARE(names, (QStringList{QStringLiteral("jquery.js"), QStringLiteral("tmpl13.html"), QStringLiteral("snd.mp3"),
                                     QStringLiteral("rt.js"), QStringLiteral("lib/a.js")}));
        const std::unique_ptr<QFile> jquery = serveResourceFile(QStringLiteral("tmpl13"), QStringLiteral("jquery.js"));
        QVERIFY(jquery);
        QCOMPARE(jquery->readAll(), QByteArray("own jquery"));
        const std::unique_ptr<QFile> sound = serveResourceFile(QStringLiteral("tmpl13"), QStringLiteral("snd.mp3"));
        QVERIFY(sound);
        QCOMPARE(sound->readAll(), QByteArray("ok"));
        // Exact names only, and nothing outside the catalogue.
        QVERIFY(!serveResourceFile(QStringLiteral("tmpl13"), QStringLiteral("JQUERY.js")));
        QVERIFY(!resourceFileExists(QStringLiteral("other/ignored.txt")));
        QVERIFY(resourceFileExists(QStringLiteral("web/html5/anim/b.css")));
        // A template the players do not play has no listing even when catalogued.
        resourcesstateWrite(m_data + QStringLiteral("/resources/web/html5/exc/tmpl9/tmpl9.html"), "x");
        QVERIFY(!templateFileListing(QStringLiteral("tmpl9")));
    }

    void recheckThroughTheRecord()
    {
        freshRoots(QStringLiteral("recheck"));
        const QByteArray page = "<html><head></head><body>listed</body></html>";
        resourcesstateWrite(m_data + QStringLiteral("/resources/") + resourcesstatePage, page);
        resourcesstateWrite(m_data + QStringLiteral("/resources/resources.files"),
                            resourcesstateList("1 x 2099-01-01", {{resourcesstatePage, page}}));
        reloadResourceState(false);
        QCOMPARE(resourcesState()->stamp.kind, quint16(2));
        QVERIFY(!resourceStateNeedsReload());
        // The list goes: nothing is noticed before the hour has passed.
        QVERIFY(QFile::remove(m_data + QStringLiteral("/resources/resources.files")));
        // A second process loaded the same list after this one did.
        ResourcesSyncRecord other = processResourceState();
        other.stampTakenMs += 5;
        other.carryMs = other.stampTakenMs - 100;
        m_now += 3'599'999;
        QVERIFY(!resourceStateNeedsReload());
        m_now += 1;
        QVERIFY(resourceStateNeedsReload());
        // Invalidated as the most recent load, without a downgrade.
        QCOMPARE(processResourceState().stamp.version.date, quint32(10));
        QCOMPARE(processResourceState().stampTakenMs, m_now);
        QCOMPARE(processResourceState().carryMs, qint64(0));
        // The second process learns it through the record and reloads too,
        // although its own load is later than this one's.
        mergeResourcesRecords(processResourceState(), other);
        QVERIFY(!ResourceStamp::equals(other.stamp, resourcesState()->stamp));
        QCOMPARE(other.stamp.version.date, quint32(10));
        reloadResourceState(false);
        QCOMPARE(resourcesState()->stamp.kind, quint16(1));
        QVERIFY(!resourceStateNeedsReload());
    }

    void shorterIntervalAfterDowngrade()
    {
        freshRoots(QStringLiteral("downgrade"));
        ResourcesSyncRecord &r = processResourceState();
        // Loaded at L = now; downgraded at L - 1000. After s = 16,000 ms the
        // interval is s / 16 = 1,000 ms, so a check 1,000 ms old is due.
        r.stampTakenMs = m_now;
        r.carryMs = m_now - 1000;
        m_now += 16'000;
        r.dataListCheckedMs = r.homeListCheckedMs = m_now - 999;
        QVERIFY(!resourceStateNeedsReload());
        QCOMPARE(r.dataListCheckedMs, m_now - 999);
        r.dataListCheckedMs = m_now - 1000;
        QVERIFY(!resourceStateNeedsReload());
        QCOMPARE(r.dataListCheckedMs, m_now);
        // Never below 500 ms.
        r.stampTakenMs = m_now - 1600;
        r.carryMs = m_now - 1601;
        r.dataListCheckedMs = r.homeListCheckedMs = m_now - 499;
        QVERIFY(!resourceStateNeedsReload());
        QCOMPARE(r.dataListCheckedMs, m_now - 499);
        r.dataListCheckedMs = m_now - 500;
        QVERIFY(!resourceStateNeedsReload());
        QCOMPARE(r.dataListCheckedMs, m_now);
    }

    // A hand-over record meets this process's record through the local
    // server's segment, which knows the later load of a third process.
    void handOverRecordThroughTheServerSegment_data()
    {
        QTest::addColumn<bool>("handOverKnown");
        QTest::newRow("hand-over record without a stamp") << false;
        QTest::newRow("hand-over record of this process's load") << true;
    }

    void handOverRecordThroughTheServerSegment()
    {
        QFETCH(bool, handOverKnown);
        freshRoots(QStringLiteral("handover"));
        ResourcesSyncRecord &own = processResourceState();
        const ResourcesSyncRecord loaded = own;
        ResourcesSyncRecord later = loaded;
        later.stamp.kind = 2;
        later.stamp.size = 100;
        later.stamp.time = 7;
        later.stamp.version = {0x20990101, 1};
        later.stampTakenMs = loaded.stampTakenMs + 50;
        // The segment begins with its creator's record: the later load.
        own = later;
        auto *segment = new LocalServerSegment(QStringLiteral("ztResourcesSync%1").arg(QCoreApplication::applicationPid()));
        const bool created =
            segment->create(m_data, m_home, PublishedDocument{m_data, QByteArray(documentIdentityUnits, 'a'), false});
        setLocalServerSegment(segment);
        own = loaded;
        ResourcesSyncRecord handOver;
        if (handOverKnown)
            handOver = loaded;
        if (created)
            syncResourceState(handOver);
        dropLocalServerSegment();
        QVERIFY(created);
        QCOMPARE(handOver.toBytes(), later.toBytes());
        QCOMPARE(own.toBytes(), later.toBytes());
    }

    void sameMillisecondLoads()
    {
        ResourcesSyncRecord a, b;
        a.stamp.kind = 2;
        a.stamp.version = {0x20990101, 1};
        a.stamp.time = 5;
        b.stamp = a.stamp;
        b.stamp.kind = 3;
        a.stampTakenMs = b.stampTakenMs = 1000;
        mergeResourcesRecords(a, b);
        QCOMPARE(a.toBytes(), b.toBytes());
        QCOMPARE(a.stamp.version.date, quint32(10));
        QVERIFY(!ResourceStamp::equals(a.stamp, b.stamp) || a.stamp.time == std::numeric_limits<qint64>::min());
    }
};

ZT_TEST_MAIN(TestResourcesState)
#include "tst_resourcesstate.moc"
