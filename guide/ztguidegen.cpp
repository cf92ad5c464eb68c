// Writes the program's guide title at build time:
//
//   ztguidegen <folder>
//
// The folder (usually <stage>/documents/pub_guide) receives pub_guide.zt, its
// pictures and its title-index icon. The run keeps away from the user's own
// settings: home, settings and program folder lie in a throw-away folder.

#include "guidetitle.h"

#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/resourceinit.h"

#include <QApplication>
#include <QDir>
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
    if (argc != 2) {
        std::fprintf(stderr, "usage: ztguidegen <folder>\n");
        return 2;
    }
    const QString folder = QDir::current().absoluteFilePath(QFile::decodeName(argv[1]));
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
    zt::setProgramFolder(programDir);
    zt::prefs().load();
    // No save may start by itself while the guide is being written.
    zt::prefs().autoSavePeriod = 0;
    return ztguide::writeGuideTitle(folder) ? 0 : 1;
}
