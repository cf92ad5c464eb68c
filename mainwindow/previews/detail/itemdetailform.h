#pragma once
// The form of "Detail položky": the entries' views side by side in mainLayout
// above the button bar (zoom, hand, sound, picture editing, answers, item
// editing, previous and next).

class QDialog;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace zt {

class Ui_ShowItemDetail {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *mainLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butZoomOut = nullptr;
    QPushButton *butZoomIn = nullptr;
    QPushButton *butHand = nullptr;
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
