#pragma once
// "Volby": the choices of one gap of a fill-in text, ten rows of a check box
// (right) and a text. It edits the caller's list in place when accepted. In
// right-only mode ("Správné možnosti", the typing mode) every row is a right
// answer and the list's wrong choices are neither shown nor touched.

#include "common/dialogs/helppagefilter.h"
#include "templates/gaps/tmpl2config.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zt {

class Tmpl2Options : public QDialog {
    Q_OBJECT
public:
    Tmpl2Options(GapChoiceList *list, QWidget *parent, bool onlyRight);
    ~Tmpl2Options() override;

    static constexpr int rowCount = 10;

protected:
    bool event(QEvent *event) override;

private slots:
    void ok();
    void enabButOK();
    void txtChanged();

private:
    HelpPageFilter m_help;
    GapChoiceList *m_list;
    bool m_onlyRight;
    QCheckBox *m_boxes[rowCount] = {};
    QLineEdit *m_edits[rowCount] = {};
    QPushButton *m_okButton = nullptr;
};

} // namespace zt
