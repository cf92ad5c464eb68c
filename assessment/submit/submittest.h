#pragma once
// "Odeslání testu": the answer fields and single-choice questions of the
// current page with their right values; "Generuj" writes the page script of
// the test into a script item on the page.

#include <QDialog>
#include <QList>

class QAbstractButton;
class QPushButton;
class QTableView;
class QToolButton;

namespace zt {

class SubmitTestLE;
class SubmitTestModel;

class SubmitTest : public QDialog {
    Q_OBJECT
public:
    explicit SubmitTest(bool placeSendButton);
    ~SubmitTest() override;

    const QList<int> &rowIds() const { return m_rowIds; }
    QTableView *table() const { return tv; }
    SubmitTestLE *editor(int row) const;
    QAbstractButton *useBox(int row) const;

private slots:
    void on_butGen_clicked();
    void on_butCancel_clicked();
    void slot_vsbRangeChanged();
    void slot_showWarning();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void fitColumns();
    // The script in a send button in the page's bottom-right corner.
    void placeSendButton(const QString &script);

    QTableView *tv;
    QToolButton *keybButton;
    QPushButton *butCancel;
    QPushButton *butGen;
    bool m_placeSendButton;
    bool m_shown = false;
    bool m_hashInRightValue = false;
    QList<int> m_rowIds;
    SubmitTestModel *m_model = nullptr;
    QList<QAbstractButton *> m_boxes;
    QList<SubmitTestLE *> m_editors;
};

} // namespace zt
