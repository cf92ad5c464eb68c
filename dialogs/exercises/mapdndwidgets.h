#pragma once
// The two small widgets of the map exercise configurator: the picture button
// of one answer, whose context menu asks for the answer's deletion, and the
// dialog in which the teacher enters the detail area or copies it from the
// item selected on the page.

#include <QDialog>
#include <QPushButton>
#include <QRect>

class QMenu;
class QSpinBox;

namespace zt {

class DragAndDropDialogAnswerButton : public QPushButton {
    Q_OBJECT
public:
    DragAndDropDialogAnswerButton();

signals:
    void delete_request();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private slots:
    void on_delete();

private:
    QMenu *m_menu = nullptr;
};

class DragAndDropDialogPosition : public QDialog {
    Q_OBJECT
public:
    explicit DragAndDropDialogPosition(QWidget *parent = nullptr);

    QRect rect() const;
    void setRect(const QRect &r);

private slots:
    void on_btnFromItem_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    QSpinBox *m_x;
    QSpinBox *m_y;
    QSpinBox *m_width;
    QSpinBox *m_height;
};

} // namespace zt
