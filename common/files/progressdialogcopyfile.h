#pragma once
// Copies one file in chunks behind a modal progress dialog that shows the file
// name and the share copied; the user can cancel. Each chunk is one queued call,
// so the window stays responsive. The target is written through QSaveFile: an
// existing target is replaced only when the copy is complete, and a failed or
// cancelled copy leaves it as it was. A user's file is read only through the
// descriptor it was opened with (OpenedUserFile), never by its name again.

#include "platform/openeduserfile.h"

#include <QFile>
#include <QProgressDialog>
#include <QSaveFile>
#include <QString>
#include <memory>

namespace zt {

class ProgressDialogCopyFile : public QProgressDialog {
    Q_OBJECT
public:
    // Prepares the copy; shows nothing. Nothing is to be done when both paths name
    // the same file or the source is empty (the target is then an empty file).
    // The source is one of the program's resources (":/...") or a file opened
    // here once as an OpenedUserFile (a link, a FIFO, a device or a folder is
    // refused with its reason).
    ProgressDialogCopyFile(const QString &sourcePath, const QString &targetPath);
    // The same for a file opened before: its bytes as they were when opened.
    ProgressDialogCopyFile(const OpenedUserFile &source, const QString &targetPath);
    ~ProgressDialogCopyFile() override;

    // Runs the dialog modally when there is something to copy; returns the error
    // text: empty on success, "-" when cancelled, otherwise the message.
    QString runModal();

    // The chunk size.
    static constexpr qint64 kChunk = 262144;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slot();

private:
    void prepare(const QString &sourceName, const QString &targetPath);
    void finish();

    QString errorText;
    std::unique_ptr<QIODevice> sourceFile;
    QString sourceName;
    QSaveFile targetFile;
    bool firstStepPending = false;
    std::unique_ptr<char[]> buffer;
    double valueScale = 0;
};

} // namespace zt
