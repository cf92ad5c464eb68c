/*
 * Asks where the data store is to lie and then has it moved there. The first dialog offers the
 * shared folder or a path of the user's own; its select button opens the second dialog, which
 * wraps a folder picker, and an accepted path comes back through chosenPath into the read-only
 * line edit. Nothing is moved until OK in the first dialog hands the chosen path and the old root
 * to moveDataStore, whose result decides whether the dialog closes.
 */
#include "titles/datastore/ztdatadialog.h"

#include "common/dialogs/modaldialogs.h"
#include "config/programpaths.h"
#include "titles/datastore/datastore.h"

#include <QBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zt {

ZTDataDialog::ZTDataDialog(const QString &oldRoot, QWidget *parent) : QDialog(parent), oldRoot(oldRoot)
{
    setObjectName(QStringLiteral("ZTDataDialog"));
    setWindowTitle(tr("Umístění dat"));
    resize(640, 180);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    label = new QLabel(tr("Pro plnohodnotné fungování aplikace Quorvane\nbude proveden přesun stávajících titulů Tavik+"), this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    layout->addStretch();
    layout->addStretch();
    rb1 = new QRadioButton(this);
    rb1->setObjectName(QStringLiteral("rb1"));
    layout->addWidget(rb1);
    layout->addStretch();
    auto *row = new QHBoxLayout;
    rb3 = new QRadioButton(tr("do jiného umístění"), this);
    rb3->setObjectName(QStringLiteral("rb3"));
    rb3->setMinimumHeight(23);
    lineEdit = new QLineEdit(this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(true);
    butSelect = new QPushButton(tr("Vybrat"), this);
    butSelect->setObjectName(QStringLiteral("butSelect"));
    butSelect->setEnabled(false);
    row->addWidget(rb3);
    row->addWidget(lineEdit);
    row->addWidget(butSelect);
    layout->addLayout(row);
    layout->addStretch();
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    // No cancel button: closing the window leaves the store where it is.
    buttons->addStretch();
    buttons->addWidget(butOK);
    buttons->addStretch();
    layout->addLayout(buttons);
    // Connects on_butSelect_clicked and on_butOK_clicked through the object names of the buttons,
    // so the names must be set before this call. Renaming a button or a slot cuts the link without
    // a build error.
    QMetaObject::connectSlotsByName(this);

    sharedPath = allUsersDataPath();
    // Connected before a radio button is checked below, so that the initial check of rb3 already
    // enables butSelect, which starts disabled.
    connect(rb3, &QRadioButton::toggled, butSelect, &QPushButton::setEnabled);
    rb1->setText(tr("do sdíleného úložiště na tomto PC\n(%1),").arg(sharedPath));
    // The preselection has three cases: a configured root is offered again as the other folder, a
    // program on the system drive leads to the shared folder, and a program elsewhere leads to the
    // folder above its own.
    if (!oldRoot.isEmpty()) {
        label->setText(tr("Bude proveden přesun stávajících titulů Tavik+"));
        rb3->setChecked(true);
        lineEdit->setText(QDir::toNativeSeparators(oldRoot));
    } else if (isProgramOnSystemDrive()) {
        rb1->setChecked(true);
    } else {
        rb3->setChecked(true);
        // cleanPath resolves the ".." step: a program in D:/Apps/ZT gives D:/Apps, shown with the
        // platform's separators.
        lineEdit->setText(QDir::toNativeSeparators(QDir::cleanPath(programFolder() + QStringLiteral("/.."))));
    }
}

QString ZTDataDialog::chosenPath() const
{
    // The line edit keeps its text while rb1 is checked, so the radio button and not the text
    // decides which path counts.
    return rb1->isChecked() ? sharedPath : lineEdit->text();
}

void ZTDataDialog::on_butSelect_clicked()
{
    ZTDataDialog2 chooser(lineEdit->text(), this);
    if (execDialogOnStack(&chooser) == QDialog::Accepted)
        lineEdit->setText(chooser.chosenPath());
}

void ZTDataDialog::on_butOK_clicked()
{
    // Zero means done and closes with Accepted, a negative result closes with Rejected, and a
    // positive one leaves the dialog open for another choice.
    const int result = moveDataStore(chosenPath(), oldRoot, false, this);
    if (result == 0)
        accept();
    else if (result < 0)
        reject();
}

ZTDataDialog2::ZTDataDialog2(const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ZTDataDialog2"));
    setWindowTitle(tr("Datový adresář"));
    resize(600, 180);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(tr("Tato verze ZT pracuje s odděleným adresářem pro data.\nBude vytvořen datový adresář pro "
                                "Tavik+ tituly\na stávající Tavik+ tituly sem budou převedeny.\n\nZvolte prosím datový "
                                "adresář."),
                             this);
    label->setObjectName(QStringLiteral("label"));
    layout->addWidget(label);
    auto *row = new QHBoxLayout;
    auto *label2 = new QLabel(tr("Datový adresář:"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    lineEdit = new QLineEdit(path, this);
    lineEdit->setObjectName(QStringLiteral("lineEdit"));
    lineEdit->setReadOnly(true);
    auto *butSelect = new QPushButton(tr("Vybrat"), this);
    butSelect->setObjectName(QStringLiteral("butSelect"));
    row->addWidget(label2);
    row->addWidget(lineEdit);
    row->addWidget(butSelect);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    auto *butCancel = new QPushButton(tr("Storno"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    auto *butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    buttons->addWidget(butCancel);
    buttons->addWidget(butOK);
    layout->addLayout(buttons);
    // Closing a visible dialog rejects it, so the caller sees no Accepted and keeps its old path.
    connect(butCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    // Only butSelect has a slot to be found by name here; the other two buttons are connected
    // explicitly above.
    QMetaObject::connectSlotsByName(this);
}

QString ZTDataDialog2::chosenPath() const
{
    return lineEdit->text();
}

void ZTDataDialog2::on_butSelect_clicked()
{
    QFileDialog dialog(this, tr("Datový adresář"), lineEdit->text());
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // A cancelled picker leaves the path shown so far in place.
    if (execDialogOnStack(&dialog) != QDialog::Accepted)
        return;
    const QStringList chosen = dialog.selectedFiles();
    // The picker reports forward slashes; they are converted so that the text looks like the paths
    // set by the first dialog.
    if (!chosen.isEmpty() && !chosen.first().isEmpty())
        lineEdit->setText(QDir::toNativeSeparators(chosen.first()));
}

} // namespace zt
