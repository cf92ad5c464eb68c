// "Průvodce kontejnery": a run with the basic settings and the file it writes
// (the optional page's defaults, places for every box, the title escaped);
// Back and Next on the container page keeping the records in step with the
// forms; "Nový kontejner" after items; the transparencies' digits; the finish
// page's "Zarovnat" and its Cancel; a failed write that stays on the last page.

#include "support/testenv.h"
#include "tmpl8editboxesanswer.h"

#include "common/paths/documentpaths.h"
#include "templates/containers/editboxes.h"
#include "templates/containers/tmpl8wizard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A file that cannot be opened yields an empty array, so the contains() checks on its text fail.
QByteArray tmpl8wizardRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// The tests work the wizard through its own buttons and fields, then look at its records or at the
// written sample.xml. A record is stored when Next leaves a form and goes back into the form when
// Back returns to it, so the counts checked along the way depend on the page shown.
class TestTmpl8Wizard : public QObject {
    Q_OBJECT

    QString m_folder;
    // Relative to the document folder. The wizard gets this form, while m_folder is the same place
    // as an absolute path, used to look at the files.
    const QString m_rel = QStringLiteral("swf/user_swf/exc0001");

    // The search is limited to the page shown, because the container and the item form share
    // object names such as "label", "btnColor" and "transparency". The first match is returned, or
    // nullptr when the page has none. Callers use the result directly, so the wizard must already
    // stand on the right page.
    template <typename T>
    T *field(zt::Tmpl8Wizard &wizard, const char *name)
    {
        for (T *widget : wizard.currentPage()->findChildren<T *>(QLatin1String(name)))
            return widget;
        return nullptr;
    }

    // A click goes through the wizard's own handling of Next, which stores the form of the page
    // being left.
    void next(zt::Tmpl8Wizard &wizard) { wizard.button(QWizard::NextButton)->click(); }
    void back(zt::Tmpl8Wizard &wizard) { wizard.button(QWizard::BackButton)->click(); }

    // Pages 0 to 2 with the title typed.
    void start(zt::Tmpl8Wizard &wizard, const QString &title)
    {
        // A QWizard enters its start page when it is shown. Before that there is no current page
        // for field() to search.
        wizard.show();
        next(wizard);
        QCOMPARE(wizard.currentId(), 1);
        field<QLineEdit>(wizard, "name")->setText(title);
        next(wizard);
        QCOMPARE(wizard.currentId(), 2);
    }

    // Must be called on the container form, page 2. Next stores the record and leads to page 3.
    // With another set, "btnNew" goes on to an empty form on page 2, ready for the next call;
    // without it the wizard stays on page 3, where the next step is the item form.
    void addContainer(zt::Tmpl8Wizard &wizard, const QString &label, bool another = true)
    {
        QCOMPARE(wizard.currentId(), 2);
        field<QLineEdit>(wizard, "label")->setText(label);
        next(wizard);
        QCOMPARE(wizard.currentId(), 3);
        if (another)
            field<QPushButton>(wizard, "btnNew")->click();
    }

private slots:
    // Runs before each test function. The exercise folder has to exist, since the wizard writes
    // sample.xml into it.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QLatin1Char('/') + m_rel;
        QVERIFY(QDir().mkpath(m_folder));
    }

    void basicRun()
    {
        zt::Tmpl8Wizard wizard(false, m_rel, QStringLiteral("tmpl8.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce kontejnery"));
        start(wizard, QStringLiteral("Kde žije & <kdo>"));
        QVERIFY(field<QPushButton>(wizard, "btnColor")->styleSheet().contains(QStringLiteral("#ffff00")));
        addContainer(wizard, QStringLiteral("Voda"));
        QCOMPARE(wizard.currentId(), 2);
        // The second container is offered a different colour from the first one's #ffff00, and the
        // form comes up without the previous label.
        QVERIFY(field<QPushButton>(wizard, "btnColor")->styleSheet().contains(QStringLiteral("#00ffff")));
        QCOMPARE(field<QLineEdit>(wizard, "label")->text(), QString());
        addContainer(wizard, QStringLiteral("Souš"), false);
        // Page 3 is showing, so the second container is already stored although no further
        // container was asked for.
        QCOMPARE(wizard.containers().size(), 2);
        // Back edits the last container again; Next stores it once.
        back(wizard);
        // The record left the list when its values went back into the form. Were it kept, the
        // following Next would store it twice and give 3 instead of 2.
        QCOMPARE(wizard.containers().size(), 1);
        QCOMPARE(field<QLineEdit>(wizard, "label")->text(), QStringLiteral("Souš"));
        field<QLineEdit>(wizard, "label")->setText(QStringLiteral("Země"));
        // Changes the colour's notation in the file: 100 - 30 = 70 is put before the six colour
        // digits.
        field<QSpinBox>(wizard, "transparency")->setValue(30);
        next(wizard);
        QCOMPARE(wizard.containers().size(), 2);
        QCOMPARE(wizard.containers().last()->label, QStringLiteral("Země"));

        next(wizard);
        QCOMPARE(wizard.currentId(), 4);
        auto *choice = field<QComboBox>(wizard, "container");
        // Two containers and the closing entry "Není".
        QCOMPARE(choice->count(), 3);
        // The containers by their numbers, whatever their labels.
        QCOMPARE(choice->itemText(0), QStringLiteral("Kontejner 1"));
        QCOMPARE(choice->itemText(1), QStringLiteral("Kontejner 2"));
        QCOMPARE(choice->currentText(), QStringLiteral("Není"));
        field<QLineEdit>(wizard, "label")->setText(QStringLiteral("Ryba"));
        // Entry 0 stands for container 1 and is written as type="1". The second item keeps "Není"
        // and is written as type="bad".
        choice->setCurrentIndex(0);
        // Gives 100 - 95 = 5, a single digit, to see that it is padded to two.
        field<QSpinBox>(wizard, "transparency")->setValue(95);
        next(wizard);
        field<QPushButton>(wizard, "btnNew")->click();
        QCOMPARE(wizard.currentId(), 4);
        // The items have a colour sequence of their own: the first one's red appears in the file
        // as ff0000, the second is offered green.
        QVERIFY(field<QPushButton>(wizard, "btnColor")->styleSheet().contains(QStringLiteral("#00ff00")));
        field<QLineEdit>(wizard, "label")->setText(QStringLiteral("Kámen"));
        // The first Next stores the second item, the second one leaves the items for page 6.
        next(wizard);
        next(wizard);
        QCOMPARE(wizard.currentId(), 6);
        // "Jen základní volby": the optional page is skipped.
        next(wizard);
        QCOMPARE(wizard.currentId(), 8);
        field<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));

        // The labels and the title hold Czech letters, so the bytes are decoded as UTF-8 before
        // they are compared.
        const QString text = QString::fromUtf8(tmpl8wizardRead(m_folder + QStringLiteral("/sample.xml")));
        // These values come from the optional page, which this run did not visit, so its defaults
        // must reach the file all the same.
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\"\n   color=\"#ffffff\" type=\"A\" mode=\"drag\">\n")));
        QVERIFY(text.contains(QStringLiteral("font=\"Arial\" size=\"24\" color=\"#000000\" background=\"\">"
                                             "Kde žije &amp; &lt;kdo&gt;</header>")));
        // The containers fill y from 140 to 140 + 320 - 1 = 459. The first item, checked below,
        // starts under them at 500.
        QVERIFY(text.contains(QStringLiteral("<container type=\"1\" left=\"20\" top=\"140\" width=\"400\" height=\"320\"")));
        QVERIFY(text.contains(QStringLiteral("show=\"on\"\n        font=\"Arial\" size=\"18\" font_color=\"#000000\" "
                                             "color=\"#ffff00\">Voda</container>")));
        // The two digits in front are decimal, not a hexadecimal alpha: transparency 30 is written
        // as 70. "Voda", whose transparency was left alone, has the plain six digits.
        QVERIFY(text.contains(QStringLiteral("color=\"#7000ffff\">Země</container>")));
        QVERIFY(text.contains(QStringLiteral("<item type=\"1\" left=\"20\" top=\"500\"")));
        // Transparency 95 leaves 5, written as 05 so that the colour keeps its eight digits.
        QVERIFY(text.contains(QStringLiteral("color=\"#05ff0000\">Ryba</item>")));
        QVERIFY(text.contains(QStringLiteral("<item type=\"bad\"")));
        QVERIFY(text.contains(QStringLiteral("color=\"#00ff00\">Kámen</item>")));
        // A box without a place would be written with zero width.
        QVERIFY(!text.contains(QStringLiteral("width=\"0\"")));
    }

    void newContainerAfterItems()
    {
        zt::Tmpl8Wizard wizard(false, m_rel, QStringLiteral("tmpl8.html"));
        start(wizard, QString());
        addContainer(wizard, QStringLiteral("A"));
        addContainer(wizard, QStringLiteral("B"), false);
        next(wizard);
        field<QLineEdit>(wizard, "label")->setText(QStringLiteral("x"));
        next(wizard);
        // Leaving the item form has stored the item, so there is a record for Back to take out
        // again.
        QCOMPARE(wizard.items().size(), 1);
        back(wizard); // onto the item form: the item goes back into it
        back(wizard); // page 3
        QCOMPARE(wizard.currentId(), 3);
        field<QPushButton>(wizard, "btnNew")->click();
        addContainer(wizard, QStringLiteral("C"), false);
        QCOMPARE(wizard.containers().size(), 3);
        next(wizard);
        // The item went back into its form before the new container was added and was not stored
        // again, so no record of it remains.
        QCOMPARE(wizard.items().size(), 0);
        auto *choice = field<QComboBox>(wizard, "container");
        // The entries are gathered into one list, so that a missing, repeated or misplaced one
        // fails the same comparison.
        QStringList entries;
        for (int i = 0; i < choice->count(); ++i)
            entries << choice->itemText(i);
        QCOMPARE(entries, (QStringList{QStringLiteral("Kontejner 1"), QStringLiteral("Kontejner 2"),
                                       QStringLiteral("Kontejner 3"), QStringLiteral("Není")}));
        // "Není" is the last entry, so its index grows with the containers: 2 with two of them, 3
        // with three.
        QCOMPARE(choice->currentIndex(), 3);
        // The label "x" typed before the detour is gone: the form starts anew.
        QCOMPARE(field<QLineEdit>(wizard, "label")->text(), QString());
    }

    void alignOnTheFinishPage()
    {
        zt::Tmpl8Wizard wizard(false, m_rel, QStringLiteral("tmpl8.html"));
        start(wizard, QString());
        addContainer(wizard, QStringLiteral("A"));
        addContainer(wizard, QStringLiteral("B"));
        addContainer(wizard, QStringLiteral("C"), false);
        next(wizard);
        next(wizard);
        next(wizard);
        QCOMPARE(wizard.currentId(), 6);
        // The item form was passed without typing anything, and an item with an empty label counts
        // as one.
        QCOMPARE(wizard.items().size(), 1);
        // Receives the places of the boxes as the dialog opened with them, before they are moved:
        // first the three containers, then the item at index 3. The answers write to it by
        // reference, so it is declared before them.
        QList<QRect> shown;
        const auto close = [&shown](bool accept) {
            return tmpl8MoveEveryBox(shown, Qt::Key_Down, Qt::ShiftModifier, accept);
        };
        {
            // The answerer has to exist before the click, because the dialog runs inside the click
            // and the click returns after it is closed. The block ends it before the next one is
            // set up.
            ModalAnswerer cancel(close(false));
            field<QPushButton>(wizard, "btnBoxes")->click();
            QCOMPARE(cancel.titles(), QStringList{QStringLiteral("Napozicování")});
        }
        // QRect's corner points are both inside the box: each container is 283 - 20 + 1 = 264
        // wide, and 13 pixels lie free between 283 and 297.
        QCOMPARE(shown.mid(0, 3), (QList<QRect>{QRect(QPoint(20, 140), QPoint(283, 459)),
                                                QRect(QPoint(297, 140), QPoint(560, 459)),
                                                QRect(QPoint(574, 140), QPoint(837, 459))}));
        // Cancelled: every box keeps the place it was given.
        QCOMPARE(wizard.containers().at(1)->rect, shown.at(1));
        QCOMPARE(wizard.items().at(0)->rect, shown.at(3));
        {
            ModalAnswerer ok(close(true));
            field<QPushButton>(wizard, "btnBoxes")->click();
        }
        // One Shift+Down moves a box by 5 pixels: 140 becomes 145, and this time OK carries it
        // into the records.
        QCOMPARE(wizard.containers().at(2)->rect.top(), 145);
        QCOMPARE(wizard.items().at(0)->rect.top(), shown.at(3).top() + 5);
        // Again: the moved boxes stay where they are.
        {
            ModalAnswerer again(close(false));
            field<QPushButton>(wizard, "btnBoxes")->click();
        }
        // 145 is what the dialog opened with, so it starts from the records and does not lay the
        // boxes out afresh, which would give 140.
        QCOMPARE(shown.at(2).top(), 145);
    }

    void failedWriteStaysOnTheLastPage()
    {
        zt::Tmpl8Wizard wizard(false, m_rel, QStringLiteral("tmpl8.html"));
        start(wizard, QStringLiteral("Nadpis"));
        addContainer(wizard, QStringLiteral("A"), false);
        // Four steps from page 3: the item form, the items' page, page 6 and, past the optional
        // page, page 8.
        next(wizard);
        next(wizard);
        next(wizard);
        next(wizard);
        QCOMPARE(wizard.currentId(), 8);
        field<QCheckBox>(wizard, "showConf")->setChecked(false);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            // While this object lives, writing sample.xml fails. It ends with the block, so the
            // second Finish below can write.
            zt::test::FileSizeLimit limit(16);
            wizard.button(QWizard::FinishButton)->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        }
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), 8);
        // The failed attempt must not leave a cut-off file that could be taken for a finished
        // exercise.
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/sample.xml")));
        // The same wizard finishes without anything being typed again, so the failure has cost
        // none of its data.
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(tmpl8wizardRead(m_folder + QStringLiteral("/sample.xml")).contains(">Nadpis</header>"));
    }
};

ZT_TEST_MAIN(TestTmpl8Wizard)
#include "tst_tmpl8wizard.moc"
