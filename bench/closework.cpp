// The close of a changed and saved document, as the window closes it when the
// program ends: the dated backup of its file, then the document let go. The
// floor copies the file's bytes and syncs them to the disk.

#include "benchsetup.h"
#include "workloads.h"

#include "document/files/datedbackup.h"
#include "document/scrivofile.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace ztbench {

bool BenchRun::runClose()
{
    Series &close = series(QStringLiteral("close"), QStringLiteral("close: dated backup, document let go"));
    const QString folder = scratchDir() + QStringLiteral("/close");
    const QString path = folder + QStringLiteral("/title.zt");
    const QString bak = folder + QStringLiteral("/bak");
    for (int rep = -1; rep < m_options.reps; ++rep) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        if (!QFile::copy(m_options.title, path))
            return false;
        auto doc = std::make_unique<zt::ScrivoFile>(path, false);
        if (!doc->isOpen() || doc->insertPageAfter(1) <= 0 || !doc->save())
            return false;
        Stopwatch sw;
        const zt::DatedBackup backup = zt::makeDatedBackup(path, bak, QDate::currentDate());
        doc.reset();
        const double programMs = sw.ms();
        if (!backup.made) {
            std::fprintf(stderr, "bench: no dated backup: %s\n", qPrintable(backup.error));
            return false;
        }
        const QString plain = folder + QStringLiteral("/plain.zt");
        sw.restart();
        {
            QFile::copy(path, plain);
            QFile copy(plain);
            if (!copy.open(QIODevice::ReadWrite) || ::fsync(copy.handle()) != 0)
                return false;
        }
        const double floorMs = sw.ms();
        if (rep < 0)
            continue;
        close.program << programMs;
        close.floor << floorMs;
        std::fprintf(stderr, "  close rep %d: program %.2f floor %.2f\n", rep, programMs, floorMs);
    }
    QDir(folder).removeRecursively();
    return true;
}

} // namespace ztbench
