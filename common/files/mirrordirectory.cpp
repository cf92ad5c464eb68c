#include "common/files/mirrordirectory.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "common/files/deviceio.h"
#include "common/files/folders.h"
#include "common/tables/constanttables.h"
#include "config/prefs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QSet>
#include <QTimer>
#include <climits>
#include <cmath>

namespace zt {

namespace {

constexpr double kBarMaximum = 2000000000.0;

QByteArray mirrorTime(const QDateTime &time)
{
    return time.toString(mirrorDateFormat).toLatin1();
}

} // namespace

ProgressDialogMirrorDirectory::ProgressDialogMirrorDirectory(const QDir &source, const QDir &target)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2000000000, dialogParentWindow(), Qt::Tool)
{
    setUp(tr("Kopírování souborů"));
    QStringList seen;
    scan(source.absolutePath(), seen);
    plan(source.absolutePath(), target);
}

ProgressDialogMirrorDirectory::ProgressDialogMirrorDirectory(const QString &sourceFilePath, const QDir &target)
    : QProgressDialog(QString(), tr("Zrušit"), 0, 2000000000, dialogParentWindow(), Qt::Tool)
{
    setUp(tr("Kopírování souboru"));
    const QFileInfo info(sourceFilePath);
    Folder folder;
    folder.sourcePath = info.absolutePath();
    folder.files.push_back(FileEntry{info.fileName(), info.size(), info.lastModified()});
    folders.push_back(std::move(folder));
    plan(info.absolutePath(), target);
}

ProgressDialogMirrorDirectory::~ProgressDialogMirrorDirectory()
{
    // An interrupted copy leaves only its old target, never a part of the new one.
    releaseFiles();
    descriptionFile.reset();
}

void ProgressDialogMirrorDirectory::setUp(const QString &title)
{
    // Only runModal shows the dialog, never the toolkit's own timer.
    setMinimumDuration(INT_MAX);
    setAutoReset(false);
    setAutoClose(false);
    setWindowTitle(title);
}

void ProgressDialogMirrorDirectory::scan(const QString &path, QStringList &seen)
{
    // The same folder reached twice (a link to a parent in the tree) is scanned once.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty()) {
        if (seen.contains(canonical))
            return;
        seen.append(canonical);
    }
    Folder folder;
    folder.sourcePath = QDir(path).absolutePath();
    QStringList subfolders;
    const QFileInfoList entries = QDir(path).entryInfoList(QDir::Dirs | QDir::Files | QDir::Readable | QDir::Hidden
                                                               | QDir::System | QDir::NoDotAndDotDot,
                                                           QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            // A folder link is not part of the tree.
            if (!entry.isSymLink())
                subfolders.append(entry.absoluteFilePath());
            continue;
        }
        folder.files.push_back(FileEntry{entry.fileName(), entry.size(), entry.lastModified()});
    }
    folders.push_back(std::move(folder));
    for (const QString &sub : subfolders)
        scan(sub, seen);
}

void ProgressDialogMirrorDirectory::plan(const QString &sourceRoot, const QDir &target)
{
    error = QStringLiteral("-");
    total = 0;
    const QDir root(sourceRoot);
    for (Folder &folder : folders) {
        QString relative = root.relativeFilePath(folder.sourcePath);
        if (relative == QLatin1String("."))
            relative.clear();
        folder.targetPath = target.absolutePath();
        if (!relative.isEmpty())
            folder.targetPath += QLatin1Char('/') + relative;
        const QString prefix = folder.targetPath + QLatin1Char('/');

        QFile description(prefix + mirrorInfoFileName);
        if (description.open(QIODevice::ReadOnly | QIODevice::Text)) {
            folder.state = 0;
            if (!description.atEnd() && readLineWithoutEol(description) == mirrorInfoHeader) {
                const QByteArray key = QFile::encodeName(folder.sourcePath + QLatin1Char('/'));
                while (!description.atEnd()) {
                    const QByteArray line = readLineWithoutEol(description);
                    const int first = line.indexOf(';');
                    if (first < 1)
                        continue;
                    const int second = line.indexOf(';', first + 1);
                    if (second < 0 || line.size() <= second + 1 + key.size())
                        continue;
                    if (line.mid(second + 1, key.size()) != key)
                        continue;
                    const QString name = QFile::decodeName(line.mid(second + 1 + key.size()));
                    for (auto it = folder.files.end(); it != folder.files.begin();) {
                        --it;
                        if (it->name != name)
                            continue;
                        if (line.left(first) == QByteArray::number(it->size)
                            && line.mid(first + 1, second - first - 1) == mirrorTime(it->modified)
                            && QFileInfo::exists(prefix + name))
                            folder.files.erase(it);
                        break;
                    }
                }
            }
        } else if (QFileInfo(folder.targetPath).isDir()) {
            folder.state = 0;
        } else {
            folder.state = -1;
            total += kStepWork;
        }

        for (const FileEntry &file : folder.files)
            total += file.size + kStepWork;
    }
    if (total != 0) {
        buffer.reset(new char[kChunk]);
        doneWork = 0;
        valueScale = kBarMaximum / double(total);
    }
}

QString ProgressDialogMirrorDirectory::runModal()
{
    QTimer::singleShot(100, this, &ProgressDialogMirrorDirectory::slot);
    execDialogOnStack(this);
    return error;
}

void ProgressDialogMirrorDirectory::showProgress(qint64 work)
{
    const double value = std::round(valueScale * double(work));
    setValue(value > 1999999999.0 ? 1999999999 : int(value));
}

void ProgressDialogMirrorDirectory::releaseFiles()
{
    sourceFile.reset();
    if (targetFile) {
        targetFile->cancelWriting();
        targetFile.reset();
    }
}

void ProgressDialogMirrorDirectory::fail(const QString &text, const QString &path)
{
    error = text.arg(QDir::toNativeSeparators(path));
    releaseFiles();
    close();
}

void ProgressDialogMirrorDirectory::slot()
{
    if (wasCanceled() || error != QLatin1String("-"))
        return;
    if (sourceFile) {
        qint64 remaining = sourceSize - sourceFile->pos();
        if (remaining > 0) {
            const qint64 got = sourceFile->read(buffer.get(), qMin(remaining, kChunk));
            if (got <= 0) {
                fail(tr("Nelze číst ze souboru \"%1\"."), sourceFile->fileName());
                return;
            }
            if (!writeAll(*targetFile, buffer.get(), got)) {
                fail(tr("Nelze psát do souboru \"%1\"."), targetFile->fileName());
                return;
            }
            const FileEntry &entry = folders.front().files.front();
            showProgress(doneWork + qint64(double(sourceFile->pos()) * (double(entry.size) / double(sourceSize))));
            remaining = sourceSize - sourceFile->pos();
        }
        if (remaining <= 0)
            finishFile();
        if (error == QLatin1String("-"))
            QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
        return;
    }
    if (folders.empty()) {
        error.clear();
        close();
        return;
    }
    Folder &folder = folders.front();
    if (folder.state == -1) {
        if (!makePathGrantingAccess(folder.targetPath)) {
            fail(tr("Nepodařilo se vytvořit složku \"%1\"."), folder.targetPath);
            return;
        }
        folder.state = 0;
        doneWork += kStepWork;
        showProgress(doneWork);
    } else if (folder.files.empty()) {
        descriptionFile.reset();
        folders.pop_front();
    } else if (folder.state == 1) {
        const FileEntry &entry = folder.files.front();
        const QString sourcePath = folder.sourcePath + QLatin1Char('/') + entry.name;
        setLabelText(QDir::toNativeSeparators(sourcePath));
        sourceFile.reset(new QFile(sourcePath));
        if (!sourceFile->open(QIODevice::ReadOnly)) {
            sourceFile.reset();
            fail(tr("Nelze číst soubor \"%1\"."), sourcePath);
            return;
        }
        const QString targetPath = folder.targetPath + QLatin1Char('/') + entry.name;
        // A link in the target's place is replaced, never written through.
        if (QFileInfo(targetPath).isSymLink() && !removeFile(targetPath)) {
            fail(tr("Nelze smazat soubor \"%1\"."), targetPath);
            return;
        }
        targetFile.reset(new QSaveFile(targetPath));
        targetFile->setDirectWriteFallback(false);
        if (!targetFile->open(QIODevice::WriteOnly)) {
            fail(tr("Nelze zapsat soubor \"%1\"."), targetPath);
            return;
        }
        sourceSize = sourceFile->size();
        doneWork += kStepWork;
        showProgress(doneWork);
    } else {
        prepareFolder(folder);
    }
    QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
}

void ProgressDialogMirrorDirectory::finishFile()
{
    Folder &folder = folders.front();
    const FileEntry entry = folder.files.front();
    const QString sourcePath = sourceFile->fileName();
    const QString targetPath = targetFile->fileName();
    sourceFile->close();
    if (!targetFile->commit()) {
        targetFile.reset();
        fail(QFileInfo::exists(targetPath) ? tr("Nelze smazat soubor \"%1\".") : tr("Nelze zapsat soubor \"%1\"."),
             targetPath);
        return;
    }
    targetFile.reset();
    sourceFile.reset();
    grantUsersAccessIfElevated(targetPath);
    folder.files.pop_front();
    doneWork += entry.size;
    showProgress(doneWork);
    if (descriptionFile) {
        const QByteArray line = QByteArray::number(entry.size) + ';' + mirrorTime(entry.modified) + ';'
                                + QFile::encodeName(sourcePath) + '\n';
        writeAll(*descriptionFile, line.constData(), line.size());
        descriptionFile->flush();
    }
}

void ProgressDialogMirrorDirectory::prepareFolder(Folder &folder)
{
    folder.state = 1;
    const QString prefix = folder.targetPath + QLatin1Char('/');
    bool namedLikeDescription = false;
    for (const FileEntry &file : folder.files) {
        if (file.name.toLower() == mirrorInfoFileName)
            namedLikeDescription = true;
    }
    if (namedLikeDescription)
        return;
    const QString path = prefix + mirrorInfoFileName;
    if (QFileInfo(path).isSymLink())
        return;
    descriptionFile.reset(new QFile(path));
    if (!descriptionFile->open(QIODevice::ReadWrite | QIODevice::Text)) {
        descriptionFile.reset();
        return;
    }
    if (descriptionFile->size() == 0) {
        const QByteArray header = mirrorInfoHeader + '\n';
        writeAll(*descriptionFile, header.constData(), header.size());
        descriptionFile->flush();
        return;
    }
    if (readLineWithoutEol(*descriptionFile) != mirrorInfoHeader) {
        // A foreign file of that name is left as it is.
        descriptionFile.reset();
        return;
    }
    compactDescription(folder);
}

void ProgressDialogMirrorDirectory::compactDescription(const Folder &folder)
{
    // Only lines of targets that stay in place survive; the files about to be
    // copied get new lines after their copy.
    const QString prefix = folder.targetPath + QLatin1Char('/');
    QSet<QString> pending;
    for (const FileEntry &file : folder.files)
        pending.insert(file.name);
    QFile &file = *descriptionFile;
    qint64 keepPosition = file.pos();
    bool clean = true;
    QList<QByteArray> kept;
    qint64 keptBytes = 0;
    while (!file.atEnd()) {
        const QByteArray line = readLineWithoutEol(file);
        const int first = line.indexOf(';');
        const int second = first < 1 ? -1 : line.indexOf(';', first + 1);
        if (second < 0) {
            clean = false;
            continue;
        }
        const QString name = QFileInfo(QFile::decodeName(line.mid(second + 1))).fileName();
        const bool present = !name.isEmpty() && !pending.contains(name) && QFileInfo::exists(prefix + name);
        if (!present) {
            clean = false;
            continue;
        }
        if (clean) {
            keepPosition = file.pos();
            continue;
        }
        keptBytes += line.size();
        if (keptBytes > kKeptLinesLimit)
            break;
        kept.append(line);
    }
    if (!clean) {
        file.resize(keepPosition);
        file.seek(keepPosition);
        for (const QByteArray &line : qAsConst(kept)) {
            writeAll(file, line.constData(), line.size());
            writeAll(file, "\n", 1);
        }
    }
    file.flush();
    file.seek(file.size());
}

namespace MirrorUtils {

namespace {

QString mirrorText(const char *text)
{
    return QCoreApplication::translate("zt::MirrorUtils", text);
}

// The canonical form of a path that may not exist yet: its nearest existing
// folder resolved, the rest appended.
QString resolvedPath(const QString &path)
{
    const QFileInfo info(QDir::cleanPath(QDir(path).absolutePath()));
    if (info.exists())
        return info.canonicalFilePath();
    const QString parent = info.absolutePath();
    if (parent == info.absoluteFilePath())
        return parent;
    return resolvedPath(parent) + QLatin1Char('/') + info.fileName();
}

bool liesIn(const QString &path, const QString &folder)
{
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

} // namespace

QString mirrorFolder(const QString &caption, const QString &question, const QString &sourceFolder,
                     const QString &targetFolder)
{
    if (!QFileInfo(sourceFolder).isDir())
        return mirrorText("Složka %1 neexistuje.").arg(QDir::toNativeSeparators(sourceFolder));
    const QString source = resolvedPath(sourceFolder);
    const QString target = resolvedPath(targetFolder);
    if (liesIn(target, source))
        return mirrorText("Cílová složka je umístěna pod zdrojovou.\nCílová:\n") + QDir::toNativeSeparators(targetFolder);
    if (liesIn(source, target))
        return mirrorText("Zdrojová složka je umístěna pod cílovou.\nZdrojová:\n")
               + QDir::toNativeSeparators(sourceFolder);
    if (!question.isEmpty() && modalQuestion(dialogParentWindow(), caption, question) != QMessageBox::Yes)
        return QStringLiteral("-");
    ProgressDialogMirrorDirectory dialog{QDir(sourceFolder), QDir(targetFolder)};
    if (dialog.totalWork() == 0)
        return QString();
    return dialog.runModal();
}

QString copyFileToFolder(const QString &title, const QString &text, const QString &sourceFile,
                         const QString &targetFolder)
{
    if (resolvedPath(QFileInfo(sourceFile).absolutePath()) == resolvedPath(targetFolder))
        return mirrorText("Cílová složka je identická se zdrojovou.\nCílová = Zdrojová:\n")
               + QDir::toNativeSeparators(targetFolder);
    ProgressDialogMirrorDirectory dialog(sourceFile, QDir(targetFolder));
    if (dialog.totalWork() == 0)
        return QString();
    if ((!title.isEmpty() || !text.isEmpty()) && prefs().flag(PrefCp2HomeMsg)) {
        bool silence = false;
        const int answer = MessageBoxWithCheckBox::question(
            &silence, mirrorText("Tento dotaz už nadále nezobrazovat."), dialogParentWindow(), title, text,
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (silence)
            prefs().setFlag(PrefCp2HomeMsg, false);
        if (answer != QMessageBox::Yes)
            return QStringLiteral("-");
    }
    return dialog.runModal();
}

} // namespace MirrorUtils

} // namespace zt
