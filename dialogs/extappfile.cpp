/*
 * Asks for a file and turns the choice into the source text of an external-application item.
 * chooseFile runs the file dialog first and, for a file outside the "ext" folder, a second dialog
 * of this class that shows the path and offers copying. An empty result means that nothing should
 * be stored, so callers have to check for it.
 */
#include "dialogs/extappfile.h"

#include "common/paths/documentpaths.h"
#include "common/files/importfiles.h"
#include "common/dialogs/modaldialogs.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The remembered folder is the "ext" entry of the media dialog folders, which
// follow the document when another one opens.
const QLatin1String extappfileKind("ext");

} // namespace

struct ExtAppFile::Form {
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *path = nullptr;
    QHBoxLayout *buttons = nullptr;
    QCheckBox *cbCopy = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
};

ExtAppFile::ExtAppFile(QWidget *parent) : QDialog(parent), form(new Form)
{
    setObjectName(QStringLiteral("ExtAppFile"));
    setWindowTitle(tr("Soubor spouštěný externí aplikací"));
    resize(600, 100);
    form->verticalLayout = new QVBoxLayout(this);
    form->verticalLayout->addStretch();
    form->path = new QLabel(this);
    form->path->setObjectName(QStringLiteral("path"));
    form->verticalLayout->addWidget(form->path);
    form->verticalLayout->addStretch();
    form->buttons = new QHBoxLayout;
    form->cbCopy = new QCheckBox(tr("Kopírovat soubor"), this);
    form->cbCopy->setObjectName(QStringLiteral("cbCopy"));
    form->cbCopy->setChecked(true);
    form->buttons->addWidget(form->cbCopy);
    form->buttons->addStretch();
    form->butOK = new QPushButton(tr("OK"), this);
    form->butOK->setObjectName(QStringLiteral("butOK"));
    form->buttons->addWidget(form->butOK);
    form->butCancel = new QPushButton(tr("Zrušit"), this);
    form->butCancel->setObjectName(QStringLiteral("butCancel"));
    form->buttons->addWidget(form->butCancel);
    form->verticalLayout->addLayout(form->buttons);
    connect(form->butOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(form->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    form->butOK->setFocus(Qt::OtherFocusReason);
}

ExtAppFile::~ExtAppFile()
{
    // This frees only the struct of pointers; the widgets and layouts belong to the dialog and go
    // with it through Qt's parent ownership.
    delete form;
}

bool ExtAppFile::copyRequested() const
{
    return form->cbCopy->isChecked();
}

QString lastExtAppDir()
{
    return dialogFolder(extappfileKind);
}

QString ExtAppFile::chooseFile(QWidget *parent)
{
    QString chosen;
    {
        QFileDialog files(parent, tr("Zvol soubor"), lastExtAppDir());
        files.setAcceptMode(QFileDialog::AcceptOpen);
        files.setFileMode(QFileDialog::ExistingFile);
        if (execModalDialog(&files) != QDialog::Accepted)
            return QString();
        // value(0) gives an empty string for an empty list, which the check below turns into a
        // cancelled choice.
        chosen = files.selectedFiles().value(0);
    }
    if (chosen.isEmpty())
        return QString();
    // The folder is remembered before the confirmation, so cancelling there still changes where
    // the next file dialog opens.
    setDialogFolder(extappfileKind, QFileInfo(chosen).absolutePath());

    const QString extFolder = mediaBaseDir(homeFolderMode() != 0) + extappfileKind;
    // An empty relative path stands for a file outside the folder. A file "tools/run.bat" inside
    // it is returned at once as "ext/tools/run.bat", with no question about copying.
    const QString inside = relativePathInDir(chosen, QDir(extFolder));
    if (!inside.isEmpty())
        return QStringLiteral("ext/") + inside;

    bool copy = false;
    {
        ExtAppFile confirm(parent);
        confirm.form->path->setText(QDir::toNativeSeparators(chosen));
        if (execModalDialog(&confirm) != QDialog::Accepted)
            return QString();
        // The check box has to be read while confirm still exists; the block then destroys the
        // dialog before any copying starts.
        copy = confirm.copyRequested();
    }
    if (copy)
        return importIntoUserFolder(chosen, extappfileKind);
    return chosen;
}

} // namespace zt
