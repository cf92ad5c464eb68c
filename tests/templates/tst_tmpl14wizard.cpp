// "Průvodce kvízem s tajenkou": the pages visited with the basic settings and
// the file Finish then writes (the heading at top 0, the defaults of the
// Optional page), three questions with a gap and a CH whose word the page
// shows and whose file says use_ch, the order column that skips the gap, the
// Optional page's values written, the CH mix refused on Finish, a failed write
// that keeps the wizard open, and the step pictures.

#include "support/testenv.h"
#include "tmpl14answers.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/tmpl12wizardlabel.h"
#include "templates/secretquiz/tmpl14wizard.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Walks the wizard with next(), back() and accept(), and judges it by the page numbers visited and
// by the text of the written file. Questions are entered on page 2 and Finish belongs to page 4;
// page 3 comes between them only when showAll is set. init() empties the exercise folder before
// each test, so a file found there was written by that test. The tests therefore have to move to
// the right page before they add questions.
class TestTmpl14Wizard : public QObject {
    Q_OBJECT

    QString m_folder;

    QString config() const { return m_folder + QStringLiteral("/tmpl14_sample.xml"); }

    // A missing file gives an empty string, so the contains() checks that follow fail instead of
    // reading something old.
    QString written() const
    {
        QFile file(config());
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    // The pages are children of the wizard, so a widget is found even when its page is not the
    // current one.
    template <typename T>
    T *part(QWidget &wizard, const QString &name)
    {
        T *widget = wizard.findChild<T *>(name);
        Q_ASSERT(widget);
        return widget;
    }

    // The row of the new question comes from the records of the questions page, taken before the
    // question is added.
    void addQuestion(zt::Tmpl14Wizard &wizard, const QString &text, const QStringList &letters = {}, int right = -1)
    {
        tmpl14AddQuestion(wizard, QStringLiteral("btnNewQuestion"), wizard.questionsPage()->questions().size(), text,
                          letters, right);
    }

    // Shown at once because QWizard enters its first page when it is first shown; until then there
    // is no current page to move on from.
    std::unique_ptr<zt::Tmpl14Wizard> open()
    {
        auto wizard = std::make_unique<zt::Tmpl14Wizard>(false, QStringLiteral("swf/user_swf/exc0001"),
                                                         QStringLiteral("tmpl14.html"));
        wizard->show();
        return wizard;
    }

private slots:
    // The folder has to exist before Finish, which writes the configuration into it.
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
        QCOMPARE(wizard->windowTitle(), QStringLiteral("Průvodce kvízem s tajenkou"));
        QList<int> visited{wizard->currentId()};
        wizard->next();
        visited << wizard->currentId();
        // The name holds the characters that XML treats specially. In the file "&", the double
        // quotes and the angle brackets come back as entities, while the apostrophe stays as it
        // is.
        part<QLineEdit>(*wizard, QStringLiteral("name"))->setText(QStringLiteral("Zvířata & \"věci\" <b>'"));
        wizard->next();
        visited << wizard->currentId();
        QCOMPARE(wizard->currentPage()->title(), QStringLiteral("Otázky"));
        addQuestion(*wizard, QStringLiteral("Kdo štěká?"), {QStringLiteral("P")}, 0);
        wizard->next();
        visited << wizard->currentId();
        // Page 3 is missing from the list because showAll was not set.
        QCOMPARE(visited, (QList<int>{0, 1, 2, 4}));
        part<QCheckBox>(*wizard, QStringLiteral("showConf"))->setChecked(false);
        wizard->accept();
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        const QString text = written();
        QVERIFY(text.contains(QStringLiteral("<header left=\"60\" top=\"0\" ")));
        QVERIFY(text.contains(QStringLiteral(">Zvířata &amp; &quot;věci&quot; &lt;b&gt;'</header>")));
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\">")));
        // The word is the single letter "P", and the label left empty is still written, as an
        // empty element.
        QVERIFY(text.contains(QStringLiteral(" on_the_fly=\"false\" use_ch=\"false\">\nP\n<sol_label></sol_label>")));
        QVERIFY(text.contains(QStringLiteral("font=\"arial\" show=\"on\" />")));
        QVERIFY(text.contains(QStringLiteral("<counter left=\"832\" top=\"108\" size=\"20\" color=\"#000000\" "
                                             "font=\"arial\" show=\"on\">")));
    }

    // The right answers "P", none and "ch" give "P ch", where the space is the gap in row 1.
    void questionsWithGapAndCh()
    {
        auto wizard = open();
        wizard->next();
        wizard->next();
        auto *solution = part<QLineEdit>(*wizard, QStringLiteral("solution"));
        addQuestion(*wizard, QStringLiteral("Kdo štěká?"), {QStringLiteral("P"), QStringLiteral("B")}, 0);
        addQuestion(*wizard, QString());
        addQuestion(*wizard, QStringLiteral("Kde se bydlí?"), {QStringLiteral("ch"), QStringLiteral("d")}, 0);
        QCOMPARE(solution->text(), QStringLiteral("P ch"));
        QAbstractItemModel *model = wizard->questionsPage()->questionTable()->model();
        QStringList numbers;
        for (int row = 0; row < model->rowCount(); ++row)
            numbers << model->data(model->index(row, 1)).toString();
        QCOMPARE(numbers, (QStringList{QStringLiteral("1."), QString(), QStringLiteral("2.")}));
        // Typing updates the word at once: the gap gets a question.
        part<QLineEdit>(*wizard, QStringLiteral("question_1"))->setText(QStringLiteral("x"));
        // Row 1 now has a text but no right answer, so the space turns into "_". Emptying the text
        // brings the space back.
        QCOMPARE(solution->text(), QStringLiteral("P_ch"));
        part<QLineEdit>(*wizard, QStringLiteral("question_1"))->setText(QString());
        QCOMPARE(solution->text(), QStringLiteral("P ch"));

        // The questions stay while the author goes to the end and back.
        wizard->next();
        // From page 2 the wizard goes straight to page 4, and back() returns to page 2 in the same
        // way.
        QCOMPARE(wizard->currentId(), 4);
        wizard->back();
        QCOMPARE(wizard->currentId(), 2);
        QCOMPARE(wizard->questionsPage()->questions().size(), 3);
        QCOMPARE(solution->text(), QStringLiteral("P ch"));
    }

    void optionalPageWritten()
    {
        auto wizard = open();
        // Set on the first page, before the wizard has to choose what follows the questions page.
        wizard->setField(QStringLiteral("showAll"), true);
        wizard->next();
        wizard->next();
        // Written with a capital and a small letter, "Ch" still counts as the one letter, so
        // use_ch is expected to be true. Its case is kept in the word.
        addQuestion(*wizard, QStringLiteral("Kde se bydlí?"), {QStringLiteral("Ch"), QStringLiteral("d")}, 0);
        addQuestion(*wizard, QStringLiteral("Co je 1?"), {QStringLiteral("a")}, 0);
        wizard->next();
        QCOMPARE(wizard->currentId(), 3);
        part<QLineEdit>(*wizard, QStringLiteral("solLabel"))->setText(QStringLiteral("Slovo:"));
        part<QCheckBox>(*wizard, QStringLiteral("cbOnTheFly"))->setChecked(true);
        part<QCheckBox>(*wizard, QStringLiteral("cbTime"))->setChecked(false);
        wizard->next();
        part<QCheckBox>(*wizard, QStringLiteral("showConf"))->setChecked(false);
        wizard->accept();
        const QString text = written();
        // "Ch" and "a" follow each other without a gap, which gives "Cha": three characters for
        // two questions.
        QVERIFY(text.contains(QStringLiteral(" on_the_fly=\"true\" use_ch=\"true\">\nCha\n<sol_label>Slovo:</sol_label>")));
        QVERIFY(text.contains(QStringLiteral("font=\"arial\" show=\"off\" />")));
        QCOMPARE(text.count(QStringLiteral("<question>")), 2);
        QVERIFY(text.contains(QStringLiteral("<answer char=\"Ch\">odpověď Ch</answer>")));
        // The reader gives the CH back to its one question.
        zt::Tmpl14Config back;
        // The answer element checked above carries only its char, so the right mark seen below has
        // to come from the word. For that the reader must take "Cha" as "Ch" and "a", not as three
        // letters.
        QVERIFY(zt::readTmpl14Xml(config(), back).complete);
        QCOMPARE(back.questions.size(), 2);
        QVERIFY(back.questions.at(0)->answers.at(0).right);
    }

    // The questions page lets the author go on with the mixed letters; the refusal comes only with
    // accept(), so the answerer is set up just before it.
    void chMixRefused()
    {
        auto wizard = open();
        wizard->next();
        wizard->next();
        addQuestion(*wizard, QStringLiteral("Jedna"), {QStringLiteral("ch")}, 0);
        addQuestion(*wizard, QStringLiteral("Dvě"), {QStringLiteral("c")}, 0);
        addQuestion(*wizard, QStringLiteral("Tři"), {QStringLiteral("h")}, 0);
        wizard->next();
        part<QCheckBox>(*wizard, QStringLiteral("showConf"))->setChecked(false);
        {
            ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
            wizard->accept();
            QCOMPARE(ok.texts(), QStringList{QStringLiteral("Cvičení nepodporuje použití \"CH\" a \"C\"+\"H\" zároveň.")});
        }
        QVERIFY(wizard->isVisible());
        // The refusal comes before any writing, so there is no file at all.
        QVERIFY(!QFile::exists(config()));
    }

    // A write that fails shows the error box (critical, not a warning) and
    // leaves the wizard open with everything typed; Finish then writes it.
    void failedFinishKeepsTheQuestions()
    {
        auto wizard = open();
        wizard->next();
        wizard->next();
        addQuestion(*wizard, QStringLiteral("Kdo štěká?"), {QStringLiteral("P"), QStringLiteral("B")}, 0);
        wizard->next();
        part<QCheckBox>(*wizard, QStringLiteral("showConf"))->setChecked(false);
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        {
            // The usual "OK" click is kept as a function so that the wrapper below can call it.
            const ModalAnswerer::Answer ok = zt::test::clickButton(QMessageBox::Ok);
            ModalAnswerer answer([&icon, ok](QWidget *modal) {
                // The icon has to be read while the box is still open, so this is done before the
                // click is passed on.
                if (auto *box = qobject_cast<QMessageBox *>(modal))
                    icon = box->icon();
                ok(modal);
            });
            // Ends with this block, so that the second accept() can write the whole file.
            zt::test::FileSizeLimit limit(16);
            wizard->accept();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
            const QString text = answer.texts().value(0);
            // Only the path at the start and the full stop at the end are fixed; the reason
            // between them is left open.
            QVERIFY2(text.startsWith(QStringLiteral("Nemohu zapsat soubor ") + config() + QStringLiteral(":\n"))
                         && text.endsWith(QLatin1Char('.')),
                     qPrintable(text));
        }
        QCOMPARE(icon, QMessageBox::Critical);
        QVERIFY(wizard->isVisible());
        // The wizard also stays on its last page, from where Finish can be tried again at once.
        QCOMPARE(wizard->currentId(), 4);
        QVERIFY(!QFile::exists(config()));
        QCOMPARE(wizard->questionsPage()->questions().size(), 1);
        QCOMPARE(wizard->questionsPage()->questions().at(0)->answers.size(), 2);
        // Nothing is typed again before this call: the questions kept by the wizard are enough for
        // the file.
        wizard->accept();
        QCOMPARE(wizard->result(), int(QDialog::Accepted));
        // "B" is the wrong answer, so it does not appear in the word and shows that the complete
        // list of answers was written.
        QVERIFY(written().contains(QStringLiteral("<answer char=\"B\">")));
    }

    void stepPictures()
    {
        auto wizard = open();
        const QList<zt::Tmpl12WizardLabel *> labels = wizard->findChildren<zt::Tmpl12WizardLabel *>();
        // The labels are only counted here; the pictures are checked separately by their resource
        // names.
        QCOMPARE(labels.size(), 3);
        // A QPixmap made from a missing or unreadable resource is null, so each of the numbers 1
        // to 3 must lead to a real picture.
        for (int n = 1; n <= 3; ++n)
            QVERIFY(!QPixmap(QStringLiteral(":/wizard/tmpl14/resources/images/wizard/tmpl14/kviz_tajenka_%1.png").arg(n))
                         .isNull());
    }
};

ZT_TEST_MAIN(TestTmpl14Wizard)
#include "tst_tmpl14wizard.moc"
