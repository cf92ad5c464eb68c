// The download manager against nginx (through the fault relay) with a fixture
// title under "/documents/": where media lie, the queue and its budget, holds
// and resumption, download groups with the title's ".files" list and its
// checks, the SVG-text check, and pictures at web addresses.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/paths/localfilemissing.h"
#include "config/prefs.h"
#include "document/content/titlefilesinfo.h"
#include "document/content/webmvideopaths.h"
#include "document/scrivofile.h"
#include "net/downloads/tmpfiledownload.h"
#include "net/downloads/writablefolders.h"
#include "net/media/docdownloadgroup.h"
#include "net/media/netutils.h"
#include "net/media/netutilsdownload.h"
#include "net/media/netutilshost.h"
#include "net/titlefiles/titlefolderdownloads.h"
#include "net/transport/netobjalter.h"
#include "platform/mediaplayer.h"
#include "scene/items/media/multimediaaudioplayer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// openTitle() gives this author to the document record and to the path hooks. Requests made under
// it count as the open document's own, while ensureDocFile() refuses one made for another author's
// file that is missing here.
const QString netutilsAuthor = QStringLiteral("autor@skola.cz");
const QString netutilsTitle = QStringLiteral("ucebnice");

// Each fixture file gets its own seed or size, so a file delivered under the name of another fails
// the comparison. The term i / 251 keeps the content from repeating every 256 bytes, which would
// hide a block resumed at a wrong offset.
QByteArray netutilsBytes(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * seed + i / 251) & 0xff);
    return bytes;
}

// A failing QVERIFY or QCOMPARE returns from this helper only: the test is marked as failed, but
// the caller goes on. Missing folders are created and an existing file is replaced.
void netutilsWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// A file that cannot be opened gives a marker text and not empty bytes, so a missing file never
// compares equal to an empty one.
QByteArray netutilsRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QSet<int> netutilsSet(const QList<int> &ids)
{
    return QSet<int>(ids.begin(), ids.end());
}

// Lower-case hexadecimal, the form in which storeList() writes the checksums.
QByteArray netutilsMd5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex();
}

// The window as the download manager sees it, recording what it is told.
class RecordingNetHost : public NetUtilsHost {
public:
    // The tests set shown and shownPage to choose what the window claims to display; reshows and
    // arrived collect what the manager reports back. init() replaces the whole object, which
    // clears both sides.
    QSet<int> shown;
    int shownPage = 0;
    int reshows = 0;
    QList<QPair<int, bool>> arrived;

    QSet<int> shownItemIds(int &pageId) override
    {
        pageId = shownPage;
        return shown;
    }
    void reshowCurrentPage() override { ++reshows; }
    // The flag tells whether the item still has to refresh itself. It is true for a single file
    // and false after a group that has already shown the whole page again.
    void mediaDownloaded(int id, bool refreshItem) override
    {
        arrived.append(qMakePair(id, refreshItem));
        // As the main window does: a negative id is the audio player's.
        if (id < 0)
            AbstractAudioPlayer::reopenPending(id);
    }
    GraphicsFileItem *findItem(int) override { return nullptr; }
    QWidget *dialogParent() override { return nullptr; }
    // Order and repetitions are kept, so the callers sort the ids or turn them into a set before
    // they compare.
    QList<int> arrivedIds() const
    {
        QList<int> ids;
        for (const auto &entry : arrived)
            ids << entry.first;
        return ids;
    }
};

} // namespace

// Each test opens its own local title folder, while nginx serves one fixed tree for the whole run.
// Document requests go through the relay, whose address is written to the ini as the document
// host, so a fault can be set for every one of them. What a test expects on disk comes from
// m_served, and what was really asked comes from nginx's request list.
class TestNetUtils : public QObject {
    Q_OBJECT

    QString m_www;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    std::unique_ptr<ScrivoFile> m_doc;
    std::unique_ptr<NetUtils> m_net;
    RecordingNetHost m_host;
    QString m_title; // the local title folder
    // Keyed by the path relative to the title, with exact letter case. It is the reference for
    // content checks and for the list entries made by listed().
    QMap<QString, QByteArray> m_served;

    QString served(const QString &relative) const
    {
        return m_www + QStringLiteral("/documents/") + netutilsTitle + QLatin1Char('/') + relative;
    }
    void serve(const QString &relative, const QByteArray &bytes)
    {
        m_served.insert(relative, bytes);
        netutilsWrite(served(relative), bytes);
    }
    // The path as it stands in a request, used for relay faults and nginx's log; served() is the
    // same file on the server's disk.
    QString serverPath(const QString &relative) const
    {
        return QStringLiteral("/documents/") + netutilsTitle + QLatin1Char('/') + relative;
    }
    int requestsFor(const QString &relative) const { return m_nginx->requestsFor(serverPath(relative)).size(); }
    QString local(const QString &relative) const { return m_title + QLatin1Char('/') + relative; }
    // The second place where a title's media may lie. With mode 1 a file in either folder counts
    // as present, so tests of that mode check both.
    QString home(const QString &relative) const
    {
        return homeTitlePath(m_title) + QLatin1Char('/') + relative;
    }
    // The stored ".files" list beside the title, with entries (path, size, md5).
    void storeList(const QList<TitleFilesEntry> &entries)
    {
        // The first line names the document, here "ucebnice/ucebnice.zt x/10k", and each further
        // line is a path, a size and a checksum separated by spaces. The body follows a small
        // header that ends with an empty line. An entry with an empty md5 leaves the third field
        // blank.
        QByteArray body = netutilsTitle.toUtf8() + '/' + netutilsTitle.toUtf8() + ".zt x/10k\n";
        for (const TitleFilesEntry &entry : entries)
            body += entry.path + ' ' + QByteArray::number(entry.size) + ' ' + entry.md5 + '\n';
        netutilsWrite(m_title + QLatin1Char('/') + netutilsTitle + QStringLiteral(".files"),
                      "Host: 127.0.0.1\nLast-Modified: \n\n" + body);
    }
    // The entry matches the served file in size and checksum; tests that need a mismatch change
    // the copy they get. For a name that is no key of m_served the bytes are empty, which gives
    // size 0 and the checksum of empty input.
    TitleFilesEntry listed(const QString &relative) const
    {
        const QByteArray bytes = m_served.value(relative);
        return TitleFilesEntry{relative.toUtf8(), bytes.size(), netutilsMd5(bytes), 1};
    }
    // Call this first in a test: local(), home(), storeList() and tempFiles() all build on
    // m_title. The mode decides which folders count for the author's media: 0 and 1 are used with
    // downloads, and whereMediaLie() also covers -1.
    void openTitle(int mode)
    {
        const QString data = TestEnv::freshDir(QString::fromLatin1(QTest::currentTestFunction()));
        m_title = data + QStringLiteral("/documents/") + netutilsTitle;
        // The home copy does not lie in the fresh folder made above, so files of an earlier test
        // or data row would still be there and make media look present.
        QDir(homeTitlePath(m_title)).removeRecursively();
        QDir().mkpath(m_title);
        DocumentRecord record;
        record.createdBy = netutilsAuthor;
        m_doc.reset(new ScrivoFile(m_title + QLatin1Char('/') + netutilsTitle + QStringLiteral(".zt"), record));
        setCurrentDocument(m_doc.get());
        DocumentPathsHooks hooks;
        hooks.openDocumentAuthor = [] { return netutilsAuthor; };
        // The hook outlives the document, since cleanup() destroys m_doc before it resets the
        // hooks. Hence the test for null.
        hooks.openDocumentFile = [this] { return m_doc ? m_doc->fileName() : QString(); };
        setDocumentPathsHooks(hooks);
        setCurrentDocumentDir(m_title, mode);
    }
    // Idle means that nothing is queued, held or running, for title files as well as for web
    // addresses. Groups are not counted, so tests that use them also wait until liveGroups() is
    // empty. The result is false when the time runs out.
    static bool waitIdle(NetUtils *net, int ms = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (net->totalDownloadCount() > 0 || net->runningUrlCount() > 0 || net->queuedUrlCount() > 0) {
            if (timer.elapsed() > ms)
                return false;
            QTest::qWait(10);
        }
        // Deliveries run from the event loop after the queue let go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A delivered event can schedule further deletions, so deferred deletions are run both
        // before and after the other events.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return true;
    }
    // The "temp" folder lies beside the title folder, below "documents". A folder that does not
    // exist gives an empty list too, so an empty result means nothing is left over, whether or not
    // a download ever started.
    QStringList tempFiles() const
    {
        return QDir(QFileInfo(m_title).absolutePath() + QStringLiteral("/temp")).entryList(QDir::Files);
    }
    int runningCount() const
    {
        int count = 0;
        for (const FolderDownloads *record : m_net->runningFolders())
            count += record->downloads.size();
        return count;
    }
    // Compares the path within the title only, so files of two titles with the same relative path
    // are not told apart.
    bool isRunning(const QString &relative) const
    {
        for (const FolderDownloads *record : m_net->runningFolders())
            for (const NetUtilsDownload *download : record->downloads)
                if (download->relativePath() == relative)
                    return true;
        return false;
    }
    // Asks for one file of the open title and expects the answer 1, which means accepted: whether
    // it starts at once depends on the budget and on held starts. The size is the one announced to
    // the queue, not checked against the server here, and 0 leaves it unknown.
    void queue(const QString &relative, unsigned priority, qint64 size = 0, const QList<int> &ids = {})
    {
        QCOMPARE(m_net->startDocFileDownload(netutilsTitle + QLatin1Char('/') + relative, m_title, false, relative,
                                             true, false, priority, 0, &ids, nullptr, 0, size, nullptr, nullptr,
                                             false),
                 1);
    }

private slots:
    // The server tree is written first, then nginx starts, then the relay on nginx's port, and
    // last the ini with the relay's port. The order cannot change, as each step needs the one
    // before it. The files under "web" lie outside "documents" and serve the tests of plain
    // addresses.
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        serve(QStringLiteral("images/a/pic.png"), netutilsBytes(3000, 3));
        serve(QStringLiteral("images/a/other.png"), netutilsBytes(2000, 5));
        serve(QStringLiteral("images/a/sized.png"), netutilsBytes(2500, 7));
        serve(QStringLiteral("images/a/large.bin"), netutilsBytes(700000, 9));
        for (int i = 0; i < 8; ++i)
            serve(QStringLiteral("images/q/f%1.bin").arg(i), netutilsBytes(1000 + i, 11 + i));
        serve(QStringLiteral("swf/exc1/a.js"), netutilsBytes(1500, 13));
        serve(QStringLiteral("swf/exc1/b.css"), netutilsBytes(1200, 17));
        serve(QStringLiteral("swf/exc1/media/c.png"), netutilsBytes(4000, 19));
        serve(QStringLiteral("swf/exc1/bad.js"), netutilsBytes(900, 23));
        serve(QStringLiteral("swf/exc1/swfplay.html"), QByteArray("<html><body>exc1</body></html>"));
        serve(QStringLiteral("swf/exc2/a.js"), netutilsBytes(1500, 29));
        serve(QStringLiteral("swf/exc2/big.js"), netutilsBytes(400000, 31));
        serve(QStringLiteral("swf/exc2/swfplay.html"), QByteArray("<html><body>exc2</body></html>"));
        serve(QStringLiteral("swf/t1/page.svg"), QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>"));
        for (int i = 0; i < 7; ++i)
            netutilsWrite(m_www + QStringLiteral("/web/p%1.png").arg(i), netutilsBytes(500 + i, 37 + i));
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        // The document server's address is read once, on first use.
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
        initHomeAndCacheFolders();
    }

    // Prefs, relay faults, host failures, failed temporary folders and the writable-folder record
    // outlive a test, so all are reset here. The recording host is renewed before the new manager
    // gets its address.
    void init()
    {
        TestEnv::clearSettings();
        prefs().load();
        prefs().autoSavePeriod = 0;
        prefs().localDocRootMirror.clear();
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
        TmpFileDownload::clearFailedTempFoldersForTest();
        clearWritableFoldersForTest();
        m_host = RecordingNetHost();
        m_net.reset(new NetUtils(&m_host));
    }

    // The manager goes first, while the document and the host it works with still exist. The
    // current document is then set to null before m_doc is destroyed, so the global pointer never
    // refers to a deleted document.
    void cleanup()
    {
        m_net.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setCurrentDocument(nullptr);
        m_doc.reset();
        resetDocumentPathsForTest();
        m_relay->clearFaults();
    }

    // The counter belongs to the whole process, and the expected values hold only if nobody took
    // an id before. Test slots run in the order they are declared, so this one has to stay ahead
    // of every test that uses an audio player.
    void transientIdsCountDown()
    {
        QCOMPARE(nextTransientRequesterId(), -1);
        QCOMPARE(nextTransientRequesterId(), -2);
        QCOMPARE(nextTransientRequesterId(), -3);
    }

    // With mode 0 an absent file is not reported as missing. With -1 only the home copy counts, so
    // a file in the title folder does not help. With 1 either folder will do. A path that starts
    // with ":/" is a Qt resource and never missing.
    void whereMediaLie_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inTitle");
        QTest::addColumn<bool>("missing");
        QTest::newRow("mode off, file missing") << 0 << "images/a/x.png" << false << false;
        QTest::newRow("home copy, file in the title") << -1 << "images/a/x.png" << true << true;
        QTest::newRow("either, file in the title") << 1 << "images/a/x.png" << true << false;
        QTest::newRow("either, file missing") << 1 << "images/a/x.png" << false << true;
        QTest::newRow("a resource") << 1 << ":/images/x.png" << false << false;
    }
    void whereMediaLie()
    {
        QFETCH(int, mode);
        QFETCH(QString, path);
        QFETCH(bool, inTitle);
        QFETCH(bool, missing);
        openTitle(mode);
        if (inTitle)
            netutilsWrite(local(path), "x");
        QCOMPARE(isLocalFileMissing(path, netutilsAuthor), missing);
    }

    // A finished download kept in its temporary file, delivered: the items of
    // the document that was open when they asked are told only while that
    // document is open, the requesters that are no item always; the file goes
    // into place for any requester and is thrown away when nobody wants it.
    void deliveryFollowsTheOpenDocument_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("otherDocument");
        QTest::addColumn<QList<int>>("told");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("same document") << QList<int>{7, -3} << false << QList<int>{-3, 7} << true;
        QTest::newRow("another document open") << QList<int>{7, -3} << true << QList<int>{-3} << true;
        QTest::newRow("an item of another document only") << QList<int>{7} << true << QList<int>() << true;
        QTest::newRow("nobody") << QList<int>() << false << QList<int>() << false;
    }
    // The test drives a single download by hand, without the queue, so that another document can
    // become current between the end of the transfer and its delivery. The ids cover both kinds of
    // requester: 7 is an item, -3 is not.
    void deliveryFollowsTheOpenDocument()
    {
        QFETCH(QList<int>, ids);
        QFETCH(bool, otherDocument);
        QFETCH(QList<int>, told);
        QFETCH(bool, inPlace);
        openTitle(0);
        const QString path = QStringLiteral("images/a/pic.png");
        auto *download = new NetUtilsDownload(netutilsTitle + QLatin1Char('/') + path, m_title, path, 1);
        // A receiver given without a positive size is not told of the size.
        int sizeSignals = 0;
        // This counter shows that size signals were sent at all. Without it, the inactive receiver
        // below could simply mean that there was nothing to report.
        QObject::connect(download, &NetUtilsDownload::sizeChanged, download, [&sizeSignals] { ++sizeSignals; });
        // A timer is a handy receiver: if its slot start() were called, isActive() would say so.
        QTimer receiver;
        download->addInterests(ids, nullptr, 0, 0, &receiver, SLOT(start()));
        TmpFileDownload *transfer = download->start();
        QVERIFY(transfer);
        // The spy is connected before the event loop runs again, so the end of the transfer cannot
        // be missed.
        QSignalSpy finished(transfer, &TmpFileDownload::finished);
        QVERIFY(finished.wait(20000));
        QCOMPARE(transfer->state(), 2);
        QVERIFY(sizeSignals > 0);
        QVERIFY(!receiver.isActive());
        // A finished transfer stays in its temporary file; it is takeResult() that may bring it to
        // its place.
        QVERIFY(!QFileInfo::exists(local(path)));
        // The move-directly flag no longer reaches a finished transfer.
        download->setMoveDirectly();
        QVERIFY(!download->moveDirectly());

        std::unique_ptr<ScrivoFile> other;
        if (otherDocument) {
            const QString folder = TestEnv::freshDir(QStringLiteral("other")) + QStringLiteral("/documents/jiny");
            QVERIFY(QDir().mkpath(folder));
            other.reset(new ScrivoFile(folder + QStringLiteral("/jiny.zt"), DocumentRecord()));
            QVERIFY(other->isOpen());
            // The switch happens only now, after the transfer has ended, so the download was asked
            // for under the first document and is delivered under the second.
            setCurrentDocument(other.get());
        }
        download->takeResult();
        download->delivered = true;
        delete download;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The first document becomes current again before "other" is destroyed at the end of the
        // test, so the global pointer stays valid.
        setCurrentDocument(m_doc.get());

        QList<int> arrived = m_host.arrivedIds();
        // The order of the notices is not part of the rule, so the ids are sorted; the expected
        // lists are written in ascending order.
        std::sort(arrived.begin(), arrived.end());
        QCOMPARE(arrived, told);
        QCOMPARE(QFileInfo::exists(local(path)), inPlace);
        if (inPlace)
            QCOMPARE(netutilsRead(local(path)), m_served.value(path));
        QVERIFY(tempFiles().isEmpty());
    }

    // Covers the answers of ensureDocFile(): 1 for a file that is there, -1 for one being fetched,
    // -2 for one that cannot be had and -3 when only a running request was to be raised and there
    // is none. mirrorCopies() adds 0, a copy made from the mirror.
    void ensureDocFileAnswers()
    {
        openTitle(1); // the author's media in either folder
        // Only in the home copy: there, and nothing is asked of the server.
        netutilsWrite(home(QStringLiteral("images/a/pic.png")), "home");
        // The path is passed by reference and comes back with forward slashes, so each call needs
        // a variable of its own value.
        QString path = QStringLiteral("images\\a\\pic.png");
        const int before = m_nginx->requests().size();
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, nullptr), 1);
        QCOMPARE(path, QStringLiteral("images/a/pic.png"));
        // Another author's file is not on the server.
        path = QStringLiteral("images/a/other.png");
        QCOMPARE(m_net->ensureDocFile(path, QStringLiteral("jiny@skola.cz"), itemRequestPriority, 0, nullptr), -2);
        QCOMPARE(m_nginx->requests().size(), before);
        QCOMPARE(m_net->totalDownloadCount(), 0);

        // Missing: only raising what is under way queues nothing; then
        // fetched, and the item is told when it is there; raising it while it
        // is under way joins it.
        const QList<int> ids{42};
        // The last argument asks only to raise the priority of a download that is already under
        // way. It must not create one, which the count of 0 confirms.
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, &ids, true), -3);
        QCOMPARE(m_net->totalDownloadCount(), 0);
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, &ids), -1);
        QCOMPARE(m_net->totalDownloadCount(), 1);
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority + 1, 0, nullptr, true), -1);
        QCOMPARE(m_net->totalDownloadCount(), 1);
        QVERIFY(waitIdle(m_net.get()));
        QCOMPARE(netutilsRead(local(path)), m_served.value(path));
        // One entry proves that the later request, which named no ids, neither added a notice nor
        // replaced the waiting item.
        QCOMPARE(m_host.arrived, (QList<QPair<int, bool>>{qMakePair(42, true)}));
        QVERIFY(tempFiles().isEmpty());

        // A file the server does not have fails into both folders, and later
        // requests are refused at once until the program restarts.
        path = QStringLiteral("images/a/none.png");
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, &ids), -1);
        QVERIFY(waitIdle(m_net.get()));
        QCOMPARE(m_net->failedFiles().values(netutilsTitle + QStringLiteral("/images/a/none.png")).size(), 2);
        // The count of requests is taken after the failure, so that the refusal below can be shown
        // to come without asking the server again.
        const int asked = requestsFor(path);
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, &ids), -2);
        QCOMPARE(requestsFor(path), asked);
        QVERIFY(!QFileInfo::exists(local(path)) && !QFileInfo::exists(home(path)));
    }

    void pathsLeavingTheTitleAreMissing_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("climbs out") << "images/../../x.png";
        QTest::newRow("absolute") << "/etc/passwd";
        QTest::newRow("drive letter") << "C:/x.png";
        QTest::newRow("NUL") << QStringLiteral("images/a") + QChar(0) + QStringLiteral("x.png");
    }
    // Both ways in, a single file and an item's media, must reject such a path before anything is
    // queued. The request count and the download count together show that neither the network nor
    // the queue was touched.
    void pathsLeavingTheTitleAreMissing()
    {
        QFETCH(QString, path);
        openTitle(0);
        const int before = m_nginx->requests().size();
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, nullptr), -2);
        QCOMPARE(m_net->resolveItemMedia(path, true, netutilsAuthor, 0, itemRequestPriority, 0, 0, 0, false, true), 0);
        QCOMPARE(m_net->totalDownloadCount(), 0);
        QCOMPARE(m_nginx->requests().size(), before);
    }

    // The mirror has the same layout as the documents folder, so a title is found under its own
    // name there. A copy is made during the call itself, hence the answer 0 and a file that can be
    // read on the next line.
    void mirrorCopies()
    {
        openTitle(0);
        const QString mirror = TestEnv::freshDir(QStringLiteral("mirror")) + QStringLiteral("/documents");
        prefs().localDocRootMirror = mirror;
        netutilsWrite(mirror + QLatin1Char('/') + netutilsTitle + QStringLiteral("/images/m/copy.png"), "mirror");
        netutilsWrite(mirror + QLatin1Char('/') + netutilsTitle + QStringLiteral("/images/n/blocked.png"), "mirror");
        const int before = m_nginx->requests().size();
        QString path = QStringLiteral("images/m/copy.png");
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, nullptr), 0);
        QCOMPARE(netutilsRead(local(path)), QByteArray("mirror"));
        // The mirror has it but it cannot be copied (a file stands where its
        // folder would be): not available, and no download either.
        netutilsWrite(local(QStringLiteral("images/n")), "a file");
        path = QStringLiteral("images/n/blocked.png");
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, nullptr), -2);
        QCOMPARE(m_net->totalDownloadCount(), 0);
        QCOMPARE(m_nginx->requests().size(), before);
    }

    // Starts are held at first, so that the queue can be inspected before anything moves. f0 is
    // asked for, then f1, then f0 again: that leaves two downloads, with f0 behind f1, its
    // priority raised to the higher one and the ids of both requests joined.
    void requestsJoinQueuedAndHeldDownloads()
    {
        openTitle(0);
        m_net->setStartsHeld(true);
        const QList<int> first{1};
        const QList<int> second{2, -7};
        queue(QStringLiteral("images/q/f0.bin"), pageBuildPriority, 0, first);
        queue(QStringLiteral("images/q/f1.bin"), pageBuildPriority);
        queue(QStringLiteral("images/q/f0.bin"), itemRequestPriority, 0, second);
        QCOMPARE(m_net->totalDownloadCount(), 2);
        // value(0) gives null on an empty list, so the check below fails cleanly where indexing
        // would crash.
        const FolderDownloads *record = m_net->queuedFolders().value(0);
        QVERIFY(record);
        // The file asked again is the most recently requested one now.
        NetUtilsDownload *download = record->downloads.last();
        QCOMPARE(download->relativePath(), QStringLiteral("images/q/f0.bin"));
        QCOMPARE(download->priority, itemRequestPriority);
        QCOMPARE(netutilsSet(download->requesterIds()), (QSet<int>{1, 2, -7}));

        // A held file asked for again leaves the hold.
        m_net->holdFolderDownloads(m_title);
        QCOMPARE(m_net->heldFolders().size(), 1);
        // The flag decides whether held files count: both files are held now, so the result is 0
        // without them and 2 with them. After f1 is asked for again, one file is queued and one is
        // still held.
        QCOMPARE(m_net->countDownloads(m_title, false), 0);
        QCOMPARE(m_net->countDownloads(m_title, true), 2);
        queue(QStringLiteral("images/q/f1.bin"), itemRequestPriority);
        QCOMPARE(m_net->countDownloads(m_title, false), 1);
        QCOMPARE(m_net->heldFolders().value(0)->downloads.size(), 1);

        // While starts are held nothing starts; then the queue runs.
        QCOMPARE(runningCount(), 0);
        m_net->setStartsHeld(false);
        // Lifting the hold on starts does not start anything by itself here; this call makes the
        // queue run. f0 is still held with its folder and follows only after
        // releaseFolderDownloads().
        m_net->processFinishedDownloads();
        QVERIFY(isRunning(QStringLiteral("images/q/f1.bin")));
        m_net->releaseFolderDownloads(m_title);
        QVERIFY(waitIdle(m_net.get()));
        QCOMPARE(netutilsRead(local(QStringLiteral("images/q/f0.bin"))), m_served.value(QStringLiteral("images/q/f0.bin")));
        QCOMPARE(netutilsRead(local(QStringLiteral("images/q/f1.bin"))), m_served.value(QStringLiteral("images/q/f1.bin")));
        // Item ids are told once each; the negative one goes to the window too.
        QCOMPARE(netutilsSet(m_host.arrivedIds()), (QSet<int>{1, 2, -7}));
    }

    // The budget is the largest size that may start next, given the sizes under way. 99999 and
    // 500000 + 499999 lie one byte below their limits, and 10000000 lies exactly on one. Four
    // transfers allow only a small fifth, whatever their sizes, and -1 means that nothing may
    // start.
    void startBudget_data()
    {
        QTest::addColumn<QList<qint64>>("running");
        QTest::addColumn<qint64>("budget");
        QTest::newRow("four running") << QList<qint64>{10, 10, 10, 10} << qint64(100000);
        QTest::newRow("below 100,000 bytes") << QList<qint64>{99999} << std::numeric_limits<qint64>::max();
        QTest::newRow("below 1,000,000 bytes") << QList<qint64>{500000, 499999} << qint64(10000000);
        QTest::newRow("below 10,000,000 bytes") << QList<qint64>{5000000, 1000000} << qint64(1000000);
        QTest::newRow("10,000,000 bytes") << QList<qint64>{10000000} << qint64(100000);
        QTest::newRow("five running") << QList<qint64>{10, 10, 10, 10, 100000} << qint64(-1);
    }
    void startBudget()
    {
        QFETCH(QList<qint64>, running);
        QFETCH(qint64, budget);
        openTitle(0);
        // Transfers held open by the relay; their sizes are the announced ones.
        FaultRelay::Faults hold;
        // The relay never answers, so no transfer ends and the announced sizes remain the only
        // ones known while the budget is read.
        hold.neverAnswer = true;
        m_relay->setFaults(hold);
        for (int i = 0; i < running.size(); ++i)
            queue(QStringLiteral("images/q/f%1.bin").arg(i), itemRequestPriority, running.at(i));
        // All rows must be startable in their order. In the fourth, 5000000 bytes under way leave
        // a budget of 1000000, which the second file just meets.
        QCOMPARE(runningCount(), running.size());
        QCOMPARE(m_net->startBudget(&m_title), budget);
        QCOMPARE(m_net->startBudget(nullptr), budget);
    }

    // Four transfers of 10 bytes leave a budget of 100000. f4 is one byte too large and stays
    // queued, while f5, of exactly 100000, may start past it. After that five are running and even
    // a single byte has to wait.
    void fifthStartIsSmallAndSixthNever()
    {
        openTitle(0);
        FaultRelay::Faults hold;
        hold.neverAnswer = true;
        m_relay->setFaults(hold);
        for (int i = 0; i < 4; ++i)
            queue(QStringLiteral("images/q/f%1.bin").arg(i), itemRequestPriority, 10);
        QCOMPARE(runningCount(), 4);
        queue(QStringLiteral("images/q/f4.bin"), itemRequestPriority, 100001);
        QCOMPARE(runningCount(), 4);
        queue(QStringLiteral("images/q/f5.bin"), 0xFFFFFFFFu, 100000);
        QCOMPARE(runningCount(), 5);
        QVERIFY(isRunning(QStringLiteral("images/q/f5.bin")));
        queue(QStringLiteral("images/q/f6.bin"), itemRequestPriority, 1);
        QCOMPARE(runningCount(), 5);
        QCOMPARE(m_net->startBudget(&m_title), qint64(-1));
    }

    void shownAndOpenDocumentGoFirst()
    {
        openTitle(0);
        FaultRelay::Faults hold;
        hold.neverAnswer = true;
        m_relay->setFaults(hold);
        const QString other = TestEnv::freshDir(QStringLiteral("otherTitle")) + QStringLiteral("/dalsi");
        for (int i = 0; i < 4; ++i)
            queue(QStringLiteral("images/q/f%1.bin").arg(i), itemRequestPriority, 10);
        // Four transfers are running, so one more may start. The hold lets all three candidates
        // enter the queue before any is chosen; otherwise the first to be added would take the
        // place.
        m_net->setStartsHeld(true);
        // Another folder's file of the highest priority, a higher-priority file
        // of the open title that nothing shows, and one a shown item waits for.
        QCOMPARE(m_net->startDocFileDownload(QStringLiteral("dalsi/x.bin"), other, false, QStringLiteral("x.bin"),
                                             true, false, 0xFFFFFFFFu, 0, nullptr, nullptr, 0, 0, nullptr, nullptr,
                                             false),
                 1);
        queue(QStringLiteral("images/q/f4.bin"), itemRequestPriority);
        queue(QStringLiteral("images/q/f5.bin"), pageBuildPriority, 0, {77});
        // What the window shows is set before the queue runs, as it decides the choice: f5, which
        // item 77 waits for, wins with the lowest priority of the three.
        m_host.shown = {77};
        m_net->setStartsHeld(false);
        m_net->processFinishedDownloads();
        QCOMPARE(runningCount(), 5);
        QVERIFY(isRunning(QStringLiteral("images/q/f5.bin")));
        QVERIFY(!isRunning(QStringLiteral("images/q/f4.bin")));
        QCOMPARE(m_net->countDownloads(other, false), 1);
        // Five running and two still waiting: the file of the other folder and f4.
        QCOMPARE(m_net->totalDownloadCount(), 7);
    }

    // A title's list names the folder whose downloads go.
    void cancelOfATitleFolder()
    {
        openTitle(0);
        // The title lies at <data>/documents/ucebnice, so two steps up give the data root. The
        // list names its title only as "ucebnice/ucebnice.zt", and this root ties that name to the
        // folder opened here.
        setDataRoot(QFileInfo(QFileInfo(m_title).absolutePath()).absolutePath());
        const QString path = QStringLiteral("images/a/large.bin");
        FaultRelay::Faults stall;
        stall.stallAfterFirstChunk = true;
        m_relay->setFaults(serverPath(path), stall);
        queue(path, itemRequestPriority);
        queue(QStringLiteral("images/q/f6.bin"), itemRequestPriority);
        // The cancel should find a partial file to remove, so the test waits for the stalled
        // transfer's file. The small file may be done and moved to its place by then.
        QTRY_VERIFY_WITH_TIMEOUT(tempFiles().size() == 1, 20000);
        TitleFilesInfo other("jiny/jiny.zt", 10);
        other.inHome = false;
        cancelTitleFolderDownloads(other);
        // A list that names another title must leave these downloads alone.
        QVERIFY(m_net->totalDownloadCount() > 0);
        TitleFilesInfo list((netutilsTitle + QStringLiteral("/") + netutilsTitle + QStringLiteral(".zt")).toUtf8(), 10);
        list.inHome = false;
        cancelTitleFolderDownloads(list);
        QCOMPARE(m_net->totalDownloadCount(), 0);
        QVERIFY(tempFiles().isEmpty());
    }

    void holdResumesWithRangeAndCancelLeavesNothing()
    {
        openTitle(0);
        const QString path = QStringLiteral("images/a/large.bin");
        FaultRelay::Faults stall;
        stall.stallAfterFirstChunk = true;
        m_relay->setFaults(serverPath(path), stall);
        queue(path, itemRequestPriority);
        NetUtilsDownload *download = m_net->runningFolders().value(0)->downloads.value(0);
        QVERIFY(download);
        // Without bytes on disk the resumed request would have nothing to continue from, and the
        // check for a range below would mean nothing.
        QTRY_VERIFY_WITH_TIMEOUT(download->transfer()->downloadedSize() > 0, 20000);
        m_net->holdFolderDownloads(m_title);
        QCOMPARE(runningCount(), 0);
        QCOMPARE(m_net->countDownloads(m_title, true), 1);
        QCOMPARE(tempFiles().size(), 1); // the partial file is kept
        QVERIFY(m_net->remainingBytesForFolder(m_title) >= 0);
        // The stall is lifted before the release, as the resumed transfer is a new request and
        // would stop again.
        m_relay->clearFaults();
        m_net->releaseFolderDownloads(m_title);
        QVERIFY(waitIdle(m_net.get()));
        QCOMPARE(netutilsRead(local(path)), m_served.value(path));
        const QList<NginxServer::Request> requests = m_nginx->requestsFor(serverPath(path));
        QVERIFY(!requests.isEmpty());
        // Only the last request counts: the first one asked for the whole file, and the one after
        // the hold must carry a range that starts from the partial file.
        QVERIFY2(requests.last().range.startsWith(QLatin1String("bytes=")), qPrintable(requests.last().range));

        // Cancelling drops everything of the folder, running and queued.
        QFile::remove(local(path));
        m_relay->setFaults(serverPath(path), stall);
        queue(path, itemRequestPriority);
        // The large file is already running when starts are held, so the next one stays queued.
        // The cancel therefore meets both kinds at once.
        m_net->setStartsHeld(true);
        queue(QStringLiteral("images/q/f7.bin"), itemRequestPriority);
        QTRY_VERIFY_WITH_TIMEOUT(tempFiles().size() == 1, 20000);
        QSignalSpy some(m_net.get(), &NetUtils::downloadOfSomeFileMayBeFinished);
        m_net->cancelFolderDownloads(m_title);
        // The signal comes once for the whole folder, not once for each download dropped.
        QCOMPARE(some.count(), 1);
        QCOMPARE(m_net->totalDownloadCount(), 0);
        QVERIFY(tempFiles().isEmpty());
        QVERIFY(!QFileInfo::exists(local(path)));
    }

    // The reply is a child of its owner, and scheduling the reply takes the owner with it. Asking
    // twice must still delete only once, and not during the call: the owner is alive right after
    // it and gone once the event loop has run.
    void replyDeletedOnce()
    {
        auto *owner = new QObject;
        auto *reply = new QObject(owner);
        QPointer<QObject> watchOwner(owner);
        int destroyed = 0;
        connect(reply, &QObject::destroyed, [&destroyed] { ++destroyed; });
        NetUtils::scheduleReplyDeletion(reply);
        NetUtils::scheduleReplyDeletion(reply);
        QVERIFY(watchOwner);
        QTRY_VERIFY(!watchOwner);
        QCoreApplication::processEvents();
        QCOMPARE(destroyed, 1);
    }

    // The audio player waits under its own negative id for a sound the title
    // lacks, and plays it once the file has come.
    void soundPlaysWhenItArrives()
    {
        openTitle(0);
        serve(QStringLiteral("audio/a/ton.wav"), netutilsRead(TestEnv::dataDir() + QStringLiteral("/media/tone.wav")));
        ItemMediaHooks hooks;
        // ensureDocFile() may rewrite the path it is given, while the hook gets a constant one, so
        // it works on a copy. The hook uses this fixture's manager and is therefore taken back at
        // the end of the test.
        hooks.ensureDocFile = [this](const QString &path, const QString &author, unsigned flags, int pageId,
                                     const QList<int> &ids) {
            QString relative = path;
            return m_net->ensureDocFile(relative, author, flags, pageId, &ids);
        };
        setItemMediaHooks(hooks);
        std::unique_ptr<MultimediaAudioPlayer> player(
            qobject_cast<MultimediaAudioPlayer *>(AbstractAudioPlayer::create()));
        player->show();
        player->open(false, QStringLiteral("audio/a/ton.wav"), netutilsAuthor);
        const int waiting = player->pendingRequestId();
        QVERIFY(waiting < 0);
        QVERIFY(waitIdle(m_net.get()));
        // The notice under the player's negative id is the link in the chain: the recording host
        // passes it to reopenPending(), and that makes the waiting player open the file again.
        QVERIFY(m_host.arrivedIds().contains(waiting));
        // Delivered audio buffers show that the sound is really playing and was not merely opened.
        QVERIFY(QTest::qWaitFor(
            [&player] { return player->mediaPlayer() && player->mediaPlayer()->audioBuffersDelivered() > 0; },
            10000));
        QCOMPARE(player->pendingRequestId(), 0);
        player.reset();
        setItemMediaHooks(ItemMediaHooks());
    }

    // The key is the first two folder names, joined with a slash whatever separator the path had.
    // A path with fewer than two folders, or with an empty name among the first two, has no key.
    void mediaFolderKeys_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::newRow("two levels") << "images/a/b.png" << "images/a";
        QTest::newRow("one level") << "images/b.png" << "";
        QTest::newRow("backslashes") << "swf\\exc1\\swfplay.html" << "swf/exc1";
        QTest::newRow("empty first") << "/a/b.png" << "";
        QTest::newRow("empty second") << "images//b.png" << "";
    }
    void mediaFolderKeys()
    {
        QFETCH(QString, path);
        QFETCH(QString, key);
        QCOMPARE(mediaFolderKey(path), key);
    }

    // With the page and its folder in place the answer is 0 at once: no request, no group. The
    // mirror folder is empty and has to stay so, which shows that files found in the title are not
    // copied into it.
    void presentFilesNeedNothing()
    {
        openTitle(0);
        prefs().localDocRootMirror = TestEnv::freshDir(QStringLiteral("unusedMirror"));
        netutilsWrite(local(QStringLiteral("swf/exc9/swfplay.html")), "page");
        netutilsWrite(local(QStringLiteral("swf/exc9/a.js")), "js");
        const int before = m_nginx->requests().size();
        QString path = QStringLiteral("swf/exc9/swfplay.html");
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 0, itemRequestPriority, 1, 1, 5, false, true), 0);
        QCOMPARE(m_nginx->requests().size(), before);
        QVERIFY(QDir(prefs().localDocRootMirror).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
        QVERIFY(DocDownloadGroup::liveGroups().isEmpty());
    }

    // A template exercise's page comes from the program's own players: its
    // exercise folder on disk is all it needs, also for an item that has no
    // file rows of its own yet (one just made by a configurator).
    void templateExerciseNeedsOnlyItsFolder()
    {
        openTitle(0);
        // Only a data file is written. The page tmpl14.html itself is not on disk, and still the
        // item counts as complete.
        netutilsWrite(local(QStringLiteral("swf/user_swf/exc0001/data.js")), "data");
        const int before = m_nginx->requests().size();
        QString path = QStringLiteral("swf/user_swf/exc0001/tmpl14.html");
        QCOMPARE(m_net->resolveItemMedia(path, true, netutilsAuthor, 0, itemRequestPriority, 1, 1, 5, false, true), 0);
        QCOMPARE(m_nginx->requests().size(), before);
        QVERIFY(DocDownloadGroup::liveGroups().isEmpty());
    }

    // A missing exercise folder comes as one group from the title's list: its
    // files go into place together, the page last, one that fails the list's
    // checks stays out, and the page is shown again once.
    void exerciseFolderAsOneGroup()
    {
        openTitle(0);
        // The size stays right and only the checksum is wrong, so it is the checksum test that
        // must keep this file out.
        TitleFilesEntry bad = listed(QStringLiteral("swf/exc1/bad.js"));
        bad.md5 = netutilsMd5("something else");
        // Besides the exercise's own files the list holds a picture of another folder, which must
        // not be fetched, an entry in another letter case and the bare folder name, which is no
        // file.
        storeList({listed(QStringLiteral("images/a/pic.png")), listed(QStringLiteral("swf/exc1/swfplay.html")),
                   listed(QStringLiteral("swf/exc1/a.js")), bad, listed(QStringLiteral("SWF/EXC1/b.css")),
                   listed(QStringLiteral("swf/exc1/media/c.png")), listed(QStringLiteral("swf/exc1"))});
        FaultRelay::Faults slow;
        // The delay makes this file the last to arrive, which gives the loop below time to see the
        // page still absent while other files are there.
        slow.headDelayMs = 400;
        m_relay->setFaults(serverPath(QStringLiteral("swf/exc1/media/c.png")), slow);
        // The window must claim to show the page that the group belongs to, or its end would not
        // show that page again.
        m_host.shownPage = m_doc->actPageId();
        QString path = QStringLiteral("swf/exc1/swfplay.html");
        const int page = m_doc->actPageId();
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 0, itemRequestPriority, page, page, 5, false,
                                         true),
                 -1);
        QCOMPARE(DocDownloadGroup::liveGroups().size(), 1);
        // A second call while it runs only adds its waits.
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 0, itemRequestPriority, page, page, 6, false,
                                         true),
                 -1);
        QCOMPARE(DocDownloadGroup::liveGroups().size(), 1);
        // The other files go into place as they come; the page, and the news
        // for the items, only once the last one is there.
        QElapsedTimer timer;
        timer.start();
        // Two rules are checked at every step: the page is never there before the slow file, and
        // no item is told before the page is there.
        while (!DocDownloadGroup::liveGroups().isEmpty() && timer.elapsed() < 20000) {
            QVERIFY(!QFileInfo::exists(local(path)) || QFileInfo::exists(local(QStringLiteral("swf/exc1/media/c.png"))));
            QVERIFY(m_host.arrived.isEmpty() || QFileInfo::exists(local(path)));
            QTest::qWait(5);
        }
        QVERIFY(waitIdle(m_net.get()));
        QCOMPARE(m_host.reshows, 1);
        QVERIFY(DocDownloadGroup::liveGroups().isEmpty());
        for (const QString &file : {QStringLiteral("swfplay.html"), QStringLiteral("a.js"), QStringLiteral("media/c.png")})
            QCOMPARE(netutilsRead(local(QStringLiteral("swf/exc1/") + file)),
                     m_served.value(QStringLiteral("swf/exc1/") + file));
        // An entry in another letter case is the folder's too.
        QCOMPARE(netutilsRead(local(QStringLiteral("swf/exc1/b.css"))), m_served.value(QStringLiteral("swf/exc1/b.css")));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("swf/exc1/bad.js"))));
        QVERIFY(m_net->failedFiles().contains(netutilsTitle + QStringLiteral("/swf/exc1/bad.js")));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("images/a/pic.png"))));
        QVERIFY(tempFiles().isEmpty());
        // The page was shown again, so the items are told without a refresh.
        QCOMPARE(netutilsSet(m_host.arrivedIds()), (QSet<int>{5, 6}));
        for (const auto &entry : qAsConst(m_host.arrived))
            QVERIFY(!entry.second);

        // Once ended, the same request makes no new group.
        QFile::remove(local(QStringLiteral("swf/exc1/a.js")));
        const int before = m_nginx->requests().size();
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 0, itemRequestPriority, page, page, 5, false,
                                         true),
                 0);
        QVERIFY(DocDownloadGroup::liveGroups().isEmpty());
        QCOMPARE(m_nginx->requests().size(), before);
    }

    // The files of an exercise that its web_files row names, missing in the
    // title folder and in the home copy, come as one group into the title
    // folder while it takes new files, though the exercise folder is not there
    // yet; nothing goes into the home copy.
    void exerciseOfARowComesIntoTheTitleFolder()
    {
        // No list is stored for this title, so the names can come only from the database row: a.js
        // and b.css, separated by a colon. The page is not named there and is fetched as well.
        openTitle(1); // the author's media in either folder
        QSqlQuery q(QSqlDatabase::database());
        QVERIFY2(q.exec(QStringLiteral("create table if not exists web_files (id integer primary key, files text, "
                                       "tmpl text, xml text)")),
                 qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("insert into web_files(id, files, tmpl, xml) values(7, 'a.js:b.css', '', '')")),
                 qPrintable(q.lastError().text()));
        QString path = QStringLiteral("swf/exc1/swfplay.html");
        const int page = m_doc->actPageId();
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 7, itemRequestPriority, page, page, 7, false,
                                         true),
                 -1);
        QVERIFY(waitIdle(m_net.get()));
        // waitIdle() counts downloads and not groups, so the end of the group is waited for
        // separately, here and in the tests below.
        QTRY_VERIFY_WITH_TIMEOUT(DocDownloadGroup::liveGroups().isEmpty(), 20000);
        for (const QString &file : {QStringLiteral("swfplay.html"), QStringLiteral("a.js"), QStringLiteral("b.css")})
            QCOMPARE(netutilsRead(local(QStringLiteral("swf/exc1/") + file)),
                     m_served.value(QStringLiteral("swf/exc1/") + file));
        QVERIFY(!QFileInfo::exists(home(QStringLiteral("swf/exc1"))));
    }

    // A lone page stands aside under "0" while its folder comes, and gets its
    // name back when the group ends, also when it ends without completing.
    void lonePageMovedAsideAndBack()
    {
        openTitle(0);
        storeList({listed(QStringLiteral("swf/exc2/swfplay.html")), listed(QStringLiteral("swf/exc2/a.js")),
                   listed(QStringLiteral("swf/exc2/big.js"))});
        // The text differs from the page on the server, so the comparisons below can tell whether
        // the user's own page came back or was replaced by a download.
        netutilsWrite(local(QStringLiteral("swf/exc2/swfplay.html")), "own page");
        FaultRelay::Faults stall;
        stall.stallAfterFirstChunk = true;
        m_relay->setFaults(serverPath(QStringLiteral("swf/exc2/big.js")), stall);
        QString path = QStringLiteral("swf/exc2/swfplay.html");
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 0, itemRequestPriority, 0, 0, 5, false, true),
                 -1);
        QVERIFY(!QFileInfo::exists(local(path)));
        QCOMPARE(netutilsRead(local(QStringLiteral("swf/exc2/0"))), QByteArray("own page"));
        // Either state shows that the small file has arrived or is on its way while big.js stalls,
        // so the manager is destroyed in the middle of the group.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(local(QStringLiteral("swf/exc2/a.js"))) || tempFiles().size() == 2,
                                 20000);
        // The quit ends the download manager while the group waits.
        m_net.reset();
        QCOMPARE(netutilsRead(local(path)), QByteArray("own page"));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("swf/exc2/0"))));
        QVERIFY(tempFiles().isEmpty());

        // Completed, the page comes back too.
        m_relay->clearFaults();
        m_net.reset(new NetUtils(&m_host));
        // Depending on the moment of the quit, a.js may or may not have been put into place.
        // Removing it gives the second round the same start in both cases.
        QFile::remove(local(QStringLiteral("swf/exc2/a.js")));
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 0, itemRequestPriority, 0, 0, 5, false, true),
                 -1);
        QVERIFY(waitIdle(m_net.get()));
        QTRY_VERIFY_WITH_TIMEOUT(DocDownloadGroup::liveGroups().isEmpty(), 20000);
        QCOMPARE(netutilsRead(local(path)), QByteArray("own page"));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("swf/exc2/0"))));
        QCOMPARE(netutilsRead(local(QStringLiteral("swf/exc2/big.js"))), m_served.value(QStringLiteral("swf/exc2/big.js")));
    }

    void resetFileFailsAndGroupCompletes()
    {
        openTitle(0);
        storeList({listed(QStringLiteral("swf/exc2/swfplay.html")), listed(QStringLiteral("swf/exc2/a.js")),
                   listed(QStringLiteral("swf/exc2/big.js"))});
        FaultRelay::Faults reset;
        // The connection breaks after 100000 of 400000 bytes, so big.js fails for good. The group
        // has to end all the same: the other files and the page go into place, and the page is
        // shown again once.
        reset.resetAfterBodyBytes = 100000;
        m_relay->setFaults(serverPath(QStringLiteral("swf/exc2/big.js")), reset);
        m_host.shownPage = m_doc->actPageId();
        QString path = QStringLiteral("swf/exc2/swfplay.html");
        const int page = m_doc->actPageId();
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 0, itemRequestPriority, page, page, 5, false,
                                         true),
                 -1);
        QVERIFY(waitIdle(m_net.get()));
        QTRY_VERIFY_WITH_TIMEOUT(DocDownloadGroup::liveGroups().isEmpty(), 20000);
        QVERIFY(m_net->failedFiles().contains(netutilsTitle + QStringLiteral("/swf/exc2/big.js")));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("swf/exc2/big.js"))));
        QVERIFY(QFileInfo::exists(local(QStringLiteral("swf/exc2/a.js"))));
        QVERIFY(QFileInfo::exists(local(path)));
        QVERIFY(tempFiles().isEmpty());
        QCOMPARE(m_host.reshows, 1);
    }

    // A web item whose only missing file failed before: its group ends at
    // once, before it has waits, so the page being built is not shown again
    // from inside its own building; the caller gets the title folder.
    void exerciseWhoseFileFailedBeforeEndsAtOnce()
    {
        openTitle(0);
        QSqlQuery q(QSqlDatabase::database());
        // The row names a single file that the server does not have. The page is already on disk,
        // so that file is all the group could wait for.
        QVERIFY2(q.exec(QStringLiteral("create table if not exists web_files (id integer primary key, files text, "
                                       "tmpl text, xml text)")),
                 qPrintable(q.lastError().text()));
        QVERIFY2(q.exec(QStringLiteral("insert into web_files(id, files, tmpl, xml) values(8, 'gone.js', '', '')")),
                 qPrintable(q.lastError().text()));
        netutilsWrite(local(QStringLiteral("swf/exc3/swfplay.html")), "page");
        QString missing = QStringLiteral("swf/exc3/gone.js");
        // This request, made for no item, fails first and puts the file among the failed ones
        // before any group exists.
        QCOMPARE(m_net->ensureDocFile(missing, netutilsAuthor, itemRequestPriority, 0, nullptr, false), -1);
        QTRY_VERIFY_WITH_TIMEOUT(m_net->failedFiles().contains(netutilsTitle + QStringLiteral("/swf/exc3/gone.js")),
                                 20000);
        QVERIFY(waitIdle(m_net.get()));
        m_host.shownPage = m_doc->actPageId();
        // Both counts are taken right before the call and must be the same right after it, as
        // nothing may be reported from inside the building of the page.
        const int reshows = m_host.reshows;
        const int arrived = m_host.arrived.size();
        QString path = QStringLiteral("swf/exc3/swfplay.html");
        const int page = m_doc->actPageId();
        QCOMPARE(m_net->resolveItemMedia(path, false, netutilsAuthor, 8, itemRequestPriority, page, page, 8, false,
                                         true),
                 0);
        QVERIFY(DocDownloadGroup::liveGroups().isEmpty());
        QCOMPARE(m_host.reshows, reshows);
        QCOMPARE(m_host.arrived.size(), arrived);
    }

    void singleFileOfTheWrongSizeFails()
    {
        openTitle(0);
        TitleFilesEntry sized = listed(QStringLiteral("images/a/sized.png"));
        // The list claims 2501 bytes and the server sends 2500. With the checksum emptied, the
        // size is the only thing left to reject the file. The picture with a correct entry shows
        // that the check lets good files through.
        sized.size += 1;
        sized.md5.clear();
        storeList({sized, listed(QStringLiteral("images/a/pic.png"))});
        QString path = QStringLiteral("images/a/sized.png");
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, nullptr), -1);
        path = QStringLiteral("images/a/pic.png");
        QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, nullptr), -1);
        QVERIFY(waitIdle(m_net.get()));
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("images/a/sized.png"))));
        QVERIFY(m_net->failedFiles().contains(netutilsTitle + QStringLiteral("/images/a/sized.png")));
        QCOMPARE(netutilsRead(local(path)), m_served.value(path));
        QVERIFY(tempFiles().isEmpty());
    }

    // How far the bytes below the documents folder (the title and its "temp"
    // folder) grew at most, sampled at every turn of the event loop until the
    // manager is idle; -1 when it did not get idle.
    qint64 peakGrowthUntilIdle()
    {
        const QString documents = QFileInfo(m_title).absolutePath();
        auto total = [documents] {
            qint64 bytes = 0;
            QDirIterator it(documents, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                it.next();
                bytes += it.fileInfo().size();
            }
            return bytes;
        };
        const qint64 baseline = total();
        qint64 peak = baseline;
        QTimer sampler;
        QObject::connect(&sampler, &QTimer::timeout, [&peak, &total] { peak = qMax(peak, total()); });
        // An interval of 0 lets the timer fire at each turn of the event loop, so the samples lie
        // as close together as the loop allows.
        sampler.start(0);
        const bool idle = waitIdle(m_net.get(), 60000);
        sampler.stop();
        // One more total is taken after the last tick, in case the size grew between that tick and
        // the end of the wait.
        return idle ? qMax(peak, total()) - baseline : -1;
    }

    // Ways 0 and 1 take the limit from the list stored beside the title, ways 2 and 3 from an
    // entry handed over by the caller. Way 3 is the counter-check: a file that matches its entry
    // must still arrive whole.
    void fileBeyondItsListIsRefused_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("the open title's list") << 0;
        QTest::newRow("another title opened while it was queued") << 1;
        QTest::newRow("the list a title download names") << 2;
        QTest::newRow("a file that matches the list it was named with") << 3;
    }
    void fileBeyondItsListIsRefused()
    {
        // The list says 100 bytes; the server has 60 MiB.
        const QString huge = QStringLiteral("images/a/huge.png");
        const QByteArray listedBytes = netutilsBytes(100, 41);
        // The file is made once and serves all rows. Resizing sets its length without 60 MiB of
        // content having to be built in memory.
        if (!QFileInfo::exists(served(huge))) {
            QFile file(served(huge));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(60 * 1024 * 1024));
        }
        QFETCH(int, way);
        openTitle(0);
        const TitleFilesEntry listedEntry{huge.toUtf8(), 100, netutilsMd5(listedBytes), 1};
        const QString relative = way == 3 ? QStringLiteral("images/a/pic.png") : huge;
        if (way == 0 || way == 1)
            storeList({listedEntry, listed(QStringLiteral("images/a/pic.png"))});
        // The download must still be queued when the document is closed below, which is the case
        // this row is about.
        if (way == 1)
            m_net->setStartsHeld(true);
        if (way <= 1) {
            QString path = relative;
            QCOMPARE(m_net->ensureDocFile(path, netutilsAuthor, itemRequestPriority, 0, nullptr), -1);
        } else {
            // No title is open: the caller's entry is the only list.
            setCurrentDocument(nullptr);
            const TitleFilesEntry entry = way == 3 ? listed(relative) : listedEntry;
            QCOMPARE(m_net->startDocFileDownload(netutilsTitle + QLatin1Char('/') + relative, m_title, false,
                                                 relative, true, false, 1, 0, nullptr, nullptr, 0, entry.size,
                                                 nullptr, nullptr, false, &entry),
                     1);
        }
        if (way == 1) {
            // The download keeps the list of the title it was asked for.
            setCurrentDocument(nullptr);
            m_net->setStartsHeld(false);
            m_net->processFinishedDownloads();
        }
        const qint64 peak = peakGrowthUntilIdle();
        // A negative value means that the manager never became idle, so the limit below is
        // compared only with a real measurement.
        QVERIFY(peak >= 0);
        QVERIFY(tempFiles().isEmpty());
        if (way == 3) {
            QCOMPARE(netutilsRead(local(relative)), m_served.value(relative));
            return;
        }
        QVERIFY(!QFileInfo::exists(local(huge)));
        QVERIFY(m_net->failedFiles().contains(netutilsTitle + QLatin1Char('/') + huge));
        // Reading stopped before the listed size plus one chunk was on disk
        // (the list itself was written before the sampling began).
        QVERIFY2(peak < 100 + 65536, qPrintable(QString::number(peak)));
    }

    void svgTextWaitsForItsGlyphs()
    {
        openTitle(0);
        // No list to be had: the group gives up with nothing put into place.
        QString path = QStringLiteral("swf/t1/page.svg");
        const int page = m_doc->actPageId();
        // The file itself exists on the server and would load, but an SVG text also needs what
        // only the title's list can name. The group therefore starts with -1, fails to get the
        // list and ends without telling the item.
        QCOMPARE(m_net->resolveItemMedia(path, true, netutilsAuthor, 0, itemRequestPriority, page, 0, 5, false, true),
                 -1);
        QVERIFY(waitIdle(m_net.get()));
        QTRY_VERIFY_WITH_TIMEOUT(DocDownloadGroup::liveGroups().isEmpty(), 20000);
        QVERIFY(!QFileInfo::exists(local(path)));
        QVERIFY(tempFiles().isEmpty());
        QVERIFY(m_host.arrived.isEmpty());
    }

    // The limit is 50 * 1024 * 1024 = 52428800 bytes. One byte less is still read into memory and
    // checked at once; at the limit the check is put off to the title's list, which cannot be had
    // here, so the file is not put into place.
    void memoryCheckLimit_data()
    {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("one byte below 50 MiB is checked") << qint64(52428799) << true;
        QTest::newRow("50 MiB defers") << qint64(52428800) << false;
    }
    void memoryCheckLimit()
    {
        QFETCH(qint64, size);
        QFETCH(bool, inPlace);
        openTitle(0);
        const QString tmp = TestEnv::freshDir(QStringLiteral("kept")) + QStringLiteral("/ZTkept");
        {
            // The inner block closes the file before its state is read from disk. Resizing gives
            // the wanted length without writing the content.
            QFile file(tmp);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size));
        }
        TmpFileState state;
        state.setFromFile(QFile(tmp));
        auto *kept = new KeptTmpFile(state, false, m_title, QString(), QStringLiteral("swf/g/SVGTEXT"));
        auto *group = new DocDownloadGroup(m_doc->fileName(), m_title, 0, QStringLiteral("swf/g"), 0, ResourceStamp());
        group->fileName = QStringLiteral("SVGTEXT");
        // The server has no list of the title: the deferred group is given up
        // once the list download failed.
        if (group->fileArrived(0, kept)) {
            // A true answer means that the group is done, and then the caller has to end and
            // delete it. Otherwise it goes on waiting for the list and ends by itself, which the
            // next wait covers.
            group->destroy();
            delete group;
        }
        QTRY_VERIFY_WITH_TIMEOUT(DocDownloadGroup::liveGroups().isEmpty(), 20000);
        releaseKeptFile(kept);
        // QFileInfo gives size 0 for a file that does not exist, so one comparison covers both
        // rows. The temporary file must be gone in either case.
        QCOMPARE(QFileInfo(local(QStringLiteral("swf/g/SVGTEXT"))).size(), inPlace ? size : 0);
        QCOMPARE(QFileInfo::exists(tmp), false);
    }

    void playerVideos()
    {
        openTitle(0);
        // The list of paths is shared by the whole process, so entries left by others would spoil
        // the count below.
        webmVideoPaths().clear();
        QStringList files{"JarisFLVPlayer.html", "a.FLV", "b.f4v", "c.webm", "d.WEBM", "e.js"};
        // Videos are told by their ending in any letter case: a.FLV, b.f4v, c.webm and d.WEBM go,
        // while JarisFLVPlayer.html stays although its name contains FLV. Only the two WebM files
        // are remembered by path, and c.webm, passed again below, is not added twice. That makes
        // two entries.
        NetUtils::dropPlayerVideos(files, QStringLiteral("swf/v1"));
        QCOMPARE(files, (QStringList{"JarisFLVPlayer.html", "e.js"}));
        QStringList again{"c.webm"};
        NetUtils::dropPlayerVideos(again, QStringLiteral("swf/v1"));
        QCOMPARE(webmVideoPaths().size(), 2);
        QVERIFY(webmVideoPaths().at(0).endsWith(QLatin1String("swf/v1/d.WEBM"))
                || webmVideoPaths().at(1).endsWith(QLatin1String("swf/v1/d.WEBM")));
    }

    // Pictures at web addresses: six at a time, the one asked again next, a
    // copy reused while unchanged, a failure remembered.
    void webAddressQueue()
    {
        openTitle(0);
        FaultRelay::Faults hold;
        hold.neverAnswer = true;
        m_relay->setFaults(hold);
        FaultRelay::Faults slow;
        slow.headDelayMs = 300;
        // All other addresses hang, while p0 is answered after 300 ms. Exactly one place becomes
        // free, so which address takes it can be observed.
        m_relay->setFaults(QStringLiteral("/web/p0.png"), slow);
        auto address = [this](int i) { return m_relay->url(QStringLiteral("/web/p%1.png").arg(i)); };
        for (int i = 0; i < 6; ++i)
            QVERIFY(m_net->fetchUrlFile(address(i), 10 + i).isEmpty());
        QCOMPARE(m_net->runningUrlCount(), 6);
        QVERIFY(m_net->fetchUrlFile(address(6), 16).isEmpty());
        // This address is queued after p6. As p6 is then asked for once more, p6 must take the
        // free place and this one must not reach the relay.
        QVERIFY(m_net->fetchUrlFile(m_relay->url(QStringLiteral("/web/none.png")), 30).isEmpty());
        QCOMPARE(m_net->queuedUrlCount(), 2);
        // Asked again, the first queued address starts next, when p0 is done.
        QVERIFY(m_net->fetchUrlFile(address(6), 17).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(m_net->queuedUrlCount(), 1, 20000);
        QCOMPARE(m_net->runningUrlCount(), 6);
        auto paths = [this] {
            QStringList seen;
            for (const FaultRelay::Connection &connection : m_relay->connections())
                seen << connection.path;
            return seen;
        };
        QTRY_VERIFY_WITH_TIMEOUT(paths().contains(QStringLiteral("/web/p6.png")), 20000);
        QVERIFY(!paths().contains(QStringLiteral("/web/none.png")));
        // p0 has been fetched by now, so the call returns the path of its copy at once; for an
        // address still on its way it returns an empty text.
        QCOMPARE(netutilsRead(m_net->fetchUrlFile(address(0), 10)), netutilsRead(m_www + QStringLiteral("/web/p0.png")));
    }

    void webAddressCopies()
    {
        openTitle(0);
        const QString address = m_relay->url(QStringLiteral("/web/p1.png"));
        QVERIFY(m_net->fetchUrlFile(address, 10).isEmpty());
        // Each try asks again under the same id. The call returns an empty text until the copy is
        // there, so it doubles as the test for completion.
        QTRY_VERIFY_WITH_TIMEOUT(!m_net->fetchUrlFile(address, 10).isEmpty(), 20000);
        const QString copy = m_net->fetchUrlFile(address, 11);
        QCOMPARE(netutilsRead(copy), netutilsRead(m_www + QStringLiteral("/web/p1.png")));
        QVERIFY(copy.startsWith(QDir::tempPath()));
        const int before = m_nginx->requestsFor(QStringLiteral("/web/p1.png")).size();
        // The same path and an unchanged number of requests show that the copy was reused and not
        // fetched a second time.
        QCOMPARE(m_net->fetchUrlFile(address, 12), copy);
        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/web/p1.png")).size(), before);

        // A 404 and a reset are remembered for the rest of the run.
        FaultRelay::Faults reset;
        reset.resetAfterBodyBytes = 100;
        m_relay->setFaults(QStringLiteral("/web/p2.png"), reset);
        for (const QString &failing : {QStringLiteral("/web/none.png"), QStringLiteral("/web/p2.png")}) {
            QVERIFY(m_net->fetchUrlFile(m_relay->url(failing), 30).isEmpty());
            QTRY_VERIFY_WITH_TIMEOUT(m_net->runningUrlCount() == 0, 20000);
            // The connections are counted at the relay, which also sees attempts that never became
            // a complete request at nginx. The second call must add none.
            const int asked = m_relay->connections().size();
            QVERIFY(m_net->fetchUrlFile(m_relay->url(failing), 31).isEmpty());
            QCOMPARE(m_net->runningUrlCount(), 0);
            QCOMPARE(m_relay->connections().size(), asked);
        }

        // A copy changed on disk is fetched again.
        netutilsWrite(copy, "changed");
        QVERIFY(m_net->fetchUrlFile(address, 10).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!m_net->fetchUrlFile(address, 10).isEmpty(), 20000);
        const QString again = m_net->fetchUrlFile(address, 10);
        QCOMPARE(netutilsRead(again), netutilsRead(m_www + QStringLiteral("/web/p1.png")));
        // Only http and https are fetched.
        QVERIFY(m_net->fetchUrlFile(QStringLiteral("file:///etc/passwd"), 10).isEmpty());
        // Nothing running and nothing queued shows that the address was turned down outright and
        // not merely put off.
        QCOMPARE(m_net->runningUrlCount() + m_net->queuedUrlCount(), 0);
        // The quit removes the copies.
        m_net.reset();
        QVERIFY(!QFileInfo::exists(again));
    }
};

ZT_TEST_MAIN(TestNetUtils)
#include "tst_netutils.moc"
