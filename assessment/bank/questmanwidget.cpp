/*
 * Shows the question bank as a table and routes add, edit and delete to one shared QuestEdit. The
 * rows live in this widget and the model reads them by pointer, so refresh() replaces the content
 * of the same list and then resets the model's filter. Nothing is read from the store until the
 * widget is first shown; after that, dataChanged and finished deletes trigger the reload.
 */
#include "assessment/bank/questmanwidget.h"

#include "assessment/bank/answerman.h"
#include "assessment/bank/questedit.h"
#include "common/dialogs/modaldialogs.h"
#include "common/widgets/datatable.h"
#include "common/widgets/datatablemodel.h"
#include "document/scrivofile.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QVBoxLayout>

namespace zt {

QList<QStringList> questionTableRows()
{
    QList<QStringList> rows;
    // Picks columns 0, 1 and 3. Column 2, the specifying item, is left out and appears only in the
    // dialog.
    for (const QStringList &q : ScrivoFile::findQuestions(QString()))
        rows << QStringList{q.value(0), q.value(1), q.value(3)};
    return rows;
}

QuestManWidget::QuestManWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QuestManWidget"));
    resize(800, 515);
    auto *layout = new QVBoxLayout(this);
    auto *scrollArea = new QScrollArea;
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setWidgetResizable(true);
    auto *row = new QHBoxLayout;
    auto *butDel = new QPushButton(tr("Smazat označené"));
    butDel->setObjectName(QStringLiteral("butDel"));
    auto *butAdd = new QPushButton(tr("Přidat..."));
    butAdd->setObjectName(QStringLiteral("butAdd"));
    row->addWidget(butDel);
    row->addStretch();
    row->addWidget(butAdd);
    layout->addWidget(scrollArea);
    layout->addLayout(row);

    m_headers << QString() << tr("ID") << tr("Text") << tr("Kapitola") << QString();
    m_model = new DataTableModel(&m_headers, &m_rows, 10, 3, 1, this);
    // The document is taken once, at construction, and the dialog keeps this pointer.
    m_questEdit = new QuestEdit(currentDocument(), this);
    connect(m_questEdit, &QuestEdit::dataChanged, this, &QuestManWidget::refresh);
    m_table = new DataTable(m_model, m_questEdit);
    m_table->setObjectName(QStringLiteral("questionTable"));
    scrollArea->setWidget(m_table);
    connect(m_table, &DataTable::detailIdSet, m_questEdit, &QuestEdit::detailExec);
    // Connects on_butAdd_clicked and on_butDel_clicked through the object names "butAdd" and
    // "butDel". It must run after the buttons belong to this widget, and renaming one side alone
    // breaks the link at run time, not at compile time.
    QMetaObject::connectSlotsByName(this);
}

// Both are deleted here because the base class would delete its children only after m_rows and
// m_headers have been destroyed.
QuestManWidget::~QuestManWidget()
{
    // The table and its model read the rows and labels this object owns.
    delete m_table;
    delete m_model;
}

void QuestManWidget::showEvent(QShowEvent *e)
{
    // Later shows keep the loaded rows, so hiding and showing the widget does not read the store
    // again.
    if (!m_loaded) {
        m_loaded = true;
        refresh();
    }
    QWidget::showEvent(e);
}

void QuestManWidget::refresh()
{
    m_rows = questionTableRows();
    m_model->resetFilter();
}

void QuestManWidget::on_butAdd_clicked()
{
    // Clears the id left by an earlier edit or delete, so that the form opens for a new question.
    m_questEdit->setDetail(-1, 0, 0);
    m_questEdit->detailExec();
}

void QuestManWidget::on_butDel_clicked()
{
    deleteCheckedRows(this, m_model, m_questEdit, [this] { return m_questEdit->deleteQuestion(); }, tr("Otázka s ID "));
    refresh();
}

} // namespace zt
