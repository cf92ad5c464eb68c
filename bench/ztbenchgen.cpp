// Makes the inputs of the benchmark: a title of N pages through the store's
// own functions, and the archive of the unpacking workload.
//
//   ztbenchgen --pages N [--items M] [--player-sample tmpl13_sample.xml] --out title.zt
//   ztbenchgen --archive archive.zip [--files N] [--mb M]

#include "benchsetup.h"
#include "benchzip.h"
#include "titlegen.h"

#include <QApplication>
#include <QDir>
#include <QStringList>
#include <cstdio>

namespace {

int ztbenchgenUsage()
{
    std::fprintf(stderr, "usage: ztbenchgen --pages N [--items M] [--player-sample tmpl13_sample.xml] --out title.zt\n"
                         "       ztbenchgen --archive archive.zip [--files N] [--mb M]\n");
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

    ztbench::TitleShape shape;
    QString out;
    QString archive;
    int files = 2000;
    int megabytes = 300;
    const QStringList args = QApplication::arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        bool ok = true;
        if (a == QLatin1String("--pages"))
            shape.pages = next.toInt(&ok);
        else if (a == QLatin1String("--items"))
            shape.itemsPerPage = next.toInt(&ok);
        else if (a == QLatin1String("--player-sample"))
            shape.playerSample = next.isEmpty() ? next : callerDir.absoluteFilePath(next);
        else if (a == QLatin1String("--out"))
            out = next.isEmpty() ? next : callerDir.absoluteFilePath(next);
        else if (a == QLatin1String("--archive"))
            archive = next.isEmpty() ? next : callerDir.absoluteFilePath(next);
        else if (a == QLatin1String("--files"))
            files = next.toInt(&ok);
        else if (a == QLatin1String("--mb"))
            megabytes = next.toInt(&ok);
        else
            return ztbenchgenUsage();
        if (!ok || next.isEmpty())
            return ztbenchgenUsage();
        ++i;
    }
    if (!archive.isEmpty()) {
        if (files < 1 || megabytes < 1)
            return ztbenchgenUsage();
        if (!ztbench::makeArchive(archive, files, qint64(megabytes) << 20)) {
            std::fprintf(stderr, "ztbenchgen: cannot write %s\n", qPrintable(archive));
            return 1;
        }
    }
    if (!out.isEmpty()) {
        if (shape.pages < 1 || shape.itemsPerPage < 1)
            return ztbenchgenUsage();
        if (!ztbench::generateTitle(out, shape))
            return 1;
    }
    if (out.isEmpty() && archive.isEmpty())
        return ztbenchgenUsage();
    return 0;
}
