/*
 * Builds a dialog with a text field, a cancel and an OK button, and hands back the typed text
 * unprocessed. The constructor lets setupUi create, name and wire the widgets; the click slots end
 * the dialog with accept or reject, and plainText can be read as long as the dialog object exists.
 */
#include "games/caterpillar/game1dialogtext.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace zt {

void Ui_Game1DialogText::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game1DialogText"));
    dialog->resize(526, 240);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    text = new QTextEdit(dialog);
    text->setObjectName(QStringLiteral("text"));
    text->setAcceptRichText(false);
    verticalLayout->addWidget(text);
    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalSpacer = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
    horizontalLayout_2->addItem(horizontalSpacer);
    btnCancel = new QPushButton(dialog);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    horizontalLayout_2->addWidget(btnCancel);
    btnOK = new QPushButton(dialog);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setAutoDefault(false);
    horizontalLayout_2->addWidget(btnOK);
    verticalLayout->addLayout(horizontalLayout_2);
    retranslateUi(dialog);
    // Finds on_btnOK_clicked and on_btnCancel_clicked through the object names set above, so it
    // has to come after them; renaming a button or a slot alone would cut the connection.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game1DialogText::retranslateUi(QDialog *dialog)
{
    // The struct is no QObject and has no tr() of its own, so the translation context is spelled
    // out here.
    auto tr = [](const char *source) { return QCoreApplication::translate("zt::Game1DialogText", source); };
    dialog->setWindowTitle(tr("Úprava položky"));
    dialog->setToolTip(tr("Slova ke vložení, oddělit středníkem"));
    btnCancel->setText(tr("Zrušit"));
    btnOK->setText(tr("OK"));
}

Game1DialogText::Game1DialogText(QWidget *parent) : QDialog(parent), m_ui(new Ui_Game1DialogText)
{
    m_ui->setupUi(this);
}

Game1DialogText::~Game1DialogText()
{
    // Frees just the struct of pointers; the widgets are children of the dialog and go with it.
    delete m_ui;
}

QString Game1DialogText::plainText() const
{
    return m_ui->text->toPlainText();
}

void Game1DialogText::on_btnOK_clicked()
{
    accept();
}

void Game1DialogText::on_btnCancel_clicked()
{
    reject();
}

} // namespace zt
