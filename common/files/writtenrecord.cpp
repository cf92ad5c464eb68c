#include "common/files/writtenrecord.h"

#include "common/files/temporaries.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

const QLatin1String kWrittenRecordSuffix(".written");

// The relative path stays inside the folder by its name.
bool writtenrecordConfined(const QString &relative)
{
    const QString clean = QDir::cleanPath(relative);
    return !clean.isEmpty() && clean != QLatin1String(".") && !QDir::isAbsolutePath(clean)
        && clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

bool writtenrecordIsCopyTemporary(const QString &name)
{
    // QFile::copy writes into "qt_temp." and six characters beside the target.
    static const QRegularExpression pattern(QStringLiteral("^qt_temp\\.[A-Za-z0-9]{6}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

bool isWrittenRecordName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[A-Za-z0-9]{6}\\.written$"));
    return pattern.match(name).hasMatch();
}

WrittenRecord::~WrittenRecord()
{
    finish();
}

void WrittenRecord::open(const QString &databasePath)
{
    finish();
    const QFileInfo database(databasePath);
    m_database = database.absoluteFilePath();
    m_folder = database.absolutePath();
}

bool WrittenRecord::makeFile()
{
    if (m_file.isOpen())
        return true;
    // The six characters come before the suffix: the prefix ends with ".".
    QFile reserved;
    if (!openNewTemporary(reserved, temporaryPrefixFor(m_database), TemporaryName::SixLettersOrDigits))
        return false;
    const QString name = reserved.fileName() + kWrittenRecordSuffix;
    reserved.close();
    const bool renamed = ::rename(QFile::encodeName(reserved.fileName()).constData(),
                                  QFile::encodeName(name).constData()) == 0;
    if (!renamed) {
        reserved.remove();
        return false;
    }
    m_file.setFileName(name);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        QFile::remove(name);
        return false;
    }
    return true;
}

void WrittenRecord::write(char kind, const QString &path)
{
    if (m_database.isEmpty())
        return;
    const QString relative = QDir(m_folder).relativeFilePath(path);
    if (!writtenrecordConfined(relative) || !makeFile())
        return;
    // One line a path, written at once, so that a kill leaves whole lines.
    m_file.write(QByteArray(1, kind) + ' ' + relative.toUtf8() + '\n');
}

void WrittenRecord::created(const QString &path)
{
    write('C', path);
}

void WrittenRecord::copyingInto(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (m_sweeps.contains(clean))
        return;
    m_sweeps.insert(clean);
    write('S', clean);
}

void WrittenRecord::finish()
{
    m_database.clear();
    m_sweeps.clear();
    if (!m_file.isOpen())
        return;
    m_file.close();
    m_file.remove();
}

int removeStaleWrittenRecords(const QString &folder, const RowsNameFile &named)
{
    int removed = 0;
    for (const QString &recordPath : staleFiles(folder, isWrittenRecordName)) {
        QFile record(recordPath);
        if (!record.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> lines = record.readAll().split('\n');
        record.close();
        const QFileInfo info(recordPath);
        const QString base = info.absolutePath();
        // ".<database>.<six>.written"
        const QString name = info.fileName();
        const QString database =
            base + QLatin1Char('/') + name.mid(1, name.size() - 1 - 7 - int(kWrittenRecordSuffix.size()));
        QStringList created;
        QStringList sweeps;
        for (const QByteArray &line : lines) {
            if (line.size() < 3 || line.at(1) != ' ')
                continue;
            const QString relative = QString::fromUtf8(line.mid(2));
            if (!writtenrecordConfined(relative))
                continue;
            if (line.at(0) == 'C')
                created << relative;
            else if (line.at(0) == 'S')
                sweeps << relative;
        }
        bool keep = false;
        for (int i = created.size() - 1; i >= 0 && !keep; --i) {
            const QString path = base + QLatin1Char('/') + created.at(i);
            struct stat st {};
            // Gone already, or a link put there since: never followed.
            if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode))
                continue;
            const int rows = named(database, QDir::cleanPath(created.at(i)));
            if (rows < 0) {
                keep = true;
                break;
            }
            if (rows > 0)
                continue;
            if (S_ISDIR(st.st_mode)) {
                if (QDir(path).removeRecursively())
                    ++removed;
            } else if (S_ISREG(st.st_mode) && ::unlink(QFile::encodeName(path).constData()) == 0) {
                ++removed;
            }
        }
        if (keep)
            continue;
        for (const QString &sweep : sweeps) {
            const QString path = base + QLatin1Char('/') + sweep;
            if (QFileInfo(path).isSymLink() || !QFileInfo(path).isDir())
                continue;
            removed += removeStaleFiles(path, [](const QString &file) {
                return writtenrecordIsCopyTemporary(file) || isProgramTemporaryName(file);
            });
        }
        QFile::remove(recordPath);
    }
    return removed;
}

} // namespace zt
