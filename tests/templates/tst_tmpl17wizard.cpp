// "Průvodce animovaným doplňovacím cvičením" on the wizard frame: the pages
// visited with basic and with all settings, the file Finish writes (the
// title at the top edge, the colours written black until chosen, the
// Optional page's initial values when it was skipped, the marked words'
// choices of the Question page), Cancel writing nothing, and the
// configurator opened after Finish on the file just written.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/animfill/tmpl17choices.h"
#include "templates/animfill/tmpl17dialog.h"
#include "templates/animfill/tmpl17wizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The question "Kos zpívá." typed on the Question page, its verb selected.
void tmpl17wizardSelectVerb(zt::Tmpl17WizardPageQuestion *page)
{
    // Counted from 0, the verb "zpívá" fills positions 4 to 8 and the full stop stands at 9, so a
    // selection from 4 to 9 takes the word without the stop. The text is set first because
    // replacing it would drop an earlier selection.
    page->question()->setPlainText(QStringLiteral("Kos zpívá."));
    QTextCursor cursor(page->question()->document());
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    // A QTextCursor built on the document is separate from the editor's own cursor; until it is
    // handed over here the editor has no selection.
    page->question()->setTextCursor(cursor);
}

} // namespace

// Each test builds its own wizard on the empty exercise folder that init() makes anew, so the
// tests share only the path in m_folder and can run in any order.
class TestTmpl17Wizard : public QObject {
    Q_OBJECT

    QString m_folder;

    QString config() const { return m_folder + QStringLiteral("/tmpl17_sample.xml"); }
    // A file that is not there reads as an empty string, so the text checks fail on it. The Cancel
    // test asks for the file's existence instead, since an empty text would not tell the two cases
    // apart.
    QString written() const
    {
        QFile file(config());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }
    // Looks the widget up by object name at any depth below the wizard. T may be a base class of
    // the real widget, as with "showAll" asked for as a plain QWidget.
    template <typename T>
    static T *part(QWidget &wizard, const char *name)
    {
        T *widget = wizard.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

private slots:
    // Qt Test runs this before each test function. The wizards are given only the relative folder
    // swf/user_swf/exc0001, so the current document has to be set before one is built.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    void basicSettings()
    {
        zt::Tmpl17Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce animovaným doplňovacím cvičením"));
        QVERIFY(wizard.minimumWidth() >= 600);
        wizard.show();
        // QWizard has no current page, and reports -1, until it is shown; recording the ids has to
        // start after show().
        QList<int> visited{wizard.currentId()};
        wizard.next();
        visited << wizard.currentId();
        part<QLineEdit>(wizard, "name")->setText(QStringLiteral("a pes"));
        wizard.next();
        visited << wizard.currentId();
        // The Question page edits as the dialog does.
        zt::Tmpl17WizardPageQuestion *page = wizard.questionPage();
        tmpl17wizardSelectVerb(page);
        QVERIFY(page->addButton()->isEnabled());
        // The first click turns the selected verb into group 1 with the verb as its first row. The
        // second click, with the cursor still on that word, adds a second row to the same group
        // and starts no new one.
        page->addButton()->click();
        QCOMPARE(page->choices()->selectedId(), 1);
        page->addButton()->click();
        QCOMPARE(page->choices()->currentGroup()->rows.size(), 2);
        page->choices()->currentGroup()->rows[1]->value = QStringLiteral("píská");
        while (wizard.currentId() != 4) {
            wizard.next();
            visited << wizard.currentId();
        }
        // Page 3, the Optional page, is missing because "showAll" was left unticked.
        QCOMPARE(visited, (QList<int>{0, 1, 2, 4}));
        // Left ticked, this box would make Finish open the configurator, a modal dialog that
        // nothing in this test would close.
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = written();
        QVERIFY(text.contains(QStringLiteral("<workspace left=\"0\" top=\"0\" width=\"1024\" height=\"768\" "
                                             "background=\"bg1.png\">")));
        // The typed "a pes" is written with its blank as a no-break space, which keeps the
        // one-letter word on the line of the word after it.
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"0\" width=\"700\" height=\"100\" font=\"Arial\" "
                                             "size=\"24\" color=\"#000000\">a&#160;pes</header>")));
        QVERIFY(text.contains(QStringLiteral("color=\"#000000\" font=\"Arial\" size=\"20\" background=\"#ffffff\"></todo>")));
        // The marked word leaves the sentence and becomes the choices element in its place,
        // between "Kos " and the full stop. The rows follow in table order: the verb itself, then
        // the value put into the second row above.
        QVERIFY(text.contains(QStringLiteral(
            "shuffle=\"off\">Kos <choices for=\"zpívá\" animation=\"\" image=\"\" color=\"#000000\" background=\"#ffff40\" "
            "font=\"Arial\" size=\"40\">\n<choice type=\"text\" value=\"zpívá\"/>\n<choice type=\"text\" value=\"píská\"/>\n"
            "</choices>.<!--")));
        QVERIFY(text.contains(QStringLiteral("<choices_area top=\"400\" left=\"0\" width=\"800\" height=\"400\" background=\"\" />")));
    }

    // Enter while typing a choice in the table stays on the Question page;
    // the table has room for a few choices.
    void enterInTheChoicesStaysOnThePage()
    {
        zt::Tmpl17Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        wizard.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wizard));
        wizard.next();
        wizard.next();
        QCOMPARE(wizard.currentId(), 2);
        zt::Tmpl17WizardPageQuestion *page = wizard.questionPage();
        tmpl17wizardSelectVerb(page);
        page->addButton()->click();
        QTableView *table = page->choicesTable();
        // Room for three rows under the header: with a header of 25 pixels and rows of 30, the
        // table must be at least 115 high.
        QVERIFY(table->height() >= table->horizontalHeader()->height() + 3 * table->verticalHeader()->defaultSectionSize());
        const QModelIndex first = table->model()->index(0, 0);
        table->setFocus();
        table->setCurrentIndex(first);
        table->edit(first);
        // The cell editor is a child of the table, so a focus widget inside the table shows that
        // editing really began and that the key goes to the editor.
        QWidget *typing = QApplication::focusWidget();
        QVERIFY(typing && table->isAncestorOf(typing));
        QTest::keyClick(typing, Qt::Key_Return);
        QCOMPARE(wizard.currentId(), 2);
        // The same is tried with the keypad's Enter on the table itself. In a dialog an Enter that
        // no widget takes presses the default button, which would turn the page.
        QTest::keyClick(table, Qt::Key_Enter);
        QCOMPARE(wizard.currentId(), 2);
    }

    void allSettingsAndTheConfiguratorAfterwards()
    {
        zt::Tmpl17Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        wizard.show();
        part<QWidget>(wizard, "showAll")->setProperty("checked", true);
        QList<int> visited{wizard.currentId()};
        while (wizard.currentId() != 3) {
            wizard.next();
            visited << wizard.currentId();
        }
        part<QLineEdit>(wizard, "crop")->setText(QStringLiteral("vyrez.png"));
        part<QCheckBox>(wizard, "shuffle")->setChecked(true);
        wizard.next();
        visited << wizard.currentId();
        QCOMPARE(visited, (QList<int>{0, 1, 2, 3, 4}));
        int shown = 0;
        // Set up before Finish is clicked, because the configurator opens and closes within that
        // click. Rejecting it leaves the file as the wizard wrote it for the last check.
        ModalAnswerer answer([&shown](QWidget *modal) {
            if (auto *dialog = qobject_cast<zt::Tmpl17Dialog *>(modal)) {
                ++shown;
                QCOMPARE(dialog->bgChAreaEdit->text(), QStringLiteral("vyrez.png"));
                QVERIFY(dialog->shuffle->isChecked());
                dialog->reject();
            }
        });
        wizard.button(QWizard::FinishButton)->click();
        // Without this count the test would pass even if no configurator opened, as the checks
        // inside the answerer would never run.
        QCOMPARE(shown, 1);
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QVERIFY(written().contains(QStringLiteral("shuffle=\"on\">")));
    }

    // The Name and Question pages show their step pictures; the other pages
    // show none (the Optional page's label stays empty).
    void stepPicturesShow()
    {
        zt::Tmpl17Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
        // Set before the start so that the Optional page is included and the ids run from 0 to 4
        // without a gap, as the loop expects.
        wizard.setField(QStringLiteral("showAll"), true);
        wizard.show();
        for (int id = 0; id <= 4; ++id) {
            QCOMPARE(wizard.currentId(), id);
            const QList<zt::Tmpl12WizardLabel *> labels = wizard.currentPage()->findChildren<zt::Tmpl12WizardLabel *>();
            int pictures = 0;
            // Each label adds 1 if it holds a real picture and 0 if it has none or a null one.
            for (const zt::Tmpl12WizardLabel *label : labels)
                pictures += label->pixmap() && !label->pixmap()->isNull();
            QVERIFY2(pictures == (id == 1 || id == 2 ? 1 : 0), qPrintable(QString::number(id)));
            wizard.next();
        }
    }

    void cancelWritesNothing()
    {
        {
            // The inner block destroys the wizard before the file is looked for, so a write during
            // its destruction would be noticed too.
            zt::Tmpl17Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl17.html"));
            wizard.show();
            wizard.next();
            wizard.next();
            wizard.questionPage()->question()->setPlainText(QStringLiteral("jedna dva"));
            QTextCursor cursor(wizard.questionPage()->question()->document());
            cursor.setPosition(0);
            cursor.setPosition(5, QTextCursor::KeepAnchor);
            wizard.questionPage()->question()->setTextCursor(cursor);
            wizard.questionPage()->addButton()->click();
            QCOMPARE(wizard.questionPage()->choices()->groups().size(), 1);
            wizard.button(QWizard::CancelButton)->click();
            QCOMPARE(wizard.result(), int(QDialog::Rejected));
        }
        QVERIFY(!QFile::exists(config()));
    }
};

ZT_TEST_MAIN(TestTmpl17Wizard)
#include "tst_tmpl17wizard.moc"
