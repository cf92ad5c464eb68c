#include "templates/counting/tmpl21card.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zt {

Tmpl21DialogCard::Tmpl21DialogCard(const QString &caption)
{
    setObjectName(QStringLiteral("card_") + caption);
    label = new QLabel(caption);
    label->setObjectName(QStringLiteral("cardLabel_") + caption);
    imageEdit = new QLineEdit;
    imageEdit->setObjectName(QStringLiteral("cardImage_") + caption);
    addButton = new QPushButton(QStringLiteral("+"));
    addButton->setObjectName(QStringLiteral("cardAdd_") + caption);
    addButton->setMaximumSize(26, 26);
    addButton->setAutoDefault(false);
    clearButton = new QPushButton;
    clearButton->setObjectName(QStringLiteral("cardClear_") + caption);
    clearButton->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    clearButton->setMaximumSize(26, 26);
    clearButton->setAutoDefault(false);
    fillBackground = new QCheckBox(QCoreApplication::translate("zt::Tmpl21Dialog", "Vyplnit pozadí"));
    fillBackground->setObjectName(QStringLiteral("cardBackground_") + caption);
    fillBackground->setChecked(true);
    addWidget(label);
    addWidget(imageEdit);
    addWidget(addButton);
    addWidget(clearButton);
    addWidget(fillBackground);
    connect(addButton, &QPushButton::clicked, this, &Tmpl21DialogCard::slot_clicked);
    connect(clearButton, &QPushButton::clicked, imageEdit, &QLineEdit::clear);
}

Tmpl21DialogCard::~Tmpl21DialogCard()
{
    delete label;
    delete imageEdit;
    delete addButton;
    delete clearButton;
    delete fillBackground;
}

void Tmpl21DialogCard::slot_clicked()
{
    emit clicked(imageEdit);
}

} // namespace zt
