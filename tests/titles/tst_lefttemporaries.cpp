// What a killed run left below a documents folder goes at the next start: the
// download temporaries of processes that no longer run, title databases half
// downloaded that nobody holds, and the hidden temporaries in title and
// exercise folders; what a running process may still write stays.

#include "support/testenv.h"

#include "common/files/temporaries.h"
#include "titles/download/lefttemporaries.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// A file with the bytes, last written at the time (now when invalid).
bool lefttemporariesWrite(const QString &path, const QDateTime &time = QDateTime())
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("partial") != 7)
        return false;
    file.close();
    return !time.isValid()
           || (file.open(QIODevice::Append) && file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class TestLeftTemporaries : public QObject {
    Q_OBJECT

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("download");
        QTest::newRow("plain") << "ZT4242_12345678" << true;
        QTest::newRow("numbered") << "ZT4242_1_7" << true;
        QTest::newRow("with a suffix") << "ZT4242_1.png" << false;
        QTest::newRow("no process id") << "ZT_123" << false;
        QTest::newRow("letters") << "ZTabc_1" << false;
        QTest::newRow("process id 0") << "ZT0_1" << false;
    }
    void names()
    {
        QFETCH(QString, name);
        QFETCH(bool, download);
        qint64 pid = 0;
        QCOMPARE(isDownloadTemporaryName(name, &pid), download);
        if (download)
            QCOMPARE(pid, qint64(4242));
    }

    void whatAKilledRunLeft()
    {
        const QString documents = TestEnv::freshDir(QStringLiteral("documents"));
        const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);

        // A process that ran and ended, and one that still runs (started a
        // moment before the files are written).
        QProcess ended;
        ended.start(QStringLiteral("true"), QStringList());
        QVERIFY(ended.waitForStarted());
        const qint64 endedPid = ended.processId();
        QVERIFY(ended.waitForFinished());
        QProcess running;
        running.start(QStringLiteral("sleep"), {QStringLiteral("60")});
        QVERIFY(running.waitForStarted());
        const qint64 runningPid = running.processId();
        QTest::qWait(50);

        const QString temp = documents + QStringLiteral("/temp/");
        const QString deadOwner = temp + QStringLiteral("ZT%1_100").arg(endedPid);
        const QString liveOwner = temp + QStringLiteral("ZT%1_200").arg(runningPid);
        // The same id, but the process started after the file was written: it
        // is another process that took the id.
        const QString reusedId = temp + QStringLiteral("ZT%1_300_1").arg(runningPid);
        const QString ownFile = temp + QStringLiteral("ZT%1_400").arg(QCoreApplication::applicationPid());
        const QString otherName = temp + QStringLiteral("ZT%1_500.png").arg(endedPid);
        QVERIFY(lefttemporariesWrite(deadOwner, before));
        QVERIFY(lefttemporariesWrite(liveOwner));
        QVERIFY(lefttemporariesWrite(reusedId, before));
        QVERIFY(lefttemporariesWrite(ownFile, before));
        QVERIFY(lefttemporariesWrite(otherName, before));
        // A link of a download's name is no file of ours, nor what it names.
        const QString outside = TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/keep.bin");
        QVERIFY(lefttemporariesWrite(outside, before));
        const QString link = temp + QStringLiteral("ZT%1_600").arg(endedPid);
        QVERIFY(QFile::link(outside, link));

        // Title databases being downloaded: nobody holds the old one; this
        // process holds one open; one was written after this process started.
        const QString staleDatabase = documents + QStringLiteral("/ucebnice/ucebnice.zt.tmp");
        const QString heldDatabase = documents + QStringLiteral("/sesit/sesit_PS.zt.tmp");
        const QString freshDatabase = documents + QStringLiteral("/novy/novy.zt.tmp");
        QVERIFY(lefttemporariesWrite(staleDatabase, before));
        QVERIFY(lefttemporariesWrite(heldDatabase, before));
        QVERIFY(lefttemporariesWrite(freshDatabase));
        QFile held(heldDatabase);
        QVERIFY(held.open(QIODevice::ReadWrite));
        // The hidden temporary of a killed HTML page import in its new
        // exercise folder, and a user's file of a similar name.
        const QString importLeft = documents + QStringLiteral("/ucebnice/swf/import1/.index.html.1a2b3c4d.tmp");
        const QString userFile = documents + QStringLiteral("/ucebnice/swf/import1/poznamky.tmp");
        QVERIFY(lefttemporariesWrite(importLeft, before));
        QVERIFY(lefttemporariesWrite(userFile, before));

        QCOMPARE(removeLeftTemporaries(documents), 4);
        for (const QString &gone : {deadOwner, reusedId, staleDatabase, importLeft})
            QVERIFY2(!QFileInfo::exists(gone), qPrintable(gone));
        for (const QString &kept : {liveOwner, ownFile, otherName, heldDatabase, freshDatabase, userFile, outside})
            QVERIFY2(QFileInfo::exists(kept), qPrintable(kept));
        QVERIFY(QFileInfo(link).isSymLink());
        running.kill();
        running.waitForFinished();
    }

    void missingFolderRemovesNothing()
    {
        QCOMPARE(removeLeftTemporaries(TestEnv::freshDir(QStringLiteral("none")) + QStringLiteral("/documents")), 0);
        QCOMPARE(removeLeftTemporaries(QString()), 0);
    }
};

ZT_TEST_MAIN(TestLeftTemporaries)
#include "tst_lefttemporaries.moc"
