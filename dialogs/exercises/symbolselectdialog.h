#pragma once
// "Konfigurátor přepínání znaků": every field of the page gets its own stack of
// all the listed symbols, shown one at a time; a click on the field shows its
// first symbol and a click on a symbol the next one, round in a circle. The
// teacher ticks each field's correct symbols; the evaluation and back items and
// the marks work as in the drag-and-drop exercise. The form is the one of the
// drag-and-drop configurator.

#include "common/dialogs/helppagefilter.h"
#include "dialogs/exercises/exerciseform.h"
#include "document/records/fileitem.h"

#include <QDialog>
#include <QList>
#include <QListWidgetItem>
#include <QModelIndex>

namespace zt {

// A row of the symbol list: the page item it stands for.
class SymbolSelectItem : public QListWidgetItem {
public:
    SymbolSelectItem(const QString &text, int itemId, QListWidget *list)
        : QListWidgetItem(text, list), id(itemId)
    {
    }
    int id;
};

struct SymbolSelectField {
    int id = -1;
    int correctId = -1;
    int wrongId = -1;
    QList<FileItem> instances; // one per symbol, in list order
    QList<int> items;          // correct symbols (their instance ids after a run)
};

class SymbolSelectDialog : public QDialog {
    Q_OBJECT
public:
    explicit SymbolSelectDialog(QWidget *parent = nullptr);
    ~SymbolSelectDialog() override;

    Ui_ExerciseForm *form() { return &ui; }
    const QList<SymbolSelectField> &fields() const { return m_fields; }

protected:
    bool event(QEvent *event) override;

private slots:
    void on_btnFieldAdd_clicked();
    void on_btnFieldRemove_clicked();
    void on_btnEvalSel_clicked();
    void on_btnBackSel_clicked();
    void on_btnItemAdd_clicked();
    void on_btnItemRemove_clicked();
    void on_btnCorrectSel_clicked();
    void on_btnWrongSel_clicked();
    void on_lwFieldList_currentRowChanged(int row);
    void on_lwItemList_currentRowChanged(int row);
    void on_lwFieldList_clicked(const QModelIndex &index);
    void on_lwItemList_clicked(const QModelIndex &index);
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    // False, with a message, when the run was taken back.
    bool generateExercise();
    void showOnPage(int itemId);
    int rowItemId(int row) const;

    Ui_ExerciseForm ui;
    HelpPageFilter m_help;
    int m_highlightedId = -1;
    bool m_highlightedReplaced = false;
    QList<SymbolSelectField> m_fields;
};

} // namespace zt
