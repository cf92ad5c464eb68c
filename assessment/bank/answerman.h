#pragma once
// "Správce odpovědí testovacích otázek": the answers of one question in a paged
// table, sorted by their order number. Runs modally from its constructor and
// deletes itself afterwards.

#include <QDialog>
#include <QList>
#include <QStringList>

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

// Asks "Opravdu chcete smazat označené položky?" with "Ano" (default) and "Ne".
bool confirmDeleteChecked(QWidget *parent);

} // namespace zt
