// "Konfigurátor kvízu": the board rules of the title page checked on OK with
// nothing written, a failed write that keeps the dialog open, a preview shown
// only after the file was written, the file of
// template 24 with its switches, the highlighted row while answers are edited,
// question rows added and deleted with the draw counts, and a file read back
// into the table.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "templates/quiz/tmpl11dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A file that cannot be opened gives an empty array, so the caller's setContent() check is what
// fails then.
QByteArray tmpl11dialogRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// The slots drive a shown dialog through its widgets, found by object name, and compare the result
// in the question data, the model, the message boxes and the XML on disk. QtTest calls init()
// before each slot and each data row, so m_folder belongs to the running case and no case reads a
// path set for another.
class TestTmpl11Dialog : public QObject {
    Q_OBJECT

    QString m_folder;

    // Finds a child by type and object name. Row widgets carry their zero-based row as a suffix,
    // such as value_0. The dialog owns the result, and adding, moving or deleting rows can replace
    // row widgets, so fetch them again after such a step instead of keeping the pointer.
    template <typename T>
    T *part(QWidget &dialog, const QString &name)
    {
        // Widgets given to deleteLater() remain children until the event loop handles them.
        // Without this flush findChild() could return an old row widget that has the same name as
        // its replacement.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        T *widget = dialog.findChild<T *>(name);
        Q_ASSERT(widget);
        return widget;
    }

    // The relative folder given here is the one init() creates below the document directory. With
    // is24 both the page name and the last constructor argument change, and they have to change
    // together.
    std::unique_ptr<zt::Tmpl11Dialog> open(bool is24 = false)
    {
        auto dialog = std::unique_ptr<zt::Tmpl11Dialog>(
            new zt::Tmpl11Dialog(false, QStringLiteral("swf/user_swf/exc0001"),
                                 is24 ? QStringLiteral("tmpl24.html") : QStringLiteral("tmpl11.html"), nullptr, is24));
        // show() returns at once, unlike exec(), so the test goes on while the dialog is open and
        // can later ask for isVisible() and result().
        dialog->show();
        return dialog;
    }

    // Title page on with the categories A and B.
    void boardOfTwo(zt::Tmpl11Dialog &dialog)
    {
        // butConfig takes clicks only once the title page is on, so this click has to come first.
        part<QCheckBox>(dialog, QStringLiteral("cbTitlePage"))->click();
        // The answerer must exist before butConfig is clicked: the categories window is modal, and
        // that click does not return until somebody has closed it.
        ModalAnswerer fill([](QWidget *modal) {
            modal->findChild<QLineEdit *>(QStringLiteral("cat0"))->setText(QStringLiteral("A"));
            modal->findChild<QLineEdit *>(QStringLiteral("cat1"))->setText(QStringLiteral("B"));
            modal->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        });
        part<QPushButton>(dialog, QStringLiteral("butConfig"))->click();
        // A failed QCOMPARE leaves only this helper; the calling slot runs on, already marked as
        // failed.
        QCOMPARE(dialog.categories().size(), 2);
    }

    // The category is an index into the row's list, 0 for A and 1 for B after boardOfTwo(), which
    // has to be called first. The points are the text of the list entry.
    void addQuestion(zt::Tmpl11Dialog &dialog, int category, const QString &points)
    {
        // New rows go to the end, so the size before the click is the index of the coming row:
        // with two questions present the widgets to fill are category_2 and value_2.
        const int row = dialog.questions().size();
        part<QPushButton>(dialog, QStringLiteral("newQuestButton"))->click();
        part<QComboBox>(dialog, QStringLiteral("category_%1").arg(row))->setCurrentIndex(category);
        part<QComboBox>(dialog, QStringLiteral("value_%1").arg(row))->setCurrentText(points);
        // Reads the question data and not the combo box, which proves that the choice got through
        // to what will be saved.
        QCOMPARE(dialog.questions().at(row)->value, points.toInt());
    }

private slots:
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        // Comes before any open(), because the dialog is given only a path relative to the
        // document.
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    // Each word is a category letter followed by points, and an empty message stands for a board
    // that may be saved.
    void boardRulesOnSave_data()
    {
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("message");
        QTest::newRow("B/200 missing") << "A100 A200 B100"
                                       << "Pro každou kategorii musejí existovat záznamy se 100 a 200 body.";
        // This board breaks both rules, as neither category has a 200 either. Just one message is
        // expected, so the missing value is reported ahead of the incomplete categories.
        QTest::newRow("all at 100") << "A100 B100" << "Nenalezen žádný záznam s bodovou hodnotou 200.";
        QTest::newRow("complete") << "A100 A200 B100 B200" << "";
    }
    void boardRulesOnSave()
    {
        QFETCH(QString, questions);
        QFETCH(QString, message);
        auto dialog = open();
        boardOfTwo(*dialog);
        // For the entry B200, 'B' - 'A' gives category 1 and mid(1) gives the points "200".
        for (const QString &entry : questions.split(QLatin1Char(' ')))
            addQuestion(*dialog, entry.at(0).unicode() - 'A', entry.mid(1));
        // Set up for the complete board too: there it has nothing to press, and the count of 0
        // shows that no box came up.
        ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
        part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        const QString config = m_folder + QStringLiteral("/tmpl11_sample.xml");
        if (message.isEmpty()) {
            QCOMPARE(ok.answered(), 0);
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
            QDomDocument doc;
            QVERIFY(doc.setContent(tmpl11dialogRead(config)));
            const QDomNodeList written = doc.elementsByTagName(QStringLiteral("question"));
            QCOMPARE(written.size(), 4);
            // Item 3 is the last of the four, entered as B200, so the file keeps the order of the
            // table.
            QCOMPARE(written.item(3).toElement().attribute(QStringLiteral("category")), QStringLiteral("B"));
            QCOMPARE(written.item(3).toElement().attribute(QStringLiteral("value")), QStringLiteral("200"));
            QCOMPARE(doc.elementsByTagName(QStringLiteral("workspace")).item(0).toElement().attribute(
                         QStringLiteral("title_page")),
                     QStringLiteral("on"));
        } else {
            // Comparing the whole list also proves that no second message followed.
            QCOMPARE(ok.texts(), QStringList{message});
            QVERIFY(dialog->isVisible());
            // The rules are checked before anything is written, so a refused board leaves no file
            // behind.
            QVERIFY(!QFile::exists(config));
        }
    }

    // One click turns the title page on for good, asking nothing: every
    // question gets 100 points and the points list offers 100 to 500.
    void titlePageSetsEveryValueTo100AtOnce()
    {
        auto dialog = open();
        part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        // A value other than 100 is set first; otherwise the later check for 100 would prove
        // little.
        part<QComboBox>(*dialog, QStringLiteral("value_0"))->setCurrentText(QStringLiteral("7"));
        QVERIFY(dialog->questionTable()->isColumnHidden(2));
        auto *titlePage = part<QCheckBox>(*dialog, QStringLiteral("cbTitlePage"));
        // Would press No if a question were asked. The count of 0 below shows that the click alone
        // was enough.
        ModalAnswerer none(zt::test::clickButton(QMessageBox::No));
        titlePage->click();
        QCOMPARE(none.answered(), 0);
        QVERIFY(titlePage->isChecked());
        // The disabled box is what makes the change permanent: the user has no way to click it off
        // again.
        QVERIFY(!titlePage->isEnabled());
        QVERIFY(part<QCheckBox>(*dialog, QStringLiteral("cbTwoPlayers"))->isEnabled());
        QVERIFY(part<QPushButton>(*dialog, QStringLiteral("butConfig"))->isEnabled());
        QVERIFY(!dialog->questionTable()->isColumnHidden(2));
        QCOMPARE(dialog->questions()[0]->value, 100);
        // Index 4 is the fifth entry of 100, 200, 300, 400, 500.
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("value_0"))->itemText(4), QStringLiteral("500"));
    }

    // "Náhled" writes the file first; a board that fails its check or a file
    // that cannot be written is told and opens no browser.
    void previewOnlyAfterTheFileWasWritten_data()
    {
        // The fault selects what the slot breaks: nothing, the board, or the write. The title is
        // that of the message box expected for it, empty when none may appear.
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("title");
        QTest::newRow("written") << "" << "";
        QTest::newRow("board incomplete") << "board" << "Málo kategorií";
        QTest::newRow("write fails") << "write" << "Zápis konf. souboru";
    }
    void previewOnlyAfterTheFileWasWritten()
    {
        QFETCH(QString, fault);
        QFETCH(QString, title);
        QList<QUrl> shown;
        // Both hooks are set outside the dialog object and stay in force after it is gone. This
        // one refers to the local list, which ends with the function, hence the resets at the end.
        zt::ConfigDialogFrame::setPreviewShowerForTest([&shown](const QUrl &url, QWidget *) { shown << url; });
        // The kind and the path are built into the address unchanged, so the URL compared below
        // shows what the dialog passed: tmpl11 as the kind and the exercise folder with
        // tmpl11.html as the path.
        zt::setLocalServerUrlProvider([](int, const QString &kind, const QString &path) {
            return QStringLiteral("http://127.0.0.1:1/0") + kind + QStringLiteral("/d.zt/") + path;
        });
        const QString config = m_folder + QStringLiteral("/tmpl11_sample.xml");
        {
            auto dialog = open();
            part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
            // Turning the title page on without configuring categories is enough to make the board
            // fail its check.
            if (fault == QLatin1String("board"))
                part<QCheckBox>(*dialog, QStringLiteral("cbTitlePage"))->click();
            ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
            {
                // Stays null unless the write is to fail. The inner block ends the limit right
                // after the click, so it covers the dialog's write and none of the checks that
                // follow.
                std::unique_ptr<zt::test::FileSizeLimit> limit;
                if (fault == QLatin1String("write"))
                    limit.reset(new zt::test::FileSizeLimit(16));
                part<QPushButton>(*dialog, QStringLiteral("prevButton"))->click();
            }
            // Preview leaves the dialog open in all three cases, after a successful write as well.
            QVERIFY(dialog->isVisible());
            if (fault.isEmpty()) {
                QCOMPARE(ok.answered(), 0);
                QVERIFY(QFile::exists(config));
                QCOMPARE(shown, QList<QUrl>{QUrl(QStringLiteral(
                                    "http://127.0.0.1:1/0tmpl11/d.zt/swf/user_swf/exc0001/tmpl11.html"))});
            } else {
                QCOMPARE(ok.titles(), QStringList{title});
                // Looks for the file itself, so a partly written one left in the folder would fail
                // here.
                QVERIFY(!QFile::exists(config));
                QVERIFY(shown.isEmpty());
            }
        }
        zt::ConfigDialogFrame::setPreviewShowerForTest(nullptr);
        zt::setLocalServerUrlProvider(nullptr);
    }

    // The same write error as in the preview test, reached through OK: the dialog must not close
    // as if the data were saved.
    void failedWriteKeepsTheDialogOpen()
    {
        const QString config = m_folder + QStringLiteral("/tmpl11_sample.xml");
        auto dialog = open();
        ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
        {
            // The limit is lifted at the end of the block, before the test looks at the message
            // and the folder.
            zt::test::FileSizeLimit limit(16);
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        }
        QCOMPARE(ok.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        // Only the text up to the colon is compared; what follows it is left open, and is printed
        // if the check fails.
        QVERIFY2(ok.texts().value(0).startsWith(QStringLiteral("Nemohu zapsat soubor ") + config + QLatin1Char(':')),
                 qPrintable(ok.texts().value(0)));
        QVERIFY(dialog->isVisible());
        QVERIFY(!QFile::exists(config));
    }

    void template24WritesItsOwnFile()
    {
        auto dialog = open(true);
        QCOMPARE(part<QCheckBox>(*dialog, QStringLiteral("cbScore"))->text(), QStringLiteral("Panel"));
        part<QSpinBox>(*dialog, QStringLiteral("modeES5SpinBox"))->setValue(3);
        part<QCheckBox>(*dialog, QStringLiteral("cbRandAnsw"))->click();
        part<QCheckBox>(*dialog, QStringLiteral("cbPointsEval"))->click();
        part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        // The two templates use different file names, so saving template 24 must not create the
        // file of template 11.
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/tmpl11_sample.xml")));
        QDomDocument doc;
        QVERIFY(doc.setContent(tmpl11dialogRead(m_folder + QStringLiteral("/tmpl24_sample.xml"))));
        const QDomElement workspace = doc.elementsByTagName(QStringLiteral("workspace")).item(0).toElement();
        QCOMPARE(workspace.attribute(QStringLiteral("mode_es5")), QStringLiteral("3"));
        QCOMPARE(workspace.attribute(QStringLiteral("random_answers")), QStringLiteral("on"));
        // cbRandQuest was not clicked. attribute() returns an empty string for a missing attribute
        // as well as for an empty one, so either form passes.
        QCOMPARE(workspace.attribute(QStringLiteral("random_questions")), QString());
        // The points switch is stored in the evaluation element, not in workspace with the others.
        const QDomElement evaluation = doc.elementsByTagName(QStringLiteral("evaluation")).item(0).toElement();
        QCOMPARE(evaluation.attribute(QStringLiteral("score_evaluation")), QStringLiteral("on"));
        // Template 11 keeps these switches off.
        auto quiz = open(false);
        QVERIFY(!part<QSpinBox>(*quiz, QStringLiteral("modeES5SpinBox"))->isEnabled());
        QVERIFY(!part<QCheckBox>(*quiz, QStringLiteral("cbRandQuest"))->isEnabled());
    }

    // First the model alone, where moving the highlight has to repaint both rows concerned, then
    // the dialog, which sets the highlight for as long as the answers editor is open.
    void highlightedRowWhileAnswersAreEdited()
    {
        auto dialog = open();
        part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        zt::Tmpl11DialogModel *model = dialog->model();
        // Attached after the two rows were added, so it counts only the signals of the highlight.
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
        model->setHighlightedRow(1);
        QCOMPARE(model->data(model->index(1, 3), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::yellow));
        QVERIFY(!model->data(model->index(0, 3), Qt::BackgroundRole).isValid());
        model->setHighlightedRow(0);
        // One signal for the first highlight and two for the move from row 1 to row 0 make three.
        // The last one is for row 1, which loses its colour, and reaches as far as column 11.
        QCOMPARE(changed.size(), 3);
        QCOMPARE(changed.at(2).at(0).toModelIndex().row(), 1);
        QCOMPARE(changed.at(2).at(1).toModelIndex().column(), 11);

        bool yellowMeanwhile = false;
        // Back to no highlight, so that row 1 seen inside the editor can only come from the
        // answers_1 button.
        model->setHighlightedRow(-1);
        // Runs while the editor is open, the one moment at which the highlight can be observed.
        // Pressing saveButton there ends the modal window and lets the click below return.
        ModalAnswerer answers([&yellowMeanwhile, model](QWidget *modal) {
            yellowMeanwhile = model->highlightedRow() == 1;
            modal->findChild<QPushButton *>(QStringLiteral("newAnswerButton"))->click();
            modal->findChild<QPushButton *>(QStringLiteral("saveButton"))->click();
        });
        part<QToolButton>(*dialog, QStringLiteral("answers_1"))->click();
        QVERIFY(yellowMeanwhile);
        QCOMPARE(model->highlightedRow(), -1);
        // The answer added in the editor belongs to the second question, and the first keeps its
        // empty list.
        QCOMPARE(dialog->questions()[1]->answers.size(), 1);
        QCOMPARE(dialog->questions()[0]->answers.size(), 0);
    }

    void rowsAndDrawCounts()
    {
        auto dialog = open();
        auto *allot = part<QComboBox>(*dialog, QStringLiteral("cbAllotCnt"));
        QVERIFY(!allot->isEnabled());
        part<QCheckBox>(*dialog, QStringLiteral("cbAllot"))->click();
        QVERIFY(allot->isEnabled());
        // Without questions the list still holds the single entry 1. From then on it has as many
        // entries as there are questions, three after the three clicks.
        QCOMPARE(allot->count(), 1);
        for (int i = 0; i < 3; ++i)
            part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        QCOMPARE(allot->count(), 3);
        // Names count rows from zero and the button text counts from one, so delete_2 shows 3.
        QCOMPARE(part<QToolButton>(*dialog, QStringLiteral("delete_2"))->text(), QStringLiteral("\u00d7 3."));
        QVERIFY(!part<QToolButton>(*dialog, QStringLiteral("down_2"))->isEnabled());
        part<QLineEdit>(*dialog, QStringLiteral("text_2"))->setText(QStringLiteral("třetí"));
        part<QToolButton>(*dialog, QStringLiteral("up_2"))->click();
        // Checked in the data and again in the line edit, since the move must change the questions
        // and also show them in their new rows.
        QCOMPARE(dialog->questions()[1]->text, QStringLiteral("třetí"));
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("text_1"))->text(), QStringLiteral("třetí"));
        ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
        // One answerer serves the three deletions below, each of which asks for confirmation.
        yes.setRepeat(true);
        part<QToolButton>(*dialog, QStringLiteral("delete_2"))->click();
        // With row 2 gone, row 1 is the last one and loses its way down.
        QVERIFY(!part<QToolButton>(*dialog, QStringLiteral("down_1"))->isEnabled());
        QCOMPARE(allot->count(), 2);
        part<QToolButton>(*dialog, QStringLiteral("delete_0"))->click();
        // The rows were renumbered by the previous click, so delete_0 now removes the question
        // that used to be second.
        part<QToolButton>(*dialog, QStringLiteral("delete_0"))->click();
        QVERIFY(dialog->questions().isEmpty());
        QCOMPARE(allot->count(), 1);
        QCOMPARE(allot->itemText(0), QStringLiteral("1"));
    }

    void fileReadBackIntoTheTable()
    {
        {
            // This dialog is destroyed at the end of the block, so whatever the second one shows
            // must have come from the file.
            auto dialog = open();
            part<QLineEdit>(*dialog, QStringLiteral("hdrText"))->setText(QStringLiteral("Zvířata"));
            part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
            part<QLineEdit>(*dialog, QStringLiteral("text_0"))->setText(QStringLiteral("Kdo štěká?"));
            part<QComboBox>(*dialog, QStringLiteral("value_0"))->setCurrentText(QStringLiteral("5"));
            part<QCheckBox>(*dialog, QStringLiteral("multiple_0"))->click();
            part<QCheckBox>(*dialog, QStringLiteral("cbTime"))->click();
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        }
        auto again = open();
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("hdrText"))->text(), QStringLiteral("Zvířata"));
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("text_0"))->text(), QStringLiteral("Kdo štěká?"));
        QCOMPARE(part<QComboBox>(*again, QStringLiteral("value_0"))->currentText(), QStringLiteral("5"));
        QVERIFY(part<QCheckBox>(*again, QStringLiteral("multiple_0"))->isChecked());
        // cbTime was clicked once and has to come back off, while the untouched cbScore comes back
        // on. Between them they cover both states of a stored switch.
        QVERIFY(!part<QCheckBox>(*again, QStringLiteral("cbTime"))->isChecked());
        QVERIFY(part<QCheckBox>(*again, QStringLiteral("cbScore"))->isChecked());
        QVERIFY(again->questionTable()->isColumnHidden(2));
    }

    void multipleOffKeepsTheFirstRightAnswer()
    {
        auto dialog = open();
        part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        part<QCheckBox>(*dialog, QStringLiteral("multiple_0"))->click();
        // Points at the dialog's own question, so the answers are added without the editor and the
        // pointer is good only while that row exists.
        zt::Tmpl11QuestionData *q = dialog->questions()[0];
        // Two right answers, at index 1 and 2, are what a single-choice question cannot keep.
        for (bool right : {false, true, true}) {
            zt::Tmpl11AnswerData a;
            a.right = right;
            q->answers << a;
        }
        ModalAnswerer said(zt::test::clickButton(QMessageBox::Ok));
        // The second click switches multiple choice off again. The user is told once, the right
        // answer at index 1 stays and the one at index 2 is cleared.
        part<QCheckBox>(*dialog, QStringLiteral("multiple_0"))->click();
        QCOMPARE(said.answered(), 1);
        QVERIFY(!q->multiple);
        QVERIFY(!q->answers[0].right);
        QVERIFY(q->answers[1].right);
        QVERIFY(!q->answers[2].right);
    }
};

// The .moc file has to be included after the class because the Q_OBJECT class is declared in a
// .cpp; without it the meta-object code would not be linked.
ZT_TEST_MAIN(TestTmpl11Dialog)
#include "tst_tmpl11dialog.moc"
