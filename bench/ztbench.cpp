// Times the program's own data layer, page scene and unpacker on a generated
// title, each workload beside its plain-SQLite (or plain-unpacker) floor, in
// one process and one run. Prints one "result" line per workload.
//
//   ztbench --title title.zt [--archive archive.zip] [--reps N] [--smoke]
//           [--size-dependent-only] [--only id,id,...]

#include "benchsetup.h"
#include "workloads.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

int ztbenchUsage()
{
    std::fprintf(stderr, "usage: ztbench --title title.zt [--archive archive.zip] [--reps N] [--smoke]\n"
                         "               [--size-dependent-only] [--only id,id,...]\n");
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The set-up moves into a scratch folder; relative paths are the caller's.
    const QDir callerDir = QDir::current();
    ztbench::prepareBeforeApp();
    QApplication app(argc, argv);
    ztbench::prepareAfterApp();

    ztbench::BenchOptions options;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (a == QLatin1String("--smoke")) {
            options.smoke = true;
            continue;
        }
        if (a == QLatin1String("--size-dependent-only")) {
            options.sizeFree = false;
            continue;
        }
        if (next.isEmpty())
            return ztbenchUsage();
        bool ok = true;
        if (a == QLatin1String("--title"))
            options.title = callerDir.absoluteFilePath(next);
        else if (a == QLatin1String("--archive"))
            options.archive = callerDir.absoluteFilePath(next);
        else if (a == QLatin1String("--reps"))
            options.reps = next.toInt(&ok);
        else if (a == QLatin1String("--only"))
            options.only = next.split(QLatin1Char(','), Qt::SkipEmptyParts);
        else
            return ztbenchUsage();
        if (!ok || options.reps < 1)
            return ztbenchUsage();
        ++i;
    }
    if (options.title.isEmpty() || !QFileInfo::exists(options.title))
        return ztbenchUsage();

    ztbench::BenchRun run(options);
    const bool ok = run.run();
    run.print();
    return ok ? 0 : 1;
}
