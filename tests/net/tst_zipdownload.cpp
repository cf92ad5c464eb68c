// The archive download against nginx and the fault relay: the archive is
// fetched into a temporary file of the system's temporary folder, its entries
// below the prefix are unpacked into the target folder, and every failure
// leaves its sentence and no temporary file. An archive without a length
// stops at the ceiling, a crawling one at the rate floor; the text-recognition
// data take only the languages' data files (an archive without one fails and
// makes no folder), and a data file whose own
// configuration names a file for the engine's messages leaves that file as it
// was when the engine reads it.

#include "support/faultrelay.h"
#include "support/filetree.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/files/newziparchive.h"
#include "common/files/zipfiles.h"
#include "config/debuglog.h"
#include "net/media/zipdownload.h"
#include "net/transport/netobj.h"
#include "net/transport/netobjalter.h"
#include "scene/items/ocr/textrecognition.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>
#include <QtEndian>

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

// The system's English data with a configuration part of its own put in
// front of the others, as a data file from a server may carry one.
QByteArray zipdownloadWithConfig(const QByteArray &plain, const QByteArray &config)
{
    const auto *raw = reinterpret_cast<const uchar *>(plain.constData());
    const quint32 count = qFromLittleEndian<quint32>(raw);
    const int table = 4 + 8 * int(count);
    if (count < 2 || plain.size() < table || qFromLittleEndian<qint64>(raw + 4) != -1)
        return QByteArray();
    QByteArray out = plain.left(table);
    auto *head = reinterpret_cast<uchar *>(out.data());
    qToLittleEndian<qint64>(table, head + 4);
    for (quint32 i = 1; i < count; ++i) {
        const qint64 offset = qFromLittleEndian<qint64>(raw + 4 + 8 * i);
        if (offset >= 0)
            qToLittleEndian<qint64>(offset + config.size(), head + 4 + 8 * i);
    }
    return out + config + plain.mid(table);
}

QString zipdownloadSystemEnglish()
{
    for (const QString &version :
         QDir(QStringLiteral("/usr/share/tesseract-ocr")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = QStringLiteral("/usr/share/tesseract-ocr/%1/tessdata/eng.traineddata").arg(version);
        if (QFile::exists(file))
            return file;
    }
    return QString();
}

} // namespace

class TestZipDownload : public QObject {
    Q_OBJECT
    QString m_temp;
    QString m_debugLog;
    QByteArray m_ces;
    QString m_victim;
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
        // Endless for this test: far beyond the ceiling it sets.
        QFile huge(resources + QStringLiteral("/huge.zip"));
        QVERIFY(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(200) << 20));
        huge.close();

        // The data of a server that would have the engine write into a file
        // of the user's: the data file's own configuration part names it for
        // the engine's messages (an unknown variable after it makes the
        // engine write one), and so do configuration files beside it.
        m_victim = TestEnv::freshDir(QStringLiteral("home")) + QStringLiteral("/.bashrc");
        QVERIFY(writeTreeFile(m_victim, "export KEEP=1\n"));
        const QString english = zipdownloadSystemEnglish();
        QVERIFY2(!english.isEmpty(), "tesseract-ocr-eng is not installed");
        const QByteArray naming = "debug_file " + QFile::encodeName(m_victim) + "\nno_such_variable_here 1\n";
        const QByteArray hostile = zipdownloadWithConfig(readTreeFile(english), naming);
        QVERIFY(!hostile.isEmpty());
        QVERIFY(zipdownloadArchive(resources + QStringLiteral("/hostile.zip"),
                                   {{QStringLiteral("tessdata/tst.traineddata"), hostile},
                                    {QStringLiteral("tessdata/configs/digits"), naming},
                                    {QStringLiteral("tessdata/tst.config"), naming},
                                    {QStringLiteral("tessdata/tessconfigs/nobatch"), naming},
                                    {QStringLiteral("tessdata/pdf.ttf"), "font"}}));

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

    // A body without a length beyond the ceiling stops there, and a body that
    // crawls stops at the rate floor: each failure is told and leaves no
    // temporary file and no folder.
    void heldToItsCeilingAndRate_data()
    {
        QTest::addColumn<bool>("crawl");
        QTest::addColumn<QString>("message");
        QTest::newRow("no length, endless")
            << false << "Stahování dat pro OCR bylo zastaveno: archiv je větší, než je povoleno (4194304 bytů).";
        QTest::newRow("a byte now and then") << true << "vypršením času.";
    }
    void heldToItsCeilingAndRate()
    {
        QFETCH(bool, crawl);
        QFETCH(QString, message);
        FaultRelay::Faults faults;
        faults.dropContentLength = true;
        if (crawl) {
            faults.trickleIntervalMs = 100;
            NetObj::setMinimumTransferRateForTest(1024, 1200);
        }
        m_relay->setFaults(QStringLiteral("/resources/huge.zip"), faults);
        const QString target = TestEnv::freshDir(QStringLiteral("ceiling")) + QStringLiteral("/tessdata");
        ZipDownload download(QStringLiteral("OCR"), QUrl(m_relay->url(QStringLiteral("/resources/huge.zip"))),
                             QStringLiteral("tessdata/"), target);
        download.setMaximumBytes(qint64(4) << 20);
        QVERIFY(download.start());
        qint64 largest = 0;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QFileInfo &file : QDir(m_temp).entryInfoList({QStringLiteral("ZT*")}, QDir::Files))
                    largest = qMax(largest, file.size());
                return download.state() != 0;
            }(),
            30000);
        NetObj::setMinimumTransferRateForTest(0, 0);
        QCOMPARE(download.state(), -1);
        QVERIFY2(download.message().contains(message), qPrintable(download.message()));
        QVERIFY2(largest <= qint64(4) << 20, qPrintable(QString::number(largest)));
        QCOMPARE(temporaries(), QStringList());
        QVERIFY(!QFileInfo::exists(target));
    }

    // The recognition data as the window fetches them: only the data file
    // arrives, and the engine reading it leaves the file its configuration
    // part names untouched.
    void recognitionDataNameNoFile()
    {
        const QString target = TestEnv::freshDir(QStringLiteral("ocr")) + QStringLiteral("/tessdata");
        ZipDownload download(QStringLiteral("OCR"), QUrl(m_nginx->url(QStringLiteral("/resources/hostile.zip"))),
                             QStringLiteral("tessdata/"), target);
        download.setEntryFilter(isTessdataArchiveEntry);
        QVERIFY(download.start());
        QVERIFY(waitEnded(download));
        QCOMPARE(download.state(), 1);
        QCOMPARE(filesBelow(target), QStringList{QStringLiteral("tst.traineddata")});

        QImage digits(360, 120, QImage::Format_RGB32);
        digits.fill(Qt::white);
        {
            QPainter painter(&digits);
            QFont font(QStringLiteral("DejaVu Sans"));
            font.setPixelSize(72);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.drawText(digits.rect(), Qt::AlignCenter, QStringLiteral("174"));
        }
        setTessdataFoldersForTest({target});
        QString text;
        const bool read = recognizeText(text, digits, "tst", "0123456789");
        setTessdataFoldersForTest({});
        QVERIFY(read);
        QCOMPARE(text.trimmed(), QStringLiteral("174"));
        QCOMPARE(readTreeFile(m_victim), QByteArray("export KEEP=1\n"));
    }

    // With the window's filter an archive without a language's data file is a
    // failure that says so and makes no folder: an empty "tessdata" would end
    // the offer to fetch the data for the rest of the run.
    void recognitionDataWithoutDataFile()
    {
        const QString target = TestEnv::freshDir(QStringLiteral("nodata")) + QStringLiteral("/tessdata");
        ZipDownload download(QStringLiteral("OCR"), QUrl(m_nginx->url(QStringLiteral("/resources/other.zip"))),
                             QStringLiteral("tessdata/"), target);
        download.setEntryFilter(isTessdataArchiveEntry);
        QVERIFY(download.start());
        QVERIFY(waitEnded(download));
        QCOMPARE(download.state(), -1);
        QCOMPARE(download.message(), QStringLiteral("Stažený archiv neobsahuje žádná data pro OCR."));
        QVERIFY(!QFileInfo::exists(target));
        QCOMPARE(temporaries(), QStringList());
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
