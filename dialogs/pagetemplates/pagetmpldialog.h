#pragma once
// "Výběr šablony": the chooser of a template page by name. The caller maps
// the chosen position to the page at the same position of its list.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

namespace zt {

class PageTmplDialog : public QDialog {
    Q_OBJECT
public:
    PageTmplDialog(const QStringList &names, QWidget *parent);
    ~PageTmplDialog() override;

    int selectedIndex() const;
    QComboBox *comboBox() const { return m_combo; }

private slots:
    void on_butOK_clicked();
    void on_butCancel_clicked();

protected:
    bool event(QEvent *event) override;

private:
    HelpPageFilter m_helpPage;
    QComboBox *m_combo;
};

} // namespace zt
