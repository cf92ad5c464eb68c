#pragma once
// "Nastavení rychlosti": the editor of the speeds the recognition-cards game
// runs by itself at, up to five, each three delays shown in seconds with one
// decimal place. A row left at zero offers no button in the game's menu.

#include <QDialog>
#include <QList>
#include <memory>

class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zt {

// One speed of the automatic play, in milliseconds: the wait after a card
// without caption has been turned, after its caption shows, and after a card
// went home before the next one turns.
struct Game11Speed {
    int show = 0;
    int description = 0;
    int returned = 0;
};

inline bool operator==(const Game11Speed &a, const Game11Speed &b)
{
    return a.show == b.show && a.description == b.description && a.returned == b.returned;
}

// The five speeds of a new configuration.
QList<Game11Speed> game11DefaultSpeeds();

struct Ui_Game11DialogSpeedDialog {
    QVBoxLayout *verticalLayout;
    QGroupBox *groupBox;
    QGridLayout *gridLayout;
    QLabel *label_2;
    QLabel *label_3;
    QLabel *label_4;
    // Rows 1 to 5: the label and the three delays.
    QLabel *lbSpeed[5];
    QDoubleSpinBox *sbShow[5];
    QDoubleSpinBox *sbDesc[5];
    QDoubleSpinBox *sbReturn[5];
    QLabel *label;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game11DialogSpeedDialog : public QDialog {
    Q_OBJECT
public:
    explicit Game11DialogSpeedDialog(QWidget *parent = nullptr);
    ~Game11DialogSpeedDialog() override;

    // The first five speeds, in seconds to the nearest tenth, at most 100.
    void setSpeeds(const QList<Game11Speed> &speeds);
    // The rows that are not all zero, in whole milliseconds, without gaps.
    QList<Game11Speed> speeds() const;

    Ui_Game11DialogSpeedDialog *form() const { return m_ui.get(); }

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();

private:
    std::unique_ptr<Ui_Game11DialogSpeedDialog> m_ui;
};

} // namespace zt
