#pragma once
// "Správce odpovědí testovacích otázek": the answers of one question in a paged
// table, sorted by their order number. Runs modally from its constructor and
// deletes itself afterwards.

#include <QDialog>
#include <QList>
#include <QStringList>

#include <functional>

namespace zt {

class AnswerEdit;
class DataTable;
class DataTableModel;
class ScrivoFile;

class AnswerMan : public QDialog {
    Q_OBJECT
public:
    AnswerMan(int questionId, QWidget *parent, Qt::WindowFlags flags = Qt::WindowFlags());
    ~AnswerMan() override;

    AnswerEdit *answerEdit() const { return m_answerEdit; }
    DataTableModel *model() const { return m_model; }
    const QList<QStringList> &rows() const { return m_rows; }

private slots:
    void deleteAnswersClicked();
    void addAnswerClicked();
    void refresh();

private:
    int m_questionId;
    QList<QStringList> m_rows;
    QStringList m_headers;
    DataTable *m_table = nullptr;
    DataTableModel *m_model = nullptr;
    AnswerEdit *m_answerEdit = nullptr;
    ScrivoFile *m_document;
};

class TableDetailDialog;

// The delete of the checked rows of a bank table: asks "Opravdu chcete smazat
// označené položky?" ("Ano" default, "Ne"), then deletes every checked id through
// the detail dialog, saying for each failure the prefix, the id and
// " nelze smazat."; the other ids are still deleted. Whether it was confirmed.
bool deleteCheckedRows(QWidget *parent, DataTableModel *model, TableDetailDialog *detail,
                       const std::function<bool()> &remove, const QString &failurePrefix);

} // namespace zt
