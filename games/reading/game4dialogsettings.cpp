/*
 * Translates between the units of the game and those a teacher reads: milliseconds become seconds
 * with one decimal, and opacity 0 to 255 becomes transparency in per cent. The caller sets the
 * values, runs the dialog and, after OK, reads them back from the same boxes, which are the only
 * place they are held. Both directions round, so a value can come back slightly changed even when
 * nobody touched it.
 */
#include "games/reading/game4dialogsettings.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The times of a new game, in seconds.
const double kGame4SettingsSeconds[5] = {6.0, 4.0, 2.6, 1.5, 0.5};

// Rounds to the nearest whole number, halves upwards.
int game4settingsRound(double value)
{
    // A bare cast would cut the fraction off, and a product such as seconds times 1000 that lands
    // just below a whole number would lose one.
    return static_cast<int>(std::floor(value + 0.5));
}

} // namespace

void Ui_Game4DialogSettings::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game4DialogSettings"));
    dialog->resize(371, 277);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    grp_alpha = new QGroupBox(dialog);
    grp_alpha->setObjectName(QStringLiteral("grp_alpha"));
    formLayout = new QFormLayout(grp_alpha);
    formLayout->setObjectName(QStringLiteral("formLayout"));
    lbAlpha = new QLabel(grp_alpha);
    lbAlpha->setObjectName(QStringLiteral("lbAlpha"));
    sbAlpha = new QSpinBox(grp_alpha);
    sbAlpha->setObjectName(QStringLiteral("sbAlpha"));
    // This range also bounds the result of alpha(): 0 per cent gives 255 and 100 per cent gives 0.
    sbAlpha->setRange(0, 100);
    sbAlpha->setSingleStep(1);
    sbAlpha->setValue(0);
    formLayout->addRow(lbAlpha, sbAlpha);
    verticalLayout->addWidget(grp_alpha);

    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    formLayout_2 = new QFormLayout(groupBox);
    formLayout_2->setObjectName(QStringLiteral("formLayout_2"));
    // The index runs from 0 to 4, but object names, labels and speed() count from 1.
    for (int i = 0; i < 5; ++i) {
        lbSpeed[i] = new QLabel(groupBox);
        lbSpeed[i]->setObjectName(QStringLiteral("lbSpeed%1").arg(i + 1));
        sbSpeed[i] = new QDoubleSpinBox(groupBox);
        sbSpeed[i]->setObjectName(QStringLiteral("sbSpeed%1").arg(i + 1));
        // The decimals first, so that the value keeps its tenth.
        sbSpeed[i]->setDecimals(1);
        // The box clamps what it is given, so speed() yields 0 to 100000 ms; a longer time passed
        // to setSpeeds shows as 100 s.
        sbSpeed[i]->setMinimum(0.0);
        sbSpeed[i]->setMaximum(100.0);
        sbSpeed[i]->setSingleStep(1.0);
        // These values show only until setSpeeds replaces them; they equal
        // Game4Dialog::defaultSpeeds divided by 1000.
        sbSpeed[i]->setValue(kGame4SettingsSeconds[i]);
        formLayout_2->addRow(lbSpeed[i], sbSpeed[i]);
    }
    verticalLayout->addWidget(groupBox);

    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnCancel = new QPushButton(dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    horizontalLayout->addWidget(btnCancel);
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game4DialogSettings::retranslateUi(QDialog *dialog)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("Game4DialogSettings", text); };
    dialog->setWindowTitle(tr("Dialog"));
    grp_alpha->setTitle(tr("Průhlednost"));
    lbAlpha->setText(tr("Průhlednost zakrytí:"));
    sbAlpha->setSuffix(tr("%"));
    groupBox->setTitle(tr("Čas zakrytí:"));
    // The macro marks each text for the translation tools, which cannot see it in
    // tr(speedLabels[i]). Its context has to equal the one used in the lambda above, or the lookup
    // finds no translation.
    static const char *const speedLabels[5] = {QT_TRANSLATE_NOOP("Game4DialogSettings", "Rychlost 1:"),
                                               QT_TRANSLATE_NOOP("Game4DialogSettings", "Rychlost 2:"),
                                               QT_TRANSLATE_NOOP("Game4DialogSettings", "Rychlost 3:"),
                                               QT_TRANSLATE_NOOP("Game4DialogSettings", "Rychlost 4:"),
                                               QT_TRANSLATE_NOOP("Game4DialogSettings", "Rychlost 5:")};
    for (int i = 0; i < 5; ++i) {
        lbSpeed[i]->setText(tr(speedLabels[i]));
        sbSpeed[i]->setSuffix(tr("s"));
    }
    label->setText(tr("Čas zakrytí celé stránky. Kratší slova se zakryjí rychleji."));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
}

Game4DialogSettings::Game4DialogSettings(QWidget *parent) : QDialog(parent), m_ui(new Ui_Game4DialogSettings)
{
    m_ui->setupUi(this);
    // Return in a time box would otherwise press "Zrušit", the first button,
    // and drop what was typed.
    m_ui->btnOk->setDefault(true);
}

Game4DialogSettings::~Game4DialogSettings() = default;

// Opacity and transparency run in opposite directions: 255 gives 0, 0 gives 100, and 128 gives
// 49.8, rounded to 50. Dividing by 255.0 keeps the fraction that an integer division would drop.
int Game4DialogSettings::percentOfAlpha(int alpha)
{
    return game4settingsRound(100.0 - alpha / 255.0 * 100.0);
}

// For 50 per cent the result is 127.5, rounded to 128. There are 101 percentages for 256
// opacities, so not every opacity survives the round trip: 254 shows as 0 per cent and returns as
// 255.
int Game4DialogSettings::alphaOfPercent(int percent)
{
    return game4settingsRound((100 - percent) / 100.0 * 255.0);
}

// The boxes round to one decimal, so 1240 ms shows as 1.2 s and is read back as 1200.
void Game4DialogSettings::setSpeeds(int speed1, int speed2, int speed3, int speed4, int speed5)
{
    const int speeds[5] = {speed1, speed2, speed3, speed4, speed5};
    for (int i = 0; i < 5; ++i)
        m_ui->sbSpeed[i]->setValue(speeds[i] * 0.001);
}

void Game4DialogSettings::setAlpha(int alpha)
{
    m_ui->sbAlpha->setValue(percentOfAlpha(alpha));
}

// Returns 0 for a number outside 1 to 5, which also guards the array index.
int Game4DialogSettings::speed(int number) const
{
    if (number < 1 || number > 5)
        return 0;
    return game4settingsRound(m_ui->sbSpeed[number - 1]->value() * 1000.0);
}

int Game4DialogSettings::alpha() const
{
    return alphaOfPercent(m_ui->sbAlpha->value());
}

// Closing leaves the boxes as they are; the caller reads them while the dialog object still
// exists.
void Game4DialogSettings::on_btnOk_clicked()
{
    accept();
}

void Game4DialogSettings::on_btnCancel_clicked()
{
    reject();
}
