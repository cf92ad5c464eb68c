// The question bank: the chapter choice, new questions and their answers
// through the dialogs, the answer list's order and marks, deleting checked
// rows with the confirmation and per-id failures, and updates the store refuses.
#include "assessment/bank/answeredit.h"
#include "assessment/bank/answerman.h"
#include "assessment/bank/chaptercombo.h"
#include "assessment/bank/questedit.h"
#include "assessment/bank/questmanwidget.h"
#include "common/widgets/datatablemodel.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTextEdit>
#include <QTimer>
#include <QtTest/QtTest>

#include <memory>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Fixture that gives a test a fresh stored document and makes it, and the teacher, the
// process-wide current ones. The dialogs under test look these up globally, so two instances must
// not be alive at once. A test declares it before its widgets, so that they are destroyed while
// the document still exists.
struct BankDocument {
    std::unique_ptr<ScrivoFile> doc;
    explicit BankDocument(const QString &name)
    {
        TestEnv::clearSettings();
        prefs().load();
        // Set after load(), which would otherwise be free to overwrite it; with a period of 0 no
        // autosave is meant to interfere while a dialog is open.
        prefs().autoSavePeriod = 0;
        setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        doc.reset(new ScrivoFile(TestEnv::freshDir(name) + QStringLiteral("/bank.zt"), DocumentRecord()));
        setCurrentDocument(doc.get());
    }
    ~BankDocument()
    {
        // The global pointer is cleared before the document is destroyed, so nothing can reach a
        // freed document through it.
        setCurrentDocument(nullptr);
        doc.reset();
        setCurrentUser(CurrentLogin());
    }
    void exec(const QString &sql)
    {
        // QVERIFY2 returns from this helper only: a failed statement marks the test as failed, but
        // the caller goes on with its next line.
        QSqlQuery q(doc->connection());
        QVERIFY2(q.exec(sql), qPrintable(sql));
    }
    // Returns the first column of the first row, or -1 when the query fails or gives no row, so a
    // mistyped statement cannot pass for an expected count of 0.
    int count(const QString &sql)
    {
        QSqlQuery q(doc->connection());
        return q.exec(sql) && q.next() ? q.value(0).toInt() : -1;
    }
};

// Clicks a button from the event loop instead of at once, because the click may close the dialog
// or open a nested one while the handler is still running. With w as the timer's context the click
// is dropped if w is destroyed first. The name must be that of an existing push button, and must
// outlive the timer, as the string literals passed here do.
void later(QWidget *w, const char *button)
{
    QTimer::singleShot(0, w, [w, button] { w->findChild<QPushButton *>(button)->click(); });
}

} // namespace

// QtTest runs the private slots as separate tests. Since each builds its own BankDocument, they
// share no rows and do not depend on their order. A Q_OBJECT class in a source file needs the moc
// include at the end.
class TestQuestionBank : public QObject {
    Q_OBJECT
private slots:
    void chapterCombo();
    void newQuestionWithAnswers();
    void answerOrderAndEmptyFields();
    void deleting();
    void refusedUpdates();
};

void TestQuestionBank::chapterCombo()
{
    BankDocument d("combo");
    const int page = d.doc->actPageId();
    // The tree is root, then Zvířata with a child Ptáci, a second Ptáci beside Zvířata, and a
    // chapter whose name is blank.
    const int root = d.doc->insertChapter(ChapterRecord(0, page, "root", false, false));
    const int a = d.doc->insertChapter(ChapterRecord(root, page, "<b>Zvířata</b>", true, false));
    d.doc->insertChapter(ChapterRecord(a, page, " Ptáci ", true, false));
    d.doc->insertChapter(ChapterRecord(root, page, "Ptáci", true, true));
    d.doc->insertChapter(ChapterRecord(root, page, "   ", true, true));
    QComboBox box;
    fillChapterCombo(&box, "Ptáci", d.doc.get());
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    // The root and the blank chapter are left out, tags are stripped and names trimmed. The
    // leading space of " Ptáci" is therefore the indentation of one level and not the space that
    // was stored with the name.
    QCOMPARE(items, (QStringList{"", "Zvířata", " Ptáci", "Ptáci"}));
    // Two equal names: indentation 0 is tried first.
    QCOMPARE(box.currentIndex(), 3);
    fillChapterCombo(&box, "Zvířata", d.doc.get());
    QCOMPARE(box.currentIndex(), 1);
    // An unknown chapter is put first and selected; an empty one selects the empty entry.
    fillChapterCombo(&box, "Rostliny", d.doc.get());
    QCOMPARE(box.itemText(0), QStringLiteral("Rostliny"));
    QCOMPARE(box.currentIndex(), 0);
    // Four regular entries plus the unknown one. The next fill must drop it again, or index 0
    // would still read Rostliny.
    QCOMPARE(box.count(), 5);
    fillChapterCombo(&box, QString(), d.doc.get());
    QCOMPARE(box.currentIndex(), 0);
    QCOMPARE(box.currentText(), QString());
}

void TestQuestionBank::newQuestionWithAnswers()
{
    BankDocument d("newquestion");
    QuestManWidget widget;
    widget.show();
    // Counts handler calls. The expected path is question (1), answer list (2), new answer (3),
    // answer list again (4), question again (5); a dialog is handled a second time once the one
    // above it has closed.
    int step = 0;
    int idInDialog = 0;
    ModalAnswerer answers([&](QWidget *m) {
        ++step;
        if (auto *q = qobject_cast<QuestEdit *>(m)) {
            if (step == 1) {
                // Before the question is stored, the id field holds this text instead of a number.
                // Opening the answers stores it, as an answer needs a question id to refer to.
                QCOMPARE(q->idField()->text(), QStringLiteral("Nová otázka"));
                q->textField()->setPlainText("Kolik je 2 + 2?");
                q->itemField()->setText("5");
                later(q, "editAnsButton");
            } else {
                // Back from the answers: the question keeps its new id; Storno keeps it stored.
                idInDialog = q->idField()->text().toInt();
                later(q, "stornoButton");
            }
            return;
        }
        if (auto *man = qobject_cast<AnswerMan *>(m)) {
            if (step == 2) {
                later(man, "addButton");
            } else {
                QCOMPARE(man->rows().size(), 1);
                man->reject();
            }
            return;
        }
        if (auto *a = qobject_cast<AnswerEdit *>(m)) {
            a->textField()->setPlainText("4");
            a->ordField()->setText("1");
            a->rightBox()->setChecked(true);
            later(a, "okButton");
        }
    });
    // Must be set before the click below, which returns only after the whole chain of nested
    // dialogs has closed; without repeating, the later dialogs would wait for an answer.
    answers.setRepeat(true);
    widget.findChild<QPushButton *>("butAdd")->click();
    QCOMPARE(answers.leftOpen(), 0);
    QCOMPARE(step, 5);
    QCOMPARE(d.count("select count(*) from questions"), 1);
    QSqlQuery q(d.doc->connection());
    QVERIFY(q.exec("select id, text, item_id, chapter from questions"));
    QVERIFY(q.next());
    // One row with the id seen at step 5 shows that going to the answers inserted the question
    // once, and that Storno neither removed it nor added another.
    QCOMPARE(q.value(0).toInt(), idInDialog);
    QCOMPARE(q.value(1).toString(), QStringLiteral("Kolik je 2 + 2?"));
    QCOMPARE(q.value(2).toInt(), 5);
    QVERIFY(q.exec("select quest_id, ord, text, right from answers"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), idInDialog);
    QCOMPARE(q.value(1).toInt(), 1);
    QCOMPARE(q.value(2).toString(), QStringLiteral("4"));
    QCOMPARE(q.value(3).toInt(), 1);
    QCOMPARE(widget.rows().size(), 1);
}

void TestQuestionBank::answerOrderAndEmptyFields()
{
    BankDocument d("order");
    const int quest = d.doc->insertQuestion("Otázka", 0, QString());
    // Inserted in descending order, with 10 among single digits: sorted as text, "10" would come
    // before "2", so the expected 2, 9, 10 proves a numeric sort.
    for (int ord : {10, 9, 2})
        d.doc->insertAnswer(quest, ord, QString("ord %1").arg(ord), 0, ord == 9 ? 1 : 0);
    QStringList shown;
    ModalAnswerer answers([&](QWidget *m) {
        auto *man = qobject_cast<AnswerMan *>(m);
        if (!man) {
            // The new answer: empty ord and item id.
            auto *a = qobject_cast<AnswerEdit *>(m);
            QVERIFY(a);
            a->textField()->setPlainText("bez pořadí");
            later(a, "okButton");
            return;
        }
        // An empty list marks the first visit. The three stored answers fill it, so the return
        // from the new answer takes the other branch and closes the list.
        if (shown.isEmpty()) {
            for (const QStringList &r : man->rows())
                shown << r.value(2) + ":" + r.value(3);
            later(man, "addButton");
        } else {
            man->accept();
        }
    });
    answers.setRepeat(true);
    // The constructor runs the dialog itself, so the handler has finished its work when the next
    // line compares the result.
    new AnswerMan(quest, nullptr);
    QCOMPARE(shown, (QStringList{"2:Ne", "9:Ano", "10:Ne"}));
    QCOMPARE(d.count("select count(*) from answers where ord = 0 and item_id = 0 and text = 'bez pořadí'"), 1);
}

void TestQuestionBank::deleting()
{
    BankDocument d("deleting");
    const int q1 = d.doc->insertQuestion("Jedna", 0, QString());
    const int q2 = d.doc->insertQuestion("Dvě", 0, QString());
    QList<int> answerIds;
    for (int i = 0; i < 3; ++i)
        answerIds << d.doc->insertAnswer(q1, i + 1, QString::number(i), 0, 0);
    d.doc->insertAnswer(q2, 1, "x", 0, 0);
    // The store refuses to delete the second answer.
    d.exec(QString("create trigger keep_answer before delete on answers when old.id = %1 "
                   "begin select raise(abort, 'kept'); end").arg(answerIds.at(1)));

    QStringList texts;
    ModalAnswerer answers([&](QWidget *m) {
        if (auto *box = qobject_cast<QMessageBox *>(m)) {
            texts << box->text();
            if (box->icon() == QMessageBox::Question) {
                QCOMPARE(box->button(QMessageBox::Yes)->text(), QStringLiteral("Ano"));
                QCOMPARE(box->button(QMessageBox::No)->text(), QStringLiteral("Ne"));
                QCOMPARE(box->defaultButton(), box->button(QMessageBox::Yes));
                box->button(QMessageBox::Yes)->click();
            } else {
                box->accept();
            }
            return;
        }
        auto *man = qobject_cast<AnswerMan *>(m);
        if (!man)
            return;
        // No message yet means the first visit: check all three rows and delete. After the
        // messages the list is handled again and is closed.
        if (texts.isEmpty()) {
            for (int r = 0; r < 3; ++r)
                man->model()->toggleRowChecked(r);
            later(man, "deleteButton");
        } else {
            man->accept();
        }
    });
    answers.setRepeat(true);
    new AnswerMan(q1, nullptr);
    // One confirmation covers the three rows, then one failure names the refused id. The refusal
    // does not stop the loop: the first and third answers are gone and one row is left.
    QCOMPARE(texts, (QStringList{"Opravdu chcete smazat označené položky?",
                                 QString("Odpověď s ID %1 nelze smazat.").arg(answerIds.at(1))}));
    QCOMPARE(d.count(QString("select count(*) from answers where quest_id = %1").arg(q1)), 1);

    // Deleting a question removes its answers.
    QuestManWidget widget;
    widget.show();
    // The same answerer also serves the question list below, so the earlier messages must go
    // before its single confirmation is compared.
    texts.clear();
    int row = -1;
    // The row is looked up by id, so the test does not rely on how the list sorts its questions.
    for (int r = 0; r < widget.model()->shownRowCount(); ++r)
        if (widget.model()->rowId(r) == q2)
            row = r;
    QVERIFY(row >= 0);
    widget.model()->toggleRowChecked(row);
    widget.findChild<QPushButton *>("butDel")->click();
    QCOMPARE(texts, QStringList{"Opravdu chcete smazat označené položky?"});
    QCOMPARE(d.count(QString("select count(*) from questions where id = %1").arg(q2)), 0);
    QCOMPARE(d.count(QString("select count(*) from answers where quest_id = %1").arg(q2)), 0);
    QCOMPARE(widget.rows().size(), 1);
}

void TestQuestionBank::refusedUpdates()
{
    BankDocument d("refused");
    const int quest = d.doc->insertQuestion("Stará", 0, QString());
    const int answer = d.doc->insertAnswer(quest, 1, "stará", 0, 0);
    // These triggers abort updates but leave inserts and reads alone, so the dialogs can load the
    // rows and fail only when saving.
    d.exec("create trigger no_q before update on questions begin select raise(abort, 'refused'); end");
    d.exec("create trigger no_a before update on answers begin select raise(abort, 'refused'); end");

    // Both dialogs show the stored item id 0 as it is.
    QuestEdit q(d.doc.get(), nullptr);
    QSignalSpy questionChanged(&q, &QuestEdit::dataChanged);
    q.setDetail(quest, 0, 0);
    {
        // The inner block ends this answerer before the answer dialog gets its own, so the two
        // handlers never compete for one dialog.
        ModalAnswerer answers([](QWidget *m) {
            auto *dialog = qobject_cast<QuestEdit *>(m);
            QCOMPARE(dialog->itemField()->text(), QStringLiteral("0"));
            dialog->textField()->setPlainText("Nová");
            later(dialog, "okButton");
        });
        q.detailExec();
        QCOMPARE(answers.answered(), 1);
    }
    // The list is read again all the same, and shows the stored row.
    QCOMPARE(questionChanged.count(), 1);
    QVERIFY(q.isHidden());

    AnswerEdit a(quest, d.doc.get(), nullptr);
    QSignalSpy answerChanged(&a, &AnswerEdit::dataChanged);
    a.setDetail(answer, 0, 0);
    {
        ModalAnswerer answers([](QWidget *m) {
            auto *dialog = qobject_cast<AnswerEdit *>(m);
            QCOMPARE(dialog->textField()->toPlainText(), QStringLiteral("stará"));
            QCOMPARE(dialog->itemField()->text(), QStringLiteral("0"));
            dialog->textField()->setPlainText("nová");
            later(dialog, "okButton");
        });
        a.detailExec();
    }
    QCOMPARE(answerChanged.count(), 1);
    QVERIFY(a.isHidden());
    // Read from the current document after both dialogs closed: the typed "Nová" and "nová" must
    // not have reached the store. Index 1 is the question's text, index 3 the answer's.
    QCOMPARE(ScrivoFile::questionById(quest).value(1), QStringLiteral("Stará"));
    QCOMPARE(ScrivoFile::answerById(answer).value(3), QStringLiteral("stará"));
}

ZT_TEST_MAIN(TestQuestionBank)
#include "tst_questionbank.moc"
