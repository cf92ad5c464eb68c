// The archive download against nginx and the fault relay: the archive is
// fetched into a temporary file of the system's temporary folder, its entries
// below the prefix are unpacked into the target folder, and every failure
// leaves its sentence and no temporary file.

#include "support/faultrelay.h"
#include "support/filetree.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/files/newziparchive.h"
#include "common/files/zipfiles.h"
#include "config/debuglog.h"
#include "net/media/zipdownload.h"
#include "net/transport/netobjalter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// An archive of the given entries (name, content), written with the program's
// own archive writer.
bool zipdownloadArchive(const QString &path, const QList<QPair<QString, QByteArray>> &entries)
{
    const QString source = path + QStringLiteral(".entry");
    NewZipArchive archive(path);
    QString error;
    if (!archive.open(&error))
        return false;
    for (const auto &entry : entries) {
        if (!writeTreeFile(source, entry.second) || !addFileToZip(archive.handle(), source, entry.first).isNull())
            return false;
    }
    QFile::remove(source);
    return archive.finish(&error);
}

QByteArray zipdownloadNoise(int size)
{
    QByteArray bytes(size, '\0');
    QRandomGenerator generator(124);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(generator.generate() & 0xff);
    return bytes;
}

} // namespace

class TestZipDownload : public QObject {
    Q_OBJECT
    QString m_temp;
    QString m_debugLog;
    QByteArray m_ces;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;

    // The download's temporary files in the system's temporary folder.
    QStringList temporaries() const
    {
        return QDir(m_temp).entryList({QStringLiteral("ZT*")}, QDir::Files | QDir::Hidden);
    }

    static bool waitEnded(const ZipDownload &download)
    {
        QElapsedTimer clock;
        clock.start();
        while (download.state() == 0 && clock.elapsed() < 30000)
            QTest::qWait(10);
        return download.state() != 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        // A temporary folder of this test alone, so that its files can be counted.
        m_temp = TestEnv::freshDir(QStringLiteral("tmp"));
        qputenv("TMPDIR", QFile::encodeName(m_temp));
        QCOMPARE(QDir(QDir::tempPath()).canonicalPath(), QDir(m_temp).canonicalPath());
        m_debugLog = TestEnv::freshDir(QStringLiteral("log")) + QStringLiteral("/debug.log");
        TestEnv::writeIni("[ztcfg]\ndebug=1\ndebugFile=" + m_debugLog.toUtf8() + "\n");
        resetDebugLogForTest();

        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        const QString resources = www + QStringLiteral("/resources");
        QVERIFY(QDir().mkpath(resources));
        m_ces = zipdownloadNoise(150000);
        QVERIFY(zipdownloadArchive(resources + QStringLiteral("/tessdata.zip"),
                                   {{QStringLiteral("readme.txt"), "outside the prefix"},
                                    {QStringLiteral("tessdata/ces.traineddata"), m_ces},
                                    {QStringLiteral("tessdata/configs/digits"), "tessedit_char_whitelist 0123456789"}}));
        QVERIFY(zipdownloadArchive(resources + QStringLiteral("/climbing.zip"),
                                   {{QStringLiteral("tessdata/eng.traineddata"), "english"},
                                    {QStringLiteral("tessdata/../../x"), "outside"}}));
        QVERIFY(zipdownloadArchive(resources + QStringLiteral("/other.zip"),
                                   {{QStringLiteral("data/ces.traineddata"), "elsewhere"}}));
        QVERIFY(writeTreeFile(resources + QStringLiteral("/empty.zip"), QByteArray()));
        QVERIFY(zipdownloadArchive(resources + QStringLiteral("/big.zip"),
                                   {{QStringLiteral("tessdata/big.traineddata"), zipdownloadNoise(3000000)}}));

        m_nginx.reset(new NginxServer(www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
    }

    void cleanupTestCase()
    {
        TestEnv::removeIni();
        resetDebugLogForTest();
    }

    void init()
    {
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
    }

    void notStarted()
    {
        ZipDownload download(QStringLiteral("OCR"), QUrl(m_nginx->url(QStringLiteral("/resources/tessdata.zip"))),
                             QStringLiteral("tessdata/"), TestEnv::freshDir(QStringLiteral("unused")));
        QCOMPARE(download.state(), -2);
        QCOMPARE(download.message(), QStringLiteral("Stahování dat pro OCR ještě nezačalo."));
    }

    void unpacking_data()
    {
        QTest::addColumn<QString>("archive");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message"); // empty: not looked at
        QTest::addColumn<QStringList>("files");
        QTest::newRow("below the prefix")
            << "tessdata.zip" << 1 << QString()
            << QStringList{QStringLiteral("ces.traineddata"), QStringLiteral("configs/digits")};
        QTest::newRow("nothing below the prefix") << "other.zip" << 1 << QString() << QStringList();
        QTest::newRow("an entry that climbs out")
            << "climbing.zip" << -1 << "Stažený archiv s daty pro OCR se nepodařilo vybalit na disk." << QStringList();
        QTest::newRow("empty body")
            << "empty.zip" << -1 << "Stažený soubor s daty pro OCR se nepodařilo otevřít jako archiv ZIP."
            << QStringList();
    }
    void unpacking()
    {
        QFETCH(QString, archive);
        QFETCH(int, state);
        QFETCH(QString, message);
        QFETCH(QStringList, files);
        // "<case>/data/tessdata": an entry climbing two levels would land in <case>.
        const QString base = TestEnv::freshDir(QStringLiteral("unpack"));
        const QString target = base + QStringLiteral("/data/tessdata");
        QVERIFY(QDir().mkpath(target));
        // A stale file of the same name is replaced.
        QVERIFY(writeTreeFile(target + QStringLiteral("/ces.traineddata"), "old data"));

        ZipDownload download(QStringLiteral("OCR"),
                             QUrl(m_nginx->url(QStringLiteral("/resources/") + archive)), QStringLiteral("tessdata/"),
                             target);
        QVERIFY(download.start());
        QCOMPARE(download.state(), 0);
        QVERIFY(waitEnded(download));
        QCOMPARE(download.state(), state);
        if (!message.isEmpty())
            QCOMPARE(download.message(), message);
        QCOMPARE(temporaries(), QStringList());

        const QStringList found = filesBelow(target);
        if (files.isEmpty()) {
            // Only the stale file, untouched.
            QCOMPARE(found, QStringList{QStringLiteral("ces.traineddata")});
            QCOMPARE(readTreeFile(target + QStringLiteral("/ces.traineddata")), QByteArray("old data"));
        } else {
            QCOMPARE(found, files);
            QCOMPARE(readTreeFile(target + QStringLiteral("/ces.traineddata")), m_ces);
        }
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/x")));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("/data/x")));
        if (archive == QLatin1String("climbing.zip"))
            QVERIFY(readTreeFile(m_debugLog).contains("tessdata/../../x"));
    }

    void resetMidway()
    {
        FaultRelay::Faults faults;
        faults.resetAfterBodyBytes = 100000;
        m_relay->setFaults(QStringLiteral("/resources/big.zip"), faults);
        const QString target = TestEnv::freshDir(QStringLiteral("reset"));
        ZipDownload download(QStringLiteral("OCR"), QUrl(m_relay->url(QStringLiteral("/resources/big.zip"))),
                             QStringLiteral("tessdata/"), target);
        QVERIFY(download.start());
        QVERIFY(waitEnded(download));
        QCOMPARE(download.state(), -1);
        QVERIFY2(download.message().startsWith(
                     QStringLiteral("Stahování dat pro OCR skončilo chybou síťového spojení \"")),
                 qPrintable(download.message()));
        QCOMPARE(temporaries(), QStringList());
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    void restartCancelAndDestroy()
    {
        FaultRelay::Faults faults;
        faults.stallAfterFirstChunk = true;
        m_relay->setFaults(QStringLiteral("/resources/big.zip"), faults);
        const int connectionsBefore = m_relay->connections().size();
        const QString target = TestEnv::freshDir(QStringLiteral("restart"));
        auto download = std::make_unique<ZipDownload>(
            QStringLiteral("OCR"), QUrl(m_relay->url(QStringLiteral("/resources/big.zip"))), QStringLiteral("tessdata/"),
            target);
        QVERIFY(download->start());
        QTRY_COMPARE_WITH_TIMEOUT(temporaries().size(), 1, 20000);
        const QString first = m_temp + QLatin1Char('/') + temporaries().constFirst();

        // A second start drops the first download and its file at once.
        QVERIFY(download->start());
        QVERIFY(!QFileInfo::exists(first));
        QCOMPARE(download->state(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(temporaries().size(), 1, 20000);
        QCOMPARE(m_relay->connections().size(), connectionsBefore + 2);

        download->cancel();
        QCOMPARE(download->state(), -2);
        QCOMPARE(download->message(), QStringLiteral("Stahování dat pro OCR bylo zrušeno."));
        QCOMPARE(temporaries(), QStringList());

        // Started again after the cancel; going away stops it and removes its file.
        QVERIFY(download->start());
        QTRY_COMPARE_WITH_TIMEOUT(temporaries().size(), 1, 20000);
        download.reset();
        QCOMPARE(temporaries(), QStringList());
        QCOMPARE(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }
};

ZT_TEST_MAIN(TestZipDownload)
#include "tst_zipdownload.moc"
