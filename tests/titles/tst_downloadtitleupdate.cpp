// The question how the media of a title update are fetched: the size shown,
// the video choice, "later" and closing the window.

#include "titles/dialogs/downloadtitleupdate.h"
#include "titles/dialogs/downloadtitleupdateform.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest/QtTest>

using namespace zt;

// Checks a dialog built from two byte counts: the first is shown while the video box is clear, the
// second once it is ticked. choice() folds the radio buttons and that box into one number: 0 for
// now with videos, 1 for now without them, 2 for later. Each case builds its own dialogs, so no
// state passes between them.
class TestDownloadTitleUpdate : public QObject {
    Q_OBJECT

private slots:
    void sizeFollowsTheVideoChoice()
    {
        DownloadTitleUpdate dialog(3000000, 9000000);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Aktualizace"));
        QCOMPARE(dialog.form()->labelWithSize->text(), QStringLiteral("Dotáhnout chybějící multimédia (3 MB)"));
        QCOMPARE(dialog.choice(), 1);
        dialog.checkVideo();
        QCOMPARE(dialog.form()->labelWithSize->text(), QStringLiteral("Dotáhnout chybějící multimédia (9 MB)"));
        QCOMPARE(dialog.choice(), 0);
        dialog.form()->cbVideo->setChecked(false);
        QCOMPARE(dialog.form()->labelWithSize->text(), QStringLiteral("Dotáhnout chybějící multimédia (3 MB)"));
    }

    void laterDisablesVideosAndWins()
    {
        // Small sizes are shown in plain bytes: 1500 gives "1500 B", where 3000000 above gives "3
        // MB".
        DownloadTitleUpdate dialog(1500, 2500);
        QCOMPARE(dialog.form()->labelWithSize->text(), QStringLiteral("Dotáhnout chybějící multimédia (1500 B)"));
        dialog.checkVideo();
        QVERIFY(dialog.form()->cbVideo->isEnabled());
        dialog.form()->rbLater->setChecked(true);
        QVERIFY(!dialog.form()->rbNow->isChecked());
        QVERIFY(!dialog.form()->cbVideo->isEnabled());
        QCOMPARE(dialog.choice(), 2);
        // The tick outlives the detour through "later", which only disables the box, so choice()
        // returns to 0 and not to 1.
        dialog.form()->rbNow->setChecked(true);
        QVERIFY(dialog.form()->cbVideo->isEnabled());
        QCOMPARE(dialog.choice(), 0);
    }

    void okAcceptsClosingDoesNot()
    {
        {
            DownloadTitleUpdate dialog(1, 2);
            // exec() blocks in its own event loop, so the close must be queued before it; the zero
            // timer fires once that loop runs.
            QTimer::singleShot(0, &dialog, [&dialog] { dialog.close(); });
            QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        }
        {
            DownloadTitleUpdate dialog(1, 2);
            dialog.form()->cbForAll->setChecked(true);
            QTimer::singleShot(0, &dialog, [&dialog] { QTest::mouseClick(dialog.form()->butOK, Qt::LeftButton); });
            QCOMPARE(dialog.exec(), int(QDialog::Accepted));
            QVERIFY(dialog.forAllChecked());
        }
    }
};

QTEST_MAIN(TestDownloadTitleUpdate)
#include "tst_downloadtitleupdate.moc"
