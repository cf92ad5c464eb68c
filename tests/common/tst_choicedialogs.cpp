#include "support/testenv.h"

#include "common/dialogs/checkboxesdialog.h"
#include "common/dialogs/modaldialogs.h"
#include "common/dialogs/radiobuttonsdialog.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

using zt::CheckBoxesDialog;
using zt::RadioButtonsDialog;
using zt::test::ModalAnswerer;

namespace {

QPushButton *button(QDialog &d, const char *name)
{
    return d.findChild<QPushButton *>(QLatin1String(name));
}

// Clicks where the indicator is: the middle of a stretched button lies beyond its text.
void clickIndicator(QAbstractButton *b)
{
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(6, b->height() / 2));
}

QStringList texts(int n)
{
    QStringList out;
    for (int i = 0; i < n; ++i)
        out << QStringLiteral("Volba %1").arg(i + 1);
    return out;
}

} // namespace

class TestChoiceDialogs : public QObject {
    Q_OBJECT

private slots:
    void radioInitialChoice_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("checkedIndex");
        QTest::addColumn<int>("expected");
        QTest::newRow("second of three") << 3 << 1 << 1;
        QTest::newRow("last of three") << 3 << 2 << 2;
        QTest::newRow("minus one") << 3 << -1 << -1;
        QTest::newRow("past the end") << 3 << 3 << -1;
        QTest::newRow("no texts") << 0 << 0 << -1;
    }
    void radioInitialChoice()
    {
        QFETCH(int, count);
        QFETCH(int, checkedIndex);
        QFETCH(int, expected);
        RadioButtonsDialog d(texts(count), checkedIndex);
        QCOMPARE(d.findChildren<QRadioButton *>().size(), count);
        QCOMPARE(d.checkedIndex(), expected);
        QCOMPARE(button(d, "butCancel")->text(), QStringLiteral("Storno"));
        QCOMPARE(button(d, "butContinue")->text(), QStringLiteral("Pokračovat"));
        QVERIFY(button(d, "butContinue")->isEnabled());
        QVERIFY(d.findChild<QCheckBox *>(QStringLiteral("checkBox"))->isHidden());
    }

    void radioButtonsExcludeEachOther()
    {
        RadioButtonsDialog d(texts(3), 0);
        d.show();
        QList<QRadioButton *> radios = d.findChildren<QRadioButton *>();
        clickIndicator(radios.at(2));
        QCOMPARE(d.checkedIndex(), 2);
        QVERIFY(!radios.at(0)->isChecked());
    }

    void disabledRadioButton()
    {
        RadioButtonsDialog d(texts(2), 1);
        d.setButtonEnabled(1, false);
        d.setButtonEnabled(5, false);
        d.setButtonEnabled(-1, false);
        d.show();
        QList<QRadioButton *> radios = d.findChildren<QRadioButton *>();
        QVERIFY(radios.at(0)->isEnabled());
        QVERIFY(!radios.at(1)->isEnabled());
        QCOMPARE(d.checkedIndex(), 1);

        clickIndicator(radios.at(0));
        QCOMPARE(d.checkedIndex(), 0);
        clickIndicator(radios.at(1));
        QCOMPARE(d.checkedIndex(), 0);
    }

    void buttonsEndTheRun_data()
    {
        QTest::addColumn<QString>("press"); // object name, or "Esc"
        QTest::addColumn<int>("result");
        QTest::newRow("Pokračovat") << "butContinue" << 1;
        QTest::newRow("Storno") << "butCancel" << 0;
        QTest::newRow("Esc") << "Esc" << 0;
    }
    void buttonsEndTheRun()
    {
        QFETCH(QString, press);
        QFETCH(int, result);
        auto answer = [press](QWidget *modal) {
            if (press == QLatin1String("Esc"))
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                modal->findChild<QPushButton *>(press)->click();
        };
        RadioButtonsDialog radio(texts(2), -1);
        {
            ModalAnswerer answerer(answer);
            QCOMPARE(zt::execModalDialog(&radio), result);
        }
        QCOMPARE(radio.checkedIndex(), -1);
        CheckBoxesDialog boxes(nullptr, texts(2), 1, false);
        {
            ModalAnswerer answerer(answer);
            QCOMPARE(zt::execModalDialog(&boxes), result);
        }
        QCOMPARE(boxes.checkedMask(), 1);
    }

    void checkBoxMask_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("expected");
        QTest::newRow("first and third") << 3 << 0b101 << 0b101;
        QTest::newRow("bits past the boxes") << 3 << 0b11110010 << 0b010;
        QTest::newRow("no texts") << 0 << -1 << 0;
        QTest::newRow("box 33 reuses bit 0") << 33 << 1 << 1;
        QTest::newRow("bit 31") << 32 << int(0x80000000u) << int(0x80000000u);
    }
    void checkBoxMask()
    {
        QFETCH(int, count);
        QFETCH(int, mask);
        QFETCH(int, expected);
        CheckBoxesDialog d(nullptr, texts(count), mask, false);
        QCOMPARE(d.checkedMask(), expected);
        QList<QCheckBox *> boxes = d.findChildren<QCheckBox *>();
        QCOMPARE(boxes.size(), count);
        if (count == 33) {
            QVERIFY(boxes.at(0)->isChecked());
            QVERIFY(boxes.at(32)->isChecked());
            QVERIFY(!boxes.at(1)->isChecked());
        }
    }

    void requireOneKeepsOneChecked()
    {
        CheckBoxesDialog d(nullptr, texts(3), 0b010, true);
        d.show();
        QPushButton *go = button(d, "butContinue");
        QList<QCheckBox *> boxes = d.findChildren<QCheckBox *>();
        QVERIFY(go->isEnabled());
        clickIndicator(boxes.at(1));
        QCOMPARE(d.checkedMask(), 0);
        QVERIFY(!go->isEnabled());
        clickIndicator(boxes.at(2));
        QVERIFY(go->isEnabled());
        QCOMPARE(d.checkedMask(), 0b100);
    }

    void requireOneStartsFromTheGivenBoxes_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("requireOne");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("none checked, required") << 3 << 0 << true << false;
        QTest::newRow("no texts, required") << 0 << 0 << true << false;
        QTest::newRow("none checked, not required") << 3 << 0 << false << true;
        QTest::newRow("one checked, required") << 3 << 4 << true << true;
    }
    void requireOneStartsFromTheGivenBoxes()
    {
        QFETCH(int, count);
        QFETCH(int, mask);
        QFETCH(bool, requireOne);
        QFETCH(bool, enabled);
        CheckBoxesDialog d(nullptr, texts(count), mask, requireOne);
        QCOMPARE(button(d, "butContinue")->isEnabled(), enabled);
        if (!requireOne) {
            d.show();
            for (QCheckBox *box : d.findChildren<QCheckBox *>())
                clickIndicator(box);
            QVERIFY(button(d, "butContinue")->isEnabled());
        }
    }
};

ZT_TEST_MAIN(TestChoiceDialogs)
#include "tst_choicedialogs.moc"
