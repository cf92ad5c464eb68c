#pragma once
// A modal choice of any set of options among check boxes, given and returned as a
// bit mask (bit i for box i, boxes past the 32nd reuse bit i modulo 32). With
// requireOne "Pokračovat" is enabled only while at least one box is checked.

#include <QDialog>
#include <QList>
#include <QStringList>

class QCheckBox;

namespace zt {

class CheckBoxesDialog : public QDialog {
    Q_OBJECT
public:
    CheckBoxesDialog(QWidget *parent, const QStringList &texts, int checkedMask, bool requireOne);
    ~CheckBoxesDialog() override;

    // The mask of the checked boxes; 0 when there are none.
    int checkedMask() const;

private slots:
    void slot_stateChanged();

private:
    struct Form;
    Form *ui = nullptr;
    QList<QCheckBox *> checkBoxes;
};

} // namespace zt
