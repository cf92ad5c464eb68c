#pragma once
// "Správce testů": the test pages of the open document (category 6) in page
// order, each with its number label, test name and chapter, and a detail
// button for preview and opening; "Nový test" makes a new test page.

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class QPushButton;

namespace zt {

class DataTable;
class DataTableModel;
class TitleTestDetail;
class TitleTestMan;

class TitleTestManWidget : public QWidget {
    Q_OBJECT
public:
    explicit TitleTestManWidget(TitleTestMan *owner);
    ~TitleTestManWidget() override;

    void refresh();
    const QList<QStringList> &rows() const { return m_rows; }
    TitleTestDetail *detail() const { return m_detail; }

private slots:
    // A new test in one run: a sub-page, the questions laid out on it, its
    // name and chapter, and its send button.
    void on_butNewTest_clicked();
    // The tests assigned to the teacher's groups: a teacher signed in at the
    // server hands over to the window's web panel, and the manager closes.
    void on_butTestMan_clicked();

private:
    TitleTestMan *m_owner;
    QList<QStringList> m_rows;
    QStringList m_headers;
    DataTable *m_table = nullptr;
    DataTableModel *m_model = nullptr;
    QPointer<TitleTestDetail> m_detail; // a child of the owner, deleted with this widget
};

} // namespace zt
