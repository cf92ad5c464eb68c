// "Průvodce odkrývačkou" on the wizard frame: the pages visited with basic and
// with all settings, the file Finish writes (the Optional page's initial values
// when it was skipped, the tiles' help text), the configurator opened after
// Finish whatever it returns, a file that cannot be written, Cancel, and the
// pages' step pictures.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "templates/frame/configchooser.h"
#include "templates/uncover/tmpl13wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Holds the path the chooser below hands back. It lives outside the class because the chooser is a
// plain function without access to the test object; a test sets it before the click that asks for
// a file.
QString tmpl13wizardAnswer;

// Takes the place of the file dialog: it ignores the parent and the three strings and returns at
// once, so no dialog waits for a user.
QString tmpl13wizardChooser(QWidget *, const QString &, const QString &, const QString &)
{
    return tmpl13wizardAnswer;
}

} // namespace

class TestTmpl13Wizard : public QObject {
    Q_OBJECT

    QString m_folder;

    QString config() const { return m_folder + QStringLiteral("/tmpl13_sample.xml"); }

    // Opens the file anew on each call, so a test sees what is on disk at that moment. If the file
    // can't be opened, readAll() gives nothing and the text is empty, which makes the contains()
    // checks fail.
    QString written() const
    {
        QFile file(config());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // The search by object name goes through all descendants, so widgets on pages not yet shown
    // are found too. T may be a base class, as with "showAll" taken as a QWidget. A wrong name or
    // type stops at the assertion where assertions are compiled in.
    template <typename T>
    T *part(QWidget &wizard, const char *name)
    {
        T *widget = wizard.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

private slots:
    // Installed once before the first test; tests steer it through the answer variable alone.
    void initTestCase() { zt::setConfigFileChooserForTest(tmpl13wizardChooser); }

    // Runs before each test function. The folder has to match the relative path given to the
    // wizards, "swf/user_swf/exc0001" under the document directory, or config() would look in the
    // wrong place.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    void basicSettingsSkipTheOptionalPage()
    {
        zt::Tmpl13Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce odkrývačkou"));
        wizard.show();
        QList<int> visited{wizard.currentId()};
        // Page 4 is the last one. The list gets an entry for each step, so the jump from 2 to 4
        // shows up in it as a missing 3.
        while (wizard.currentId() != 4) {
            wizard.next();
            visited << wizard.currentId();
        }
        QCOMPARE(visited, (QList<int>{0, 1, 2, 4}));
        // With this box ticked Finish would open the configurator, and no answerer is set up here
        // to close that modal window.
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = written();
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\"")));
        // No picture was added on the way, so the list is written with nothing between its tags.
        QVERIFY(text.contains(QStringLiteral("<imagelist background=\"\">\n</imagelist>")));
        QVERIFY(text.contains(QStringLiteral("<sound src=\"ok.mp3\" />")));
        QVERIFY(text.contains(QStringLiteral("Zjisti, co se skrývá pod dlaždicemi,\na odkryj přitom co nejméně dlaždic.")));
    }

    // The heading, pictures and optional pages each show their step picture.
    void stepPicturesShow()
    {
        zt::Tmpl13Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        // Page 3 is visited only with all settings on. Without this the third next() would lead to
        // page 4 and the comparison of ids would fail.
        part<QWidget>(wizard, "showAll")->setProperty("checked", true);
        wizard.show();
        for (int id = 1; id <= 3; ++id) {
            wizard.next();
            QCOMPARE(wizard.currentId(), id);
            bool shown = false;
            // One label with a real picture is enough. The pointer test comes first because
            // pixmap() returns null for a label that has none, such as a text label.
            for (const QLabel *label : wizard.currentPage()->findChildren<QLabel *>())
                shown = shown || (label->pixmap() && !label->pixmap()->isNull());
            QVERIFY2(shown, qPrintable(QString::number(id)));
        }
    }

    void allSettingsAndTheConfiguratorAfterwards()
    {
        zt::Tmpl13Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        wizard.show();
        // Set after show() but still on page 0, which is early enough for page 3 to be included in
        // the path.
        part<QWidget>(wizard, "showAll")->setProperty("checked", true);
        QList<int> visited{wizard.currentId()};
        wizard.next();
        visited << wizard.currentId();
        // The ampersand is there for the check of the written file, where it must appear as &amp;.
        part<QLineEdit>(wizard, "name")->setText(QStringLiteral("Zvířata & ptáci"));

        wizard.next();
        visited << wizard.currentId();
        // The answer must be set before "btnAdd" is clicked, and it names a picture that really
        // exists on disk.
        tmpl13wizardAnswer = TestEnv::freshDir(QStringLiteral("pictures")) + QStringLiteral("/kos.png");
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::black);
        QVERIFY(picture.save(tmpl13wizardAnswer));
        {
            // The click doesn't return until the name dialog is closed, so the answerer has to
            // exist beforehand. It acts on input dialogs only, and the block ends its life before
            // another answerer is made for Finish.
            ModalAnswerer answer([](QWidget *modal) {
                if (auto *input = qobject_cast<QInputDialog *>(modal)) {
                    input->setTextValue(QStringLiteral("Kos"));
                    input->accept();
                }
            });
            answer.setRepeat(true);
            part<QPushButton>(wizard, "btnAdd")->click();
        }
        QCOMPARE(part<QListWidget>(wizard, "images")->count(), 1);
        // Columns end up in parts_v and rows in parts_h: 5 and 2 give parts_v="5" parts_h="2".
        part<QComboBox>(wizard, "columns")->setCurrentText(QStringLiteral("5"));
        part<QComboBox>(wizard, "rows")->setCurrentText(QStringLiteral("2"));

        wizard.next();
        visited << wizard.currentId();
        part<QComboBox>(wizard, "numbering")->setCurrentIndex(1);
        part<QCheckBox>(wizard, "ordered")->setChecked(true);
        wizard.next();
        visited << wizard.currentId();
        QCOMPARE(visited, (QList<int>{0, 1, 2, 3, 4}));

        QStringList opened;
        // Notes the window title, then the first entry of the text list, and rejects the dialog.
        // The wizard must still end as accepted. The list of notes is declared first because the
        // lambda holds a reference to it.
        ModalAnswerer answer([&opened](QWidget *modal) {
            opened << modal->windowTitle();
            if (auto *list = modal->findChild<QListWidget *>(QStringLiteral("listWidgetTexts")))
                opened << list->item(0)->text();
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
        });
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(opened, (QStringList{QStringLiteral("Konfigurátor odkrývačky"), QStringLiteral("Kos")}));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = written();
        QVERIFY(text.contains(QStringLiteral(">Zvířata &amp; ptáci</header>")));
        QVERIFY(text.contains(QStringLiteral("parts_v=\"5\" parts_h=\"2\" numbers=\"no\" ordered=\"1\"")));
        QVERIFY(text.contains(QStringLiteral(">Kos</image>\n\n</imagelist>")));
    }

    // Finish where the file cannot be written: reported with its path, the
    // wizard stays on the Last page, and Finish writes it once it can.
    void failedWriteStaysOnTheLastPage()
    {
        // A directory with the file's own name makes opening it for writing fail.
        QVERIFY(QDir().mkpath(config()));
        zt::Tmpl13Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        wizard.show();
        while (wizard.currentId() != 4)
            wizard.next();
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            wizard.button(QWizard::FinishButton)->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
            // Only the start is compared, since the reason after the colon depends on the system.
            QVERIFY2(answer.texts().value(0).startsWith(QStringLiteral("Nelze zapsat soubor ")
                                                        + QDir::toNativeSeparators(config()) + QStringLiteral(":\n")),
                     qPrintable(answer.texts().value(0)));
        }
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), 4);
        // Rejected is also the value a dialog has before it is finished, so together with the
        // visible window this shows the wizard was not closed.
        QCOMPARE(wizard.result(), int(QDialog::Rejected));
        // rmdir removes only an empty directory. The same wizard object then finishes normally, so
        // the failed attempt must leave its data usable.
        QVERIFY(QDir().rmdir(config()));
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(written().contains(QStringLiteral("<imagelist background=\"\">")));
    }

    void cancelWritesNothing()
    {
        // Cancels once from each page, 0 to 4, with a new wizard each time. All settings are on
        // because page 3 could not be reached otherwise: the loop would step from 2 to 4 and the
        // comparison after it would fail.
        for (int page = 0; page < 5; ++page) {
            zt::Tmpl13Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
            wizard.setField(QStringLiteral("showAll"), true);
            wizard.show();
            while (wizard.currentId() < page)
                wizard.next();
            QCOMPARE(wizard.currentId(), page);
            wizard.button(QWizard::CancelButton)->click();
            QCOMPARE(wizard.result(), int(QDialog::Rejected));
            QVERIFY(!QFile::exists(config()));
        }
    }
};

ZT_TEST_MAIN(TestTmpl13Wizard)
#include "tst_tmpl13wizard.moc"
