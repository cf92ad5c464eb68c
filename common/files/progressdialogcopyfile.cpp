/*
 * Copies one file in chunks behind a modal dialog, keeping the window responsive by doing one
 * chunk per event-loop call. The constructors open both files through prepare, which settles
 * errors and empty files at once and otherwise marks a first step as pending. Showing the dialog
 * starts that step, and each step queues the next until the source ends. The target is replaced
 * only by the commit after the last chunk, and errorText carries the outcome to runModal.
 */
#include "common/files/progressdialogcopyfile.h"

#include "common/files/folders.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/userfiles.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cmath>

namespace zt {

ProgressDialogCopyFile::ProgressDialogCopyFile(const QString &sourcePath, const QString &targetPath)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, dialogParentWindow(), Qt::Tool),
      targetFile(targetPath)
{
    // Only runModal shows the dialog, never the toolkit's own timer.
    setMinimumDuration(2147483647);

    // Nothing is opened when both paths name the same place, so errorText is left as it was and no
    // copy starts.
    if (QDir(sourcePath) == QDir(targetPath))
        return;
    // Paths starting with ":" are Qt resources, not files on the disk, so they go round the
    // user-file check below.
    if (sourcePath.startsWith(QLatin1Char(':'))) {
        if (!QFile::exists(sourcePath)) {
            errorText = tr("Soubor \"%1\" neexistuje.").arg(sourcePath);
            return;
        }
        sourceFile = std::make_unique<QFile>(sourcePath);
        prepare(sourcePath, targetPath);
        return;
    }
    // Opened once, without following a link: a FIFO or a device, which would
    // block the window or never end, is refused before anything reads it.
    const OpenedUserFile source = OpenedUserFile::open(sourcePath);
    if (!source.isOpen()) {
        errorText = userFileRefusal(source);
        return;
    }
    sourceFile = source.reader();
    prepare(source.path(), targetPath);
}

ProgressDialogCopyFile::ProgressDialogCopyFile(const OpenedUserFile &source, const QString &targetPath)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2147483647, dialogParentWindow(), Qt::Tool),
      targetFile(targetPath)
{
    setMinimumDuration(2147483647);
    // Tested before the paths are compared, so a refused source is reported even when both paths
    // are equal.
    if (!source.isOpen()) {
        errorText = userFileRefusal(source);
        return;
    }
    if (QDir(source.path()) == QDir(targetPath))
        return;
    sourceFile = source.reader();
    prepare(source.path(), targetPath);
}

void ProgressDialogCopyFile::prepare(const QString &name, const QString &targetPath)
{
    sourceName = name;
    if (!sourceFile->open(QIODevice::ReadOnly)) {
        errorText = tr("Nelze otevřít soubor \"%1\".").arg(QDir::toNativeSeparators(name));
        return;
    }
    if (!targetFile.open(QIODevice::WriteOnly)) {
        sourceFile->close();
        errorText = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(targetPath));
        return;
    }
    const qint64 size = sourceFile->size();
    // An empty file is finished here without a dialog. This also keeps zero out of the division
    // below.
    if (size == 0) {
        sourceFile->close();
        if (!targetFile.commit())
            errorText = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(targetPath));
        else
            grantUsersAccessIfElevated(targetPath);
        return;
    }
    firstStepPending = true;
    // Stands until the copy fails or is committed, so a cancel at any point needs no code of its
    // own to be reported.
    errorText = QStringLiteral("-");
    // The dialog counts in int while sizes are 64-bit, so positions are scaled to the int range.
    // Half of a 1,048,576-byte file gives 1073741823.5, shown as 1073741824.
    valueScale = 2147483647.0 / double(size);
    buffer.reset(new char[size_t(qMin(size, kChunk))]);
    setWindowTitle(tr("Kopírování souboru"));
    setLabelText(QFileInfo(name).fileName());
}

ProgressDialogCopyFile::~ProgressDialogCopyFile()
{
    // An unfinished copy is discarded; the old target, if any, stays as it was.
    if (targetFile.isOpen())
        targetFile.cancelWriting();
    if (sourceFile)
        sourceFile->close();
}

// When the constructor has already settled the matter, returns the result without showing
// anything.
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
        // Cleared first, so showing the dialog again does not start a second chain of steps.
        firstStepPending = false;
        QTimer::singleShot(100, this, &ProgressDialogCopyFile::slot);
    }
}

void ProgressDialogCopyFile::slot()
{
    // A cancelled dialog is hidden: the copy stops and the owner sees "-".
    if (!isVisible() || !targetFile.isOpen())
        return;
    const qint64 n = qMin(sourceFile->size() - sourceFile->pos(), kChunk);
    const qint64 got = sourceFile->read(buffer.get(), n);
    // A step runs only while data is expected, so reading nothing is an error too, for example
    // when the source was shortened during the copy.
    if (got <= 0) {
        errorText = tr("Nelze číst ze souboru \"%1\".").arg(QDir::toNativeSeparators(sourceName));
        targetFile.cancelWriting();
        finish();
        return;
    }
    qint64 written = 0;
    // A write may take fewer bytes than offered; the rest is offered again.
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
    if (!sourceFile->atEnd()) {
        const double v = std::round(double(sourceFile->pos()) * valueScale);
        // Stays one below the maximum: on reaching it QProgressDialog by default resets and hides
        // itself, and the visibility test above would then stop the copy.
        setValue(v > 2147483646.0 ? 2147483646 : int(v));
        // Queued only after setValue, which processes events in a modal dialog and could otherwise
        // run the next step inside this one.
        QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
        return;
    }
    // The new content takes the target's name here, so the error is cleared and access granted
    // only after success.
    if (targetFile.commit()) {
        errorText.clear();
        grantUsersAccessIfElevated(targetFile.fileName());
    } else {
        errorText = tr("Nelze psát do souboru \"%1\".").arg(QDir::toNativeSeparators(targetFile.fileName()));
    }
    finish();
}

// Closing the dialog ends the modal loop in runModal, which then returns errorText; it must
// therefore be set before this call.
void ProgressDialogCopyFile::finish()
{
    sourceFile->close();
    close();
}

} // namespace zt
