// Zip archives from outside: entry names, whole-entry reads, listings, and both
// ways of unpacking. Nothing may be written outside the target folders.

#include "fuzzsupport.h"

#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

constexpr int kFuzzZipEntries = 64;

void fuzzZipReadEntries(unzFile archive)
{
    if (unzGoToFirstFile(archive) != UNZ_OK)
        return;
    for (int n = 0; n < kFuzzZipEntries; ++n) {
        QString name;
        zt::currentZipEntryName(archive, name);
        int size = 0;
        char *data = zt::readCurrentZipEntry(archive, size);
        if ((data == nullptr) != (size <= 0))
            zt::fuzz::fail("readCurrentZipEntry: buffer and size disagree");
        delete[] data;
        if (unzGoToNextFile(archive) != UNZ_OK)
            return;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = zt::fuzz::writeInput(QStringLiteral("in.zip"), data, size);
    unzFile archive = zt::openZipArchive(path);
    if (!archive)
        return 0;
    fuzzZipReadEntries(archive);
    zt::countZipEntriesWithPrefix(archive, QStringLiteral("d/"));
    QStringList listed;
    zt::listZipEntriesWithPrefix(listed, archive, QString(), QStringLiteral("t/"));

    const QString whole = zt::fuzz::freshDir(QStringLiteral("whole"));
    QString refusal;
    zt::extractZipEntries(archive, QString(), whole, false, &refusal);

    const QString steps = zt::fuzz::freshDir(QStringLiteral("steps"));
    QStringList refused;
    if (unzGoToFirstFile(archive) == UNZ_OK) {
        for (int n = 0; n < kFuzzZipEntries; ++n) {
            if (zt::extractNextZipEntry(refused, archive, QString(), steps) != 0)
                break;
        }
    }
    zt::closeZipArchive(archive);

    // Whatever the archive holds, the work folder holds only the input and the
    // two targets.
    const QStringList top = QDir(zt::fuzz::workDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                | QDir::NoDotAndDotDot);
    if (top != QStringList{QStringLiteral("in.zip"), QStringLiteral("steps"), QStringLiteral("whole")})
        zt::fuzz::fail("an entry was written outside its target folder");
    return 0;
}
