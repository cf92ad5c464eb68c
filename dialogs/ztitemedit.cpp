/*
 * Shows a modest dialog around a ZTItemSrc, which is handed the source, page and replace controls
 * together with the starting values. The dialog itself deals with layout, the OK and Cancel
 * buttons and lifetime. Form creates the controls, ZTItemSrc is then built on them, and getResult
 * passes the request on to it.
 */
#include "dialogs/ztitemedit.h"

#include "dialogs/dialogwindowhost.h"
#include "dialogs/ztitemsrc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace zt {

// Holds plain pointers to controls that are children of the dialog, so deleting a Form deletes
// none of them.
struct ZTItemEdit::Form {
    QGridLayout *gridLayout = nullptr;
    QLabel *srcLabel = nullptr;
    QLineEdit *src = nullptr;
    QPushButton *selSrc = nullptr;
    QPushButton *butFolder = nullptr;
    QLabel *label_5 = nullptr;
    QComboBox *cbPage = nullptr;
    QCheckBox *cbOpenReplace = nullptr;
    QToolButton *keybButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("ZTItemEdit"));
        // The translation context is spelled out because Form is not a QObject and has no tr() of
        // its own.
        dialog->setWindowTitle(QCoreApplication::translate("ZTItemEdit", "Odkaz na soubor ZT"));
        dialog->resize(570, 128);
        dialog->setMinimumWidth(500);
        dialog->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
        gridLayout = new QGridLayout(dialog);

        srcLabel = new QLabel(QCoreApplication::translate("ZTItemEdit", "Zdroj:"), dialog);
        srcLabel->setObjectName(QStringLiteral("srcLabel"));
        srcLabel->setMinimumWidth(50);
        srcLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(srcLabel, 0, 0);
        auto *sourceRow = new QHBoxLayout;
        src = new QLineEdit(dialog);
        src->setObjectName(QStringLiteral("src"));
        src->setToolTip(QCoreApplication::translate("ZTItemEdit", "Název souboru / URL"));
        sourceRow->addWidget(src);
        selSrc = new QPushButton(QCoreApplication::translate("ZTItemEdit", "Vyber"), dialog);
        selSrc->setObjectName(QStringLiteral("selSrc"));
        // Return in the source field confirms the dialog, not the chooser.
        selSrc->setAutoDefault(false);
        sourceRow->addWidget(selSrc);
        gridLayout->addLayout(sourceRow, 0, 1);
        butFolder = new QPushButton(dialog);
        butFolder->setObjectName(QStringLiteral("butFolder"));
        butFolder->setFlat(true);
        // Push buttons in a dialog are auto-default unless told otherwise, so this one too could
        // catch Return in place of OK.
        butFolder->setAutoDefault(false);
        gridLayout->addWidget(butFolder, 0, 2);

        label_5 = new QLabel(QCoreApplication::translate("ZTItemEdit", "Strana:"), dialog);
        label_5->setObjectName(QStringLiteral("label_5"));
        label_5->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        gridLayout->addWidget(label_5, 1, 0);
        auto *pageRow = new QHBoxLayout;
        cbPage = new QComboBox(dialog);
        cbPage->setObjectName(QStringLiteral("cbPage"));
        // Nothing in this form enables the page list again; that is left to the code that receives
        // it.
        cbPage->setEnabled(false);
        pageRow->addWidget(cbPage);
        pageRow->addStretch();
        cbOpenReplace =
            new QCheckBox(QCoreApplication::translate("ZTItemEdit", "Při otevírání nahradit stávající titul"), dialog);
        cbOpenReplace->setObjectName(QStringLiteral("cbOpenReplace"));
        pageRow->addWidget(cbOpenReplace);
        gridLayout->addLayout(pageRow, 1, 1);

        // The empty row 2 takes the spare height, which keeps the fields at the top and the
        // buttons at the bottom when the dialog grows.
        gridLayout->setRowStretch(2, 1);
        auto *bottomRow = new QHBoxLayout;
        keybButton = new QToolButton(dialog);
        keybButton->setObjectName(QStringLiteral("keybButton"));
        // The window's on-screen keyboard button, shown in tablet mode.
        setupDialogKeybButton(keybButton, false);
        bottomRow->addWidget(keybButton);
        bottomRow->addStretch();
        buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
        buttonBox->setObjectName(QStringLiteral("buttonBox"));
        bottomRow->addWidget(buttonBox);
        gridLayout->addLayout(bottomRow, 3, 0, 1, 3);

        // The tab order leads from the source field to its chooser and then to the keyboard
        // button.
        QWidget::setTabOrder(src, selSrc);
        QWidget::setTabOrder(selSrc, keybButton);
    }
};

ZTItemEdit::ZTItemEdit(const QString &src, const QString &prop) : QDialog(dialogParentWindow()), form(new Form)
{
    // The controls must exist before ZTItemSrc is given their pointers.
    form->setupUi(this);
    itemSrc = new ZTItemSrc(form->src, form->selSrc, form->butFolder, form->cbPage, form->cbOpenReplace, src, prop,
                            this);
    // Fits the dialog to its contents after ZTItemSrc has been set up, replacing the initial 570 x
    // 128; the minimum width of 500 still holds.
    adjustSize();
    connect(form->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(form->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

ZTItemEdit::~ZTItemEdit()
{
    // ZTItemSrc was given pointers to the controls, so it goes while they still exist: the QDialog
    // base deletes them after this destructor body has run.
    delete itemSrc;
    delete form;
}

// The dialog's outcome is not looked at here, so the caller has to tell OK from Cancel. The call
// must come before the dialog is destroyed, but it may follow its closing.
void ZTItemEdit::getResult(QString &src, QString &prop)
{
    itemSrc->getResult(src, prop);
}

} // namespace zt
