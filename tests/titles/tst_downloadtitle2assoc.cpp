// The workbook rows of "Stáhnout titul" against nginx (through the fault
// relay): a workbook being downloaded, one fetching its own list, one complete
// on disk, one the server does not know; the master check box and the result
// with the ticked workbook only.

#include "support/emptydocument.h"
#include "support/faultrelay.h"
#include "support/nginxserver.h"
#include "support/recordingtitleindexhost.h"
#include "support/smallfiles.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/qlabeldotdotdot.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/content/titlefilesinfo.h"
#include "net/transport/netobjalter.h"
#include "titles/dialogs/downloadtitle2.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"
#include "titles/info/titledownloadparams.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// The row of the workbook grid whose name label reads name.
struct Row {
    QCheckBox *check = nullptr;
    QLabelDotDotDot *status = nullptr;
};

// Compares fullText() of the label in column 1; column 0 of the same row holds the check box and
// column 2 the status. When the grid is missing or no name matches, both pointers of the returned
// Row stay null, so callers check them before use.
Row rowOf(DownloadTitle2 &dialog, const QString &name)
{
    auto *grid = dialog.findChild<QGridLayout *>(QStringLiteral("assocLayout"));
    for (int r = 0; grid && r < grid->rowCount(); ++r) {
        // itemAtPosition() gives null for an empty cell, and the cast gives null for a widget of
        // another class; such rows are skipped, not treated as the end of the grid.
        QLayoutItem *nameItem = grid->itemAtPosition(r, 1);
        auto *label = nameItem ? qobject_cast<QLabelDotDotDot *>(nameItem->widget()) : nullptr;
        if (!label || label->fullText() != name)
            continue;
        Row row;
        row.check = qobject_cast<QCheckBox *>(grid->itemAtPosition(r, 0)->widget());
        row.status = qobject_cast<QLabelDotDotDot *>(grid->itemAtPosition(r, 2)->widget());
        return row;
    }
    return Row();
}

// Reads the Active colour group explicitly, so the result does not change with the window's focus
// or the label's enabled state.
QColor colourOf(const QLabelDotDotDot *label)
{
    return label->palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace

class TestDownloadTitle2Assoc : public QObject {
    Q_OBJECT

    QString m_www;
    std::unique_ptr<NginxServer> m_nginx;
    // Declared after m_nginx and therefore destroyed before it: the relay forwards to that
    // server's port.
    std::unique_ptr<FaultRelay> m_relay;

private slots:
    // The order matters: nginx must run before its plain port goes to the relay, and the relay
    // must run before its port is written as the document host. Requests to that host thus pass
    // the relay first, while m_nginx still records those that are forwarded.
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
        initSettings();
        prefs().setFlag(PrefCreateItemInHome, false);
    }

    // Runs after every test function, a failed one included. The stalled download is aborted here,
    // the free-space override is removed, and deletions posted with deleteLater() are then carried
    // out at once instead of waiting for an event loop.
    void cleanup()
    {
        abortAllTitleDownloads();
        DownloadTitle2::setFreeDiskBytesForTest({});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void rowsOfACatalogueTitle()
    {
        const QString documents = dataDocumentsPath();
        // The catalogue knows the title and names its four workbooks.
        registerTitleDownloadParams(QStringLiteral("kat"), QStringLiteral("Katalogový titul"),
                                    QStringLiteral("3000000:1000:1000:20000000:0"),
                                    QStringLiteral("documents/wbnew/wbnew.zt:documents/wbrun/wbrun.zt:"
                                                   "documents/wbdisk/wbdisk.zt:documents/wbgone/wbgone.zt"));
        // wbnew: only on the server, fetched through its own list.
        writeSmallFile(m_www + QStringLiteral("/documents/wbnew/wbnew.files"),
                       "wbnew/wbnew.zt 1/2000000\nobr.png 5000 0123456789abcdef0123456789abcdef\n");
        // wbdisk: its database lies on disk and its list names nothing more.
        QDir().mkpath(documents + QStringLiteral("wbdisk"));
        writeEmptyDocument(documents + QStringLiteral("wbdisk/wbdisk.zt"), QStringLiteral("wbdisk"));
        writeSmallFile(m_www + QStringLiteral("/documents/wbdisk/wbdisk.files"), "wbdisk/wbdisk.zt 1/1000\n");
        // wbrun: a download of its folder is waiting for its database.
        FaultRelay::Faults stall;
        // The relay holds this one request open, so the download cannot finish while the dialog is
        // examined. The fault is set before the download exists and names only the database path;
        // the lists still get their answers.
        stall.neverAnswer = true;
        m_relay->setFaults(QStringLiteral("/documents/wbrun/wbrun.zt"), stall);
        QDir().mkpath(documents + QStringLiteral("wbrun"));
        auto *temp = new QFile(documents + QStringLiteral("wbrun/wbrun.zt.tmp"));
        QVERIFY(temp->open(QIODevice::ReadWrite));
        TitleFilesInfo running("wbrun/wbrun.zt", 5000, 0, 30, -1, -1);
        running.inHome = false;
        // It has to be registered before the dialog gathers its rows, which the next check
        // confirms. No pointer is kept; cleanup() ends it through abortAllTitleDownloads().
        new TitleCatalogTitleDownload(QStringLiteral("wbrun"), temp, running, false, 0, false, true);
        QVERIFY(isBeingDownloaded(QStringLiteral("wbrun")));

        RecordingTitleIndexHost host;
        DownloadTitle2 dialog(false, true, nullptr, QStringLiteral("kat/kat.zt"), false);
        auto *cbAssoc = dialog.findChild<QCheckBox *>(QStringLiteral("cbAssoc"));
        auto *butDownload = dialog.findChild<QPushButton *>(QStringLiteral("butDownload"));
        auto *downloadAll = dialog.findChild<QRadioButton *>(QStringLiteral("downloadAll"));
        // Chosen explicitly, so the outcome does not rest on the preset, which differs between
        // pupils and teachers.
        downloadAll->setChecked(true);
        dialog.show();
        // The macro keeps the event loop running while the lists arrive. Only the plain title ends
        // the wait early; a title with an error suffix runs into the timeout and fails.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.windowTitle() == QStringLiteral("Stáhnout titul"), 20000);
        QVERIFY(cbAssoc->isVisible());
        QCOMPARE(cbAssoc->text(), QStringLiteral("Pracovní sešity:"));

        const Row fresh = rowOf(dialog, QStringLiteral("wbnew"));
        const Row run = rowOf(dialog, QStringLiteral("wbrun"));
        const Row disk = rowOf(dialog, QStringLiteral("wbdisk"));
        const Row gone = rowOf(dialog, QStringLiteral("wbgone"));
        // rowOf() returns null pointers for a missing row, so this stops the test before any of
        // them is dereferenced.
        QVERIFY(fresh.check && run.check && disk.check && gone.check);

        QCOMPARE(m_nginx->requestsFor(QStringLiteral("/documents/wbnew/wbnew.files")).size(), 1);
        QCOMPARE(fresh.status->fullText(), QStringLiteral("Nestaženo"));
        QCOMPARE(colourOf(fresh.status), QColor(Qt::black));
        QVERIFY(fresh.check->isEnabled() && fresh.check->isChecked());

        QCOMPARE(run.status->fullText(), QStringLiteral("Stahuje se"));
        QVERIFY(!run.check->isEnabled());
        // A running download is recognised locally, without asking for the workbook's list. The
        // stalled request does not count here, as it is for the .zt file.
        QVERIFY(m_nginx->requestsFor(QStringLiteral("/documents/wbrun/wbrun.files")).isEmpty());

        QCOMPARE(disk.status->fullText(), QStringLiteral("Staženo kompletně"));
        QCOMPARE(colourOf(disk.status), QColor(0, 128, 0));
        // A complete workbook stays selectable, so the master box below moves it as well.
        QVERIFY(disk.check->isEnabled());

        // The server does not know it: the error in red, shrinkable to 40 pixels.
        QCOMPARE(gone.status->fullText(), QStringLiteral("Pracovní sešit nebyl na serveru nalezen."));
        QCOMPARE(colourOf(gone.status), QColor(Qt::red));
        QCOMPARE(gone.status->minimumWidth(), 40);
        QVERIFY(!gone.check->isEnabled());

        // The master box moves only the rows that are offered.
        QVERIFY(cbAssoc->isEnabled());
        // setChecked() works on a disabled box, where click() would not. Ticking it first gives it
        // the opposite of what the master is about to set: had the master touched this row, the
        // tick would be gone.
        run.check->setChecked(true);
        cbAssoc->setChecked(false);
        QVERIFY(!fresh.check->isChecked());
        QVERIFY(!disk.check->isChecked());
        QVERIFY(run.check->isChecked());
        // Cleared again for the opposite direction: the master now ticks the offered rows, and
        // this one has to stay unticked.
        run.check->setChecked(false);
        cbAssoc->setChecked(true);
        QVERIFY(fresh.check->isChecked() && disk.check->isChecked());
        QVERIFY(!run.check->isChecked() && !gone.check->isChecked());

        // Only the ticked workbook comes with the title.
        disk.check->setChecked(false);
        // 2^40 bytes is far more than the title needs, so the real disk cannot bring up the
        // low-space question. The qint64 is needed because shifting a 32-bit int by 40 is
        // undefined.
        DownloadTitle2::setFreeDiskBytesForTest([](const QString &) { return qint64(1) << 40; });
        butDownload->click();
        // DownloadTitle2::result() hides the QDialog method and returns the files list; the base
        // reference reaches the integer dialog code.
        QCOMPARE(static_cast<QDialog &>(dialog).result(), int(QDialog::Accepted));
        const TitleFilesInfo result = dialog.result();
        QCOMPARE(result.databasePath, QByteArray("kat/kat.zt"));
        // Of the four rows only wbnew is still ticked: wbdisk was just unticked, wbrun and wbgone
        // were never offered.
        QCOMPARE(result.workbooks.size(), 1);
        QCOMPARE(result.workbooks.at(0).databasePath, QByteArray("wbnew/wbnew.zt"));
        // The size comes from the first line of the workbook's own list, "1/2000000"; the
        // catalogue record gave only its path. The single entry is obr.png.
        QCOMPARE(result.workbooks.at(0).databaseSize, qint64(2000000));
        QCOMPARE(result.workbooks.at(0).entries.size(), 1);
    }
};

ZT_TEST_MAIN(TestDownloadTitle2Assoc)
#include "tst_downloadtitle2assoc.moc"
