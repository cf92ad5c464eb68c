// Opening a title of the data store whose database is garbage: the window
// offers to download it again from nginx (through the fault relay) and opens
// it at its first page, opens nothing when the user declines a file that is
// no document at all, and keeps running without a document when the download
// breaks off.

#include "support/faultrelay.h"
#include "support/fixturetitles.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include "common/paths/documentpaths.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "net/transport/netobjalter.h"
#include "platform/elevation.h"
#include "titles/download/modaltitledownload.h"
#include "titles/download/registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// Lets a blocking openFile() call run to its end without a user. The timer keeps firing inside the
// event loops of the modal boxes, so poll() reaches them while the test function is still waiting
// in openFile(). The three lists hold what was shown, in order of appearance, for the checks
// afterwards.
class OpenAnswerer : public QObject {
public:
    explicit OpenAnswerer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, &OpenAnswerer::poll);
        m_timer.start(10);
    }
    QStringList titles;
    QStringList texts;
    QStringList progressTitles;

private:
    void poll()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            // The dynamic property marks a window that was already handled. A box stays visible
            // for a while after its click is queued, and without the mark the next tick would
            // record and click it a second time.
            if (!widget->isVisible() || widget->property("answered").toBool())
                continue;
            if (auto *box = qobject_cast<QMessageBox *>(widget)) {
                box->setProperty("answered", true);
                titles << box->windowTitle();
                texts << box->text();
                // button() gives null when the box lacks the wanted button, and Ok is taken
                // instead. One answerer can so serve a question and the message that follows it:
                // Yes for "Varování", then Ok for a box that has no Yes.
                QAbstractButton *button = box->button(m_answer);
                if (!button)
                    button = box->button(QMessageBox::Ok);
                // The click is queued so that the box closes after this loop over the top-level
                // windows has ended. With the button as context object, the click is dropped if
                // the button is destroyed first.
                QTimer::singleShot(0, button, &QAbstractButton::click);
            } else if (auto *progress = qobject_cast<ModalTitleDownload *>(widget)) {
                // The progress window is recorded but not clicked, because a click could cut short
                // the download under test.
                progress->setProperty("answered", true);
                progressTitles << progress->windowTitle();
            }
        }
    }
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
};

} // namespace

class TestDamagedTitleOpen : public QObject {
    Q_OBJECT

    QString m_www;
    // Members are destroyed in reverse order, so the window goes before the relay, and the relay
    // before the server it forwards to.
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;
    std::unique_ptr<QMainWindow> window;
    FixtureTitle m_title;

    // The store path is asked for on each call, so the result follows the setDataRoot() of
    // initTestCase(). No separator is added between the two parts.
    QString local(const QString &relative) const { return dataDocumentsPath() + relative; }

private slots:
    // The order matters: the title has to lie in the web root before it can be fetched, the relay
    // needs the port of the running server, and the settings need the port of the running relay.
    void initTestCase()
    {
        setElevationOverrideForTest(0);
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        m_www = TestEnv::freshDir(QStringLiteral("www"));
        const QString build = TestEnv::freshDir(QStringLiteral("build"));
        m_title.folder = QStringLiteral("poskozeny");
        m_title.file = QStringLiteral("poskozeny.zt");
        m_title.files = {
            {QStringLiteral("swf/e1/swfplay.html"), QStringLiteral("flash"), QByteArray("<html>e1</html>")},
        };
        makeFixtureDatabase(m_title, build + QStringLiteral("/poskozeny.zt"), QString(), 100000);
        serveFixtureTitle(m_www, m_title);
        m_nginx.reset(new NginxServer(m_www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
        // Document requests go to the relay's port and not to nginx directly. Faults set on the
        // relay would otherwise have no effect.
        TestEnv::writeIni("[ztcfg]\ndocumentHost=127.0.0.1:" + QByteArray::number(m_relay->port()) + "\n");
        setDataRoot(TestEnv::freshDir(QStringLiteral("store")));
    }

    // Each case gets the same start: no leftovers of an earlier download, a title folder with
    // nothing but a garbage database, and a window created after the preferences and the file are
    // in place.
    void init()
    {
        resetStartValuesForTest();
        prefs().setFlag(PrefCreateItemInHome, false);
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
        QDir(dataDocumentsPath()).removeRecursively();
        QDir().mkpath(local(m_title.folder));
        QFile file(local(m_title.relative()));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 equal bytes have no database header. declinedGarbageIsRefused() compares the file
        // with the same bytes, so the two places must change together.
        file.write(QByteArray(4096, 'x'));
        file.close();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup()
    {
        window.reset();
        abortAllTitleDownloads();
        // No event loop runs between the cases, so objects released with deleteLater() would
        // linger. Delivering the deferred deletes here ends them before the next init() clears the
        // folder.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void downloadedAgainAndOpened()
    {
        OpenAnswerer answerer(QMessageBox::Yes);
        QString path = local(m_title.relative());
        QVERIFY(zt::test::openFile(window.get(), path));
        // value(0) gives an empty string when no box appeared, so the comparison fails cleanly
        // where an index access would be out of range.
        QCOMPARE(answerer.titles.value(0), QStringLiteral("Varování"));
        QCOMPARE(answerer.texts.value(0),
                 QStringLiteral("Titul poskozeny je poškozen!\nBude nyní smazán a znovu stažen.\nChcete-li "
                                "zachránit nějaká svoje data, stiskněte \"Ne\"."));
        QCOMPARE(answerer.progressTitles, QStringList(QStringLiteral("Stahování titulu")));
        ScrivoFile *document = currentDocument();
        QVERIFY(document && document->isOpen());
        QCOMPARE(QFileInfo(document->fileName()).canonicalFilePath(),
                 QFileInfo(local(m_title.relative())).canonicalFilePath());
        QCOMPARE(document->actPageOrd(), 1);
        // The page file is a separate download that may still be running when openFile() returns,
        // hence the wait of up to 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(local(QStringLiteral("poskozeny/swf/e1/swfplay.html"))), 20000);
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("poskozeny/poskozeny.zt.tmp"))));
    }

    // "Ne" leaves the file to the checks of any other file: garbage is no
    // document and is not opened.
    void declinedGarbageIsRefused()
    {
        OpenAnswerer answerer(QMessageBox::No);
        QString path = local(m_title.relative());
        QVERIFY(!zt::test::openFile(window.get(), path));
        // The whole list is compared, so a third box would fail the case too. The first is closed
        // with No, the second through the Ok fallback of the answerer.
        QCOMPARE(answerer.titles, QStringList({QStringLiteral("Varování"), QStringLiteral("Chyba")}));
        QVERIFY(answerer.progressTitles.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray(4096, 'x'));
    }

    void brokenDownloadOpensNothing()
    {
        FaultRelay::Faults faults;
        // The reset comes in the middle of the body, so the served database must be longer than
        // 1000 bytes for the download to break off.
        faults.resetAfterBodyBytes = 1000;
        m_relay->setFaults(QStringLiteral("/documents/") + m_title.relative(), faults);
        OpenAnswerer answerer(QMessageBox::Yes);
        QString path = local(m_title.relative());
        QVERIFY(!zt::test::openFile(window.get(), path));
        QCOMPARE(answerer.titles.value(0), QStringLiteral("Varování"));
        QCOMPARE(answerer.titles.value(1), QStringLiteral("Chyba"));
        ScrivoFile *document = currentDocument();
        // Three states count as nothing opened: no document object, one that is closed, or one
        // without a file name.
        QVERIFY(!document || !document->isOpen() || document->fileName().isEmpty());
        // Objects of the broken download that wait for deletion are destroyed first, so the check
        // for the temporary file sees the state after their clean-up.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!QFileInfo::exists(local(QStringLiteral("poskozeny/poskozeny.zt.tmp"))));
    }
};

ZT_TEST_MAIN(TestDamagedTitleOpen)
#include "tst_damagedtitleopen.moc"
