#pragma once
// "Konfigurátor Drag&Drop cvičení": turns items lying on the current page into
// a drag-and-drop exercise. The teacher takes fields (drop targets) and items
// (draggable answers) from the page selection while the dialog stays open,
// ticks each field's correct items, and names the evaluation and back items and
// the correct and wrong marks. Ok makes the items draggable and the fields
// snapping, lays the copies the exercise needs, centres hidden marks on every
// field and stores the evaluation and back scripts.

#include "common/dialogs/helppagefilter.h"
#include "dialogs/exercises/exerciseform.h"

#include <QDialog>
#include <QList>
#include <QModelIndex>

namespace zt {

struct DragAndDropField {
    int id = -1;
    int correctId = -1;
    int wrongId = -1;
    QList<int> items; // positions in the item list, in tick order
};

struct DragAndDropItem {
    int id = -1;
    QList<int> copies;
};

class DragAndDropDialog : public QDialog {
    Q_OBJECT
public:
    explicit DragAndDropDialog(QWidget *parent = nullptr);
    ~DragAndDropDialog() override;

    Ui_ExerciseForm *form() { return &ui; }
    const QList<DragAndDropField> &fields() const { return m_fields; }
    const QList<DragAndDropItem> &items() const { return m_items; }
    int highlightedId() const { return m_highlightedId; }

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
    // False, with a message, when the run did nothing or was taken back.
    bool generateExercise();
    void showOnPage(int itemId);

    Ui_ExerciseForm ui;
    HelpPageFilter m_help;
    int m_highlightedId = -1;
    bool m_highlightedReplaced = false;
    QList<DragAndDropField> m_fields;
    QList<DragAndDropItem> m_items;
};

} // namespace zt
