#pragma once
// A check box of a table cell bound to a bool held elsewhere: it starts with
// the bool's state and writes every change back into it.

#include <QCheckBox>

namespace zt {

class CheckBoxVal : public QCheckBox {
    Q_OBJECT
public:
    // The bool must outlive the check box.
    CheckBoxVal(bool *value, QWidget *parent = nullptr);

private slots:
    void slot_toggled(bool checked);

private:
    bool *m_value;
};

} // namespace zt
