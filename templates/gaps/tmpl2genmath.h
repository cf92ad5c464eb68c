#pragma once
// "Generátor cvičení - Nastavení": the settings of generated arithmetic
// examples for a fill-in text, and the drawing of the examples from them.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QList>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zt {

// One example: first op second = result; op is '+', '-', '.' or ':'.
struct MathExample {
    int first = 0;
    char op = '+';
    int second = 0;
    int result = 0;
};

// The settings generateExamples draws from (the accepted dialog's fields).
struct MathSettings {
    bool useZero = true;
    bool negResults = true;
    bool plus = false;
    bool minus = false;
    bool mul = false;
    bool div = false;
    int count = 0;
    int maxSum = 0;
    int maxMinuend = 0;
    int maxProduct = 0;
    int maxFactors = 0;
    int maxDividend = 0;
    int maxDivisor = 0;
};

class Tmpl2GenMath : public QDialog {
    Q_OBJECT
public:
    explicit Tmpl2GenMath(QWidget *parent = nullptr);
    ~Tmpl2GenMath() override;

    // The largest number of examples one run generates.
    static constexpr int maxCount = 1000;

    MathSettings settings;

protected:
    bool event(QEvent *event) override;

private slots:
    void on_butPlus_clicked(bool checked);
    void on_butMinus_clicked(bool checked);
    void on_butMul_clicked(bool checked);
    void on_butDiv_clicked(bool checked);
    void ok();

private:
    HelpPageFilter m_help;
    QComboBox *m_useZero = nullptr;
    QComboBox *m_negResults = nullptr;
    QPushButton *m_plus = nullptr;
    QPushButton *m_minus = nullptr;
    QPushButton *m_mul = nullptr;
    QPushButton *m_div = nullptr;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_maxSum = nullptr;
    QLineEdit *m_maxMinuend = nullptr;
    QLineEdit *m_maxProduct = nullptr;
    QLineEdit *m_maxFactors = nullptr;
    QLineEdit *m_maxDividend = nullptr;
    QLineEdit *m_maxDivisor = nullptr;
};

// The examples, drawn one by one from the 15-bit draws of mathSmallDraw.
QList<MathExample> generateExamples(const MathSettings &settings);

// One draw of 0 to 32767 from the C library's generator (its low 15 bits).
int mathSmallDraw();
// Test seam: answers the draws instead (an empty function restores them).
void setMathDrawForTest(const std::function<int()> &draw);

} // namespace zt
