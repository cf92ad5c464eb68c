#pragma once
// "Nastavení" of the roulette: the number of fields, a whole number 2..99. A
// text that is not one turns red, and OK leaves the count as it was.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zt {

class Ui_RouletteSettings {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLabel *label = nullptr;
    QLineEdit *fieldsCnt = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;

    void setupUi(QDialog *dialog);
};

class RouletteSettings : public QDialog {
    Q_OBJECT
public:
    // The count is changed through its pointer on OK; duration and speed are
    // shown to the dialog but not changed.
    RouletteSettings(int *fieldCount, const int *duration, const double *speed, QWidget *parent = nullptr);
    ~RouletteSettings() override;

    Ui_RouletteSettings *form() const { return ui; }
    // The typed count when it is a whole number 2..99, else -1.
    int value() const;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_fieldsCnt_textChanged(const QString &text);
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    Ui_RouletteSettings *ui;
    HelpPageFilter helpFilter;
    int *m_fieldCount;
    const int *m_duration;
    const double *m_speed;
};

} // namespace zt
