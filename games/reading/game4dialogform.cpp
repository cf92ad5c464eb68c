// The form of "Konfigurátor čtení", built in code.
#include "games/reading/game4dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The object name is more than a label: connectSlotsByName finds the button by it, so "btnOk" must
// match the slot on_btnOk_clicked. The dialog becomes the parent and deletes the button.
QPushButton *game4formButton(QDialog *dialog, const char *name)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    return button;
}

// Boxes start unticked, so a new game has no header block and is not shuffled. The config reader
// only ever ticks cbShowHeader, when it meets a header element, and relies on this start.
QCheckBox *game4formCheck(QDialog *dialog, const char *name)
{
    auto *box = new QCheckBox(dialog);
    box->setObjectName(QLatin1String(name));
    box->setChecked(false);
    return box;
}

} // namespace

// Builds the rows from top to bottom, then sets the texts and connects the slots. Those two last
// steps need every widget to exist and to have its name.
void Ui_Game4Dialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game4Dialog"));
    dialog->resize(400, 300);
    // Given the dialog, this layout becomes its top layout. The row layouts are created without a
    // parent and get one from addLayout.
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    btnHeaderFont = game4formButton(dialog, "btnHeaderFont");
    btnHeader = game4formButton(dialog, "btnHeader");
    cbShowHeader = game4formCheck(dialog, "cbShowHeader");
    cbShuffle = game4formCheck(dialog, "cbShuffle");
    horizontalLayout->addWidget(btnHeaderFont);
    horizontalLayout->addWidget(btnHeader);
    horizontalLayout->addWidget(cbShowHeader);
    // The stretching spacer takes the free width and pushes the shuffle box to the right edge.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(cbShuffle);
    verticalLayout->addLayout(horizontalLayout);

    text = new QPlainTextEdit(dialog);
    text->setObjectName(QStringLiteral("text"));
    // Stretch 1 gives the text the spare height when the dialog grows; the button rows have
    // stretch 0.
    verticalLayout->addWidget(text, 1);

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    btnSettings = game4formButton(dialog, "btnSettings");
    QIcon icon;
    icon.addFile(QStringLiteral(":/general/resources/images/script.png"), QSize(), QIcon::Normal, QIcon::Off);
    btnSettings->setIcon(icon);
    btnSettings->setMaximumSize(QSize(26, 26));
    btnWordFont = game4formButton(dialog, "btnWordFont");
    btnImage = game4formButton(dialog, "btnImage");
    btnCancel = game4formButton(dialog, "btnCancel");
    btnOk = game4formButton(dialog, "btnOk");
    horizontalLayout_2->addWidget(btnSettings);
    horizontalLayout_2->addWidget(btnWordFont);
    horizontalLayout_2->addWidget(btnImage);
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout_2->addWidget(btnCancel);
    horizontalLayout_2->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout_2);

    retranslateUi(dialog);
    // Connects by the pattern on_<object name>_<signal>. It runs inside the constructor body of
    // Game4Dialog, where the meta object is already that class's own, so its private slots are
    // found.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game4Dialog::retranslateUi(QDialog *dialog)
{
    auto tr = [](const char *text) { return QCoreApplication::translate("Game4Dialog", text); };
    dialog->setWindowTitle(tr("Konfigurátor čtení"));
    btnHeaderFont->setText(tr("Písmo v menu"));
    btnHeader->setText(tr("Záhlaví"));
    cbShowHeader->setText(tr("Zobrazit záhlaví"));
    cbShuffle->setText(tr("Náhodně"));
    // No text, as this button shows only its icon within 26 x 26 pixels.
    btnSettings->setText(QString());
    btnWordFont->setText(tr("Písmo"));
    btnImage->setText(tr("Obrázek"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
}

} // namespace zt
