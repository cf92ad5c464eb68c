/*
 * Builds one row of picture-card controls as a layout that a dialog can add and remove as a unit.
 * The widgets are created without a parent and get one when the row joins a layout on a widget,
 * yet the row itself deletes them. A click on the add button is passed on as clicked() with the
 * row's own line edit, while clearing stays inside the row.
 */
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
    label = new QLabel(caption);
    imageEdit = new QLineEdit;
    addButton = new QPushButton(QStringLiteral("+"));
    addButton->setMaximumSize(26, 26);
    clearButton = new QPushButton;
    clearButton->setIcon(QIcon(QStringLiteral(":/panel/resources/images/reset.png")));
    clearButton->setMaximumSize(26, 26);
    fillBackground = new QCheckBox(QCoreApplication::translate("zt::Tmpl21Dialog", "Vyplnit pozadí"));
    fillBackground->setChecked(true);
    addWidget(label);
    addWidget(imageEdit);
    addWidget(addButton);
    addWidget(clearButton);
    addWidget(fillBackground);
    connect(addButton, &QPushButton::clicked, this, &Tmpl21DialogCard::slot_clicked);
    connect(clearButton, &QPushButton::clicked, imageEdit, &QLineEdit::clear);
}

void Tmpl21DialogCard::nameWidgets(int place)
{
    const QString n = QString::number(place);
    setObjectName(QStringLiteral("card_") + n);
    label->setObjectName(QStringLiteral("cardLabel_") + n);
    imageEdit->setObjectName(QStringLiteral("cardImage_") + n);
    addButton->setObjectName(QStringLiteral("cardAdd_") + n);
    clearButton->setObjectName(QStringLiteral("cardClear_") + n);
    fillBackground->setObjectName(QStringLiteral("cardBackground_") + n);
}

// A layout does not delete the widgets placed in it, so without these deletions a removed row
// would leave its controls on the form.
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
