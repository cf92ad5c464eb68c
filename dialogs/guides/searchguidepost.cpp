/*
 * Builds a dialog with two exclusive choices and, on request, stores the answer. setupUi creates
 * and names the widgets and then binds the button slots by those names. OK stores the choice if
 * the box is checked and accepts; cancelling rejects and stores nothing. After accepting, the
 * caller reads the choice from searchAllObjects.
 */
#include "dialogs/guides/searchguidepost.h"

#include "config/userpreffunctions.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// Keeps the translation context in one place, so that the texts of this dialog are looked up
// together.
QString searchguidepostTr(const char *text)
{
    return QCoreApplication::translate("SearchGuidepost", text);
}

} // namespace

void Ui_SearchGuidepost::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("SearchGuidepost"));
    dialog->resize(250, 190);
    dialog->setWindowTitle(searchguidepostTr("Prohledat"));
    auto *layout = new QVBoxLayout(dialog);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(searchguidepostTr("Prohledat"), dialog);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(16);
    font.setWeight(75);
    label->setFont(font);
    layout->addWidget(label);
    rbSearchLetterCoords = new QRadioButton(searchguidepostTr("Jen tištěnou verzi"), dialog);
    rbSearchLetterCoords->setObjectName(QStringLiteral("rbSearchLetterCoords"));
    // Radio buttons with one parent exclude each other, so with this one preset a choice is there
    // from the start and searchAllObjects needs to ask only the other button.
    rbSearchLetterCoords->setChecked(true);
    layout->addWidget(rbSearchLetterCoords);
    rbShowMediaList = new QRadioButton(searchguidepostTr("Všechny objekty"), dialog);
    rbShowMediaList->setObjectName(QStringLiteral("rbShowMediaList"));
    layout->addWidget(rbShowMediaList);
    layout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    cbRemember = new QCheckBox(searchguidepostTr("Zapamatovat a příště se již nedotazovat"), dialog);
    cbRemember->setObjectName(QStringLiteral("cbRemember"));
    layout->addWidget(cbRemember);
    layout->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    layout->addLayout(buttons);
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(searchguidepostTr("OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    butOK->setDefault(true);
    buttons->addWidget(butOK);
    butCancel = new QPushButton(searchguidepostTr("Zrušit"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    buttons->addWidget(butCancel);
    // Comes last, since it finds the buttons by the object names set above; after renaming one,
    // its slot would no longer run.
    QMetaObject::connectSlotsByName(dialog);
}

SearchGuidepost::SearchGuidepost(QWidget *parent)
    : QDialog(parent), ui(new Ui_SearchGuidepost), helpPage(QStringLiteral("pages/search.html#zt"))
{
    ui->setupUi(this);
}

SearchGuidepost::~SearchGuidepost()
{
    // Frees the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

bool SearchGuidepost::searchAllObjects() const
{
    return ui->rbShowMediaList->isChecked();
}

bool SearchGuidepost::event(QEvent *event)
{
    helpPage.handleEvent(event);
    return QDialog::event(event);
}

void SearchGuidepost::on_butOK_clicked()
{
    // Stored as 1 for all objects and 0 for the printed version.
    if (ui->cbRemember->isChecked())
        saveSearchChoice(true, searchAllObjects() ? 1 : 0);
    accept();
}

void SearchGuidepost::on_butCancel_clicked()
{
    reject();
}

} // namespace zt
