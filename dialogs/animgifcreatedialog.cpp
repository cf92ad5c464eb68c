#include "dialogs/animgifcreatedialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>

namespace zt {

namespace {

QString animgifcreatedialogTr(const char *text)
{
    return QCoreApplication::translate("AnimGifCreateDialog", text);
}

} // namespace

void Ui_AnimGifCreateDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("AnimGifCreateDialog"));
    dialog->resize(400, 174);
    dialog->setWindowTitle(animgifcreatedialogTr("Nastavení Gifu"));

    gridLayoutWidget = new QWidget(dialog);
    gridLayoutWidget->setObjectName(QStringLiteral("gridLayoutWidget"));
    gridLayoutWidget->setGeometry(QRect(10, 10, 381, 101));
    gridLayout = new QGridLayout(gridLayoutWidget);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setContentsMargins(0, 0, 0, 0);

    label = new QLabel(animgifcreatedialogTr("Opakování:"), gridLayoutWidget);
    label->setObjectName(QStringLiteral("label"));
    label->setMinimumWidth(90);
    gridLayout->addWidget(label, 0, 0);
    auto *repeatRow = new QHBoxLayout;
    cbRepeat = new QComboBox(gridLayoutWidget);
    cbRepeat->setObjectName(QStringLiteral("cbRepeat"));
    cbRepeat->addItems({animgifcreatedialogTr("Bez opakování"), animgifcreatedialogTr("Donekonečna"),
                        animgifcreatedialogTr("Zadat počet")});
    repeatRow->addWidget(cbRepeat);
    spinBoxRepeat = new QSpinBox(gridLayoutWidget);
    spinBoxRepeat->setObjectName(QStringLiteral("spinBoxRepeat"));
    spinBoxRepeat->setRange(0, 99);
    spinBoxRepeat->setValue(0);
    spinBoxRepeat->setEnabled(false);
    repeatRow->addWidget(spinBoxRepeat);
    label_2 = new QLabel(animgifcreatedialogTr("krát"), gridLayoutWidget);
    label_2->setObjectName(QStringLiteral("label_2"));
    repeatRow->addWidget(label_2);
    gridLayout->addLayout(repeatRow, 0, 1);

    label_3 = new QLabel(animgifcreatedialogTr("Spustit:"), gridLayoutWidget);
    label_3->setObjectName(QStringLiteral("label_3"));
    gridLayout->addWidget(label_3, 1, 0);
    cbPlay = new QComboBox(gridLayoutWidget);
    cbPlay->setObjectName(QStringLiteral("cbPlay"));
    cbPlay->addItems({animgifcreatedialogTr("Automaticky"), animgifcreatedialogTr("Po kliknutí"),
                      animgifcreatedialogTr("V reakci na skript")});
    gridLayout->addWidget(cbPlay, 1, 1);

    label_4 = new QLabel(animgifcreatedialogTr("Po kliknutí:"), gridLayoutWidget);
    label_4->setObjectName(QStringLiteral("label_4"));
    gridLayout->addWidget(label_4, 2, 0);
    cbClick = new QComboBox(gridLayoutWidget);
    cbClick->setObjectName(QStringLiteral("cbClick"));
    cbClick->addItems({animgifcreatedialogTr("Žádná akce"), animgifcreatedialogTr("Play/Pause")});
    gridLayout->addWidget(cbClick, 2, 1);

    buttonBox = new QDialogButtonBox(dialog);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    buttonBox->setGeometry(QRect(50, 130, 341, 32));
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);

    QObject::connect(buttonBox, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttonBox, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QMetaObject::connectSlotsByName(dialog);
}

AnimGifCreateDialog::AnimGifCreateDialog(QWidget *parent) : QDialog(parent), ui(new Ui_AnimGifCreateDialog)
{
    ui->setupUi(this);
}

AnimGifCreateDialog::~AnimGifCreateDialog()
{
    delete ui;
}

int AnimGifCreateDialog::repeatMode() const
{
    return ui->cbRepeat->currentIndex();
}

int AnimGifCreateDialog::repeatCount() const
{
    return ui->spinBoxRepeat->value();
}

int AnimGifCreateDialog::startMode() const
{
    return ui->cbPlay->currentIndex();
}

int AnimGifCreateDialog::clickAction() const
{
    return ui->cbClick->currentIndex();
}

void AnimGifCreateDialog::on_cbRepeat_currentIndexChanged(int index)
{
    if (index == 2) {
        ui->spinBoxRepeat->setEnabled(true);
        return;
    }
    ui->spinBoxRepeat->setEnabled(false);
    // "Donekonečna" keeps the count it had; "Bez opakování" clears it.
    if (index == 0)
        ui->spinBoxRepeat->setValue(0);
}

} // namespace zt
