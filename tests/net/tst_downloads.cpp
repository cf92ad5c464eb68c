// Downloads into temporary files against nginx and the fault relay: unique
// temporary names, the "temp" folder beside the target (and the alternative
// folder when that cannot be made), suspension and
// resumption with Range (and every way a resumed reply can fail to continue
// the same file), resets, lying headers, existing destinations, kept files,
// and the writable-folder probe.

#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "net/downloads/tmpfiledownload.h"
#include "net/downloads/tmpfilestate.h"
#include "net/downloads/writablefolders.h"
#include "net/transport/netobj.h"
#include "net/transport/netobjalter.h"
#include "net/transport/proxycandidates.h"
#include "net/transport/tlstrust.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxyQuery>
#include <QSignalSpy>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace zt;
using namespace zt::test;

namespace {

// Fills size bytes with a pattern the tests can compare exactly. The product alone would repeat
// every 256 bytes; adding i / 241 shifts it, so a part written at a wrong offset shows up as a
// difference. With seed 11, byte 0 is 0 and byte 256 is (2816 + 1) & 0xff = 1.
QByteArray downloadsPattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * seed + i / 241) & 0xff);
    return bytes;
}

// Replaces the file at path and reports false when it cannot be opened or takes fewer bytes than
// given. The folder must exist already. Without a valid time the file keeps the modification time
// the write gave it.
bool downloadsWrite(const QString &path, const QByteArray &bytes, const QDateTime &time = QDateTime())
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return false;
    // The time is set through the open handle, after the contents, since writing would move the
    // modification time again.
    if (time.isValid())
        file.setFileTime(time, QFileDevice::FileModificationTime);
    return true;
}

// A file that cannot be opened gives a marker text instead of an empty array, so a missing file
// fails a comparison visibly and is not taken for an empty one.
QByteArray downloadsRead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hidden and system entries are listed too, so a leftover partial file cannot escape the checks. A
// folder that does not exist gives an empty list, so an empty result holds both when "temp" was
// emptied and when it was not made at all.
QStringList downloadsFiles(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Suspends the download after the given number of chunks.
void downloadsSuspendAfter(TmpFileDownload *download, int chunks)
{
    auto *count = new int(0);
    QObject::connect(download, &TmpFileDownload::sizeChanged, download, [download, count, chunks] {
        // The test is for equality, so the suspension happens once: after a resume the count goes
        // on past the limit and the rest of the transfer runs through. With 2 chunks, the second
        // signal suspends and the third does nothing.
        if (++*count == chunks)
            download->suspend();
    });
}

// Runs the event loop until finished is emitted, or returns false after ms milliseconds. The spy
// starts here, so an earlier signal is not seen: call this before the event loop had a chance to
// complete the download.
bool downloadsWaitFinished(TmpFileDownload &download, int ms = 20000)
{
    QSignalSpy finished(&download, &TmpFileDownload::finished);
    return finished.count() > 0 || finished.wait(ms);
}

} // namespace

// The tests share one nginx and one relay in front of it, and tell outcomes by state(): 1 is
// suspended, 2 is complete, -1 is failed, -2 is ended idle, and -3 means the destination was
// already there. Tests that count requests or set faults on a resumed transfer use a path of their
// own, so the log and the faults do not mix with those of others.
class TestDownloads : public QObject {
    Q_OBJECT
    QString m_root;
    // The exact contents of /media.bin, kept for comparison with what arrives. Tests that serve
    // their own file write a copy of it under another name.
    QByteArray m_file;
    // Declared before the relay, so it is destroyed after it: members go in reverse order, and the
    // relay holds the port of this server.
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;

    // Builds the path without making "documents" or "title"; a test that needs them first has to
    // create them. Each caller passes a name of its own, because "temp" lies beside the target and
    // listings would otherwise count the files of another test.
    QString freshTarget(const QString &name)
    {
        // ".../<name>/documents/title": the partial files go to ".../documents/temp".
        const QString target = TestEnv::freshDir(name) + QStringLiteral("/documents/title");
        return target;
    }

private slots:
    // Runs once before the tests. A failed check here makes Qt Test skip all of them, so the tests
    // can use the servers and m_file without checking them again.
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_root = TestEnv::freshDir(QStringLiteral("www"));
        m_file = downloadsPattern(600000, 11);
        QVERIFY(downloadsWrite(m_root + QStringLiteral("/media.bin"), m_file,
                               QDateTime::currentDateTimeUtc().addSecs(-7200)));
        // The root must hold its file and the server must be started first: the relay is
        // constructed with the port nginx listens on.
        m_nginx.reset(new NginxServer(m_root));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
    }

    // Qt Test calls this before each test and each data row. Faults stay set on the shared relay,
    // and the failure records outlive the download objects, so without the clearing one row could
    // change the result of the next.
    void init()
    {
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
        TmpFileDownload::clearFailedTempFoldersForTest();
    }

    void uniqueTemporaryNames()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("unique"));
        const QString pid = QString::number(QCoreApplication::applicationPid());
        bool sameMillisecond = false;
        // Two names clash only when both are made within the same millisecond, which a single try
        // cannot guarantee. The loop repeats up to 50 times and stops at the first clash; the
        // other checks run on each attempt.
        for (int attempt = 0; attempt < 50 && !sameMillisecond; ++attempt) {
            std::unique_ptr<QFile> first(createUniqueTempFile(QStringLiteral(".part"), QDir(folder)));
            std::unique_ptr<QFile> second(createUniqueTempFile(QStringLiteral(".part"), QDir(folder)));
            QVERIFY(first && second);
            const QString a = QFileInfo(*first).fileName();
            const QString b = QFileInfo(*second).fileName();
            QVERIFY(a.startsWith(QStringLiteral("ZT") + pid + QLatin1Char('_')));
            QVERIFY(first->isOpen() && first->size() == 0);
            // The mask keeps the read bits of group and others, and both must be clear, so other
            // users cannot read a partial file.
            QCOMPARE(QFileInfo(*first).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            // chopped(5) takes off ".part". If the first name is "ZT42_7.part", the second has to
            // be "ZT42_7_1.part": the counter goes before the suffix.
            if (b == a.chopped(5) + QStringLiteral("_1.part"))
                sameMillisecond = true;
            first->remove();
            second->remove();
        }
        QVERIFY(sameMillisecond);
        // The folder is not created on demand here; a missing one gives a null pointer, which
        // callers have to check.
        QVERIFY(!createUniqueTempFile(QString(), QDir(folder + QStringLiteral("/missing"))));
    }

    void partialFileBesideTheTarget()
    {
        const QString target = freshTarget(QStringLiteral("beside"));
        TmpFileDownload download;
        // Connected before the download starts, so the first chunk is counted too.
        downloadsSuspendAfter(&download, 2);
        QVERIFY(download.download({m_nginx->url(QStringLiteral("/media.bin"))}, target));
        // Set after download() has returned but before the wait below enters the event loop, so it
        // is in place before the reply is handled. The other tests keep the same order.
        download.finalName = QStringLiteral("media.bin");
        QTRY_COMPARE_WITH_TIMEOUT(download.state(), 1, 20000);
        const QString temp = QFileInfo(target).path() + QStringLiteral("/temp");
        QCOMPARE(downloadsFiles(temp).size(), 1);
        QVERIFY(downloadsFiles(temp).first().startsWith(QStringLiteral("ZT")));
        // Resetting a suspended download gives up its partial file at once, without waiting for
        // the object to be destroyed.
        download.reset();
        QVERIFY(downloadsFiles(temp).isEmpty());
    }

    void suspendAndResumeWithRange()
    {
        const QString target = freshTarget(QStringLiteral("resume"));
        TmpFileDownload download;
        downloadsSuspendAfter(&download, 3);
        // The query makes this request distinct in the server log. Other tests fetch plain
        // /media.bin, and the count of two requests below would not hold if theirs were included.
        QVERIFY(download.download({m_nginx->url(QStringLiteral("/media.bin?resume"))}, target));
        download.finalName = QStringLiteral("sub/media.bin");
        QTRY_COMPARE_WITH_TIMEOUT(download.state(), 1, 20000);
        const qint64 partial = download.downloadedSize();
        // Both bounds matter: at 0 there would be nothing to continue, and at the full size
        // nothing left to ask for.
        QVERIFY(partial > 0 && partial < m_file.size());
        QVERIFY(download.resume());
        QVERIFY(downloadsWaitFinished(download));
        QCOMPARE(download.state(), 2);
        QVERIFY(downloadsRead(target + QStringLiteral("/sub/media.bin")) == m_file);
        const QList<NginxServer::Request> log = m_nginx->requestsFor(QStringLiteral("/media.bin?resume"));
        QCOMPARE(log.size(), 2);
        // The range starts at the number of bytes already held, since offsets count from 0. With
        // 48000 bytes on disk, bytes 0 to 47999 are there and the header reads "bytes=48000-".
        QCOMPARE(log.at(1).range, QStringLiteral("bytes=%1-").arg(partial));
        QCOMPARE(log.at(1).status, 206);
        QVERIFY(downloadsFiles(QFileInfo(target).path() + QStringLiteral("/temp")).isEmpty());
    }

    void resumedReplyThatDoesNotContinue_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("Range stripped") << 0;
        QTest::newRow("file changed on the server") << 1;
        QTest::newRow("no Last-Modified") << 2;
        QTest::newRow("no Content-Length") << 3;
    }
    // Each row suspends a transfer, lets the second reply differ and resumes. The download must
    // notice that the two parts do not belong together, and end with one whole file from a plain
    // request instead of a mixture.
    void resumedReplyThatDoesNotContinue()
    {
        QFETCH(int, fault);
        const QString name = QStringLiteral("/changing%1.bin").arg(fault);
        QVERIFY(downloadsWrite(m_root + name, m_file, QDateTime::currentDateTimeUtc().addSecs(-7200)));
        const QString target = freshTarget(QStringLiteral("continue%1").arg(fault));
        FaultRelay::Faults faults;
        // Rows 2 and 3 spoil the first reply already, so the download lacks the date or the size
        // when it is suspended. Rows 0 and 1 start with no fault and are changed during the
        // suspension below.
        faults.dropLastModified = fault == 2;
        faults.dropContentLength = fault == 3;
        m_relay->setFaults(name, faults);

        TmpFileDownload download;
        downloadsSuspendAfter(&download, 2);
        QVERIFY(download.download({m_relay->url(name)}, target));
        download.finalName = QStringLiteral("media.bin");
        QTRY_COMPARE_WITH_TIMEOUT(download.state(), 1, 20000);
        const QString temp = QFileInfo(target).path() + QStringLiteral("/temp");
        // Without a date or a size nothing can prove the next part continues
        // this one: the partial file goes at once.
        QCOMPARE(downloadsFiles(temp).size(), fault >= 2 ? 0 : 1);

        QByteArray expected = m_file;
        if (fault == 0) {
            FaultRelay::Faults strip;
            strip.stripRange = true;
            m_relay->setFaults(name, strip);
        } else if (fault == 1) {
            // The new file differs in length, in pattern and in date (60 instead of 7200 seconds
            // ago). Old bytes left at its front, or a tail beyond 500000, would therefore fail the
            // comparison.
            expected = downloadsPattern(500000, 13);
            QVERIFY(downloadsWrite(m_root + name, expected, QDateTime::currentDateTimeUtc().addSecs(-60)));
        }
        QVERIFY(download.resume());
        QVERIFY(downloadsWaitFinished(download));
        QCOMPARE(download.state(), 2);
        QVERIFY(downloadsRead(target + QStringLiteral("/media.bin")) == expected);
        const QList<NginxServer::Request> log = m_nginx->requestsFor(name);
        QVERIFY(!log.isEmpty());
        // The request that delivered the file reached nginx without a Range and was answered in
        // full. For rows 0 and 1 the total is left open, as an attempt to continue may come before
        // it.
        QVERIFY(log.last().range.isEmpty());
        QCOMPARE(log.last().status, 200);
        // With the partial file already gone there is no offset to resume from, so the second
        // request asks for the whole file and no third one is needed.
        if (fault >= 2)
            QCOMPARE(log.size(), 2);
        QVERIFY(downloadsFiles(temp).isEmpty());
    }

    void brokenTransfersLeaveNothing_data()
    {
        QTest::addColumn<int>("fault");
        QTest::newRow("reset after N bytes") << 0;
        QTest::newRow("Content-Length that lies") << 1;
        QTest::newRow("Content-Range off the offset") << 2;
    }
    // Rows 0 and 1 break a single transfer; row 2 breaks the resumption of a good one. In each the
    // result is state -1, with neither a partial file nor a destination file left behind.
    void brokenTransfersLeaveNothing()
    {
        QFETCH(int, fault);
        const QString name = QStringLiteral("/broken%1.bin").arg(fault);
        QVERIFY(downloadsWrite(m_root + name, m_file, QDateTime::currentDateTimeUtc().addSecs(-7200)));
        const QString target = freshTarget(QStringLiteral("broken%1").arg(fault));
        FaultRelay::Faults faults;
        if (fault == 0)
            faults.resetAfterBodyBytes = 150000;
        else if (fault == 1)
            faults.contentLengthExtra = 5000;
        TmpFileDownload download;
        if (fault == 2)
            downloadsSuspendAfter(&download, 2);
        m_relay->setFaults(name, faults);
        QVERIFY(download.download({m_relay->url(name)}, target));
        download.finalName = QStringLiteral("media.bin");
        // The shifted header is set after the suspension, so the first part arrives undisturbed
        // and the fault meets the resumed reply.
        if (fault == 2) {
            QTRY_COMPARE_WITH_TIMEOUT(download.state(), 1, 20000);
            FaultRelay::Faults shifted;
            shifted.contentRangeShift = 100;
            m_relay->setFaults(name, shifted);
            QVERIFY(download.resume());
        }
        QVERIFY(downloadsWaitFinished(download));
        // A part that does not start where the partial file ends is never
        // appended.
        QCOMPARE(download.state(), -1);
        const QString temp = QFileInfo(target).path() + QStringLiteral("/temp");
        QVERIFY(downloadsFiles(temp).isEmpty());
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/media.bin")));
    }

    void crawlingTransferLeavesNothing()
    {
        // A server trickling a byte at a time ends as a failed transfer once
        // a window below the minimum rate was measured; the partial file goes.
        NetObj::setMinimumTransferRateForTest(1024, 1200);
        const QString target = freshTarget(QStringLiteral("crawl"));
        FaultRelay::Faults crawl;
        // One byte each 100 ms is about ten bytes a second, so the 600000 bytes could not arrive
        // within the wait; the transfer can end in time only by being given up.
        crawl.trickleIntervalMs = 100;
        m_relay->setFaults(QStringLiteral("/media.bin"), crawl);
        TmpFileDownload download;
        QVERIFY(download.download({m_relay->url(QStringLiteral("/media.bin"))}, target));
        download.finalName = QStringLiteral("media.bin");
        const QString temp = QFileInfo(target).path() + QStringLiteral("/temp");
        // Waiting for the first byte ensures that the partial file exists while the transfer still
        // runs, which the listing and the permission check need.
        QTRY_VERIFY_WITH_TIMEOUT(download.downloadedSize() > 0, 20000);
        QCOMPARE(downloadsFiles(temp).size(), 1);
        // Private while it is written.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(temp + QLatin1Char('/') + downloadsFiles(temp).first()).constData(), &st), 0);
        // The mask 07777 includes the set-id and sticky bits, so the mode must be exactly read and
        // write for the owner.
        QCOMPARE(int(st.st_mode & 07777), 0600);
        const bool finished = downloadsWaitFinished(download);
        // Put back before the result is checked: a failing QVERIFY returns from the function at
        // once, and the limit would then stay in force for the later tests.
        NetObj::setMinimumTransferRateForTest(0, 0);
        QVERIFY(finished);
        QCOMPARE(download.state(), -1);
        QVERIFY(downloadsFiles(temp).isEmpty());
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/media.bin")));
    }

    void existingDestination()
    {
        const QString target = freshTarget(QStringLiteral("exists"));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(downloadsWrite(target + QStringLiteral("/media.bin"), "teacher's own"));
        TmpFileDownload download;
        QVERIFY(download.download({m_nginx->url(QStringLiteral("/media.bin"))}, target));
        download.finalName = QStringLiteral("media.bin");
        QVERIFY(downloadsWaitFinished(download));
        // An occupied destination has a state of its own, apart from -1, and the file there stays
        // as it was while the downloaded one is removed from "temp".
        QCOMPARE(download.state(), -3);
        QCOMPARE(downloadsRead(target + QStringLiteral("/media.bin")), QByteArray("teacher's own"));
        QVERIFY(downloadsFiles(QFileInfo(target).path() + QStringLiteral("/temp")).isEmpty());

        // The same target and name again, now with replaceExisting, end in state 2 with the new
        // contents in place.
        TmpFileDownload replacing;
        QVERIFY(replacing.download({m_nginx->url(QStringLiteral("/media.bin"))}, target));
        replacing.finalName = QStringLiteral("media.bin");
        replacing.replaceExisting = true;
        QVERIFY(downloadsWaitFinished(replacing));
        QCOMPARE(replacing.state(), 2);
        QVERIFY(downloadsRead(target + QStringLiteral("/media.bin")) == m_file);
    }

    // No "temp" folder can be made beside the target (a file stands in its
    // place): the file goes to the alternative folder by way of the "temp"
    // beside that one; without an alternative the download fails (-1), and
    // when the alternative's "temp" cannot be made either it ends idle (-2).
    // The folder that failed is not tried again in this process.
    void alternativeFolderWhenTheTempFails_data()
    {
        QTest::addColumn<int>("alternative"); // 0 none, 1 usable, 2 its "temp" blocked too
        QTest::addColumn<int>("state");
        QTest::newRow("to the alternative") << 1 << 2;
        QTest::newRow("no alternative") << 0 << -1;
        QTest::newRow("the alternative blocked too") << 2 << -2;
    }
    // "data" holds the target and "home" the alternative, each with its own "documents" so that
    // each has a separate "temp" beside it. A plain file under that name keeps the folder from
    // being made.
    void alternativeFolderWhenTheTempFails()
    {
        QFETCH(int, alternative);
        QFETCH(int, state);
        const QString base = TestEnv::freshDir(QStringLiteral("alternative%1").arg(alternative));
        const QString target = base + QStringLiteral("/data/documents/title");
        const QString home = base + QStringLiteral("/home/documents/title");
        QVERIFY(QDir().mkpath(base + QStringLiteral("/data/documents")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("/home/documents")));
        QVERIFY(downloadsWrite(base + QStringLiteral("/data/documents/temp"), "a file where the folder would be"));
        if (alternative == 2)
            QVERIFY(downloadsWrite(base + QStringLiteral("/home/documents/temp"), "in the way too"));

        TmpFileDownload download;
        QVERIFY(download.download({m_nginx->url(QStringLiteral("/media.bin"))}, target));
        // In the row without an alternative the member is left untouched, which is what makes the
        // download fail with -1 instead of moving on.
        if (alternative > 0)
            download.alternativeFolder = home;
        download.finalName = QStringLiteral("images/media.bin");
        QVERIFY(downloadsWaitFinished(download));
        QCOMPARE(download.state(), state);
        QVERIFY(!QFileInfo::exists(target + QStringLiteral("/images/media.bin")));
        if (state != 2) {
            QVERIFY(!QFileInfo::exists(home + QStringLiteral("/images/media.bin")));
            return;
        }
        QVERIFY(downloadsRead(home + QStringLiteral("/images/media.bin")) == m_file);
        // The download rewrites its targetFolder when it changes over, so a caller must read it
        // afterwards to learn where the file went.
        QCOMPARE(download.targetFolder, home);
        QVERIFY(downloadsFiles(base + QStringLiteral("/home/documents/temp")).isEmpty());

        // The way cleared again, the next download into that target still goes
        // straight to the alternative.
        QVERIFY(QFile::remove(base + QStringLiteral("/data/documents/temp")));
        TmpFileDownload again;
        QVERIFY(again.download({m_nginx->url(QStringLiteral("/media.bin"))}, target));
        again.alternativeFolder = home;
        again.finalName = QStringLiteral("images/again.bin");
        QVERIFY(downloadsWaitFinished(again));
        QCOMPARE(again.state(), 2);
        QVERIFY(downloadsRead(home + QStringLiteral("/images/again.bin")) == m_file);
        // Nothing blocks "temp" any more, so its absence shows that the folder was not even tried.
        // This relies on the failure remembered from the first download, and therefore has to stay
        // in the same row.
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/data/documents/temp")));
    }

    void destinationOutsideTheTarget_data()
    {
        QTest::addColumn<QString>("finalName");
        QTest::newRow("climbing") << "../outside.bin";
        QTest::newRow("climbing inside") << "a/../../outside.bin";
        QTest::newRow("absolute") << "/tmp/outside.bin";
    }
    // finalName may contain subfolders, but a path that leaves the target fails with -1. For
    // ".../documents/title", both climbing names lead to ".../documents/outside.bin"; the second
    // starts inside "a" and climbs two levels, so looking at the start of the name would not be
    // enough.
    void destinationOutsideTheTarget()
    {
        QFETCH(QString, finalName);
        const QString target = freshTarget(QStringLiteral("outside"));
        TmpFileDownload download;
        QVERIFY(download.download({m_nginx->url(QStringLiteral("/media.bin"))}, target));
        download.finalName = finalName;
        QVERIFY(downloadsWaitFinished(download));
        QCOMPARE(download.state(), -1);
        QVERIFY(!QFileInfo::exists(QFileInfo(target).path() + QStringLiteral("/outside.bin")));
        QVERIFY(downloadsFiles(QFileInfo(target).path() + QStringLiteral("/temp")).isEmpty());
    }

    // An empty target means there is no destination to move to: the download completes with state
    // 2 and leaves its temporary file in place, described by keptFile().
    void keptTemporaryFile()
    {
        TmpFileDownload download;
        QVERIFY(download.download({m_nginx->url(QStringLiteral("/media.bin"))}, QString()));
        QVERIFY(downloadsWaitFinished(download));
        QCOMPARE(download.state(), 2);
        QVERIFY(download.keptFile());
        // Copied, so that size and identity as recorded at the end of the download can be compared
        // with the file on disk later.
        const TmpFileState kept = *download.keptFile();
        QCOMPARE(kept.size, qint64(m_file.size()));
        QVERIFY(kept.isUnchanged());
        QVERIFY(downloadsRead(kept.fileName) == m_file);

        KeptTmpFile shared(kept, false, QString(), QString(), QStringLiteral("x.bin"));
        QByteArray contents;
        QVERIFY(shared.readContents(contents));
        QVERIFY(contents == m_file);
        // Changed by someone else: not the program's file any more, it stays.
        QVERIFY(downloadsWrite(kept.fileName, "changed"));
        QVERIFY(!kept.isUnchanged());
        // discard() checks the file against the recorded state first. The 7 bytes now there do not
        // match the 600000 recorded, so the file is left alone and the test has to delete it
        // itself.
        shared.discard();
        QVERIFY(QFileInfo::exists(kept.fileName));
        QFile::remove(kept.fileName);
    }

    void writableFolderProbe()
    {
        // The list of accepted folders outlives a single test, and an entry from an earlier one
        // would break the exact comparisons below.
        clearWritableFoldersForTest();
        const QString base = TestEnv::freshDir(QStringLiteral("writable"));
        const QString folder = base + QStringLiteral("/a/b/c");
        QVERIFY(folderAcceptsFiles(folder, QString(), QDateTime::currentMSecsSinceEpoch(), {}, false));
        // Made for the probe and removed again, with every folder it made.
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/a")));
        QCOMPARE(writableFoldersForTest(), QStringList({folder}));

        // Listed: answered without the disk, unless asked to check again.
        QVERIFY(downloadsWrite(base + QStringLiteral("/a"), "a file where the folder was"));
        // The same question gets two answers. With false as the last argument the list is
        // believed, although "a" is now a file and "a/b/c" cannot exist; with true the disk is
        // tried, the probe fails and the entry is dropped.
        QVERIFY(folderAcceptsFiles(folder, QString(), 0, {}, false));
        QVERIFY(!folderAcceptsFiles(folder, QString(), 0, {}, true));
        QVERIFY(writableFoldersForTest().isEmpty());
        // An empty folder name is refused.
        QVERIFY(!folderAcceptsFiles(QString(), QString(), 0, {}, false));
    }

    // A folder below that does not exist yet, named as the callers name it
    // (an exercise folder with its closing "/"), is made for the probe and
    // removed again.
    void probeBelowTheFolder_data()
    {
        QTest::addColumn<QString>("subFolder");
        QTest::newRow("folder") << QStringLiteral("swf/exc5");
        QTest::newRow("folder with a closing slash") << QStringLiteral("swf/exc5/");
    }
    void probeBelowTheFolder()
    {
        QFETCH(QString, subFolder);
        clearWritableFoldersForTest();
        const QString title = TestEnv::freshDir(QStringLiteral("probeBelow"));
        QVERIFY(folderAcceptsFiles(title, subFolder, QDateTime::currentMSecsSinceEpoch(), {}, false));
        // The listed entry is the folder itself, without the subfolder that was probed.
        QCOMPARE(writableFoldersForTest(), QStringList({title}));
        // Both "swf" and "swf/exc5" have to be gone, hidden entries included. The closing slash
        // must not make the removal stop early and leave one of them.
        QVERIFY(QDir(title).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    }

    // Forgetting a file path drops the listed folders that lie above it, compared without regard
    // to case and by whole folder names. For ".../Titles/a/b.png" both "/Titles" and "/titles/a"
    // go, while "/Tit" stays: its text begins the path, but it is not a folder on it.
    void forgettingFolders()
    {
        clearWritableFoldersForTest();
        const QString base = TestEnv::freshDir(QStringLiteral("forget"));
        for (const char *name : {"/Titles", "/titles/a", "/Tit", "/Other"}) {
            QVERIFY(QDir().mkpath(base + QLatin1String(name)));
            QVERIFY(folderAcceptsFiles(base + QLatin1String(name), QString(), 0, {}, false));
        }
        forgetWritableFolder(base + QStringLiteral("/Titles/a/b.png"));
        // The comparison covers the order as well: the remaining entries keep the order in which
        // they were accepted.
        QCOMPARE(writableFoldersForTest(),
                 QStringList({base + QStringLiteral("/Tit"), base + QStringLiteral("/Other")}));
    }

    void cleanupTestCase()
    {
        setSystemProxyQueryForTest({});
    }
};

// The class uses Q_OBJECT inside a .cpp, so the moc output has to be included below, after the
// class definition; without it the meta-object code would be missing at link time.
ZT_TEST_MAIN(TestDownloads)
#include "tst_downloads.moc"
