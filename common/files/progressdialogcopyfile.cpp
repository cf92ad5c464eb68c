#include "common/files/progressdialogcopyfile.h"

#include "common/files/folders.h"
#include "common/dialogs/modaldialogs.h"
#include "platform/regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cmath>

namespace zt {

ProgressDialogCopyFile::ProgressDialogCopyFile(const QString &sourcePath, const QString &targetPath)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, dialogParentWindow(), Qt::Tool),
      sourceFile(sourcePath), targetFile(targetPath)
{
    // Only runModal shows the dialog, never the toolkit's own timer.
    setMinimumDuration(2147483647);

    if (QDir(sourcePath) == QDir(targetPath))
        return;
    // Only a regular file is read (or one of the program's resources): a FIFO
    // or a device would block the window or never end.
    const bool resource = sourcePath.startsWith(QLatin1Char(':'));
    if ((!resource && QFileInfo::exists(sourcePath) && !isRegularFile(sourcePath))
        || !sourceFile.open(QIODevice::ReadOnly)) {
        const QString native = QDir::toNativeSeparators(sourcePath);
        errorText = QFileInfo::exists(sourcePath) ? tr("Nelze otevřít soubor \"%1\".").arg(native)
                                                  : tr("Soubor \"%1\" neexistuje.").arg(native);
        return;
    }
    if (!targetFile.open(QIODevice::WriteOnly)) {
        sourceFile.close();
        errorText = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(targetPath));
        return;
    }
    const qint64 size = sourceFile.size();
    if (size == 0) {
        sourceFile.close();
        if (!targetFile.commit())
            errorText = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(targetPath));
        else
            grantUsersAccessIfElevated(targetPath);
        return;
    }
    firstStepPending = true;
    errorText = QStringLiteral("-");
    valueScale = 2147483647.0 / double(size);
    buffer.reset(new char[size_t(qMin(size, kChunk))]);
    setWindowTitle(tr("Kopírování souboru"));
    setLabelText(QFileInfo(sourcePath).fileName());
}

ProgressDialogCopyFile::~ProgressDialogCopyFile()
{
    // An unfinished copy is discarded; the old target, if any, stays as it was.
    if (targetFile.isOpen())
        targetFile.cancelWriting();
    sourceFile.close();
}

QString ProgressDialogCopyFile::runModal()
{
    if (firstStepPending)
        execDialogOnStack(this);
    return errorText;
}

void ProgressDialogCopyFile::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (firstStepPending) {
        firstStepPending = false;
        QTimer::singleShot(100, this, &ProgressDialogCopyFile::slot);
    }
}

void ProgressDialogCopyFile::slot()
{
    // A cancelled dialog is hidden: the copy stops and the owner sees "-".
    if (!isVisible() || !targetFile.isOpen())
        return;
    const qint64 n = qMin(sourceFile.size() - sourceFile.pos(), kChunk);
    const qint64 got = sourceFile.read(buffer.get(), n);
    if (got <= 0) {
        errorText = tr("Nelze číst ze souboru \"%1\".").arg(QDir::toNativeSeparators(sourceFile.fileName()));
        targetFile.cancelWriting();
        finish();
        return;
    }
    qint64 written = 0;
    while (written < got) {
        const qint64 w = targetFile.write(buffer.get() + written, got - written);
        if (w <= 0) {
            errorText = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(targetFile.fileName()));
            targetFile.cancelWriting();
            finish();
            return;
        }
        written += w;
    }
    if (!sourceFile.atEnd()) {
        const double v = std::round(double(sourceFile.pos()) * valueScale);
        setValue(v > 2147483646.0 ? 2147483646 : int(v));
        QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
        return;
    }
    if (targetFile.commit()) {
        errorText.clear();
        grantUsersAccessIfElevated(targetFile.fileName());
    } else {
        errorText = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(targetFile.fileName()));
    }
    finish();
}

void ProgressDialogCopyFile::finish()
{
    sourceFile.close();
    close();
}

} // namespace zt
