#pragma once
// The settings of the reading game's configurator: the transparency of the
// cover in per cent and the five times, in seconds, in which the cover sweeps
// over a whole page of text.

#include <QDialog>
#include <memory>

class QDoubleSpinBox;
class QFormLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

// Unlike the game configurators, this dialog lives outside the namespace zt.
struct Ui_Game4DialogSettings {
    QVBoxLayout *verticalLayout;
    QGroupBox *grp_alpha;
    QFormLayout *formLayout;
    QLabel *lbAlpha;
    QSpinBox *sbAlpha;
    QGroupBox *groupBox;
    QFormLayout *formLayout_2;
    QLabel *lbSpeed[5];
    QDoubleSpinBox *sbSpeed[5];
    QLabel *label;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game4DialogSettings : public QDialog {
    Q_OBJECT
public:
    explicit Game4DialogSettings(QWidget *parent = nullptr);
    ~Game4DialogSettings() override;

    // Five times in milliseconds, shown in seconds with one decimal.
    void setSpeeds(int speed1, int speed2, int speed3, int speed4, int speed5);
    // The opacity 0 to 255, shown as the transparency in whole per cent.
    void setAlpha(int alpha);
    // Speed 1 to 5 in milliseconds.
    int speed(int number) const;
    int alpha() const;

    Ui_Game4DialogSettings *form() const { return m_ui.get(); }

    // The per cent of transparency of an opacity, and back (halves upwards).
    static int percentOfAlpha(int alpha);
    static int alphaOfPercent(int percent);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    std::unique_ptr<Ui_Game4DialogSettings> m_ui;
};
