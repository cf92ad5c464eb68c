#include "dialogs/anycasefilechooser.h"

#include "common/dialogs/modaldialogs.h"

#include <QDir>
#include <QFileDialog>

namespace zt {

namespace {

QStringList anycasefilechooserRun(QWidget *parent, const QString &title, const QString &folder,
                                  const QString &filter, QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, title, folder, filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
    if (execModalDialog(&dialog) != QDialog::Accepted)
        return QStringList();
    return dialog.selectedFiles();
}

} // namespace

QString chooseFileAnyCase(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return anycasefilechooserRun(parent, title, folder, filter, QFileDialog::ExistingFile).value(0);
}

QStringList chooseFilesAnyCase(QWidget *parent, const QString &title, const QString &folder, const QString &filter)
{
    return anycasefilechooserRun(parent, title, folder, filter, QFileDialog::ExistingFiles);
}

} // namespace zt
