#include "accounts/dialogs/accountforms.h"

#include "accounts/dialogs/loginforms.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

QString accountformsTr(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

template <typename T>
T *accountformsMake(QWidget *parent, const char *name)
{
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

QLabel *accountformsLabel(QDialog *dialog, const char *name, const char *context, const char *text)
{
    QLabel *label = accountformsMake<QLabel>(dialog, name);
    label->setText(accountformsTr(context, text));
    return label;
}

void accountformsBoldHeading(QLabel *label)
{
    QFont font = label->font();
    font.setPointSize(12);
    font.setBold(true);
    font.setWeight(75);
    label->setFont(font);
}

void accountformsName(QDialog *dialog, const char *name)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QLatin1String(name));
}

// The button row at the bottom: a spacer, then the widgets at the right.
QHBoxLayout *accountformsButtonRow(std::initializer_list<QWidget *> widgets)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    for (QWidget *w : widgets)
        row->addWidget(w);
    return row;
}

} // namespace

void AdminToolUsForm::setupUi(QDialog *dialog)
{
    const char *c = "AdminToolUs";
    accountformsName(dialog, "AdminToolUs");
    dialog->resize(400, 440);
    dialog->setWindowTitle(accountformsTr(c, "Uživatel"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));

    label = accountformsLabel(dialog, "label", c, "Id:");
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    id = accountformsMake<QLineEdit>(dialog, "id");
    id->setReadOnly(true);
    formLayout->setWidget(0, QFormLayout::FieldRole, id);

    struct Row {
        QLabel **label;
        const char *labelName;
        const char *text;
    };
    const Row labels[] = {{&label_2, "label_2", "Login:"},       {&label_3, "label_3", "Jméno:"},
                          {&label_4, "label_4", "Příjmení:"},    {&label_5, "label_5", "IČ:"},
                          {&label_6, "label_6", "DIČ:"},         {&label_7, "label_7", "Ulice:"},
                          {&label_8, "label_8", "Číslo domu:"},  {&label_9, "label_9", "Město:"},
                          {&label_10, "label_10", "PSČ:"},       {&label_11, "label_11", "Telefon:"},
                          {&label_12, "label_12", "Role:"},      {&label_13, "label_13", "Vytvořen:"},
                          {&label_14, "label_14", "Přihlášen:"}};
    int row = 1;
    for (const Row &r : labels) {
        *r.label = accountformsLabel(dialog, r.labelName, c, r.text);
        formLayout->setWidget(row++, QFormLayout::LabelRole, *r.label);
    }
    struct Field {
        QLineEdit **edit;
        const char *name;
    };
    const Field fields[] = {{&login, "login"},   {&name, "name"},         {&surname, "surname"},
                            {&ic, "ic"},         {&dic, "dic"},           {&streetName, "streetName"},
                            {&streetNum, "streetNum"}, {&city, "city"},   {&postCode, "postCode"},
                            {&phone, "phone"},   {&role, "role"},         {&created, "created"},
                            {&online, "online"}};
    row = 1;
    for (const Field &f : fields) {
        *f.edit = accountformsMake<QLineEdit>(dialog, f.name);
        (*f.edit)->setReadOnly(true);
        formLayout->setWidget(row++, QFormLayout::FieldRole, *f.edit);
    }
    verticalLayout->addLayout(formLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    butClose = accountformsMake<QPushButton>(dialog, "butClose");
    butClose->setText(accountformsTr(c, "Zavřít"));
    horizontalLayout = accountformsButtonRow({butClose});
    verticalLayout->addLayout(horizontalLayout);
    QObject::connect(butClose, SIGNAL(clicked()), dialog, SLOT(close()));
    QMetaObject::connectSlotsByName(dialog);
}

void ChangePasswdForm::setupUi(QDialog *dialog)
{
    const char *c = "ChangePasswd";
    accountformsName(dialog, "ChangePasswd");
    dialog->resize(440, 220);
    dialog->setWindowTitle(accountformsTr(c, "Změna hesla"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    labelTop = accountformsLabel(dialog, "labelTop", c, "Změna hesla");
    accountformsBoldHeading(labelTop);
    verticalLayout->addWidget(labelTop);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    label = accountformsLabel(dialog, "label", c, "Staré heslo:");
    formLayout->setWidget(0, QFormLayout::LabelRole, label);
    oldPasswd = accountformsMake<QLineEdit>(dialog, "oldPasswd");
    makePasswordField(oldPasswd);
    formLayout->setWidget(0, QFormLayout::FieldRole, oldPasswd);
    labelNewPasswd = accountformsLabel(dialog, "labelNewPasswd", c, "Nové heslo:");
    formLayout->setWidget(1, QFormLayout::LabelRole, labelNewPasswd);
    newPasswd = accountformsMake<QLineEdit>(dialog, "newPasswd");
    makePasswordField(newPasswd);
    formLayout->setWidget(1, QFormLayout::FieldRole, newPasswd);
    labelNewPasswd2 = accountformsLabel(dialog, "labelNewPasswd2", c, "Nové heslo pro kontrolu:");
    formLayout->setWidget(2, QFormLayout::LabelRole, labelNewPasswd2);
    newPasswd2 = accountformsMake<QLineEdit>(dialog, "newPasswd2");
    makePasswordField(newPasswd2);
    formLayout->setWidget(2, QFormLayout::FieldRole, newPasswd2);
    verticalLayout->addLayout(formLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    keybButton = accountformsMake<QToolButton>(dialog, "keybButton");
    butCancel = accountformsMake<QPushButton>(dialog, "butCancel");
    butCancel->setText(accountformsTr(c, "Zrušit"));
    butOK = accountformsMake<QPushButton>(dialog, "butOK");
    butOK->setText(accountformsTr(c, "OK"));
    // Return in a field sends the passwords; "Zrušit", the first button of
    // the row, would otherwise take it and drop them.
    butOK->setDefault(true);
    horizontalLayout = accountformsButtonRow({keybButton, butCancel, butOK});
    verticalLayout->addLayout(horizontalLayout);
    QMetaObject::connectSlotsByName(dialog);
}

void UpdateAccountForm::setupUi(QDialog *dialog)
{
    const char *c = "UpdateAccount";
    accountformsName(dialog, "UpdateAccount");
    dialog->resize(400, 300);
    dialog->setWindowTitle(accountformsTr(c, "Změna údajů"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label_3 = accountformsLabel(dialog, "label_3", c, "Změna údajů");
    accountformsBoldHeading(label_3);
    verticalLayout->addWidget(label_3);
    verticalLayout->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed));
    formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    struct Row {
        QLabel **label;
        const char *labelName;
        const char *text;
        QLineEdit **edit;
        const char *editName;
    };
    const Row rows[] = {
        {&labelFirstName, "labelFirstName", "Jméno:", &leFirstName, "leFirstName"},
        {&labelSurname, "labelSurname", "* Organizace/Příjmení:", &leSurname, "leSurname"},
        {&labelAddrStreetName, "labelAddrStreetName", "* Ulice:", &leAddrStreetName, "leAddrStreetName"},
        {&labelAddrStreetNum, "labelAddrStreetNum", "* Číslo domu:", &leAddrStreetNum, "leAddrStreetNum"},
        {&labelAddrCity, "labelAddrCity", "* Město:", &leAddrCity, "leAddrCity"},
        {&labelAddrPostCode, "labelAddrPostCode", "* PSČ:", &leAddrPostCode, "leAddrPostCode"},
        {&labelPhone, "labelPhone", "* Telefon:", &lePhone, "lePhone"},
    };
    int row = 0;
    for (const Row &r : rows) {
        *r.label = accountformsLabel(dialog, r.labelName, c, r.text);
        (*r.label)->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignVCenter);
        formLayout->setWidget(row, QFormLayout::LabelRole, *r.label);
        *r.edit = accountformsMake<QLineEdit>(dialog, r.editName);
        formLayout->setWidget(row, QFormLayout::FieldRole, *r.edit);
        ++row;
    }
    leAddrPostCode->setMaxLength(5);
    leAddrPostCode->setInputMask(accountformsTr(c, "99999"));
    lePhone->setInputMask(accountformsTr(c, "999999999"));
    verticalLayout->addLayout(formLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    keybButton = accountformsMake<QToolButton>(dialog, "keybButton");
    butCancel = accountformsMake<QPushButton>(dialog, "butCancel");
    butCancel->setText(accountformsTr(c, "Zrušit"));
    butOK = accountformsMake<QPushButton>(dialog, "butOK");
    butOK->setText(accountformsTr(c, "OK"));
    butOK->setEnabled(false);
    // Return in a field sends the data (once every required field is filled)
    // instead of "Zrušit" dropping what was typed.
    butOK->setDefault(true);
    horizontalLayout = accountformsButtonRow({keybButton, butCancel, butOK});
    verticalLayout->addLayout(horizontalLayout);
    QMetaObject::connectSlotsByName(dialog);
}

void ShareSettingsForm::setupUi(QDialog *dialog)
{
    const char *c = "ShareSettings";
    accountformsName(dialog, "ShareSettings");
    dialog->resize(589, 375);
    dialog->setWindowTitle(accountformsTr(c, "Nastavení sdílení"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = accountformsMake<QLabel>(dialog, "label");
    label->setTextFormat(Qt::RichText);
    label->setText(accountformsTr(
        c, "<html><head/><body>"
           "<p><span style=\" font-size:11pt;\">Zaškrtnutím checkboxu umožníte </span></p>"
           "<p><span style=\" font-size:11pt;\">v aktuálním titulu ostatním uživatelům</span></p>"
           "<p><span style=\" font-size:11pt;\">používat Vámi vytvořené objekty.</span></p>"
           "<p><span style=\" font-size:11pt;\">Soubor je třeba následně uložit!</span></p>"
           "</body></html>"));
    verticalLayout->addWidget(label);
    verticalLayout->addItem(new QSpacerItem(20, 67, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    shareLayer = accountformsMake<QCheckBox>(dialog, "shareLayer");
    shareLayer->setText(accountformsTr(c, "Sdílet vrstvu"));
    shareLayer->setEnabled(true);
    shareLayer->setChecked(false);
    horizontalLayout->addWidget(shareLayer);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
    verticalLayout->addItem(new QSpacerItem(20, 66, QSizePolicy::Minimum, QSizePolicy::Expanding));
    buttonBox = accountformsMake<QDialogButtonBox>(dialog, "buttonBox");
    buttonBox->setOrientation(Qt::Horizontal);
    buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    verticalLayout->addWidget(buttonBox);
    QObject::connect(buttonBox, SIGNAL(accepted()), dialog, SLOT(accept()));
    QObject::connect(buttonBox, SIGNAL(rejected()), dialog, SLOT(reject()));
    QMetaObject::connectSlotsByName(dialog);
}

} // namespace zt
