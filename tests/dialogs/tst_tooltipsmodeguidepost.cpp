// The tool-tips guide: the chosen mode, stored under "toolTipsMode" only when
// "Zapamatovat a příště se již nedotazovat" is checked and OK pressed.

#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "dialogs/guides/tooltipsmodeguidepost.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using zt::ToolTipsModeGuidepost;
using zt::test::TestEnv;

class TestToolTipsModeGuidepost : public QObject {
    Q_OBJECT

private slots:
    // The settings are emptied before load(), so the prefs in memory start without a remembered
    // mode too. In the other order, a mode stored by one data row would still be loaded for the
    // next.
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
    }

    void answer_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("remember");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("stored");
        // Mode 1 stands for all items and 2 for the selected ones; a stored 0 means that no mode
        // is remembered.
        QTest::newRow("all, asked again") << false << false << true << 1 << 0;
        QTest::newRow("all, remembered") << false << true << true << 1 << 1;
        QTest::newRow("selected, remembered") << true << true << true << 2 << 2;
        // chosenMode() follows the radio button even after Cancel, so it gives 2 while nothing is
        // stored.
        QTest::newRow("cancelled") << true << true << false << 2 << 0;
    }
    void answer()
    {
        QFETCH(bool, selected);
        QFETCH(bool, remember);
        QFETCH(bool, ok);
        QFETCH(int, mode);
        QFETCH(int, stored);
        ToolTipsModeGuidepost dialog;
        QVERIFY(dialog.form()->rbAllItems->isChecked());
        if (selected)
            dialog.form()->rbSelectedItems->setChecked(true);
        dialog.form()->cbRemember->setChecked(remember);
        (ok ? dialog.form()->butOK : dialog.form()->butCancel)->click();
        QCOMPARE(dialog.result(), ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(dialog.chosenMode(), mode);
        // The mode has to reach both the prefs in memory and the settings. The default of 0 lets a
        // missing key count as not remembered.
        QCOMPARE(zt::prefs().toolTipsMode, stored);
        QCOMPARE(zt::settings()->value(QStringLiteral("toolTipsMode"), 0).toInt(), stored);
    }
};

ZT_TEST_MAIN(TestToolTipsModeGuidepost)
#include "tst_tooltipsmodeguidepost.moc"
