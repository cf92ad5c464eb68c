/*
 * Edits up to five speeds of the automatic play, held in milliseconds outside the dialog and in
 * seconds inside its boxes. setupUi() builds five rows of three boxes, setSpeeds() fills them from
 * the top, and speeds() reads them back without the rows that are all zero. The buttons only end
 * the dialog, so its user calls setSpeeds() before showing it and speeds() after it was accepted.
 */
#include "games/cards/game11dialogspeed.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace zt {

// Each triple is show, description and returned. All delays are whole tenths of a second, so they
// pass through the dialog's boxes unchanged.
QList<Game11Speed> game11DefaultSpeeds()
{
    return {{6000, 6000, 600}, {4000, 4000, 400}, {2600, 2600, 300}, {1500, 1500, 200}, {500, 500, 200}};
}

namespace {

// The box rounds and clamps what it is given: 2640 ms arrives as 2.64 and stays as 2.6, and 250
// seconds become 100.0.
QDoubleSpinBox *game11SpeedBox(QGroupBox *group, const QString &name)
{
    auto *box = new QDoubleSpinBox(group);
    box->setObjectName(name);
    box->setDecimals(1);
    // One decimal rounds the toolkit's 99.99 up to 100.0 anyway.
    box->setRange(0.0, 100.0);
    box->setValue(0.0);
    return box;
}

// Rounded, not cut: tenths have no exact binary form, and a product just below a whole number
// would lose a millisecond.
int game11Milliseconds(double seconds)
{
    return int(std::lround(seconds * 1000.0));
}

} // namespace

// Creates the widgets, which belong to the dialog through their parents; the struct only points to
// them. The texts are set last, once every widget they go to exists.
void Ui_Game11DialogSpeedDialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game11DialogSpeedDialog"));
    dialog->resize(400, 288);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    groupBox = new QGroupBox(dialog);
    groupBox->setObjectName(QStringLiteral("groupBox"));
    gridLayout = new QGridLayout(groupBox);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    label_2 = new QLabel(groupBox);
    label_2->setObjectName(QStringLiteral("label_2"));
    label_3 = new QLabel(groupBox);
    label_3->setObjectName(QStringLiteral("label_3"));
    label_4 = new QLabel(groupBox);
    label_4->setObjectName(QStringLiteral("label_4"));
    gridLayout->addWidget(label_2, 0, 1);
    gridLayout->addWidget(label_3, 0, 2);
    gridLayout->addWidget(label_4, 0, 3);
    // Grid row 0 holds the headings, so speed i sits in row i + 1. The object names count from 1
    // as well: i = 0 gives sbSpeed1Show.
    for (int i = 0; i < 5; ++i) {
        const QString n = QString::number(i + 1);
        lbSpeed[i] = new QLabel(groupBox);
        lbSpeed[i]->setObjectName(QStringLiteral("lbSpeed") + n);
        sbShow[i] = game11SpeedBox(groupBox, QStringLiteral("sbSpeed%1Show").arg(n));
        sbDesc[i] = game11SpeedBox(groupBox, QStringLiteral("sbSpeed%1Desc").arg(n));
        sbReturn[i] = game11SpeedBox(groupBox, QStringLiteral("sbSpeed%1Return").arg(n));
        gridLayout->addWidget(lbSpeed[i], i + 1, 0);
        gridLayout->addWidget(sbShow[i], i + 1, 1);
        gridLayout->addWidget(sbDesc[i], i + 1, 2);
        gridLayout->addWidget(sbReturn[i], i + 1, 3);
    }
    verticalLayout->addWidget(groupBox);
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btnCancel = new QPushButton(dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnOk = new QPushButton(dialog);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    horizontalLayout->addWidget(btnCancel);
    horizontalLayout->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dialog);
    // Connects on_btnOk_clicked() and on_btnCancel_clicked() by the object names given above. It
    // has to run after the buttons are named, and renaming one leaves it without its slot.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game11DialogSpeedDialog::retranslateUi(QDialog *dialog)
{
    // Translations are looked up under this context, which has to stay equal to the dialog's
    // qualified class name.
    auto tr = [](const char *text) { return QCoreApplication::translate("zt::Game11DialogSpeedDialog", text); };
    dialog->setWindowTitle(tr("Nastavení rychlosti"));
    groupBox->setTitle(tr("Prodleva:"));
    label_2->setText(tr("Bez popisu:"));
    label_3->setText(tr("S popisem:"));
    label_4->setText(tr("Další karta:"));
    for (int i = 0; i < 5; ++i) {
        lbSpeed[i]->setText(tr("Rychlost %1:").arg(i + 1));
        for (QDoubleSpinBox *box : {sbShow[i], sbDesc[i], sbReturn[i]})
            box->setSuffix(tr("s"));
    }
    label->setText(tr("Nula znamená, že se tlačítko v menu nezobrazí."));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
}

Game11DialogSpeedDialog::Game11DialogSpeedDialog(QWidget *parent)
    : QDialog(parent), m_ui(new Ui_Game11DialogSpeedDialog)
{
    m_ui->setupUi(this);
    // Return in a delay box would otherwise press "Zrušit", the first button,
    // and drop what was typed.
    m_ui->btnOk->setDefault(true);
}

Game11DialogSpeedDialog::~Game11DialogSpeedDialog() = default;

// Speeds after the fifth are ignored, and rows after the last speed keep what they show, which is
// zero in a new dialog.
void Game11DialogSpeedDialog::setSpeeds(const QList<Game11Speed> &speeds)
{
    for (int i = 0; i < 5 && i < speeds.size(); ++i) {
        const Game11Speed &speed = speeds.at(i);
        m_ui->sbShow[i]->setValue(speed.show * 0.001);
        m_ui->sbDesc[i]->setValue(speed.description * 0.001);
        m_ui->sbReturn[i]->setValue(speed.returned * 0.001);
    }
}

// Rows close up: with only rows 1 and 3 filled, row 3 comes back as the second speed. The test
// sees the rounded values, so a speed of {40, 40, 40} set before shows as 0.0 and is left out.
QList<Game11Speed> Game11DialogSpeedDialog::speeds() const
{
    QList<Game11Speed> out;
    for (int i = 0; i < 5; ++i) {
        const double show = m_ui->sbShow[i]->value();
        const double description = m_ui->sbDesc[i]->value();
        const double returned = m_ui->sbReturn[i]->value();
        if (show > 0 || description > 0 || returned > 0)
            out.append({game11Milliseconds(show), game11Milliseconds(description), game11Milliseconds(returned)});
    }
    return out;
}

void Game11DialogSpeedDialog::on_btnOk_clicked()
{
    accept();
}

// The boxes keep what was typed, so speeds() tells nothing about the cancelling; the dialog's
// result does.
void Game11DialogSpeedDialog::on_btnCancel_clicked()
{
    reject();
}

} // namespace zt
