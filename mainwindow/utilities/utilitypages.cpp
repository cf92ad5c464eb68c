/*
 * Describes the clock and map pages, chooses the base folder they are unpacked below, unpacks them
 * from the resources and starts the calculator. The paths in a UtilityPage are pieces to append to
 * a base, so a caller takes the base from utilitiesBaseFolder and uses that same one for unpacking
 * and for showing the page.
 */
#include "mainwindow/utilities/utilitypages.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/zipentryreader.h"
#include "common/files/zipfiles.h"
#include "common/paths/documentpaths.h"
#include "config/debuglog.h"
#include "config/programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>

// The archives are compiled into the library; the linker keeps them only when
// something initialises them.
static void utilitypagesInitResources()
{
    // The macro declares a function of the global namespace, so this helper has to stay outside
    // zt.
    Q_INIT_RESOURCE(utilities);
}

namespace zt {

namespace {

QString utilitypagesTr(const char *text)
{
    return QCoreApplication::translate("zt::MainWindow", text);
}

} // namespace

const UtilityPage &clockUtilityPage()
{
    // Made at the first call and kept to the end of the process, so the returned reference stays
    // valid.
    static const UtilityPage page{QStringLiteral(":/html5/clock/resources/web/html5/clock/clock.zip"),
                                  QStringLiteral("/utils/clock/clock.zip"), QStringLiteral("/utils/clock/"),
                                  QStringLiteral("/utils/clock/clock.html")};
    return page;
}

const UtilityPage &mapUtilityPage()
{
    static const UtilityPage page{QStringLiteral(":/html5/mapcr/resources/web/html5/mapcr/mapcr.zip"),
                                  QStringLiteral("/utils/mapcr/mapcr.zip"), QStringLiteral("/utils/mapcr/"),
                                  QStringLiteral("/utils/mapcr/map.html")};
    return page;
}

QString utilitiesBaseFolder(const UtilityPage &utility)
{
    const QString program = programFolder();
    const QString folder = program + utility.folder;
    // mkpath also succeeds for a folder that already exists, so writing is asked about separately.
    // The folder is created as a side effect of the test.
    if (QDir().mkpath(folder) && QFileInfo(folder).isWritable())
        return program;
    return homeRoot();
}

bool unpackUtilityPage(const UtilityPage &utility, const QString &base)
{
    utilitypagesInitResources();
    const QString copy = base + utility.copy;
    const QString folder = base + utility.folder;
    QFile::remove(copy);
    QDir().mkpath(folder);
    // A copy of our own: the resource's read-only mark does not come along.
    {
        // The block closes both files, and so flushes the copy, before the archive is opened from
        // it.
        QFile source(utility.archive);
        QFile target(copy);
        if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::WriteOnly))
            target.write(source.readAll());
    }
    unzFile archive = openZipArchive(copy);
    if (!archive) {
        modalCritical(dialogParentWindow(), utilitypagesTr("Chyba"),
                      utilitypagesTr("Archiv \"%1\" se nepodařilo otevřít.").arg(QDir::toNativeSeparators(copy)),
                      QMessageBox::Ok);
        return false;
    }
    QString refusal;
    const bool written = extractZipEntries(archive, QString(), folder, false, &refusal);
    // Closed before the copy is removed, as Windows does not delete a file that is held open. Both
    // steps run whether or not the entries were written.
    closeZipArchive(archive);
    QFile::remove(copy);
    if (!written)
        debugLog(QStringLiteral("Utility page not unpacked: %1 %2").arg(utility.archive, refusal));
    return written;
}

bool startCalculator(const QString &commandLine)
{
    // Quotes keep a path with spaces whole: "/opt/my calc/calc" -s gives that path as the program
    // and -s as its one argument.
    QStringList arguments = QProcess::splitCommand(commandLine);
    if (arguments.isEmpty())
        return false;
    const QString program = arguments.takeFirst();
    return QProcess::startDetached(program, arguments);
}

} // namespace zt
