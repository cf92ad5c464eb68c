/*
 * Lets the user type a text or copy one from a list into the same edit field. That field is the
 * single source of the result: the combo box only writes into it, and pageType() reads it back
 * after the dialog closes. The constructor fills both widgets before it connects the slots by
 * object name.
 */
#include "dialogs/pages/showexclistseltype.h"

#include "common/widgets/namedwidget.h"
#include "config/userpreffunctions.h"
#include "dialogs/dialogwindowhost.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {
QString showexclistseltypeTr(const char *text)
{
    return QCoreApplication::translate("ShowExcListSelType", text);
}
} // namespace

ShowExcListSelType::ShowExcListSelType(const QString &currentType, const QMultiMap<QString, int> &existingTypes,
                                       QWidget *parent)
    : QDialog(parent), m_help(QStringLiteral("pages/inspgexc.html"))
{
    setObjectName(QStringLiteral("ShowExcListSelType"));
    setWindowTitle(showexclistseltypeTr("Typ stránkového cvičení"));
    resize(400, 180);
    auto *main = new QVBoxLayout(this);
    main->setObjectName(QStringLiteral("verticalLayout"));
    auto *typeRow = new QHBoxLayout;
    main->addLayout(typeRow);
    auto *label = new QLabel(showexclistseltypeTr("Typ cvičení:"), this);
    label->setObjectName(QStringLiteral("label"));
    typeRow->addWidget(label);
    pageTypeEdit = new QLineEdit(this);
    pageTypeEdit->setObjectName(QStringLiteral("pageType"));
    typeRow->addWidget(pageTypeEdit);
    auto *label2 = new QLabel(QLatin1Char('\n') + showexclistseltypeTr("Vybrat z existujících typů"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    main->addWidget(label2);
    auto *form = new QFormLayout;
    main->addLayout(form);
    cbPageType = new QComboBox(this);
    cbPageType->setObjectName(QStringLiteral("cbPageType"));
    form->addRow(showexclistseltypeTr("Typ cvičení:"), cbPageType);
    main->addStretch();
    auto *buttons = new QHBoxLayout;
    main->addLayout(buttons);
    buttons->addStretch();
    keybButton = makeNamedWidget<QToolButton>(this, "keybButton");
    buttons->addWidget(keybButton);
    butOK = makeNamedButton(this, "butOK", showexclistseltypeTr("OK"), true);
    buttons->addWidget(butOK);
    butCancel = makeNamedButton(this, "butCancel", showexclistseltypeTr("Zrušit"));
    buttons->addWidget(butCancel);

    setupDialogKeybButton(keybButton, false);
    adjustComboBox(cbPageType);
    pageTypeEdit->setText(currentType);
    // Selected so that typing replaces the current type at once.
    pageTypeEdit->selectAll();
    // uniqueKeys gives each type once in ascending order: two pages of type "a" and one of "b"
    // give "a", "b".
    const QStringList types = existingTypes.uniqueKeys();
    if (!types.isEmpty()) {
        // The blank first entry is the one selected at the start. Without it the first real type
        // would already be current, and picking it would emit no change. With no types the box
        // stays empty.
        cbPageType->addItem(QString());
        cbPageType->addItems(types);
    }
    // Connected once the list is filled, so filling it changes no text.
    QMetaObject::connectSlotsByName(this);
}

// Returns the text as typed, which may be empty; the page property dialog then adds no "#" to the
// name.
QString ShowExcListSelType::pageType() const
{
    return pageTypeEdit->text();
}

bool ShowExcListSelType::event(QEvent *event)
{
    m_help.handleEvent(event);
    return QDialog::event(event);
}

void ShowExcListSelType::on_cbPageType_currentIndexChanged(int index)
{
    // The blank entry (0) and no selection (-1) keep what was typed.
    if (index <= 0)
        return;
    pageTypeEdit->setText(cbPageType->itemText(index));
    pageTypeEdit->selectAll();
}

void ShowExcListSelType::on_butOK_clicked()
{
    accept();
}

void ShowExcListSelType::on_butCancel_clicked()
{
    reject();
}

} // namespace zt
