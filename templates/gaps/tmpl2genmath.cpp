/*
 * Draws random arithmetic examples within given limits and runs the dialog in which the user
 * enters these limits. Tmpl2GenMath::ok checks the fields and stores them in settings, the form
 * that generateExamples takes. For each example generateExamples draws one of the chosen
 * operations and calls its helper, which draws some of the numbers and derives the others, so no
 * draw has to be rejected and repeated. Every random number comes through mathSmallDraw, so a
 * replaced draw function determines a whole run.
 */
#include "templates/gaps/tmpl2genmath.h"

#include "common/dialogs/modaldialogs.h"
#include "templates/gaps/tmpl2buttonrow.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdlib>

namespace zt {

namespace {

// Empty in normal runs; once set, it answers every draw in the process until it is replaced or
// emptied.
std::function<int()> tmpl2genmathDraw;

QLineEdit *tmpl2genmathField(const QString &name, QValidator *validator, bool enabled)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignCenter);
    edit->setValidator(validator);
    edit->setEnabled(enabled);
    return edit;
}

QPushButton *tmpl2genmathOperation(const QString &name, const QString &text)
{
    auto *button = new QPushButton(text);
    button->setObjectName(name);
    button->setCheckable(true);
    return button;
}

QComboBox *tmpl2genmathYesNo(const QString &name)
{
    auto *box = new QComboBox;
    box->setObjectName(name);
    box->addItems({QObject::tr("Ano"), QObject::tr("Ne")});
    return box;
}

// A large draw: two small ones, the first giving the high bits.
qint64 tmpl2genmathLarge()
{
    // The high part has its own statement because C++ leaves the evaluation order of the operands
    // of + open; a scripted draw function thus gives the same number everywhere. Draws of 1 and 5
    // give 1 * 32768 + 5 = 32773. The largest result is 1073741823, above the 999999999 the
    // dialog's fields admit.
    const qint64 high = mathSmallDraw();
    return high * 32768 + mathSmallDraw();
}

int tmpl2genmathMod(qint64 n)
{
    // A bound of zero or less gives 0 without using up a draw and keeps the remainder from
    // dividing by zero.
    return n <= 0 ? 0 : int(tmpl2genmathLarge() % n);
}

// A number from z to n: zero allowed R mod (n + 1), else 1 + R mod n.
int tmpl2genmathFrom(bool zero, int n)
{
    // The bound is widened before 1 is added, since n + 1 would overflow for the largest int. With
    // n = 5 this gives 0 to 5, the line below 1 to 5.
    if (zero)
        return tmpl2genmathMod(qint64(n) + 1);
    return n <= 0 ? 1 : 1 + tmpl2genmathMod(n);
}

MathExample tmpl2genmathAdd(const MathSettings &s)
{
    const int m = s.maxSum;
    if (m <= 0)
        return {0, '+', 0, 0};
    // The lower bound is a tenth of the maximum, at least 1: m = 100 gives lo = 10 and a sum of 10
    // + R mod 91, so 10 to 100; m = 5 gives 1 to 5.
    const int lo = qMax(1, m / 10);
    const int sum = lo + tmpl2genmathMod(qint64(m) - lo + 1);
    // The first addend is at most the sum, so the second, found by subtraction, is never negative.
    const int first = tmpl2genmathFrom(s.useZero, sum);
    return {first, '+', sum - first, sum};
}

MathExample tmpl2genmathSubtract(const MathSettings &s)
{
    const int m = s.maxMinuend;
    if (m <= 0)
        return {0, '-', 0, 0};
    const int lo = qMax(1, m / 10);
    int minuend = lo + tmpl2genmathMod(qint64(m) - lo + 1);
    int subtrahend = tmpl2genmathFrom(s.useZero, minuend);
    // Up to here the subtrahend is at most the minuend, so only this swap can make the result
    // negative: on an odd draw 12 - 5 = 7 becomes 5 - 12 = -7. With negative results off, no draw
    // is used up.
    if (s.negResults && (mathSmallDraw() & 1))
        std::swap(minuend, subtrahend);
    return {minuend, '-', subtrahend, minuend - subtrahend};
}

MathExample tmpl2genmathMultiply(const MathSettings &s)
{
    const int p = s.maxProduct;
    // A factor above the product limit could not be multiplied even by 1 without exceeding it,
    // hence the smaller of the two limits.
    const int c = qMin(p, s.maxFactors);
    if (c <= 0)
        return {0, '.', 0, 0};
    const int a = tmpl2genmathFrom(s.useZero, c);
    // A zero factor is handled apart because p / a would divide by zero. Otherwise the quotient
    // keeps the product within p: p = 50 and a = 7 allow b up to 7, so at most 49.
    const int b = a == 0 ? tmpl2genmathMod(qint64(c) + 1) : tmpl2genmathFrom(s.useZero, p / a);
    if (mathSmallDraw() % 2 == 0)
        return {a, '.', b, a * b};
    return {b, '.', a, a * b};
}

MathExample tmpl2genmathDivide(const MathSettings &s)
{
    const int v = s.maxDividend;
    const int d = s.maxDivisor;
    if (s.useZero) {
        // The dividend is built as divisor * q, so the division leaves no remainder. With v = 100
        // and a divisor of 7, q is 0 to 14 and the dividend at most 98.
        const int divisor = 1 + tmpl2genmathMod(d <= 0 ? 1 : d);
        if (v < divisor)
            return {0, ':', divisor, 0};
        const int q = tmpl2genmathMod(qint64(v / divisor) + 1);
        return {divisor * q, ':', divisor, q};
    }
    if (v <= 0)
        return {1, ':', 1, 1};
    // The divisor's bound is the smaller of v and d, with d taken as at least 1. The divisor then
    // never exceeds v, so v / divisor is at least 1 and q has a valid range.
    const int bound = v >= qMax(1, d) ? qMax(1, d) : v;
    const int divisor = 1 + tmpl2genmathMod(bound);
    const int q = 1 + tmpl2genmathMod(v / divisor);
    return {divisor * q, ':', divisor, q};
}

} // namespace

int mathSmallDraw()
{
    if (tmpl2genmathDraw)
        return tmpl2genmathDraw() & 0x7FFF;
    // RAND_MAX is only guaranteed to be at least 32767, so the mask gives the same range on every
    // platform.
    return std::rand() & 0x7FFF;
}

void setMathDrawForTest(const std::function<int()> &draw)
{
    tmpl2genmathDraw = draw;
}

QList<MathExample> generateExamples(const MathSettings &s)
{
    QList<char> ops;
    if (s.plus)
        ops << '+';
    if (s.minus)
        ops << '-';
    if (s.mul)
        ops << '.';
    if (s.div)
        ops << ':';
    QList<MathExample> examples;
    if (ops.isEmpty())
        return examples;
    // A count of zero or less gives an empty list. The int() passes a temporary, as qMin takes
    // references and would otherwise refer to the static constant itself.
    const int count = qMin(s.count, int(Tmpl2GenMath::maxCount));
    for (int k = 0; k < count; ++k) {
        switch (ops.at(mathSmallDraw() % ops.size())) {
        case '+': examples << tmpl2genmathAdd(s); break;
        case '-': examples << tmpl2genmathSubtract(s); break;
        case '.': examples << tmpl2genmathMultiply(s); break;
        default: examples << tmpl2genmathDivide(s); break;
        }
    }
    return examples;
}

Tmpl2GenMath::Tmpl2GenMath(QWidget *parent) : QDialog(parent), m_help(QStringLiteral("pages/instmpl2cfg.html#gen"))
{
    setWindowTitle(tr("Generátor cvičení - Nastavení"));
    resize(320, 387);
    // A line edit does not own its validator; the dialog does, and all the number fields share
    // this one.
    auto *validator = new QIntValidator(0, 999999999, this);
    auto *outer = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_useZero = tmpl2genmathYesNo(QStringLiteral("useZero"));
    m_negResults = tmpl2genmathYesNo(QStringLiteral("negResults"));
    form->addRow(tr("Používat nulu:"), m_useZero);
    form->addRow(tr("Záporné výsledky:"), m_negResults);
    m_plus = tmpl2genmathOperation(QStringLiteral("butPlus"), QStringLiteral("+"));
    m_minus = tmpl2genmathOperation(QStringLiteral("butMinus"), QStringLiteral("\u2012"));
    m_mul = tmpl2genmathOperation(QStringLiteral("butMul"), QStringLiteral("."));
    m_div = tmpl2genmathOperation(QStringLiteral("butDiv"), QStringLiteral(":"));
    auto *operations = new QHBoxLayout;
    for (QPushButton *button : {m_plus, m_minus, m_mul, m_div})
        operations->addWidget(button);
    form->addRow(tr("Typ operací:"), operations);
    m_count = tmpl2genmathField(QStringLiteral("cntOfPieces"), validator, true);
    m_maxSum = tmpl2genmathField(QStringLiteral("maxSum"), validator, false);
    m_maxMinuend = tmpl2genmathField(QStringLiteral("maxMinuend"), validator, false);
    m_maxProduct = tmpl2genmathField(QStringLiteral("maxProduct"), validator, false);
    m_maxFactors = tmpl2genmathField(QStringLiteral("maxFactors"), validator, false);
    m_maxDividend = tmpl2genmathField(QStringLiteral("maxDividend"), validator, false);
    m_maxDivisor = tmpl2genmathField(QStringLiteral("maxDivisor"), validator, false);
    form->addRow(tr("Počet příkladů:"), m_count);
    form->addRow(tr("Maximální součet:"), m_maxSum);
    form->addRow(tr("Maximální menšenec:"), m_maxMinuend);
    form->addRow(tr("Maximální součin:"), m_maxProduct);
    form->addRow(tr("Maximální činitelé:"), m_maxFactors);
    form->addRow(tr("Maximální dělenec:"), m_maxDividend);
    form->addRow(tr("Maximální dělitel:"), m_maxDivisor);
    // Adding the form to the outer layout makes the dialog the parent of the form's widgets. It
    // must precede connectSlotsByName, which looks among the dialog's children for names such as
    // butPlus.
    outer->addLayout(form);
    QDialogButtonBox *buttons = addTmpl2ButtonRow(outer);
    QMetaObject::connectSlotsByName(this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &Tmpl2GenMath::ok);
}

Tmpl2GenMath::~Tmpl2GenMath() = default;

bool Tmpl2GenMath::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

// Connected by name in the constructor, like the three slots below. The limit fields start
// disabled to match the unchecked buttons, and clicked is not emitted by setChecked, so checking a
// button from code would leave its fields disabled.
void Tmpl2GenMath::on_butPlus_clicked(bool checked)
{
    m_maxSum->setEnabled(checked);
}

void Tmpl2GenMath::on_butMinus_clicked(bool checked)
{
    m_maxMinuend->setEnabled(checked);
}

void Tmpl2GenMath::on_butMul_clicked(bool checked)
{
    m_maxProduct->setEnabled(checked);
    m_maxFactors->setEnabled(checked);
}

void Tmpl2GenMath::on_butDiv_clicked(bool checked)
{
    m_maxDividend->setEnabled(checked);
    m_maxDivisor->setEnabled(checked);
}

void Tmpl2GenMath::ok()
{
    // Empty text converts to 0 and so is refused with the zero count. Each failed check leaves the
    // dialog open and settings untouched.
    const int count = m_count->text().toInt();
    if (count < 1) {
        modalCritical(this, tr("Chyba"), tr("Zadejte, prosím, nenulový počet příkladů."));
        return;
    }
    if (count > maxCount) {
        modalCritical(this, tr("Chyba"), tr("Počet příkladů může být nejvýše %1.").arg(maxCount));
        return;
    }
    MathSettings s;
    s.count = count;
    s.plus = m_plus->isChecked();
    s.minus = m_minus->isChecked();
    s.mul = m_mul->isChecked();
    s.div = m_div->isChecked();
    if (!s.plus && !s.minus && !s.mul && !s.div) {
        modalCritical(this, tr("Chyba"), tr("Vyberte, prosím, alespoň jednu početní operaci."));
        return;
    }
    // Index 0 is "Ano", the first item added by tmpl2genmathYesNo; reordering the items would
    // invert both options.
    s.useZero = m_useZero->currentIndex() == 0;
    s.negResults = m_negResults->currentIndex() == 0;
    s.maxSum = m_maxSum->text().toInt();
    s.maxMinuend = m_maxMinuend->text().toInt();
    s.maxProduct = m_maxProduct->text().toInt();
    s.maxFactors = m_maxFactors->text().toInt();
    s.maxDividend = m_maxDividend->text().toInt();
    s.maxDivisor = m_maxDivisor->text().toInt();
    // Stored only after all checks and before accept, so the values are in place when the dialog
    // reports acceptance.
    settings = s;
    accept();
}

} // namespace zt
