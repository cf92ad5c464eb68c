// The photo database's waiting dialog against nginx, the photo database
// stand-in behind it and the fault relay: a whole reply, the statuses and
// their sentences, a cancel while data arrive, a reset connection, and the
// cap on the reply's size.

#include "support/faultrelay.h"
#include "support/messageboxrecorder.h"
#include "support/nginxserver.h"
#include "support/photodbstandin.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "dialogs/photodb/downloaddialog.h"
#include "dialogs/photodb/photodbprotocol.h"
#include "net/transport/netobjalter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace zt;
using namespace zt::test;


// Runs the waiting dialog modally against a site started once for the whole class. Tests that need
// an undisturbed server build their address from base(), those that need a broken transfer from
// relayBase(). Each test then compares what exec() returned with the boxes recorded meanwhile and,
// where it matters, with the bytes left in reply().
class TestPhotodbDownload : public QObject {
    Q_OBJECT
    PhotodbSite m_site;
    // These three pointers are borrowed with get(), so m_site stays the owner and they are valid
    // while it lives. They are null until initTestCase() has run.
    PhotodbStandIn *m_standIn = nullptr;
    NginxServer *m_nginx = nullptr;
    FaultRelay *m_relay = nullptr;
    QString m_tree;

    QString base() const { return m_nginx->url(); }
    QString relayBase() const { return m_relay->url(); }

private slots:
    void initTestCase()
    {
        QString error;
        // A failed check returns from here before the pointers are set. Qt Test then skips the
        // test functions, so init() does not run on a null m_relay.
        QVERIFY2(m_site.start(&error), qPrintable(error));
        m_tree = m_site.tree;
        m_standIn = m_site.standIn.get();
        m_nginx = m_site.nginx.get();
        m_relay = m_site.relay.get();
    }

    void init()
    {
        // The relay outlives the single test, so a stall or reset set for one path has to be
        // removed before the next test starts.
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
    }

    void aWholeReply()
    {
        MessageBoxRecorder boxes;
        PhotodbSearchDialogPHP dialog(QUrl(photodbTopDirsAddress(base())), nullptr, kPhotodbReplyCap);
        QCOMPARE(dialog.label()->text(), QStringLiteral("Probíhá načítání..."));
        QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Zrušit"));
        QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        QCOMPARE(boxes.texts, QStringList());
        QStringList images, videos;
        QVERIFY(photodbParseTopDirs(dialog.reply(), images, videos));
        QCOMPARE(images, (QStringList{"I-Mapy", QStringLiteral("Zvířata")}));
        QCOMPARE(videos, QStringList{"Filmy"});

        PhotodbSearchDialogPHP file(photodbFileUrl(base(), QStringLiteral("Zvířata/kočka.jpg")), nullptr,
                                    kPhotodbFileCap);
        QCOMPARE(file.exec(), int(QDialog::Accepted));
        // The expected bytes are read from the site's own tree, at the same relative path that the
        // address asks for.
        QFile onDisk(m_tree + QStringLiteral("/Zvířata/kočka.jpg"));
        QVERIFY(onDisk.open(QIODevice::ReadOnly));
        QCOMPARE(file.reply(), onDisk.readAll());
    }

    void failuresAreReported_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        // False where only the start of the sentence is fixed: the text for 500 stops at an
        // opening quote, and what follows it is not compared.
        QTest::addColumn<bool>("exact");
        QTest::newRow("302") << "/status/302"
                             << QStringLiteral("Stahování dat skončilo HTTP-statusem 302.\nPokud je Vaše připojení k "
                                               "internetu v pořádku,\nzkuste ještě prověřit nastavení firewallu\na "
                                               "antivirového programu.")
                             << true;
        QTest::newRow("missing file") << "/indexer/Zvířata/none.png"
                                      << QStringLiteral(
                                             "Stahování dat skončilo nenalezením požadovaných dat na serveru.")
                                      << true;
        QTest::newRow("500") << "/status/500"
                             << QStringLiteral("Stahování dat skončilo chybou síťového spojení \"") << false;
    }
    void failuresAreReported()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(bool, exact);
        MessageBoxRecorder boxes;
        PhotodbSearchDialogPHP dialog(QUrl(base() + path), nullptr, kPhotodbReplyCap);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // Comparing whole lists also demands exactly one box; a second one would fail here.
        // Further down, value(0) yields an empty string when there is no box, so that case fails
        // without an out-of-range access.
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba stahování dat")});
        if (exact)
            QCOMPARE(boxes.texts.value(0), text);
        else
            QVERIFY2(boxes.texts.value(0).startsWith(text), qPrintable(boxes.texts.value(0)));
    }

    // A file far larger than the relay's first chunk, which then stalls.
    void aCancelWhileDataArriveSaysNothing()
    {
        QByteArray large(4 * 1024 * 1024, '\0');
        // The i / 251 term keeps the bytes from repeating every 256: byte 0 is 0, while byte 256
        // is (1792 + 1) & 0xff = 1.
        for (int i = 0; i < large.size(); ++i)
            large[i] = char((i * 7 + i / 251) & 0xff);
        QFile file(m_tree + QStringLiteral("/Filmy/velky.mp4"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(large) == large.size());
        // Closing writes out what QFile still buffers; the file must be whole on disk before the
        // dialog asks for it.
        file.close();
        FaultRelay::Faults faults;
        faults.stallAfterFirstChunk = true;
        m_relay->setFaults(QStringLiteral("/indexer/Filmy/velky.mp4"), faults);
        MessageBoxRecorder boxes;
        PhotodbSearchDialogPHP dialog(photodbFileUrl(relayBase(), QStringLiteral("Filmy/velky.mp4")), nullptr,
                                      kPhotodbFileCap);
        QTimer poll;
        // exec() blocks in its own event loop, so the click has to come from a timer running
        // inside it. Waiting for a non-empty reply() makes sure the cancel falls after the first
        // data, not before the transfer.
        connect(&poll, &QTimer::timeout, &dialog, [&dialog] {
            if (!dialog.reply().isEmpty())
                dialog.cancelButton()->click();
        });
        poll.start(10);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // Rules out that the whole file had arrived before the cancel took effect.
        QVERIFY(dialog.reply().size() < large.size());
        QCOMPARE(boxes.texts, QStringList());
    }

    void aResetIsNoReply()
    {
        FaultRelay::Faults faults;
        faults.resetAfterBodyBytes = 100;
        m_relay->setFaults(QStringLiteral("/indexer/I-Mapy/Evropa.png"), faults);
        MessageBoxRecorder boxes;
        PhotodbSearchDialogPHP dialog(photodbFileUrl(relayBase(), QStringLiteral("I-Mapy/Evropa.png")), nullptr,
                                      kPhotodbFileCap);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba stahování dat")});
        // Compares just the opening words, which the three sentences in failuresAreReported_data()
        // share, so the test does not depend on which of them a reset leads to.
        QVERIFY(boxes.texts.value(0).startsWith(QStringLiteral("Stahování dat skončilo")));
    }

    void aReplyOverTheCapFails()
    {
        MessageBoxRecorder boxes;
        // The same file is accepted in aWholeReply() under kPhotodbFileCap, so the lower cap is
        // what makes the difference. The file must stay larger than 1000 bytes for this test to
        // mean anything.
        PhotodbSearchDialogPHP dialog(photodbFileUrl(base(), QStringLiteral("Zvířata/kočka.jpg")), nullptr, 1000);
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba stahování dat")});
        QVERIFY(dialog.reply().size() <= 1000);
    }
};

ZT_TEST_MAIN(TestPhotodbDownload)
#include "tst_photodbdownload.moc"
