// Writes the program's guide title at build time:
//
//   ztguidegen <folder>
//   ztguidegen --templates <program folder>
//
// The folder (usually <stage>/documents/pub_guide) receives pub_guide.zt, its
// pictures and its title-index icon. With --templates the program folder
// (usually <stage>/zt3) receives the empty page-template document the program
// makes at its first start, so that the staged tree is complete as installed
// and a start from it writes nothing there. The run keeps away from the user's own
// settings: home, settings and program folder lie in a throw-away folder.

#include "guidetitle.h"

#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/resourceinit.h"
#include "document/files/templatesdocument.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void ztguidegenRedirect(const QString &scratch)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString home = scratch + QStringLiteral("/home");
    QDir().mkpath(home + QStringLiteral("/.config"));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    const QString settings = scratch + QStringLiteral("/settings");
    QDir().mkpath(settings);
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, settings);
        QSettings::setPath(format, QSettings::SystemScope, settings + QStringLiteral("/system"));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const bool templates = argc == 3 && QByteArray(argv[1]) == "--templates";
    if (argc != 2 && !templates) {
        std::fprintf(stderr, "usage: ztguidegen <folder> | ztguidegen --templates <program folder>\n");
        return 2;
    }
    const QString folder = QDir::current().absoluteFilePath(QFile::decodeName(argv[argc - 1]));
    QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/ztguidegen-XXXXXX"));
    if (!scratch.isValid()) {
        std::fprintf(stderr, "ztguidegen: no scratch folder\n");
        return 1;
    }
    ztguidegenRedirect(scratch.path());
    const QString programDir = scratch.path() + QStringLiteral("/root/zt3");
    QDir().mkpath(programDir);
    QApplication app(argc, argv);
    zt::ensureResources();
    if (templates) {
        zt::setProgramFolder(folder);
        // The build makes the output's folder before the run: empty, it is not
        // the program's yet.
        QDir().rmdir(folder + QStringLiteral("/templates"));
        zt::ensureTemplatesDocument();
        if (!QFileInfo::exists(zt::templatesDocumentPath())) {
            std::fprintf(stderr, "ztguidegen: no template document in %s\n", qPrintable(folder));
            return 1;
        }
        return 0;
    }
    zt::setProgramFolder(programDir);
    zt::prefs().load();
    // No save may start by itself while the guide is being written.
    zt::prefs().autoSavePeriod = 0;
    return ztguide::writeGuideTitle(folder) ? 0 : 1;
}
