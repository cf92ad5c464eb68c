#pragma once
// The form of the title download dialog "Stáhnout titul": the title and its
// workbooks, the extent (base or full title, videos) and the download button.

class QButtonGroup;
class QCheckBox;
class QDialog;
class QFormLayout;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace zt {

struct DownloadTitle2Form {
    QVBoxLayout *verticalLayout = nullptr;
    QFormLayout *formLayout = nullptr;
    QCheckBox *cbTitle = nullptr;
    QLabel *labelTitle = nullptr;
    QCheckBox *cbAssoc = nullptr;
    QGridLayout *assocLayout = nullptr;
    QFrame *line = nullptr;
    QLabel *label_2 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QRadioButton *downloadBase = nullptr;
    QRadioButton *downloadAll = nullptr;
    QCheckBox *cbVideo = nullptr;
    QFrame *line_2 = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butDownload = nullptr;
    QButtonGroup *buttonGroup = nullptr; // owned by the dialog

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

} // namespace zt
