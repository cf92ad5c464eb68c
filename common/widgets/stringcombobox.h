#pragma once
// A choice among fixed strings in a table cell, bound to an int held
// elsewhere: the index of the chosen string. Building it never writes the
// value; a value beyond the list shows the last string and stays until the
// user chooses.

#include <QComboBox>
#include <QStringList>

namespace zt {

class StringComboBox : public QComboBox {
    Q_OBJECT
public:
    // The int must outlive the box.
    StringComboBox(int *value, const QStringList &items);

private slots:
    void slot_currentIndexChanged(int index);

private:
    int *m_value;
};

} // namespace zt
