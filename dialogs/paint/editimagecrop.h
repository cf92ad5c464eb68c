#pragma once
// "Ořez a přesah": the painter's crop. Left and top may be negative, and the
// size may reach beyond the picture: the margin that adds is the overhang.

#include <QDialog>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QToolButton;
class QVBoxLayout;

namespace zt {

class Ui_EditImageCrop {
public:
    QVBoxLayout *verticalLayout;
    QFormLayout *formLayout;
    QLabel *labelLeft;
    QSpinBox *sbLeft;
    QLabel *labelTop;
    QSpinBox *sbTop;
    QLabel *labelWidth;
    QSpinBox *sbWidth;
    QLabel *labelHeight;
    QSpinBox *sbHeight;
    QHBoxLayout *horizontalLayout;
    QToolButton *keybButton;
    QPushButton *butCancel;
    QPushButton *butOK;

    void setupUi(QDialog *dialog);
};

class EditImageCrop : public QDialog {
    Q_OBJECT
public:
    explicit EditImageCrop(QWidget *parent);
    ~EditImageCrop() override;

    int left() const;
    void setLeft(int value);
    int top() const;
    void setTop(int value);
    int cropWidth() const;
    int cropHeight() const;
    // The spin box's maximum is the larger of the value and the size limit, so
    // a maximum raised for one crop falls back at the next.
    void setCropWidth(int value);
    void setCropHeight(int value);

    Ui_EditImageCrop *form() const { return ui; }

private slots:
    void on_butCancel_clicked();
    void on_butOK_clicked();

private:
    Ui_EditImageCrop *ui;
    int m_widthLimit;
    int m_heightLimit;
};

} // namespace zt
