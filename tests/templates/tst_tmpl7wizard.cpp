// "Průvodce pexesem" on the wizard frame: the pages visited with basic and with
// all settings, the file Finish writes (the Optional page's initial values when
// it was skipped, the wizard's button positions, pairs newest first), a failed
// Finish that stays on the last page, and the configurator after Finish.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/pairs/tmpl7card.h"
#include "templates/pairs/tmpl7cardtable.h"
#include "templates/pairs/tmpl7dialog.h"
#include "templates/pairs/tmpl7wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Each test builds a wizard on a fresh exercise folder, walks the pages with next() as far as it
// needs and calls accept(), which is Finish. The outcome is then read back from the written file
// as text. Finish also opens the configurator when "showConf" is checked, so the tests that do not
// want that modal window uncheck it before accept().
class TestTmpl7Wizard : public QObject {
    Q_OBJECT

    QString m_folder;

    QString config() const { return m_folder + QStringLiteral("/tmpl7_sample.xml"); }

    // Decodes the file as UTF-8, so Czech text can be compared directly. A missing file gives an
    // empty string, in which no expected text is found.
    QString written() const
    {
        QFile file(config());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    template <typename T>
    T *part(QWidget &wizard, const char *name)
    {
        T *widget = wizard.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    // Returns the page ids in the order visited, starting with the page the wizard is on. It stops
    // at page 4; the limit of ten entries ends the loop if next() does not move on.
    QList<int> walkToTheEnd(zt::Tmpl7Wizard &wizard)
    {
        QList<int> visited{wizard.currentId()};
        while (wizard.currentId() != 4 && visited.size() < 10) {
            wizard.next();
            visited << wizard.currentId();
        }
        return visited;
    }

    // A new pair is put first, so first() is the one just added. The text is set on the card's
    // values without opening the editor.
    void addPair(zt::Tmpl7Wizard &wizard, const QString &text)
    {
        part<QPushButton>(wizard, "btnAdd")->click();
        zt::Tmpl7Card *card = wizard.imagesPage()->cardTable()->pairs().first().left;
        card->values.text = text;
    }

private slots:
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    void basicSettingsSkipTheOptionalPage()
    {
        zt::Tmpl7Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl7.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce pexesem"));
        QCOMPARE(wizard.page(0)->title(), QStringLiteral("Pexeso"));
        wizard.show();
        // Page 3 is left out, yet the file still needs its values; the checks below look for them.
        QCOMPARE(walkToTheEnd(wizard), (QList<int>{0, 1, 2, 4}));
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.accept();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = written();
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\" mode=\"\">")));
        QVERIFY(text.contains(QStringLiteral("<help top=\"65\" left=\"823\" width=\"200\"")));
        QVERIFY(text.contains(QStringLiteral("<help_but left=\"980\"")));
        QVERIFY(text.contains(QStringLiteral("<new_but left=\"824\"")));
        QVERIFY(text.contains(QStringLiteral("<snd_btn left=\"876\"")));
        QVERIFY(text.contains(QStringLiteral("<conf_button left=\"928\"")));
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"10\"")));
        QVERIFY(text.contains(QStringLiteral("delay=\"1\" space=\"5\" mark_alpha=\"50\">\n")));
        QVERIFY(text.contains(QStringLiteral("<option vcount=\"2\" hcount=\"2\" def=\"true\" />")));
        // One option for each grid of the wizard's list, with the default marked on one of them.
        QCOMPARE(text.count(QStringLiteral("<option ")), 7);
        // Unlike the configurator, which starts with "pexeso.png", the wizard writes no picture
        // for the back of the cards.
        QVERIFY(text.contains(QStringLiteral("<pairs background=\"\" color=\"#ffffff\"")));
    }

    void allSettingsShowTheOptionalPage()
    {
        zt::Tmpl7Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl7.html"));
        wizard.show();
        // Done before walking on, since it decides whether page 3 follows page 2.
        part<QAbstractButton>(wizard, "showAll")->click();
        QCOMPARE(walkToTheEnd(wizard), (QList<int>{0, 1, 2, 3, 4}));
        auto *grid = part<QComboBox>(wizard, "boardSize");
        QStringList items;
        for (int i = 0; i < grid->count(); ++i)
            items << grid->itemText(i);
        QCOMPARE(items, (QStringList{"2 x 2", "3 x 2", "4 x 3", "4 x 4", "5 x 4", "6 x 4", "6 x 5"}));
        grid->setCurrentText(QStringLiteral("4 x 3"));
        part<QCheckBox>(wizard, "inverse")->setChecked(true);
        part<QLineEdit>(wizard, "name")->setText(QStringLiteral("Zvířata & <lidé>"));
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.accept();
        const QString text = written();
        QVERIFY(text.contains(QStringLiteral("<option vcount=\"4\" hcount=\"3\" def=\"true\" />")));
        // The chosen grid takes the mark over from 2 x 2 instead of adding a second one.
        QCOMPARE(text.count(QStringLiteral("def=\"true\"")), 1);
        QVERIFY(text.contains(QStringLiteral("mode=\"inverse\"")));
        // The characters with a meaning in XML are written as entities; the accented letters stay
        // as they are.
        QVERIFY(text.contains(QStringLiteral(">Zvířata &amp; &lt;lidé&gt;</header>")));
    }

    // The heading, pictures and optional pages each show their step picture.
    void stepPicturesShow()
    {
        zt::Tmpl7Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl7.html"));
        part<QAbstractButton>(wizard, "showAll")->setChecked(true);
        wizard.show();
        for (int id = 1; id <= 3; ++id) {
            wizard.next();
            QCOMPARE(wizard.currentId(), id);
            const QList<zt::Tmpl12WizardLabel *> labels = wizard.currentPage()->findChildren<zt::Tmpl12WizardLabel *>();
            QCOMPARE(labels.size(), 1);
            // Checks both that the label has a pixmap and that its picture really loaded.
            QVERIFY2(labels.first()->pixmap() && !labels.first()->pixmap()->isNull(), qPrintable(QString::number(id)));
        }
    }

    void pairsAreWrittenNewestFirst()
    {
        zt::Tmpl7Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl7.html"));
        wizard.show();
        wizard.next();
        wizard.next();
        QVERIFY(!part<QPushButton>(wizard, "btnDel")->isEnabled());
        addPair(wizard, QStringLiteral("A"));
        addPair(wizard, QStringLiteral("B"));
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        // Finish is called from page 2, without visiting the last page, and the file is written
        // all the same.
        wizard.accept();
        const QString text = written();
        // indexOf() gives -1 for missing text, and -1 would pass the comparison below, so the
        // presence of "B" is checked first.
        QVERIFY(text.indexOf(QStringLiteral(">B</item>")) > 0);
        QVERIFY(text.indexOf(QStringLiteral(">B</item>")) < text.indexOf(QStringLiteral(">A</item>")));
    }

    void failedFinishStaysOnTheLastPage()
    {
        zt::Tmpl7Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl7.html"));
        wizard.show();
        walkToTheEnd(wizard);
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            // Holds until the end of the block. The second accept() comes after it and can write
            // the whole file.
            zt::test::FileSizeLimit limit(16);
            wizard.accept();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
            QVERIFY(answer.texts().value(0).startsWith(QStringLiteral("Nemohu zapsat soubor ") + config() + ":\n"));
        }
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), 4);
        QVERIFY(!QFile::exists(config()));
        // The failed attempt left the wizard usable: the same call now succeeds from the same
        // page.
        wizard.accept();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(QFile::exists(config()));
    }

    void cancelledConfiguratorStillAccepts()
    {
        zt::Tmpl7Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl7.html"));
        wizard.show();
        wizard.next();
        part<QLineEdit>(wizard, "name")->setText(QStringLiteral("Z průvodce"));
        // Starts from page 1, where the name was typed. "showConf" is not touched, so Finish opens
        // the configurator.
        walkToTheEnd(wizard);
        QString shown;
        ModalAnswerer answer([&shown](QWidget *modal) {
            if (auto *dialog = qobject_cast<zt::Tmpl7Dialog *>(modal)) {
                // Read before reject(), while the dialog is still up. The heading comes from the
                // file the wizard has just written, which shows that the writing precedes the
                // opening.
                shown = dialog->findChild<QLineEdit *>(QStringLiteral("hdrText"))->text();
                dialog->reject();
            }
        });
        wizard.accept();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Konfigurátor pexesa")});
        QCOMPARE(shown, QStringLiteral("Z průvodce"));
        // Cancelling the configurator undoes nothing: the wizard is accepted and its file stays.
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(written().contains(QStringLiteral(">Z průvodce</header>")));
    }
};

// The class is defined in this source file, so the code moc makes for its Q_OBJECT is included
// after it.
QTEST_MAIN(TestTmpl7Wizard)
#include "tst_tmpl7wizard.moc"
