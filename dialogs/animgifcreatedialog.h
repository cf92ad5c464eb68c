#pragma once
// "Nastavení Gifu": how a newly inserted animated GIF plays. Whether and how
// often it repeats, how it starts and what a click on it does. The dialog
// stores nothing; its caller reads the four answers after OK.

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QSpinBox;
class QWidget;

namespace zt {

class Ui_AnimGifCreateDialog {
public:
    QWidget *gridLayoutWidget;
    QGridLayout *gridLayout;
    QLabel *label;
    QComboBox *cbRepeat;
    QSpinBox *spinBoxRepeat;
    QLabel *label_2;
    QLabel *label_3;
    QComboBox *cbPlay;
    QLabel *label_4;
    QComboBox *cbClick;
    QDialogButtonBox *buttonBox;

    void setupUi(QDialog *dialog);
};

class AnimGifCreateDialog : public QDialog {
    Q_OBJECT
public:
    explicit AnimGifCreateDialog(QWidget *parent = nullptr);
    ~AnimGifCreateDialog() override;

    // 0 no repetition, 1 endless, 2 the given count.
    int repeatMode() const;
    int repeatCount() const;
    // 0 when shown, 1 at a click, 2 from a page script.
    int startMode() const;
    // 0 nothing, 1 a click pauses and resumes.
    int clickAction() const;

    Ui_AnimGifCreateDialog *form() const { return ui; }

private slots:
    void on_cbRepeat_currentIndexChanged(int index);

private:
    Ui_AnimGifCreateDialog *ui;
};

} // namespace zt
