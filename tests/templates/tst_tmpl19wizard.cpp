// "Průvodce šibenicí": the pages visited with the basic settings and the file
// Finish writes, questions collected in order with "Další otázka" (the limit
// back at 7), Back never collecting a question twice, the list started again
// from the Name page, an empty question, the configurator opened on the
// written file, and Cancel writing nothing.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "templates/hangman/tmpl19dialog.h"
#include "templates/hangman/tmpl19wizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// The tests know the pages by their ids: 1 is the Name page, 2 the Questions page, 3 the page with
// "Další otázka", 4 the Optional page and 5 the Last page. Page 3 is visited when showAll is
// ticked. A question moves between the form on page 2 and the list read by collected(), and
// accept() on the Last page turns the list into the file.
class TestTmpl19Wizard : public QObject {
    Q_OBJECT

    QString m_folder;

    QString config() const { return m_folder + QStringLiteral("/tmpl19_sample.xml"); }

    // The blank in the filter keeps the question_area line out. If the file cannot be opened,
    // readAll() gives nothing and the list is empty, so a comparison with expected lines fails.
    QStringList questionLines() const
    {
        QFile file(config());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')).filter(QStringLiteral("<question "));
    }

    template <typename T>
    T *part(QWidget &wizard, const char *name)
    {
        T *widget = wizard.findChild<T *>(QLatin1String(name));
        if (!widget)
            qFatal("no %s", name);
        return widget;
    }

    // Fills in the form without leaving the page; the question is collected by the next() that
    // follows. A failing check here ends this helper, while the calling test goes on with the
    // failure recorded.
    void enter(zt::Tmpl19Wizard &wizard, const QString &answer, int limit, const QString &hint)
    {
        QCOMPARE(wizard.currentId(), 2);
        part<QLineEdit>(wizard, "answer")->setText(answer);
        auto *box = part<QComboBox>(wizard, "limit");
        box->setCurrentIndex(box->findText(QString::number(limit)));
        part<QLineEdit>(wizard, "hint")->setText(hint);
    }

    // Gives each question as answer/limit, so PES with the limit 3 is "PES/3" and an untouched
    // form is "/7".
    QStringList collected(const zt::Tmpl19Wizard &wizard)
    {
        QStringList answers;
        for (const zt::Tmpl19Question &q : wizard.questionsPage()->collected())
            answers << QStringLiteral("%1/%2").arg(q.answer).arg(q.wrongLimit);
        return answers;
    }

    std::unique_ptr<zt::Tmpl19Wizard> open()
    {
        auto wizard = std::make_unique<zt::Tmpl19Wizard>(false, QStringLiteral("swf/user_swf/exc0001"),
                                                         QStringLiteral("tmpl19.html"));
        // QWizard goes to its start page when first shown; before that currentId() is -1 and
        // next() has no page to leave.
        wizard->show();
        return wizard;
    }

private slots:
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    void basicSettings()
    {
        auto wizard = open();
        QCOMPARE(wizard->windowTitle(), QStringLiteral("Průvodce šibenicí"));
        QList<int> visited{wizard->currentId()};
        wizard->next();
        visited << wizard->currentId();
        part<QLineEdit>(*wizard, "name")->setText(QStringLiteral("Zvířata a les"));
        wizard->next();
        visited << wizard->currentId();
        QCOMPARE(part<QComboBox>(*wizard, "limit")->currentText(), QStringLiteral("7"));
        QCOMPARE(part<QComboBox>(*wizard, "limit")->count(), 11);
        QCOMPARE(part<QComboBox>(*wizard, "limit")->itemText(0), QStringLiteral("0"));
        enter(*wizard, QStringLiteral("Pes"), 3, QStringLiteral("Štěká"));
        wizard->next();
        visited << wizard->currentId();
        part<QCheckBox>(*wizard, "cbScore")->setChecked(false);
        part<QComboBox>(*wizard, "cbPic")->setCurrentIndex(2);
        wizard->next();
        visited << wizard->currentId();
        // Page 3 is missing, because showAll was not ticked.
        QCOMPARE(visited, (QList<int>{0, 1, 2, 4, 5}));
        // With this ticked, accept() would open the configurator as a modal dialog, and no
        // answerer is there to close it.
        part<QCheckBox>(*wizard, "showConf")->setChecked(false);
        wizard->accept();
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        QCOMPARE(questionLines(),
                 QStringList{QStringLiteral("<question image=\"\" hint=\"Štěká\" answer=\"Pes\" wrong_limit=\"3\"/>")});
        QFile file(config());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // One more than the 58 lines of a new exercise without questions: each question takes a
        // line.
        QCOMPARE(text.count(QLatin1Char('\n')), 59);
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"0\" width=\"600\"")));
        // The one-letter word "a" is tied to the next word with a no-break space, so that it
        // cannot end a line; the blank before it stays an ordinary one.
        QVERIFY(text.contains(QStringLiteral(">Zvířata a&#160;les</header>")));
        QVERIFY(text.contains(QStringLiteral("font=\"arial\" show=\"on\" />")));
        QVERIFY(text.contains(QStringLiteral("show=\"off\" pic=\"img2\">")));
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\">")));
    }

    void questionsInOrderAndBack()
    {
        auto wizard = open();
        // Leads the wizard through page 3 after the Questions page, where btnNew asks for one more
        // question.
        part<QRadioButton>(*wizard, "showAll")->setChecked(true);
        wizard->next();
        wizard->next();
        enter(*wizard, QStringLiteral("PES"), 3, QStringLiteral("a"));
        wizard->next();
        QCOMPARE(wizard->currentId(), 3);
        // Back to correct it and Next again: collected once.
        wizard->back();
        // Going back takes the question out of the list while the form keeps its texts. That is
        // why the next() below can collect it again without making it double.
        QCOMPARE(collected(*wizard), QStringList());
        QCOMPARE(part<QLineEdit>(*wizard, "answer")->text(), QStringLiteral("PES"));
        wizard->next();
        QCOMPARE(collected(*wizard), QStringList{QStringLiteral("PES/3")});
        part<QPushButton>(*wizard, "btnNew")->click();
        // Back on an empty form, the limit at 7, the question kept.
        QCOMPARE(wizard->currentId(), 2);
        QCOMPARE(part<QLineEdit>(*wizard, "answer")->text(), QString());
        QCOMPARE(part<QLineEdit>(*wizard, "hint")->text(), QString());
        QCOMPARE(part<QComboBox>(*wizard, "limit")->currentText(), QStringLiteral("7"));
        // btnNew also returns to page 2 but leaves the list alone, unlike back(): the question is
        // finished and the form is emptied for another.
        QCOMPARE(collected(*wizard), QStringList{QStringLiteral("PES/3")});
        enter(*wizard, QStringLiteral("CHATA"), 0, QStringLiteral("b"));
        wizard->next();
        part<QPushButton>(*wizard, "btnNew")->click();
        // A question left empty is collected as it is, with the limit 7.
        wizard->next();
        // The limit 0 chosen for CHATA is kept as 0, and nothing on the page stops next() with an
        // empty answer.
        QCOMPARE(collected(*wizard),
                 (QStringList{QStringLiteral("PES/3"), QStringLiteral("CHATA/0"), QStringLiteral("/7")}));
        // From the Optional page back to the Questions page and on again.
        wizard->next();
        QCOMPARE(wizard->currentId(), 4);
        wizard->back();
        // This step from page 3 to page 2 takes the last question out, and the next() after the
        // check puts it in again, so the count below is still three.
        wizard->back();
        QCOMPARE(wizard->currentId(), 2);
        wizard->next();
        wizard->next();
        wizard->next();
        QCOMPARE(wizard->currentId(), 5);
        QCOMPARE(collected(*wizard).size(), 3);

        // The configurator opens on the written file with the three questions.
        QStringList shown;
        // The configurator is modal, so accept() does not return before this has run and the
        // dialog is closed. The answers are copied here, because the records belong to the dialog.
        ModalAnswerer answer([&shown](QWidget *modal) {
            if (auto *dialog = qobject_cast<zt::Tmpl19Dialog *>(modal)) {
                for (const zt::Tmpl19Question *q : dialog->questions())
                    shown << q->answer;
                // Closed without saving, so the lines compared afterwards are those the wizard
                // itself wrote.
                dialog->reject();
            }
        });
        wizard->accept();
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(shown, (QStringList{QStringLiteral("PES"), QStringLiteral("CHATA"), QString()}));
        QCOMPARE(questionLines(),
                 (QStringList{QStringLiteral("<question image=\"\" hint=\"a\" answer=\"PES\" wrong_limit=\"3\"/>"),
                              QStringLiteral("<question image=\"\" hint=\"b\" answer=\"CHATA\" wrong_limit=\"0\"/>"),
                              QStringLiteral("<question image=\"\" hint=\"\" answer=\"\" wrong_limit=\"7\"/>")}));
    }

    void backToTheNamePageStartsAgain()
    {
        auto wizard = open();
        part<QRadioButton>(*wizard, "showAll")->setChecked(true);
        wizard->next();
        wizard->next();
        enter(*wizard, QStringLiteral("PES"), 3, QString());
        wizard->next();
        wizard->back();
        // The first back() returned PES to the form, and this one leaves the Questions page
        // towards the Name page. Coming in again from there clears the form as well as the list,
        // as the checks below show.
        wizard->back();
        QCOMPARE(wizard->currentId(), 1);
        wizard->next();
        QCOMPARE(collected(*wizard), QStringList());
        QCOMPARE(part<QLineEdit>(*wizard, "answer")->text(), QString());
        QCOMPARE(part<QComboBox>(*wizard, "limit")->currentText(), QStringLiteral("7"));
    }

    // Finish on a file that cannot be written: reported, the wizard stays on the Last page.
    void failedWriteStaysOnTheLastPage()
    {
        // A folder stands where the file should be, so opening it for writing fails.
        QVERIFY(QDir().mkpath(config()));
        auto wizard = open();
        // Walks on by page id, so it works whether or not page 3 is among the pages. The form is
        // left empty, which does not stop the wizard.
        while (wizard->currentId() != 5)
            wizard->next();
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        wizard->accept();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY(answer.texts().value(0).startsWith(QStringLiteral("Nemohu zapsat soubor ")));
        // accept() has to return without closing the wizard, so that the user can try again or
        // cancel.
        QVERIFY(wizard->isVisible());
        QCOMPARE(wizard->currentId(), 5);
    }

    void cancelWritesNothing()
    {
        auto wizard = open();
        wizard->next();
        wizard->next();
        enter(*wizard, QStringLiteral("PES"), 3, QString());
        wizard->next();
        // A question has already been collected at this point; it lives in the wizard until
        // accept() writes it.
        wizard->reject();
        QVERIFY(!QFile::exists(config()));
    }
};

QTEST_MAIN(TestTmpl19Wizard)
#include "tst_tmpl19wizard.moc"
