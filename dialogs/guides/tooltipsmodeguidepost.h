#pragma once
// "Hromadné zobrazení tooltipů": asks the tool-tips command whether to show the
// tool tips of all items at once (hidden ones too) or interactively for the
// selected items, with the option to remember the answer in "toolTipsMode".

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zt {

class Ui_ToolTipsModeGuidepost {
public:
    QLabel *label;
    QRadioButton *rbAllItems;
    QRadioButton *rbSelectedItems;
    QCheckBox *cbRemember;
    QPushButton *butOK;
    QPushButton *butCancel;

    void setupUi(QDialog *dialog);
};

class ToolTipsModeGuidepost : public QDialog {
    Q_OBJECT
public:
    explicit ToolTipsModeGuidepost(QWidget *parent = nullptr);
    ~ToolTipsModeGuidepost() override;

    // 1 for all items at once, 2 for the selected items.
    int chosenMode() const;
    Ui_ToolTipsModeGuidepost *form() const { return ui; }

private slots:
    // With "Zapamatovat..." checked the mode is stored first.
    void on_butOK_clicked();

private:
    Ui_ToolTipsModeGuidepost *ui;
};

} // namespace zt
