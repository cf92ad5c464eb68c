#pragma once
// A modal choice of exactly one option among radio buttons; "Pokračovat" accepts,
// "Storno" rejects. The caller sets the window title, runs the dialog, reads
// checkedIndex after an accepted run and deletes the dialog.

#include <QDialog>
#include <QList>
#include <QStringList>

class QRadioButton;

namespace zt {

class RadioButtonsDialog : public QDialog {
    Q_OBJECT
public:
    // checkedIndex outside 0 ... count - 1 checks no button.
    RadioButtonsDialog(const QStringList &texts, int checkedIndex, QWidget *parent = nullptr);
    ~RadioButtonsDialog() override;

    // Index of the checked radio button, -1 when none is checked.
    int checkedIndex() const;
    // Enables or disables one radio button; an index out of range is ignored.
    void setButtonEnabled(int index, bool enabled);

private:
    struct Form;
    Form *ui = nullptr;
    QList<QRadioButton *> radioButtons;
};

} // namespace zt
