#pragma once
// A zip archive made anew, written under a hidden temporary name beside its
// target (".<name>.zip." and six letters or digits, see temporaries.h) and put
// under the target's name only once it is complete, closed and on the disk.
// An interrupted or failed writer leaves nothing under the target's name (the
// temporary goes with the folder's stale temporaries); a full disk is told as
// such, with the folder.

#include <QFile>
#include <QString>
#include <zip.h>

namespace zt {

class NewZipArchive {
public:
    explicit NewZipArchive(const QString &target);
    // Throws away an archive that was not finished.
    ~NewZipArchive();
    NewZipArchive(const NewZipArchive &) = delete;
    NewZipArchive &operator=(const NewZipArchive &) = delete;

    // Makes the temporary and opens the archive in it; false with the error
    // sentence.
    bool open(QString *error);
    // The open archive for addFileToZip (null before open and after the end).
    zipFile handle() const { return m_archive; }
    QString temporaryPath() const { return m_reserved.fileName(); }

    // Closes the archive, writes it to the disk and gives it the target's name
    // (a file that took the name meanwhile is not replaced); false with the
    // error sentence, and then nothing of it stays.
    bool finish(QString *error);
    // Closes the archive and removes the temporary.
    void discard();

private:
    QString m_target;
    QFile m_reserved;
    zipFile m_archive = nullptr;
};

// The folder of the file an archive opened by NewZipArchive is written into;
// empty for any other archive. addFileToZip names it when the disk is full.
QString newZipArchiveFolder(zipFile archive);

} // namespace zt
