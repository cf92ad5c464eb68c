// The modal download dialogs: a file fetched over mirror requests from nginx
// and through the fault relay (no Content-Length, short bodies, statuses, a
// cancel before the first byte and later), the label's toggle between size and
// remaining time, and the dialog over a recording ".files" list demand.

#include "support/faultrelay.h"
#include "support/filetree.h"
#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "common/dialogs/linkedmessage.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/transfertexts.h"
#include "document/content/titlefilesinfo.h"
#include "net/media/filesfiledemand.h"
#include "net/media/modaldownload.h"
#include "net/media/modalfilesfiledownload.h"
#include "net/transport/netobjalter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <memory>

using namespace zt;
using namespace zt::test;

namespace {

// The term i / 251 shifts the sequence so that it does not repeat every 256 bytes: with seed 7,
// byte 0 is 0 and byte 256 is (1792 + 1) & 0xff = 1. A block written at the wrong offset, twice or
// not at all therefore shows up when the file is compared.
QByteArray modaldownloadPattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * seed + i / 251) & 0xff);
    return bytes;
}

// The caller's file, open for reading and writing (unbuffered, so that its size
// on disk is what was written), with the given old content.
std::unique_ptr<QFile> modaldownloadTarget(const QString &path, const QByteArray &old)
{
    auto file = std::make_unique<QFile>(path);
    // A failed open or a short write gives a null pointer, which the callers check with QVERIFY.
    // On success the write position is left behind the old content, so a download has to empty and
    // rewind the file itself.
    if (!file->open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered) || file->write(old) != old.size())
        return nullptr;
    return file;
}

// The order of the addresses is kept, which matters to wholeFileOverMirrors(): its first address
// fails and its second one succeeds.
QList<QNetworkRequest> modaldownloadRequests(const QStringList &urls)
{
    QList<QNetworkRequest> requests;
    for (const QString &url : urls)
        requests << QNetworkRequest(QUrl(url));
    return requests;
}

// Answers every message box with OK and keeps what they said.
class ModalDownloadBoxes : public QObject {
public:
    // A message box runs its own event loop inside the dialog under test, so no line of the test
    // can answer it. This timer keeps firing in that nested loop, finds the box among the
    // top-level windows and presses OK. The object must exist before the dialog runs and needs
    // boxes that have an OK button.
    ModalDownloadBoxes()
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(widget);
                if (!box || !box->isVisible() || box->property("answered").toBool())
                    continue;
                // The mark goes on before the click, so a box that is still visible at the next
                // tick, 10 ms later, is not recorded twice.
                box->setProperty("answered", true);
                titles << box->windowTitle();
                texts << box->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        timer->start(10);
    }
    QStringList titles;
    QStringList texts;
};

// The bar values a dialog was given, in order.
QList<int> *modaldownloadBarValues(QProgressDialog &dialog)
{
    // The list belongs to the bar and is deleted with it, so the returned pointer is valid only
    // while the dialog exists. The bar signals changes only: setting the same value twice adds one
    // entry. Connect before the dialog starts, or the first values are lost.
    auto *values = new QList<int>;
    auto *bar = dialog.findChild<QProgressBar *>();
    QObject::connect(bar, &QProgressBar::valueChanged, bar, [values](int value) { values->append(value); });
    QObject::connect(bar, &QObject::destroyed, [values] { delete values; });
    return values;
}

// The button is found by its visible text, so the cancel takes the same way as a user's click.
// Without a button of that text nothing happens, and the caller's wait for the dialog to close
// fails.
void modaldownloadCancel(QProgressDialog &dialog)
{
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Zrušit"))
            button->click();
    }
}

// Counts the dialog's own timer events (the label's toggle).
class ModalDownloadTicks : public QObject {
public:
    // The filter returns false, so the dialog still gets its timer events and toggles its label as
    // usual. The count lets a test wait for a toggle that leaves the label text unchanged.
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

// Stands in for the real list demand without any network. The test sets received and total, then
// calls progress() or finish() to send the signals the dialog listens to. Each start() notes its
// arguments and takes the next value from results, or -1 when none is left. The noted pointers
// serve for comparing identity and are not owned.
class RecordingDemand : public FilesFileDemand {
public:
    struct Start {
        LinkedMessage *error;
        TitleFilesInfo *list;
        int mode;
    };
    QList<Start> starts;
    QList<int> results; // answered in turn by start()
    int aborts = 0;
    qint64 received = 0;
    qint64 total = 1000000;

    int start(LinkedMessage &error, bool &, TitleFilesInfo &list, int mode) override
    {
        starts << Start{&error, &list, mode};
        return results.isEmpty() ? -1 : results.takeFirst();
    }
    void abort() override { ++aborts; }
    void pause() override {}
    QString listPath() const override { return QString(); }
    qint64 bytesReceived() const override { return received; }
    qint64 bytesTotal() const override { return total; }
    void progress() { emit ffdProgress(); }
    void finish() { emit ffdFinished(); }
};

} // namespace

// The tests share one nginx and one relay for the whole run, and each makes its own target file
// and dialog. Addresses from m_nginx go straight to the server; addresses from m_relay pass the
// relay, where a fault can be set for a path. The relay is declared after the server, so it is
// destroyed before the server it forwards to.
class TestModalDownload : public QObject {
    Q_OBJECT
    QByteArray m_photo;
    QByteArray m_large;
    std::unique_ptr<NginxServer> m_nginx;
    std::unique_ptr<FaultRelay> m_relay;

private slots:
    // The relay is built from the port of nginx, so the server has to be started first. The files
    // are written through modaldownloadTarget(), whose temporary pointer closes each of them at
    // the end of its check.
    void initTestCase()
    {
        QVERIFY2(TestCa::instance().isValid(), qPrintable(TestCa::instance().error()));
        TestCa::instance().trustInProgramRequests();
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QVERIFY(QDir().mkpath(www + QStringLiteral("/files")));
        m_photo = modaldownloadPattern(300000, 7);
        m_large = modaldownloadPattern(4000000, 13);
        QVERIFY(modaldownloadTarget(www + QStringLiteral("/files/photo.bin"), m_photo));
        QVERIFY(modaldownloadTarget(www + QStringLiteral("/files/large.bin"), m_large));
        m_nginx.reset(new NginxServer(www));
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        m_relay.reset(new FaultRelay(m_nginx->plainPort()));
        QVERIFY2(m_relay->start(&error), qPrintable(error));
    }

    // Faults, remembered host failures and the label period outlive a single test. Without this
    // reset, a fault for photo.bin or the 600 set by two of the tests would carry over into the
    // next one.
    void init()
    {
        m_relay->clearFaults();
        NetObjAlter::clearHostFailuresForTest();
        setModalLabelPeriodForTest(0);
    }

    // The share is scaled by 2147483647, truncated and capped one below that. The row 99 of 100
    // pins the scale: 0.99 * 2147483647 is 2126008810.5, while a scale of 2147483646 would give
    // 2126008809. A negative total, meaning no known size, gives the cap at once. In the last row
    // both byte counts exceed 32 bits.
    void progressValues_data()
    {
        QTest::addColumn<qint64>("done");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<int>("value");
        QTest::newRow("nothing yet") << qint64(0) << qint64(100) << 0;
        QTest::newRow("half, truncated") << qint64(50) << qint64(100) << 1073741823;
        QTest::newRow("99 of 100") << qint64(99) << qint64(100) << 2126008810;
        QTest::newRow("just below the end") << ((qint64(1) << 40) - 1) << (qint64(1) << 40) << 2147483646;
        QTest::newRow("all of it") << qint64(100) << qint64(100) << 2147483646;
        QTest::newRow("more than announced") << qint64(150) << qint64(100) << 2147483646;
        QTest::newRow("size not known yet") << qint64(5) << qint64(-1) << 2147483646;
        QTest::newRow("no size sent") << qint64(5) << qint64(-2) << 2147483646;
        QTest::newRow("beyond 32 bits") << qint64(3000000000) << qint64(6000000000) << 1073741823;
    }
    void progressValues()
    {
        QFETCH(qint64, done);
        QFETCH(qint64, total);
        QFETCH(int, value);
        QCOMPARE(modalProgressValue(done, total), value);
    }

    // The expected widths come from a plain dialog, so the test holds for any font or style.
    // Division is by integers: a plain width of 200 would give 250 for the file dialog and 300 for
    // the list dialog. Neither dialog is run; only the size hints are read.
    void widerThanAProgressDialog()
    {
        QProgressDialog plain(QString(), QStringLiteral("Zrušit"), 0, 2147483647);
        const int width = plain.sizeHint().width();
        QFile file;
        ModalDownload download(&file, {}, nullptr);
        QCOMPARE(download.sizeHint(), QSize(width + width / 4, plain.sizeHint().height()));
        RecordingDemand demand;
        ModalFilesFileDownload list(nullptr, nullptr, &demand);
        plain.setWindowTitle(list.windowTitle());
        QCOMPARE(list.sizeHint(), QSize(width + width / 2, plain.sizeHint().height()));
    }

    // The first address answers 404, so the dialog must go on to the second without showing a box,
    // and url() must name the one that delivered. The 100000 surplus bytes of old content would
    // remain at the end if the file were not emptied. 300000 bytes are 292.97 KB, shown as 293 KB.
    void wholeFileOverMirrors()
    {
        const QString path = TestEnv::freshDir(QStringLiteral("whole")) + QStringLiteral("/photo.bin");
        // Longer than the download: the file is emptied first.
        auto file = modaldownloadTarget(path, QByteArray(400000, 'x'));
        QVERIFY(file);
        const QString url = m_nginx->url(QStringLiteral("/files/photo.bin"));
        ModalDownloadBoxes boxes;
        ModalDownload download(file.get(),
                               modaldownloadRequests({m_nginx->url(QStringLiteral("/files/missing.bin")), url}),
                               nullptr);
        QList<int> *values = modaldownloadBarValues(download);
        QCOMPARE(execDialogOnStack(&download), int(QDialog::Accepted));
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(download.url(), QUrl(url));
        QCOMPARE(readTreeFile(path), m_photo);
        QVERIFY(!values->isEmpty());
        for (int value : *values)
            QVERIFY(value < 2147483647);
        QCOMPARE(values->constLast(), 2147483646);
        QCOMPARE(download.labelText(), QStringLiteral("293 KB"));
        QVERIFY(OpenWindowStack.isEmpty());
    }

    void withoutContentLength()
    {
        FaultRelay::Faults faults;
        faults.dropContentLength = true;
        m_relay->setFaults(QStringLiteral("/files/photo.bin"), faults);
        const QString path = TestEnv::freshDir(QStringLiteral("nolength")) + QStringLiteral("/photo.bin");
        auto file = modaldownloadTarget(path, QByteArray());
        QVERIFY(file);
        ModalDownloadBoxes boxes;
        ModalDownload download(file.get(), modaldownloadRequests({m_relay->url(QStringLiteral("/files/photo.bin"))}),
                               nullptr);
        // With no announced size every chunk maps to the same capped value. The bar signals
        // changes only, so the whole download leaves a single entry in this list.
        QList<int> *values = modaldownloadBarValues(download);
        QCOMPARE(execDialogOnStack(&download), int(QDialog::Accepted));
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(readTreeFile(path), m_photo);
        // Almost full at the first chunk.
        QCOMPARE(*values, QList<int>{2147483646});
    }

    // The extra length is a relay fault and so affects only the first row: the relay announces
    // 301000 bytes and 300000 come. The status rows ask nginx directly. Where exact is false, only
    // the start of the message is compared, so any text after it stays free.
    void failures_data()
    {
        QTest::addColumn<QStringList>("urls");
        QTest::addColumn<qint64>("lengthExtra");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("exact");
        const QString photo = QStringLiteral("/files/photo.bin");
        QTest::newRow("shorter than its Content-Length")
            << QStringList{m_relay->url(photo)} << qint64(1000)
            << "Stahování souboru skončilo chybou síťového spojení \"Remote Host Closed\"." << false;
        QTest::newRow("302") << QStringList{m_nginx->url(QStringLiteral("/status/302"))} << qint64(0)
                             << "Stahování souboru skončilo HTTP-statusem 302.\nPokud je Vaše připojení k internetu v "
                                "pořádku,\nzkuste ještě prověřit nastavení firewallu\na antivirového programu."
                             << true;
        QTest::newRow("503") << QStringList{m_nginx->url(QStringLiteral("/status/503"))} << qint64(0)
                             << "Stahování souboru skončilo chybou síťového spojení \"Service Unavailable\"." << false;
        QTest::newRow("404") << QStringList{m_nginx->url(QStringLiteral("/files/missing.bin"))} << qint64(0)
                             << "Stahování souboru skončilo nenalezením požadovaných dat na serveru." << false;
        QTest::newRow("no request") << QStringList() << qint64(0) << "Není specifikován žádný požadavek." << true;
    }
    // Each failure must end the dialog as rejected, show one box with the error title and leave
    // url() empty. In the short-body row the file still keeps all 300000 bytes that came, so a
    // failed download does not restore the old content.
    void failures()
    {
        QFETCH(QStringList, urls);
        QFETCH(qint64, lengthExtra);
        QFETCH(QString, text);
        QFETCH(bool, exact);
        FaultRelay::Faults faults;
        faults.contentLengthExtra = lengthExtra;
        m_relay->setFaults(QStringLiteral("/files/photo.bin"), faults);
        const QString path = TestEnv::freshDir(QStringLiteral("failure")) + QStringLiteral("/photo.bin");
        auto file = modaldownloadTarget(path, QByteArray("old"));
        QVERIFY(file);
        ModalDownloadBoxes boxes;
        ModalDownload download(file.get(), modaldownloadRequests(urls), nullptr);
        QCOMPARE(execDialogOnStack(&download), int(QDialog::Rejected));
        QCOMPARE(boxes.titles, QStringList{QStringLiteral("Chyba stahování")});
        if (exact)
            QCOMPARE(boxes.texts.constFirst(), text);
        else
            QVERIFY2(boxes.texts.constFirst().startsWith(text), qPrintable(boxes.texts.constFirst()));
        QCOMPARE(download.url(), QUrl());
        if (lengthExtra != 0)
            QCOMPARE(readTreeFile(path), m_photo); // emptied, then all that came
    }

    // The relay stalls after the first chunk, so the dialog stays open with a fixed number of
    // bytes while its label changes. The sampler stores the label together with the size on disk
    // at that moment, which works because the target file is unbuffered.
    void labelTogglesAndLaterCancel()
    {
        setModalLabelPeriodForTest(600);
        FaultRelay::Faults faults;
        faults.stallAfterFirstChunk = true;
        m_relay->setFaults(QStringLiteral("/files/large.bin"), faults);
        const QString path = TestEnv::freshDir(QStringLiteral("toggle")) + QStringLiteral("/large.bin");
        auto file = modaldownloadTarget(path, QByteArray("old"));
        QVERIFY(file);
        ModalDownload download(file.get(), modaldownloadRequests({m_relay->url(QStringLiteral("/files/large.bin"))}),
                               nullptr);
        // Each label seen, with the size text of what was on the disk then.
        QList<QPair<QString, QString>> labels;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (labels.isEmpty() || labels.constLast().first != download.labelText())
                labels << qMakePair(download.labelText(), formatByteSize(QFileInfo(path).size()));
        });
        watch.start(5);
        download.open();
        // Kinds of label in turn: 0 empty, 1 size, 2 time left.
        QList<int> kinds;
        // Runs of one kind count once, as the estimate may change its number between toggles.
        // Labels such as empty, size, time left, another time left, size give 0, 1, 2, 1. Five
        // kinds are therefore 0, 1, 2, 1, 2, the shortest sequence with both texts shown twice.
        const auto kindsSeen = [&] {
            kinds.clear();
            for (const auto &label : labels) {
                const int kind = label.first.isEmpty() ? 0 : label.first.startsWith(QStringLiteral("Zbývá ")) ? 2 : 1;
                if (kinds.isEmpty() || kinds.constLast() != kind)
                    kinds << kind;
            }
            return kinds.size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(kindsSeen() >= 5, 20000);
        watch.stop();
        // Empty before the first byte, then the size and the time left in turn
        // (each at least twice); a size shown is what was written.
        QCOMPARE(kinds.constFirst(), 0);
        QVERIFY(!kinds.mid(1).contains(0));
        for (const auto &label : labels) {
            if (!label.first.isEmpty() && !label.first.startsWith(QStringLiteral("Zbývá ")))
                QCOMPARE(label.first, label.second);
        }
        const qint64 received = QFileInfo(path).size();
        QVERIFY(received > 0 && received < m_large.size());

        // A later cancel keeps what was written.
        modaldownloadCancel(download);
        QTRY_VERIFY(!download.isVisible());
        QCOMPARE(download.result(), int(QDialog::Rejected));
        QCOMPARE(readTreeFile(path), m_large.left(int(received)));
    }

    // The target is emptied only when data arrives, so a cancel before that must leave the old
    // content whole. It is no error either: the dialog is rejected without a message box.
    void cancelBeforeTheFirstByte()
    {
        FaultRelay::Faults faults;
        faults.neverAnswer = true;
        m_relay->setFaults(QStringLiteral("/files/large.bin"), faults);
        // The relay's list still holds connections of earlier tests, so the wait below looks for
        // one more than this. It also waits for that connection's path, which shows that the
        // request has reached the relay before the cancel.
        const int connections = m_relay->connections().size();
        const QString path = TestEnv::freshDir(QStringLiteral("early")) + QStringLiteral("/large.bin");
        auto file = modaldownloadTarget(path, QByteArray("keep me"));
        QVERIFY(file);
        ModalDownloadBoxes boxes;
        ModalDownload download(file.get(), modaldownloadRequests({m_relay->url(QStringLiteral("/files/large.bin"))}),
                               nullptr);
        download.open();
        QTRY_VERIFY_WITH_TIMEOUT(m_relay->connections().size() > connections
                                     && !m_relay->connections().constLast().path.isEmpty(),
                                 20000);
        modaldownloadCancel(download);
        QTRY_VERIFY(!download.isVisible());
        QCOMPARE(download.result(), int(QDialog::Rejected));
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(readTreeFile(path), QByteArray("keep me"));
    }

    // The dialog is driven by hand through the recording demand. Opening it does not call start():
    // the first recorded call comes after the first finish(). 700000 of 1000000 bytes give the
    // label 684 KB and the bar value 0.7 * 2147483647, truncated to 1503238552.
    void listDownloadProgressAndRestart()
    {
        setModalLabelPeriodForTest(600);
        RecordingDemand demand;
        LinkedMessage raw;
        TitleFilesInfo infoObject;
        auto *info = &infoObject;
        ModalFilesFileDownload dialog(&raw, info, &demand);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Stahování seznamu souborů"));
        ModalDownloadTicks ticks;
        dialog.installEventFilter(&ticks);
        QList<int> *values = modaldownloadBarValues(dialog);
        dialog.open();

        demand.progress();
        QCOMPARE(dialog.labelText(), QStringLiteral("0 B"));
        demand.received = 700000;
        demand.progress();
        QCOMPARE(dialog.labelText(), QStringLiteral("684 KB"));
        QCOMPARE(values->constLast(), 1503238552);
        // The time left shows on the first toggle, 500 ms and more after the start.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.labelText().startsWith(QStringLiteral("Zbývá ")), 10000);

        // The demand goes on with a further download: the timing starts again
        // from the bytes there now, so nothing new means no estimate.
        demand.results = {1};
        // On finish() the dialog calls start() with the error, the list and mode 1. The queued
        // answer 1 means that another download is under way, so the dialog stays open; the later
        // answer 0 ends it as accepted.
        demand.finish();
        QCOMPARE(demand.starts.size(), 1);
        QCOMPARE(demand.starts.at(0).error, &raw);
        QCOMPARE(demand.starts.at(0).list, info);
        QCOMPARE(demand.starts.at(0).mode, 1);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.labelText(), QStringLiteral("684 KB"));
        // The label is expected to stay the same, so its text offers nothing to wait for. The next
        // timer event does, and only after it does the comparison prove that no estimate was
        // shown.
        const int before = ticks.count;
        QTRY_VERIFY_WITH_TIMEOUT(ticks.count >= before + 1, 10000);
        QCOMPARE(dialog.labelText(), QStringLiteral("684 KB"));

        demand.results = {0};
        demand.finish();
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.demandResult(), 0);
        QCOMPARE(demand.aborts, 0);
    }

    // A final failure counts as accepted: the dialog did its work and the caller reads the reason
    // from demandResult(). Cancel and Escape both reject and must abort the demand exactly once.
    void listDownloadEnds_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("aborts");
        QTest::newRow("a final failure") << "failure" << int(QDialog::Accepted) << 0;
        QTest::newRow("Cancel") << "cancel" << int(QDialog::Rejected) << 1;
        QTest::newRow("Escape") << "escape" << int(QDialog::Rejected) << 1;
    }
    void listDownloadEnds()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(int, aborts);
        RecordingDemand demand;
        // Only the failure row uses this answer, by calling finish(). In the other rows start()
        // must not be called at all.
        demand.results = {-3};
        ModalFilesFileDownload dialog(nullptr, nullptr, &demand);
        dialog.open();
        if (how == QLatin1String("failure"))
            demand.finish();
        else if (how == QLatin1String("cancel"))
            modaldownloadCancel(dialog);
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), result);
        QCOMPARE(demand.aborts, aborts);
        if (how == QLatin1String("failure"))
            QCOMPARE(dialog.demandResult(), -3);
        else
            QCOMPARE(demand.starts.size(), 0);
    }
};

ZT_TEST_MAIN(TestModalDownload)
#include "tst_modaldownload.moc"
