#pragma once
// The question bank of the open document: a paged table of the questions with
// "Smazat označené" and "Přidat...". Loaded at its first show.

#include <QList>
#include <QStringList>
#include <QWidget>

namespace zt {

class DataTable;
class DataTableModel;
class QuestEdit;

// Every question of the open document as a table row: id, text, chapter.
QList<QStringList> questionTableRows();

class QuestManWidget : public QWidget {
    Q_OBJECT
public:
    explicit QuestManWidget(QWidget *parent = nullptr);
    ~QuestManWidget() override;

    QuestEdit *questEdit() const { return m_questEdit; }
    DataTableModel *model() const { return m_model; }
    const QList<QStringList> &rows() const { return m_rows; }

protected:
    void showEvent(QShowEvent *e) override;

private slots:
    void on_butAdd_clicked();
    void on_butDel_clicked();
    void refresh();

private:
    QList<QStringList> m_rows;
    QStringList m_headers;
    DataTable *m_table = nullptr;
    DataTableModel *m_model = nullptr;
    QuestEdit *m_questEdit = nullptr;
    bool m_loaded = false;
};

} // namespace zt
