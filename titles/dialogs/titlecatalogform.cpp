#include "titles/dialogs/titlecatalogform.h"

#include <QCoreApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

void TitleCatalogForm::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("TitleCatalog"));
    dialog->resize(1000, 550);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(14);
    font.setBold(true);
    label->setFont(font);
    horizontalLayout->addWidget(label);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    searchPattern = new QLineEdit(dialog);
    searchPattern->setObjectName(QStringLiteral("searchPattern"));
    horizontalLayout->addWidget(searchPattern);
    keybButton = new QToolButton(dialog);
    keybButton->setObjectName(QStringLiteral("keybButton"));
    horizontalLayout->addWidget(keybButton);
    butSearch = new QPushButton(dialog);
    butSearch->setObjectName(QStringLiteral("butSearch"));
    horizontalLayout->addWidget(butSearch);
    verticalLayout->addLayout(horizontalLayout);
    centralLayout = new QVBoxLayout;
    centralLayout->setObjectName(QStringLiteral("centralLayout"));
    centralLayout->setSpacing(0);
    verticalLayout->addLayout(centralLayout);
    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void TitleCatalogForm::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("TitleCatalog", "Quorvane - Katalog titulů"));
    label->setText(QCoreApplication::translate("TitleCatalog", "Katalog titulů"));
    butSearch->setText(QCoreApplication::translate("TitleCatalog", "Vyhledat"));
}

} // namespace zt
