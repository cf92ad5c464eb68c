/*
 * Lists the answers of one question and lets the user add, edit and delete them. The store is read
 * into m_rows, which the table model reaches through a pointer, and a single AnswerEdit serves
 * both the table and the add button. Each change ends in refresh(), which rebuilds the rows from
 * the store. The confirmed delete of checked rows is a free function, also used by the question
 * bank.
 */
#include "assessment/bank/answerman.h"

#include "assessment/bank/answeredit.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/datatable.h"
#include "common/widgets/datatablemodel.h"
#include "document/scrivofile.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>

#include <algorithm>

namespace zt {

bool deleteCheckedRows(QWidget *parent, DataTableModel *model, TableDetailDialog *detail,
                       const std::function<bool()> &remove, const QString &failurePrefix)
{
    QMessageBox box(QMessageBox::Question, QString(), QObject::tr("Opravdu chcete smazat označené položky?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setButtonText(QMessageBox::Yes, QObject::tr("Ano"));
    box.setButtonText(QMessageBox::No, QObject::tr("Ne"));
    box.setDefaultButton(QMessageBox::Yes);
    if (execDialogOnStack(&box) != QMessageBox::Yes)
        return false;
    // The ids are fetched once, before the first delete, and the model is not refreshed inside the
    // loop. The callers refresh after it.
    for (int id : model->checkedIds()) {
        // The remove callback takes no id: it deletes whatever the detail dialog currently points
        // at. Setting the id first is therefore essential, or the previous row's id would be used
        // again.
        detail->setDetail(id, 0, 0);
        if (!remove()) {
            QMessageBox failed(QMessageBox::Critical, QString(),
                               failurePrefix + QString::number(id) + QObject::tr(" nelze smazat."), QMessageBox::Ok,
                               parent);
            execDialogOnStack(&failed);
        }
    }
    // True means that the user confirmed, even when some rows could not be deleted.
    return true;
}

AnswerMan::AnswerMan(int questionId, QWidget *parent, Qt::WindowFlags flags)
    : QDialog(parent, flags), m_questionId(questionId), m_document(currentDocument())
{
    setObjectName(QStringLiteral("answerManDialog"));
    setWindowTitle(tr("Správce odpovědí testovacích otázek"));
    setWindowModality(Qt::ApplicationModal);
    resize(800, 515);
    auto *grid = new QGridLayout(this);
    auto *questWidget = new QWidget;
    questWidget->setObjectName(QStringLiteral("questWidget"));
    auto *questRow = new QHBoxLayout(questWidget);
    auto *question = new QLineEdit(ScrivoFile::questionById(questionId).value(1));
    question->setObjectName(QStringLiteral("lineEdit"));
    question->setReadOnly(true);
    questRow->addWidget(new QLabel(tr("Otázka:")));
    questRow->addWidget(question);
    auto *scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto *buttonsWidget = new QWidget;
    buttonsWidget->setObjectName(QStringLiteral("buttonsWidget"));
    auto *buttons = new QHBoxLayout(buttonsWidget);
    auto *deleteButton = new QPushButton(tr("Smazat označené"));
    deleteButton->setObjectName(QStringLiteral("deleteButton"));
    auto *addButton = new QPushButton(tr("Přidat..."));
    addButton->setObjectName(QStringLiteral("addButton"));
    buttons->addWidget(deleteButton);
    buttons->addStretch();
    buttons->addWidget(addButton);
    grid->addWidget(questWidget, 0, 0);
    grid->addWidget(scrollArea, 1, 0);
    grid->addWidget(buttonsWidget, 2, 0);

    // Six labels for rows of four cells: the empty ones at both ends have no counterpart in
    // m_rows. The model gets the addresses of both lists, so they must outlive it.
    m_headers << QString() << tr("ID") << tr("Text") << tr("Pořadí") << tr("Správně") << QString();
    m_model = new DataTableModel(&m_headers, &m_rows, 10, 4, 1, this);
    m_answerEdit = new AnswerEdit(questionId, m_document, this);
    m_table = new DataTable(m_model, m_answerEdit);
    m_table->setObjectName(QStringLiteral("answerTable"));
    scrollArea->setWidget(m_table);

    refresh();
    // The object deletes itself once the dialog finishes, so it must be created with new.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    // detailExec takes no id and reads the one held by the dialog, so that id must already be set
    // when this signal arrives.
    connect(m_table, &DataTable::detailIdSet, m_answerEdit, &AnswerEdit::detailExec);
    connect(m_answerEdit, &AnswerEdit::dataChanged, this, &AnswerMan::refresh);
    connect(deleteButton, &QPushButton::clicked, this, &AnswerMan::deleteAnswersClicked);
    connect(addButton, &QPushButton::clicked, this, &AnswerMan::addAnswerClicked);
    // Blocks until the dialog is closed, so the rows must be loaded and the signals connected
    // before this line.
    execDialogOnStack(this);
}

// Child objects are normally deleted by the QObject base, which runs after the members m_rows and
// m_headers are gone. Deleting by hand ends their readers first, the table before the model it was
// built on.
AnswerMan::~AnswerMan()
{
    // The table and its model read the rows and labels this object owns.
    delete m_table;
    delete m_model;
}

void AnswerMan::refresh()
{
    m_rows.clear();
    // Reorders the store's columns to match the labels: id, text, order number, right or not.
    for (const QStringList &a : ScrivoFile::answersOfQuestion(m_questionId, QString()))
        m_rows << QStringList{a.value(0), a.value(3), a.value(2),
                              a.value(5) == QLatin1String("1") ? tr("Ano") : tr("Ne")};
    // Compares as numbers, so order 9 comes before 10, where text comparison would put "10" first.
    // An empty order counts as 0 and leads the positive ones; answers with equal orders keep the
    // sequence the store returned.
    std::stable_sort(m_rows.begin(), m_rows.end(),
                     [](const QStringList &a, const QStringList &b) { return a.at(2).toLongLong() < b.at(2).toLongLong(); });
    m_model->resetFilter();
}

void AnswerMan::addAnswerClicked()
{
    // The dialog is shared and may still hold the id of the last edited or deleted answer; -1
    // makes detailExec start an empty form.
    m_answerEdit->setDetail(-1, 0, 0);
    m_answerEdit->detailExec();
}

void AnswerMan::deleteAnswersClicked()
{
    deleteCheckedRows(this, m_model, m_answerEdit, [this] { return m_answerEdit->deleteAnswer(); }, tr("Odpověď s ID "));
    refresh();
}

} // namespace zt
