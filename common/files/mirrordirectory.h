#pragma once
// Keeps a target folder up to date with a source folder tree (or with one file),
// copying only what changed since the last run, one step per queued call behind
// a modal progress dialog the user can cancel. Each target folder holds a small
// description file (mirrorInfoFileName) with the size, modification time and
// path of every source file copied into it.
//
// The mirror only adds and replaces: a target whose source is gone stays. Each
// copy is written under a temporary name beside its target and renamed into
// place once whole, so a failure or a cancel leaves the old target as it was.
// A target changed after its copy (later than its source) is never replaced.
// Folder links of the source are not entered. Run elevated, every folder and
// file it makes gets the grant for the users. GUI thread only.

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProgressDialog>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <list>
#include <memory>
#include <vector>

namespace zt {

class ProgressDialogMirrorDirectory : public QProgressDialog {
    Q_OBJECT
public:
    // Mirrors the whole tree under source into target.
    ProgressDialogMirrorDirectory(const QDir &source, const QDir &target);
    // Mirrors one file into the target folder.
    ProgressDialogMirrorDirectory(const QString &sourceFilePath, const QDir &target);
    ~ProgressDialogMirrorDirectory() override;

    // Work units of the whole mirror: a file's size + 32,768, a folder to create
    // 32,768. 0 when the target is up to date (the dialog need not run).
    qint64 totalWork() const { return total; }
    // Runs the mirror modally; returns errorText().
    QString runModal();
    // Empty after success, "-" when cancelled or unfinished, else the message.
    QString errorText() const { return error; }

    static constexpr qint64 kChunk = 262144;
    static constexpr qint64 kStepWork = 32768;
    // Lines kept after the first dropped one when a description file is compacted.
    static constexpr qint64 kKeptLinesLimit = 20971520;

private slots:
    void slot();

private:
    struct FileEntry {
        QString name;
        qint64 size = 0;
        QDateTime modified;
    };
    struct Folder {
        QString sourcePath;
        std::list<FileEntry> files;
        QString targetPath;
        int state = 0; // -1 target missing, 0 ready, 1 prepared
    };

    void setUp(const QString &title);
    void scan(const QString &path, QStringList &seen);
    void plan(const QString &sourceRoot, const QDir &target);
    void prepareFolder(Folder &folder);
    void compactDescription(const Folder &folder);
    void finishFile();
    void fail(const QString &text, const QString &path);
    void showProgress(qint64 work);
    void releaseFiles();

    std::list<Folder> folders;
    qint64 total = 0;
    qint64 doneWork = 0;
    std::unique_ptr<char[]> buffer;
    double valueScale = 0;
    std::unique_ptr<QFile> descriptionFile;
    std::unique_ptr<QFile> sourceFile;
    std::unique_ptr<QSaveFile> targetFile;
    qint64 sourceSize = 0;
    QString error;
};

namespace MirrorUtils {

// Mirrors the source folder into the target folder behind the dialog "Kopírování
// souborů". A non-empty question is asked first under the caption. Returns the
// empty text on success, "-" when the user declined or cancelled, else the
// message (also when one folder lies inside the other).
QString mirrorFolder(const QString &caption, const QString &question, const QString &sourceFolder,
                     const QString &targetFolder);

// Mirrors one file into the target folder (made when missing). When there is
// something to copy, a title or text is given and the copy question is on in
// the preferences, asks first, with a box to stop asking. Result as mirrorFolder.
QString copyFileToFolder(const QString &title, const QString &text, const QString &sourceFile,
                         const QString &targetFolder);

} // namespace MirrorUtils

} // namespace zt
