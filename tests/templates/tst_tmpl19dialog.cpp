// "Konfigurátor šibenice": the form of a new exercise, the seven-column model
// without data, new questions with their faded end arrows, the limit box of
// 0 to 10, the row buttons acting on the right records, saving and opening
// the saved file again, a limit out of range, and a file whose reading stops
// (written over only when the user agrees).

#include "support/testenv.h"
#include "templates/configcancel.h"

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/fileselect.h"
#include "config/prefs.h"
#include "templates/hangman/tmpl19dialog.h"
#include "templates/hangman/tmpl19form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The picture the file dialog of a question's chooser answers with.
QString hangmanPicture;

} // namespace

// The tests drive the dialog as a user does: open() builds it on the exercise folder that init()
// has made, part() finds widgets by object name, and addQuestion() fills rows. A row's widgets
// carry the row number, as "limit_1" for the second question. Results are checked in three places
// that must agree: the records of questions(), the widgets, and the XML file at config().
class TestTmpl19Dialog : public QObject {
    Q_OBJECT

    QString m_folder;

    // Put together here and not taken from the dialog, so a test that reads this file also checks
    // where the dialog saves. It needs m_folder, so init() must have run.
    QString config() const { return m_folder + QStringLiteral("/tmpl19_sample.xml"); }

    // Stops the whole test program when the widget is missing, so callers use the result without a
    // null check. A pointer got here belongs to the widget found at that moment; after rows are
    // moved or deleted the tests look the widget up again.
    template <typename T>
    T *part(QWidget &dialog, const QString &name)
    {
        // Type and name must both match, and the search goes through all descendants, so widgets
        // inside the table's rows are found too.
        T *widget = dialog.findChild<T *>(name);
        if (!widget)
            qFatal("no %s", qPrintable(name));
        return widget;
    }

    // Each call builds a new dialog, which reads the configuration file again if there is one. The
    // exercise folder is given relative to the document, so setCurrentDocumentDir() has to come
    // first. The caller owns the dialog and can destroy it before opening the next.
    std::unique_ptr<zt::Tmpl19Dialog> open()
    {
        return std::unique_ptr<zt::Tmpl19Dialog>(
            new zt::Tmpl19Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl19.html")));
    }

    // Adds a question at the end of the list through the widgets alone; the records must follow by
    // themselves. The hint and the picture stay empty.
    void addQuestion(zt::Tmpl19Dialog &dialog, const QString &answer, int limit)
    {
        // Taken before the click, the count is the index of the row to come: with two questions
        // there, the new widgets are answer_2 and limit_2.
        const int row = dialog.questions().size();
        part<QPushButton>(dialog, QStringLiteral("newQuestButton"))->click();
        // Key events make the line edit emit textEdited as well as textChanged, as typing does;
        // setText() would emit the second alone.
        QTest::keyClicks(part<QLineEdit>(dialog, QStringLiteral("answer_%1").arg(row)), answer);
        auto *box = part<QComboBox>(dialog, QStringLiteral("limit_%1").arg(row));
        // The limit must be in the list of 0 to 10. For another number findText() gives -1, which
        // would leave the box with nothing chosen.
        box->setCurrentIndex(box->findText(QString::number(limit)));
    }

    // Reads the records in their order and not the cells, so the tests compare the cells' texts
    // separately where they matter.
    QStringList answers(const zt::Tmpl19Dialog &dialog)
    {
        QStringList list;
        for (const zt::Tmpl19Question *q : dialog.questions())
            list << q->answer;
        return list;
    }

    // The kind is the first part of the object name, "up", "down" or "delete", so "up" with row 1
    // finds "up_1".
    QToolButton *button(zt::Tmpl19Dialog &dialog, const char *kind, int row)
    {
        return part<QToolButton>(dialog, QStringLiteral("%1_%2").arg(QLatin1String(kind)).arg(row));
    }

private slots:
    // Qt Test runs this before each test function. The folder is created, but no configuration
    // file is put in it, so a test that wants one to be read writes it before calling open().
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    // Escape closes the configurator rejected and writes nothing; it has no "Zrušit".
    void escapeWritesNothing()
    {
        std::unique_ptr<zt::Tmpl19Dialog> dialog = open();
        checkEscapeWritesNothing(*dialog, dialog->configPath());
    }

    void newExerciseForm()
    {
        auto dialog = open();
        QCOMPARE(dialog->objectName(), QStringLiteral("Tmpl19Dialog"));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor šibenice"));
        dialog->show();
        // Size and column widths are settled when the window is laid out for showing, so they are
        // compared after the window is up.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QCOMPARE(dialog->size(), QSize(800, 467));
        auto *bg = part<QLineEdit>(*dialog, QStringLiteral("bgImg"));
        QCOMPARE(bg->text(), QStringLiteral("bg1.png"));
        QVERIFY(bg->isReadOnly());
        QVERIFY(part<QCheckBox>(*dialog, QStringLiteral("cbTime"))->isChecked());
        QVERIFY(part<QCheckBox>(*dialog, QStringLiteral("cbScore"))->isChecked());
        auto *pictures = part<QComboBox>(*dialog, QStringLiteral("cbPic"));
        QCOMPARE(pictures->count(), 3);
        QCOMPARE(pictures->currentText(), QStringLiteral("Bez obrázku"));
        // The item data is what goes into the file's pic attribute, the item text what the user
        // sees: choosing index 1 saves pic="img1", as savedAndOpenedAgain() checks.
        QCOMPARE(pictures->itemData(1).toString(), QStringLiteral("img1"));
        QCOMPARE(pictures->itemText(2), QStringLiteral("Oběšenec"));
        QCOMPARE(part<QPushButton>(*dialog, QStringLiteral("selBgCol"))->styleSheet(), QStringLiteral("background: #ffffff"));
        QCOMPARE(part<QPushButton>(*dialog, QStringLiteral("selHdrCol"))->styleSheet(), QStringLiteral("background: #000000"));
        QVERIFY(part<QPushButton>(*dialog, QStringLiteral("prevButton"))->isEnabled());
        QVERIFY(!part<QTableView>(*dialog, QStringLiteral("tableView"))->showGrid());

        QAbstractItemModel *model = dialog->questionTable()->model();
        // The cast gives both sides of the comparison one pointer type.
        QCOMPARE(model, static_cast<QAbstractItemModel *>(dialog->model()));
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 7);
        const QStringList headers{QString(), QStringLiteral("Body"), QStringLiteral("Odpověď"), QStringLiteral("Obrázek"),
                                  QStringLiteral("Nápovědný text"), QString(), QString()};
        for (int column = 0; column < 7; ++column)
            QCOMPARE(model->headerData(column, Qt::Horizontal).toString(), headers.at(column));
        QHeaderView *header = dialog->questionTable()->horizontalHeader();
        // These four widths are fixed, 18 + 42 + 18 + 18 = 96 together. columnsShareTheWidth()
        // takes the same numbers off, so a change here has to be made there too.
        QCOMPARE((QList<int>{header->sectionSize(0), header->sectionSize(1), header->sectionSize(5),
                             header->sectionSize(6)}),
                 (QList<int>{18, 42, 18, 18}));

        // Saved at once: the 58 lines of a new exercise.
        part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        // No answerer waits here, so saving a new exercise has to go through without a message
        // box; an open one would hold click() up.
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QFile file(config());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QCOMPARE(text.count('\n'), 58);
        // The empty pic belongs to "Bez obrázku", and show="on" to the ticked score box.
        QVERIFY(text.contains("show=\"on\" pic=\"\">\n"));
    }

    // The form as set up, before a configurator fills it in.
    void formAfterSetup()
    {
        // A plain QDialog takes the form, so what is seen comes from setupUi() alone. The picture
        // list is therefore empty and the table has no model, while newExerciseForm() finds three
        // pictures and a model.
        QDialog dialog;
        zt::Ui_Tmpl19Dialog form;
        form.setupUi(&dialog);
        QCOMPARE(dialog.objectName(), QStringLiteral("Tmpl19Dialog"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor šibenice"));
        QCOMPARE(form.bgImg->text(), QStringLiteral("bg1.png"));
        QVERIFY(form.cbTime->isChecked() && form.cbScore->isChecked());
        QCOMPARE(form.cbPic->count(), 0);
        QVERIFY(!form.tableView->model());
        const QList<std::pair<QPushButton *, QColor>> swatches{
            {form.selBgCol, Qt::white}, {form.selHdrCol, Qt::black}, {form.selTodoCol, Qt::black}};
        for (const auto &swatch : swatches) {
            QVERIFY(swatch.first->text().isEmpty());
            // A palette keeps a colour for each state, so this reads the same whether the button
            // is enabled or not. The configurator shows its colours through style sheets instead.
            QCOMPARE(swatch.first->palette().color(QPalette::Disabled, QPalette::Button), swatch.second);
            QCOMPARE(swatch.first->maximumSize(), QSize(26, 26));
        }
        QVERIFY(!form.clearBgImg->isFlat());
        QCOMPARE(form.clearBgImg->iconSize(), QSize(16, 16));
        QCOMPARE(form.clearBgImg->maximumSize(), QSize(26, 26));
        // alignment() joins horizontal and vertical flags, so the one of interest is masked out
        // and not compared as a whole.
        QVERIFY(form.label_19->alignment() & Qt::AlignTop);
        // Every widget of the form stands directly on the dialog.
        for (QWidget *widget : {static_cast<QWidget *>(form.bgImg), static_cast<QWidget *>(form.tableView),
                                static_cast<QWidget *>(form.keybButton)})
            QCOMPARE(widget->parentWidget(), &dialog);
    }

    // A question's answer and limit are held by its record and shown in widgets named by row. The
    // model gives the table just its counts and headers, and answers with an invalid QVariant even
    // for a row that has a question.
    void modelHasNoData()
    {
        auto dialog = open();
        addQuestion(*dialog, QStringLiteral("PES"), 3);
        QAbstractItemModel *model = dialog->questionTable()->model();
        QCOMPARE(model->rowCount(), 1);
        for (int column = 0; column < 7; ++column)
            for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::ToolTipRole), int(Qt::UserRole)})
                QVERIFY(!model->data(model->index(0, column), role).isValid());
        // An invalid parent means a flat table, with cells directly under the root.
        QVERIFY(!model->parent(model->index(0, 3)).isValid());
    }

    // Follows three questions through moving and deleting. After each step the records are
    // compared first, then the widgets, which must show the record that now stands in their row.
    void rowsAndTheirButtons()
    {
        auto dialog = open();
        dialog->show();
        part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        auto *limit = part<QComboBox>(*dialog, QStringLiteral("limit_0"));
        // The eleven entries start at 0, so index and limit are the same number and
        // setCurrentIndex(3) below chooses the limit 3.
        QCOMPARE(limit->count(), 11);
        QCOMPARE(limit->itemText(0), QStringLiteral("0"));
        QCOMPARE(limit->itemText(10), QStringLiteral("10"));
        QCOMPARE(limit->currentText(), QStringLiteral("7"));
        QVERIFY(part<QLineEdit>(*dialog, QStringLiteral("answer_0"))->text().isEmpty());
        // A single row is both the first and the last, so both of its arrows are off.
        QVERIFY(!button(*dialog, "up", 0)->isEnabled());
        QVERIFY(!button(*dialog, "down", 0)->isEnabled());

        QTest::keyClicks(part<QLineEdit>(*dialog, QStringLiteral("answer_0")), QStringLiteral("PES"));
        limit->setCurrentIndex(3);
        // The choice reaches the record at once, without saving.
        QCOMPARE(dialog->questions().at(0)->wrongLimit, 3);
        addQuestion(*dialog, QStringLiteral("CHATA"), 5);
        addQuestion(*dialog, QStringLiteral("LES"), 10);
        // New rows behind it have turned the first row's down arrow on again: what is enabled
        // depends on the present number of rows, not on the number when the row was made.
        QVERIFY(button(*dialog, "down", 0)->isEnabled());
        QVERIFY(button(*dialog, "up", 1)->isEnabled());
        QVERIFY(!button(*dialog, "down", 2)->isEnabled());
        QCOMPARE(answers(*dialog), (QStringList{QStringLiteral("PES"), QStringLiteral("CHATA"), QStringLiteral("LES")}));

        // The ends do nothing; the middle moves.
        button(*dialog, "up", 0)->click();
        button(*dialog, "down", 2)->click();
        // click() on a disabled button does nothing in Qt, so the order must be as before.
        QCOMPARE(answers(*dialog), (QStringList{QStringLiteral("PES"), QStringLiteral("CHATA"), QStringLiteral("LES")}));
        button(*dialog, "down", 0)->click();
        QCOMPARE(answers(*dialog), (QStringList{QStringLiteral("CHATA"), QStringLiteral("PES"), QStringLiteral("LES")}));
        // PES was moved from row 0 to row 1 and its limit 3 has to come along. A move that changed
        // the records but left the widgets alone would still show CHATA here.
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("answer_1"))->text(), QStringLiteral("PES"));
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("limit_1"))->currentText(), QStringLiteral("3"));
        // Changes places with the row above: CHATA, PES, LES becomes CHATA, LES, PES.
        button(*dialog, "up", 2)->click();
        QCOMPARE(answers(*dialog), (QStringList{QStringLiteral("CHATA"), QStringLiteral("LES"), QStringLiteral("PES")}));

        // Delete asks; No keeps the row, Yes removes it and the new last row loses its down arrow.
        {
            // The answerer has to exist before the click, because the message box runs its own
            // event loop and click() returns after it is closed. Each block has an answerer of its
            // own, so texts() holds the boxes of that step.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            button(*dialog, "delete", 2)->click();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Opravdu smazat?")});
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Smazání")});
        }
        QCOMPARE(dialog->questions().size(), 3);
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            button(*dialog, "delete", 2)->click();
        }
        QCOMPARE(answers(*dialog), (QStringList{QStringLiteral("CHATA"), QStringLiteral("LES")}));
        QCOMPARE(dialog->questionTable()->model()->rowCount(), 2);
        // The records are right as soon as click() returns, but the row widgets may follow later.
        // QTRY_VERIFY runs the event loop and evaluates the whole expression again, so the button
        // is looked up anew at each try.
        QTRY_VERIFY(!button(*dialog, "down", 1)->isEnabled());
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            button(*dialog, "delete", 0)->click();
        }
        QCOMPARE(answers(*dialog), QStringList{QStringLiteral("LES")});
        // With the first row gone LES moves from row 1 to row 0, so the widget named answer_0 must
        // now show it. Once it does, the arrow below can be checked without waiting.
        QTRY_COMPARE(part<QLineEdit>(*dialog, QStringLiteral("answer_0"))->text(), QStringLiteral("LES"));
        QVERIFY(!button(*dialog, "up", 0)->isEnabled());
    }

    void savedAndOpenedAgain()
    {
        {
            // This dialog is destroyed at the end of the block, so what the second one shows can
            // come only from the file.
            auto dialog = open();
            addQuestion(*dialog, QStringLiteral("PES"), 3);
            addQuestion(*dialog, QStringLiteral("CHATA"), 5);
            // Zero is a limit like the others and must come back as 0, not as the 7 a new question
            // starts with.
            addQuestion(*dialog, QStringLiteral("LES"), 0);
            // setText() does not emit textEdited, so the hint and the header reach the file only
            // if the dialog follows textChanged or reads the fields when saving.
            part<QLineEdit>(*dialog, QStringLiteral("hint_1"))->setText(QStringLiteral("Malý dům"));
            part<QLineEdit>(*dialog, QStringLiteral("hdrText"))->setText(QStringLiteral("Zvířata"));
            part<QCheckBox>(*dialog, QStringLiteral("cbTime"))->setChecked(false);
            part<QComboBox>(*dialog, QStringLiteral("cbPic"))->setCurrentIndex(1);
            part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(dialog->result(), int(QDialog::Accepted));
        }
        QFile file(config());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The three lines are searched for as one piece, which checks their order, the order of
        // the attributes and that nothing stands between them. The bytes are compared, so "Malý
        // dům" must be written as UTF-8.
        QVERIFY(text.contains("<question image=\"\" hint=\"\" answer=\"PES\" wrong_limit=\"3\"/>\n"
                              "<question image=\"\" hint=\"Malý dům\" answer=\"CHATA\" wrong_limit=\"5\"/>\n"
                              "<question image=\"\" hint=\"\" answer=\"LES\" wrong_limit=\"0\"/>\n"));
        // The unticked time box gives this "off"; the "on" beside pic in the next check belongs to
        // the score box, which was left ticked.
        QVERIFY(text.contains("font=\"arial\" show=\"off\" />"));
        QVERIFY(text.contains("show=\"on\" pic=\"img1\">"));

        auto again = open();
        QCOMPARE(answers(*again), (QStringList{QStringLiteral("PES"), QStringLiteral("CHATA"), QStringLiteral("LES")}));
        QCOMPARE(part<QComboBox>(*again, QStringLiteral("limit_1"))->currentText(), QStringLiteral("5"));
        QCOMPARE(part<QComboBox>(*again, QStringLiteral("limit_2"))->currentText(), QStringLiteral("0"));
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("hint_1"))->text(), QStringLiteral("Malý dům"));
        QCOMPARE(part<QLineEdit>(*again, QStringLiteral("hdrText"))->text(), QStringLiteral("Zvířata"));
        QVERIFY(!part<QCheckBox>(*again, QStringLiteral("cbTime"))->isChecked());
        QCOMPARE(part<QComboBox>(*again, QStringLiteral("cbPic"))->currentText(), QStringLiteral("Kytka"));
        QVERIFY(!button(*again, "down", 2)->isEnabled());
        QVERIFY(button(*again, "down", 1)->isEnabled());
    }

    // Limits out of 0 to 10 show the nearest end, a missing one 0; a file
    // whose reading stopped keeps what was read, and OK writes over it only
    // after "Přepsat konfiguraci?" is answered Yes.
    void limitOutOfRangeAndBrokenFile()
    {
        // The file has no timer element and reading stops over that, after the question area. The
        // three questions try the limit from each side: 15 is above the range, LES has none, and
        // -2 is below it.
        const QByteArray broken = "<template><workspace background=\"x.png\"><header>N</header><todo>U</todo>"
                                  "<question_area><question answer=\"PES\" wrong_limit=\"15\"/>"
                                  "<question answer=\"LES\" image=\"http://x.cz/a.png\"/>"
                                  "<question answer=\"VLK\" wrong_limit=\"-2\"/></question_area>";
        QFile file(config());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(broken);
        file.close();
        // Declared outside the block, because the message box comes up while the dialog is being
        // built: the answerer must be there before open(), and the dialog must outlive it.
        std::unique_ptr<zt::Tmpl19Dialog> dialog;
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            dialog = open();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nenalezen tag timer.")});
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        }
        dialog->show();
        QCOMPARE(answers(*dialog), (QStringList{QStringLiteral("PES"), QStringLiteral("LES"), QStringLiteral("VLK")}));
        // 15 comes down to 10, the missing limit gives 0 and -2 comes up to 0.
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("limit_0"))->currentText(), QStringLiteral("10"));
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("limit_1"))->currentText(), QStringLiteral("0"));
        QCOMPARE(part<QComboBox>(*dialog, QStringLiteral("limit_2"))->currentText(), QStringLiteral("0"));
        QCOMPARE(part<QLineEdit>(*dialog, QStringLiteral("imagePath_1"))->text(), QStringLiteral("http://x.cz/a.png"));
        // A path read from the file and not picked in the file dialog can be edited;
        // pictureTakenIn() shows the read-only case.
        QVERIFY(!part<QLineEdit>(*dialog, QStringLiteral("imagePath_1"))->isReadOnly());

        auto *ok = part<QPushButton>(*dialog, QStringLiteral("saveButton"));
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::No));
            ok->click();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
        }
        QVERIFY(dialog->isVisible());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte for byte, so after No the file must not have been touched at all.
        QCOMPARE(file.readAll(), broken);
        // The same QFile is opened again further down, and open() fails on one that is already
        // open. Closing it also leaves the file free for the dialog to write.
        file.close();
        {
            // The question comes up a second time: the earlier No is not remembered as an answer.
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Yes));
            ok->click();
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
        }
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The blank after "<question" keeps the question_area line out. The limits saved are those
        // the boxes showed, so 15 has become 10 for good.
        QCOMPARE(text.split(QLatin1Char('\n')).filter(QStringLiteral("<question ")),
                 (QStringList{QStringLiteral("<question image=\"\" hint=\"\" answer=\"PES\" wrong_limit=\"10\"/>"),
                              QStringLiteral("<question image=\"http://x.cz/a.png\" hint=\"\" answer=\"LES\" wrong_limit=\"0\"/>"),
                              QStringLiteral("<question image=\"\" hint=\"\" answer=\"VLK\" wrong_limit=\"0\"/>")}));
    }

    // A picture chosen for a question is taken into the exercise folder; its
    // cell shows the relative path, read-only.
    void pictureTakenIn()
    {
        // The lambda below captures nothing, so the path reaches it through the variable at the
        // top of the file.
        hangmanPicture = TestEnv::freshDir(QStringLiteral("obrazky")) + QStringLiteral("/pes.png");
        QImage image(120, 80, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        QVERIFY(image.save(hangmanPicture));
        // Takes the place of the real file dialog, which would wait for a user. It has to be set
        // before the button is clicked.
        zt::FileSelect::setOpenFileDialog([](QWidget *, const QString &, const QString &, const QString &) {
            return hangmanPicture;
        });
        auto dialog = open();
        dialog->show();
        part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        part<QToolButton>(*dialog, QStringLiteral("imageSelect_0"))->click();
        // Put back right after the click and before the checks, so a failing check cannot leave
        // the replacement behind for later tests.
        zt::FileSelect::setOpenFileDialog(nullptr);
        const QString shown = part<QLineEdit>(*dialog, QStringLiteral("imagePath_0"))->text();
        QVERIFY2(!shown.isEmpty() && QDir::isRelativePath(shown), qPrintable(shown));
        // The path shown is relative to the exercise folder, and a file must really be there; a
        // path alone would not prove that the picture was copied.
        QVERIFY(QFile::exists(m_folder + QLatin1Char('/') + shown));
        QVERIFY(part<QLineEdit>(*dialog, QStringLiteral("imagePath_0"))->isReadOnly());
        QCOMPARE(dialog->questions().at(0)->image.path, shown);
        // The record remembers that the file dialog chose the picture, besides holding the same
        // path as the cell.
        QVERIFY(dialog->questions().at(0)->image.chosenByDialog);
    }

    // Columns 2 to 4 share the free width, narrower by the scroll bar once it shows.
    void columnsShareTheWidth()
    {
        auto dialog = open();
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTableView *table = dialog->questionTable();
        QHeaderView *header = table->horizontalHeader();
        // Reads the widths anew at each call, which QTRY_COMPARE below relies on while it waits
        // for the columns to change.
        const auto shared = [header] { return header->sectionSize(2) + header->sectionSize(3) + header->sectionSize(4); };
        // What the four fixed columns leave over. With a content width of 700 this is 604: columns
        // 3 and 4 get 604 / 3 = 201 each, and column 2 takes the remaining 202, so no pixel is
        // lost to rounding.
        const int free = table->contentsRect().width() - 18 - 42 - 18 - 18;
        QCOMPARE(shared(), free);
        QCOMPARE(header->sectionSize(3), free / 3);
        QCOMPARE(header->sectionSize(4), free / 3);
        for (int i = 0; i < 20; ++i)
            part<QPushButton>(*dialog, QStringLiteral("newQuestButton"))->click();
        // First makes sure that twenty rows overflow the table; without a scroll bar the next
        // comparison would have nothing to measure.
        QTRY_VERIFY(table->verticalScrollBar()->maximum() > 0);
        QTRY_COMPARE(shared(), free - table->verticalScrollBar()->sizeHint().width());
    }

    // A file that cannot be written is reported and the dialog stays open;
    // one that could not be read is written over only after the question.
    void failedWriteKeepsTheDialogOpen()
    {
        // A folder in the file's place: it can be neither read nor written.
        QVERIFY(QDir().mkpath(config()));
        // One answerer serves boxes of two kinds: it presses Yes where the box has that button, as
        // in the question about overwriting, and OK in the plain messages.
        ModalAnswerer answer([](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QAbstractButton *yes = box ? box->button(QMessageBox::Yes) : nullptr;
            zt::test::clickButton(yes ? QMessageBox::Yes : QMessageBox::Ok)(modal);
        });
        // Three boxes come one after another, the first of them while the dialog is being built,
        // so the answerer must go on after its first answer.
        answer.setRepeat(true);
        auto dialog = open();
        dialog->show();
        part<QPushButton>(*dialog, QStringLiteral("saveButton"))->click();
        // The order tells the course of events: the failed reading when opening, the question on
        // saving, then the failed writing.
        QCOMPARE(answer.titles(), (QStringList{QStringLiteral("Chyba"), QStringLiteral("Konfigurátor šibenice"),
                                               QStringLiteral("Zápis konf. souboru")}));
        QCOMPARE(answer.texts().value(0), QStringLiteral("Konfiguraci se nepodařilo načíst."));
        QCOMPARE(answer.texts().value(1), QStringLiteral("Přepsat konfiguraci?"));
        // The system's reason follows the line break and differs between platforms, so just the
        // beginning is compared.
        QVERIFY2(answer.texts().value(2).startsWith(QStringLiteral("Nemohu zapsat soubor ") + config() + QStringLiteral(":\n")),
                 qPrintable(answer.texts().value(2)));
        QVERIFY(dialog->isVisible());
        // Rejected is also the result a QDialog starts with, so this shows that accept() was not
        // called.
        QCOMPARE(dialog->result(), int(QDialog::Rejected));
    }

    void tabletModeDisablesThePreview()
    {
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        auto dialog = open();
        // Cleared before the check, so the button's state must have been settled while the dialog
        // was built. It also keeps the preference from reaching later tests.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
        QVERIFY(!part<QPushButton>(*dialog, QStringLiteral("prevButton"))->isEnabled());
    }

    void helpPage()
    {
        QStringList pages;
        // The handler holds a reference to the local list, so it has to be removed before the
        // function ends, as the last line does.
        zt::setHelpPageHandler([&pages](const QString &page) { pages << page; });
        auto dialog = open();
        dialog->show();
        QTest::keyClick(dialog.get(), Qt::Key_F1);
        QCOMPARE(pages, QStringList{QStringLiteral("pages/instmpl19cfg.html")});
        zt::setHelpPageHandler(nullptr);
    }
};

// Makes a main() with a QApplication, which the widgets need. The moc file follows the class
// because Q_OBJECT stands in a .cpp file.
QTEST_MAIN(TestTmpl19Dialog)
#include "tst_tmpl19dialog.moc"
