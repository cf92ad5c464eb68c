#pragma once
// "Typ oblasti": which kind new or pasted regions of an exercise map get.

#include <QDialog>

class QRadioButton;

namespace zt {

class ImageMapDialogRegionTypeDialog : public QDialog {
    Q_OBJECT
public:
    // allowed: bit flags 2 page, 4 exercise, 8 answer box (0 all three);
    // lastKind 1, 2 or 3 (anything else counts as 3) is offered first.
    ImageMapDialogRegionTypeDialog(int allowed, int lastKind, QWidget *parent);
    int chosenKind() const;

private:
    QRadioButton *m_page;
    QRadioButton *m_exc;
    QRadioButton *m_box;
};

} // namespace zt
