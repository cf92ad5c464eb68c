/*
 * Keeps one rescue copy of an unsaved document together with a text note, and later puts the copy
 * in the document's place. The note records the document's size and modification time when the
 * copy was made, and restoring goes ahead only while both still match. The replacement is written
 * to a temporary file and renamed over the document; if a check or a step before that fails, the
 * copy is kept instead. Both files have fixed names in one folder, so there is room for a single
 * rescue at a time.
 */
#include "document/files/scriptrescue.h"

#include "common/files/temporaries.h"
#include "document/files/documentcheck.h"
#include "document/scrivofile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <unistd.h>

namespace zt {

namespace {

QString scriptrescueNotePath()
{
    return scriptRescueFolder() + QStringLiteral("/note.txt");
}

QString scriptrescueCopyPath()
{
    return scriptRescueFolder() + QStringLiteral("/unsaved.zt");
}

} // namespace

QString scriptRescueFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/scriptrescue");
}

bool writeScriptRescue(const ScrivoFile *document, const QString &reason, int itemId)
{
    if (!document || document->fileName().isEmpty())
        return false;
    if (!QDir().mkpath(scriptRescueFolder()))
        return false;
    const QFileInfo file(document->fileName());
    const QString copy = scriptrescueCopyPath();
    // The former copy goes first, so that a failed write cannot leave another document's content
    // to be paired with the new note.
    QFile::remove(copy);
    QString error;
    const bool copied = document->writeRescueCopy(copy, &error) == 1;
    if (!copied)
        QFile::remove(copy);
    QByteArray text;
    text += "document=" + file.absoluteFilePath().toUtf8() + '\n';
    // Without a copy the value is empty and the note is still written, so the reason and item
    // survive; restoring then answers NothingToRestore.
    text += "copy=" + (copied ? copy.toUtf8() : QByteArray()) + '\n';
    text += "size=" + QByteArray::number(file.size()) + '\n';
    text += "modified=" + QByteArray::number(file.lastModified().toMSecsSinceEpoch()) + '\n';
    text += "reason=" + reason.toUtf8() + '\n';
    text += "item=" + QByteArray::number(itemId) + '\n';
    // QSaveFile puts the note in place only on commit, so a half-written note is never read.
    QSaveFile note(scriptrescueNotePath());
    return note.open(QIODevice::WriteOnly) && note.write(text) == text.size() && note.commit();
}

ScriptRescueNote readScriptRescueNote()
{
    ScriptRescueNote note;
    QFile file(scriptrescueNotePath());
    if (!file.open(QIODevice::ReadOnly))
        return note;
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (const QByteArray &line : lines) {
        // Only the first "=" splits the line, so "document=/a/b=c.zt" keeps the whole path
        // "/a/b=c.zt". Lines without a key, such as the empty piece after the last newline, are
        // skipped.
        const int eq = line.indexOf('=');
        if (eq < 1)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromUtf8(line.mid(eq + 1));
        if (key == "document")
            note.documentPath = value;
        else if (key == "copy")
            note.copyPath = value;
        else if (key == "size")
            note.documentSize = value.toLongLong();
        else if (key == "modified")
            note.documentModifiedMs = value.toLongLong();
        else if (key == "reason")
            note.reason = value;
        else if (key == "item")
            note.itemId = value.toInt();
    }
    // Only the program's own copy is ever taken.
    if (!note.copyPath.isEmpty() && note.copyPath != scriptrescueCopyPath())
        note.copyPath.clear();
    return note;
}

void clearScriptRescue()
{
    QFile::remove(scriptrescueCopyPath());
    QFile::remove(scriptrescueNotePath());
}

ScriptRescueRestore restoreScriptRescue(const ScriptRescueNote &note, QString *keptCopy)
{
    if (note.copyPath.isEmpty() || !QFileInfo(note.copyPath).isFile()) {
        clearScriptRescue();
        return ScriptRescueRestore::NothingToRestore;
    }
    auto keep = [&note, keptCopy] {
        // The note goes (its document opens as it is); the copy stays for the
        // user under a name of its own, so that the next rescue keeps it too.
        const QString kept = scriptRescueFolder() + QLatin1Char('/')
                             + QFileInfo(note.documentPath).completeBaseName() + QStringLiteral(" (neuloženo ")
                             + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss"))
                             + QStringLiteral(").zt");
        // QFile::rename does not overwrite an existing file. When it fails, the copy stays under
        // its old name and that path is reported.
        const bool moved = QFile::rename(note.copyPath, kept);
        QFile::remove(scriptrescueNotePath());
        if (keptCopy)
            *keptCopy = moved ? kept : note.copyPath;
        return ScriptRescueRestore::CopyKept;
    };
    const QFileInfo document(note.documentPath);
    // The document as it was when the copy was made, no save interrupted
    // since (its journal would belong to the old file), and the copy whole.
    if (!document.isFile() || document.isSymLink() || document.size() != note.documentSize
        || document.lastModified().toMSecsSinceEpoch() != note.documentModifiedMs
        || QFileInfo(note.documentPath + QStringLiteral("-journal")).size() > 0
        || checkDocumentFile(note.copyPath, true).result != DocumentFileCheck::Document)
        return keep();
    QFile source(note.copyPath);
    QFile target;
    // The temporary lies in the document's own folder because a rename can replace a file in one
    // step only within one file system.
    if (!source.open(QIODevice::ReadOnly)
        || !openNewTemporary(target, document.absolutePath() + QStringLiteral("/.") + document.fileName()
                                         + QLatin1Char('.'),
                             TemporaryName::SixLettersOrDigits))
        return keep();
    bool written = true;
    while (written && !source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        // An empty block before the end means a failed read; counting it as a failure also keeps
        // the loop from running forever.
        written = !block.isEmpty() && target.write(block) == block.size();
    }
    // The data must reach the disk before the rename, or a power cut could leave the document's
    // name on incomplete content.
    written = written && source.error() == QFileDevice::NoError && target.flush() && ::fsync(target.handle()) == 0;
    // The rename brings in a new file, which would otherwise not have the document's permissions.
    target.setPermissions(document.permissions());
    target.close();
    // The system call is used because it replaces an existing target, which QFile::rename refuses
    // to do. Until it succeeds the document is untouched, so a failure only removes the temporary.
    if (!written || ::rename(QFile::encodeName(target.fileName()).constData(),
                             QFile::encodeName(document.absoluteFilePath()).constData())
                        != 0) {
        QFile::remove(target.fileName());
        return keep();
    }
    syncFolderOf(document.absoluteFilePath());
    // Comes last, since until the rename has succeeded the copy may be the only file with the
    // unsaved state.
    clearScriptRescue();
    return ScriptRescueRestore::Restored;
}

} // namespace zt
