#pragma once
// The form of the question how the files of a title update are fetched: now
// (with or without videos) or while the title is used.

class QCheckBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace zt {

struct DownloadTitleUpdateForm {
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *labelWithSize = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QRadioButton *rbLater = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QRadioButton *rbNow = nullptr;
    QCheckBox *cbVideo = nullptr;
    QCheckBox *cbForAll = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butOK = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

} // namespace zt
