// The document properties dialog and its preferences dialog as values only:
// the size presets and their boxes, the first-page range widened for a number
// outside it, the background colour text with its fields padded for a later
// field, the publication and update labels, and the four preferences edited in
// place by "Předvolby souboru" (clamped font size, disabled boxes, OK and Cancel).

#include "dialogs/document/filepref.h"
#include "dialogs/document/fileprop.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

using zt::FilePref;
using zt::FileProp;
using zt::test::ModalAnswerer;

namespace {

// Picks the colour in the colour dialog, or cancels it for an invalid colour.
ModalAnswerer::Answer filepropPick(const QColor &colour, QString *title = nullptr, QColor *initial = nullptr)
{
    return [colour, title, initial](QWidget *modal) {
        auto *dialog = qobject_cast<QColorDialog *>(modal);
        QVERIFY(dialog);
        if (title)
            *title = dialog->windowTitle();
        if (initial)
            *initial = dialog->currentColor();
        if (!colour.isValid()) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(colour);
        dialog->accept();
    };
}

} // namespace

class TestFileProp : public QObject {
    Q_OBJECT

private slots:
    // The caller picks the preset from the size; the boxes are enabled for
    // "Jiné" only, and choosing a preset sets its size.
    void resolution_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("index");
        QTest::newRow("low") << 800 << 600 << 0;
        QTest::newRow("high") << 1600 << 1200 << 1;
        QTest::newRow("other") << 1024 << 768 << 2;
        QTest::newRow("low width only") << 800 << 768 << 2;
    }
    void resolution()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, index);
        FileProp dialog;
        dialog.setWidth(width);
        dialog.setHeight(height);
        dialog.setResolutionIndex(FileProp::resolutionIndexFor(width, height));
        QCOMPARE(dialog.form()->docResolution->currentText(),
                 QStringList({QStringLiteral("Nízké"), QStringLiteral("Vysoké"), QStringLiteral("Jiné")}).at(index));
        QCOMPARE(dialog.form()->docWidth->isEnabled(), index == 2);
        QCOMPARE(dialog.form()->docHeight->isEnabled(), index == 2);
        QCOMPARE(dialog.width(), width);
        QCOMPARE(dialog.height(), height);
    }

    void choosingPresets()
    {
        FileProp dialog;
        dialog.setWidth(1024);
        dialog.setHeight(768);
        dialog.setResolutionIndex(2);
        QComboBox *combo = dialog.form()->docResolution;
        combo->setCurrentIndex(0);
        emit combo->activated(0);
        QCOMPARE(QSize(dialog.width(), dialog.height()), QSize(800, 600));
        QVERIFY(!dialog.form()->docWidth->isEnabled());
        combo->setCurrentIndex(1);
        emit combo->activated(1);
        QCOMPARE(QSize(dialog.width(), dialog.height()), QSize(1600, 1200));
        QVERIFY(!dialog.form()->docHeight->isEnabled());
        combo->setCurrentIndex(2);
        emit combo->activated(2);
        QCOMPARE(QSize(dialog.width(), dialog.height()), QSize(1600, 1200));
        QVERIFY(dialog.form()->docWidth->isEnabled() && dialog.form()->docHeight->isEnabled());
    }

    // A first page number outside the box's range is shown, not clipped; a
    // size below the boxes' minimum comes back as the minimum.
    void limits()
    {
        FileProp dialog;
        dialog.setStartPage(-10);
        QCOMPARE(dialog.startPage(), -10);
        QCOMPARE(dialog.form()->startPage->minimum(), -10);
        dialog.setStartPage(12000);
        QCOMPARE(dialog.startPage(), 12000);
        QCOMPARE(dialog.form()->startPage->minimum(), -10);
        dialog.setStartPage(3);
        QCOMPARE(dialog.startPage(), 3);

        dialog.setWidth(320);
        dialog.setHeight(200);
        QCOMPARE(QSize(dialog.width(), dialog.height()), QSize(640, 480));
    }

    // Fields that read as colours colour their buttons; others stay white.
    void showingColours()
    {
        FileProp dialog;
        const QString text = QStringLiteral("#ff102030") + QStringLiteral("nocolour!") + QStringLiteral("#80a0b0c0");
        dialog.setBgColors(text);
        QCOMPARE(dialog.bgColors(), text);
        QCOMPARE(dialog.form()->selBgCol1->styleSheet(), QStringLiteral("background: #102030"));
        QVERIFY(dialog.form()->selBgCol2->styleSheet().isEmpty());
        QCOMPARE(dialog.form()->selBgCol3->styleSheet(), QStringLiteral("background: #a0b0c0"));
        QVERIFY(dialog.form()->selBgCol4->styleSheet().isEmpty());
        QCOMPARE(dialog.form()->selBgCol4->property("i").toInt(), 27);
        QCOMPARE(dialog.form()->selBgCol1->toolTip(), QStringLiteral("Lze zvolit jako pozadí jednotlivých stran"));
    }

    // A colour for a field beyond the text pads it with blanks; a field chosen
    // later replaces its nine characters only; a cancelled choice keeps all.
    void choosingColours()
    {
        FileProp dialog;
        dialog.setBgColors(QString());
        QString title;
        {
            ModalAnswerer answer(filepropPick(QColor(0x11, 0x22, 0x33), &title));
            dialog.form()->selBgCol3->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(title, QStringLiteral("Zvol barvu pozadí stránek"));
        QCOMPARE(dialog.bgColors(), QString(18, QLatin1Char(' ')) + QStringLiteral("#ff112233"));
        QCOMPARE(dialog.form()->selBgCol3->styleSheet(), QStringLiteral("background: #112233"));

        {
            ModalAnswerer answer(filepropPick(QColor(0xaa, 0xbb, 0xcc)));
            dialog.form()->selBgCol1->click();
        }
        QCOMPARE(dialog.bgColors(), QStringLiteral("#ffaabbcc") + QString(9, QLatin1Char(' ')) +
                                        QStringLiteral("#ff112233"));

        QColor initial;
        {
            ModalAnswerer answer(filepropPick(QColor(), nullptr, &initial));
            dialog.form()->selBgCol3->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(initial, QColor(0x11, 0x22, 0x33));
        QCOMPARE(dialog.bgColors(), QStringLiteral("#ffaabbcc") + QString(9, QLatin1Char(' ')) +
                                        QStringLiteral("#ff112233"));

        // A field after the end of a shorter text: the text is padded to it.
        dialog.setBgColors(QStringLiteral("#ff000000"));
        {
            ModalAnswerer answer(filepropPick(QColor(1, 2, 3)));
            dialog.form()->selBgCol4->click();
        }
        QCOMPARE(dialog.bgColors(), QStringLiteral("#ff000000") + QString(18, QLatin1Char(' ')) +
                                        QStringLiteral("#ff010203"));
    }

    void labels()
    {
        FileProp dialog;
        dialog.setPublished(QString(), QStringLiteral("2025-01-02 10:00:00"));
        dialog.setUpdated(QString());
        QCOMPARE(dialog.form()->labelPublished->text(), QStringLiteral("Zatím nevypublikován"));
        QCOMPARE(dialog.form()->labelUpdated->text(), QStringLiteral("Zatím neaktualizován"));
        dialog.setPublished(QStringLiteral("novak"), QStringLiteral("2025-01-02 10:00:00"));
        dialog.setUpdated(QStringLiteral("2025-02-03 11:00:00"));
        QCOMPARE(dialog.form()->labelPublished->text(), QStringLiteral("novak, 2025-01-02 10:00:00"));
        QCOMPARE(dialog.form()->labelUpdated->text(), QStringLiteral("2025-02-03 11:00:00"));

        QVERIFY(dialog.updatedOnText().isEmpty());
        dialog.form()->butUpdatedToday->click();
        const QDateTime stamped =
            QDateTime::fromString(dialog.updatedOnText(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(stamped.isValid());
        QCOMPARE(stamped.date(), QDateTime::currentDateTimeUtc().date());
        QCOMPARE(dialog.form()->labelUpdated->text(), dialog.updatedOnText());
    }

    // "Předvolby": the values go in with their editable flags and come back
    // only on OK; the font size is clamped at once.
    void preferences()
    {
        FileProp dialog;
        dialog.setBasicTools(false, true);
        dialog.setPanelsOff(true, false);
        dialog.setFullscreen(false, true);
        dialog.setImageMapFontSize(1500, true);

        // Cancel: nothing comes back but the clamped size.
        QString title;
        {
            ModalAnswerer answer([&title](QWidget *modal) {
                auto *pref = qobject_cast<FilePref *>(modal);
                QVERIFY(pref);
                title = pref->windowTitle();
                QVERIFY(pref->form()->cbBasicTools->isEnabled());
                QVERIFY(!pref->form()->cbDontShowPanels->isEnabled());
                QVERIFY(pref->form()->cbDontShowPanels->isChecked());
                QCOMPARE(pref->form()->sbImageMapFontPixelSize->value(), 999);
                pref->form()->cbBasicTools->setChecked(true);
                pref->form()->sbImageMapFontPixelSize->setValue(40);
                pref->form()->butCancel->click();
            });
            dialog.form()->butSettings->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(title, QStringLiteral("Předvolby souboru"));
        QCOMPARE(dialog.basicTools(), false);
        QCOMPARE(dialog.imageMapFontSize(), 999);

        // OK: the boxes come back, the disabled one with its value unchanged.
        {
            ModalAnswerer answer([](QWidget *modal) {
                auto *pref = qobject_cast<FilePref *>(modal);
                QVERIFY(pref);
                pref->form()->cbBasicTools->setChecked(true);
                pref->form()->cbFullscreen->setChecked(true);
                pref->form()->sbImageMapFontPixelSize->setValue(40);
                pref->form()->butOK->click();
            });
            dialog.form()->butSettings->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(dialog.basicTools(), true);
        QCOMPARE(dialog.panelsOff(), true);
        QCOMPARE(dialog.fullscreen(), true);
        QCOMPARE(dialog.imageMapFontSize(), 40);
    }

    // A size below the box's minimum goes back as the minimum.
    void preferenceSizeBelowRange()
    {
        bool basic = false, panels = false, full = false;
        int size = 0;
        FilePref pref(&basic, &panels, &full, &size, true, true, true, false);
        QCOMPARE(size, 1);
        QVERIFY(!pref.form()->sbImageMapFontPixelSize->isEnabled());
    }

    // The dialog opens at least 250 x 170, and the font size's wrapped label is
    // shown whole: its rows get the height its lines need.
    void preferenceLabelShownWhole()
    {
        bool basic = false, panels = false, full = false;
        int size = 30;
        FilePref pref(&basic, &panels, &full, &size, true, true, true, true);
        pref.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pref));
        QVERIFY(pref.width() >= 250 && pref.height() >= 170);
        QLabel *label = pref.form()->label;
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 < %2").arg(label->height()).arg(label->heightForWidth(label->width()))));
    }
};

ZT_TEST_MAIN(TestFileProp)
#include "tst_fileprop.moc"
