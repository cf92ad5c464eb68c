#pragma once
// The row widget of the chapter tree editor: the check box "shown in the
// chapter panel" and the chapter's name, editable in place, over one tree row
// whose internal text is "1" or "0" followed by the name. A press makes its
// tree row the current one.

#include <QTableWidget>

class QCheckBox;
class QTreeWidgetItem;

namespace zt {

class ContentManagerTW : public QTableWidget {
    Q_OBJECT
public:
    explicit ContentManagerTW(QTreeWidgetItem *row);
    ~ContentManagerTW() override;

    bool shownInPanel() const;
    QString name() const;
    QCheckBox *checkBox() const { return m_check; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QTreeWidgetItem *m_row;
    QCheckBox *m_check;
};

} // namespace zt
