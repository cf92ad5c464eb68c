#pragma once
// The form of "Detail položky": the entries' views side by side in mainLayout
// above the button bar (zoom, hand, sound, picture editing, answers, item
// editing, previous and next).

#include "mainwindow/previews/detail/groupdetailform.h"

namespace zt {

class Ui_ShowItemDetail : public Ui_DetailFormFrame {
public:
    QHBoxLayout *mainLayout = nullptr;
    QPushButton *butAudio = nullptr;
    QPushButton *butEditPencil = nullptr;
    QPushButton *butShowAnswers = nullptr;
    QPushButton *butEdit = nullptr;
    QPushButton *butPrev = nullptr;
    QPushButton *butNext = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

} // namespace zt
