// The progress window of a download: the label's two phases (sizes for two
// seconds, then the time left from the smallest estimate), the bar's value at
// the end with the toolkit's reset and close, closing without cancelling, and
// the wider size hint.

#include "support/testenv.h"

#include "common/files/progressdialogdownload.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimerEvent>

using namespace zt;

namespace {

void progressDownloadTick(ProgressDialogDownload &dialog)
{
    QTimerEvent event(dialog.displayTimerId());
    QCoreApplication::sendEvent(&dialog, &event);
}

QString progressDownloadLabel(ProgressDialogDownload &dialog)
{
    QLabel *label = dialog.findChild<QLabel *>();
    return label ? label->text() : QStringLiteral("<none>");
}

} // namespace

class TestProgressDialogDownload : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { ProgressDialogDownload::setClockForTest(nullptr); }

    void labelPhases()
    {
        // Started three seconds ago, so that the time left can be estimated.
        ProgressDialogDownload::setClockForTest([] { return QDateTime::currentMSecsSinceEpoch() - 3000; });
        ProgressDialogDownload dialog(0, 100000);
        QCOMPARE(progressDownloadLabel(dialog), QString());
        QVERIFY(dialog.displayTimerId() != 0);

        // The first two seconds: only sizes, whatever could be estimated.
        dialog.setBytes(12 * 1024);
        QCOMPARE(progressDownloadLabel(dialog), QStringLiteral("12 KB"));
        dialog.setBytes(50000);
        QCOMPARE(progressDownloadLabel(dialog), QStringLiteral("49 KB"));

        // The next two: the time left, never growing within the phase.
        progressDownloadTick(dialog);
        QCOMPARE(progressDownloadLabel(dialog), QStringLiteral("Zbývá 3s"));
        dialog.setBytes(40000); // alone it would say 4.5 s
        QCOMPARE(progressDownloadLabel(dialog), QStringLiteral("Zbývá 3s"));

        // Sizes again, and a fresh estimate in the phase after.
        progressDownloadTick(dialog);
        QCOMPARE(progressDownloadLabel(dialog), QStringLiteral("39 KB"));
        progressDownloadTick(dialog);
        QVERIFY(progressDownloadLabel(dialog).startsWith(QStringLiteral("Zbývá ")));
        QVERIFY(progressDownloadLabel(dialog) != QStringLiteral("Zbývá 3s"));

        // A timer of someone else changes nothing.
        const QString before = progressDownloadLabel(dialog);
        QTimerEvent other(dialog.displayTimerId() + 1000);
        QCoreApplication::sendEvent(&dialog, &other);
        QCOMPARE(progressDownloadLabel(dialog), before);
    }

    void noEstimateYet()
    {
        // Less than half a second since the start: the size stays.
        ProgressDialogDownload dialog(0, 100000);
        dialog.setBytes(2048);
        progressDownloadTick(dialog);
        QCOMPARE(progressDownloadLabel(dialog), QStringLiteral("2 KB"));
    }

    void barValues()
    {
        ProgressDialogDownload held(0, 1000);
        held.setAutoReset(false);
        held.setAutoClose(false);
        held.setBytes(500);
        QCOMPARE(held.value(), 1073741824); // halves away from zero
        held.setBytes(1000);
        QCOMPARE(held.value(), 2147483647);
        QCOMPARE(held.maximum(), 2147483647);

        // With the toolkit's defaults the full bar resets and the window hides.
        ProgressDialogDownload dialog(0, 1000);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        dialog.setBytes(300);
        QVERIFY(dialog.isVisible());
        dialog.setBytes(1000);
        QVERIFY(!dialog.isVisible());
    }

    void closeOnlyHides()
    {
        ProgressDialogDownload dialog(0, 1000);
        QSignalSpy canceled(&dialog, &QProgressDialog::canceled);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(!dialog.close());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(canceled.count(), 0);
        QVERIFY(!dialog.wasCanceled());

        // The cancel button still cancels.
        dialog.show();
        QPushButton *cancel = dialog.findChild<QPushButton *>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Zrušit"));
        cancel->click();
        QCOMPARE(canceled.count(), 1);
    }

    void widerSizeHint()
    {
        ProgressDialogDownload dialog(0, 1000);
        QProgressDialog plain(QString(), QStringLiteral("Zrušit"), 0, 2147483647);
        const QSize hint = plain.sizeHint();
        QCOMPARE(dialog.sizeHint(), QSize(hint.width() + hint.width() / 4, hint.height()));
    }
};

ZT_TEST_MAIN(TestProgressDialogDownload)
#include "tst_progressdialogdownload.moc"
