/*
 * Lets the user type a field count and writes it back through the caller's int pointer. The
 * constructor fills the edit from that pointer, typing recolours the text by what value() says,
 * and OK stores the number when value() accepts it. Cancelling leaves the int untouched. The
 * dialog keeps the pointer rather than a copy, so the int has to live as long as the dialog can be
 * confirmed.
 */
#include "dialogs/roulette/roulettesettings.h"

#include "dialogs/dialogwindowhost.h"
#include "dialogs/roulette/roulettedraw.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

void Ui_RouletteSettings::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("RouletteSettings"));
    dialog->resize(227, 101);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalLayout->addWidget(label);
    fieldsCnt = new QLineEdit(dialog);
    fieldsCnt->setObjectName(QStringLiteral("fieldsCnt"));
    fieldsCnt->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    fieldsCnt->setInputMask(QString());
    fieldsCnt->setMaxLength(2);
    horizontalLayout->addWidget(fieldsCnt);
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout_2->addWidget(keybButton);
    butCancel = new QPushButton(dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    horizontalLayout_2->addWidget(butCancel);
    butOK = new QPushButton(dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    // Return in the field confirms the count.
    butOK->setDefault(true);
    horizontalLayout_2->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout_2);

    dialog->setWindowTitle(QDialog::tr("Nastavení"));
    label->setText(QDialog::tr("Počet polí:"));
    butCancel->setText(QDialog::tr("Zrušit"));
    butOK->setText(QDialog::tr("OK"));
    // Binds the on_fieldsCnt_, on_butOK_ and on_butCancel_ slots by object name, so it has to run
    // after the names are set; renaming a widget above without its slot silently cuts the
    // connection.
    QMetaObject::connectSlotsByName(dialog);
}

RouletteSettings::RouletteSettings(int *fieldCount, const int *duration, const double *speed, QWidget *parent)
    : QDialog(parent), ui(new Ui_RouletteSettings), helpFilter(QStringLiteral("pages/utilmenu.html#roul")),
      m_fieldCount(fieldCount), m_duration(duration), m_speed(speed)
{
    ui->setupUi(this);
    setupDialogKeybButton(ui->keybButton, false);
    // The slots are bound by now, so filling the edit already runs on_fieldsCnt_textChanged(),
    // which needs ui in place.
    ui->fieldsCnt->setText(QString::number(*m_fieldCount));
    ui->fieldsCnt->selectAll();
}

RouletteSettings::~RouletteSettings()
{
    // Frees the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

int RouletteSettings::value() const
{
    bool ok = false;
    const int n = ui->fieldsCnt->text().toInt(&ok, 10);
    // "07" gives 7, while "1", "-5" and an empty text give -1.
    return ok && n >= 2 && n <= rouletteMaxFields ? n : -1;
}

bool RouletteSettings::event(QEvent *event)
{
    helpFilter.handleEvent(event);
    return QDialog::event(event);
}

void RouletteSettings::on_fieldsCnt_textChanged(const QString &text)
{
    // An empty edit also yields -1 but stays black. Typing 12 passes through a red "1" before "12"
    // turns black.
    const QColor colour = !text.isEmpty() && value() == -1 ? QColor(255, 0, 0) : QColor(0, 0, 0);
    QPalette palette = ui->fieldsCnt->palette();
    // Without the inactive group the colour would change back when the window loses focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text, colour);
    ui->fieldsCnt->setPalette(palette);
}

void RouletteSettings::on_butOK_clicked()
{
    // The dialog is accepted for an unusable text too, so the result code does not tell whether
    // the count changed.
    const int n = value();
    if (n != -1)
        *m_fieldCount = n;
    accept();
}

void RouletteSettings::on_butCancel_clicked()
{
    reject();
}

} // namespace zt
