/*
 * Points the process at a temporary folder, so that a bench run has its home, settings and program
 * folder there and not in the user's own. prepareBeforeApp() has to run before the application
 * object is built, because Qt reads the platform name from the environment at that point;
 * prepareAfterApp() then loads the preferences and sets the user. Stopwatch gives elapsed times
 * from a monotonic clock.
 */
#include "benchsetup.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/resourceinit.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdlib>
#include <ctime>
#include <memory>

namespace ztbench {

namespace {

// Created on the first call and deleted with its contents at normal program exit.
QTemporaryDir &benchsetupScratch()
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/zt-bench-XXXXXX"));
    return dir;
}

qint64 benchsetupNowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

} // namespace

QString benchLogin()
{
    return QStringLiteral("teacher");
}

QString scratchDir()
{
    return benchsetupScratch().path();
}

void prepareBeforeApp()
{
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString work = scratchDir();
    const QString home = work + QStringLiteral("/home");
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    QDir().mkpath(home + QStringLiteral("/.config"));
    // The folder has to exist before setCurrent() can enter it; prepareAfterApp() names the same
    // one.
    const QString programDir = work + QStringLiteral("/root/zt3");
    QDir().mkpath(programDir);
    QDir::setCurrent(programDir);
    const QString settings = work + QStringLiteral("/settings");
    QDir().mkpath(settings);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settings + QStringLiteral("/system"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settings + QStringLiteral("/system"));
}

void prepareAfterApp()
{
    zt::ensureResources();
    zt::setProgramFolder(scratchDir() + QStringLiteral("/root/zt3"));
    // Loaded first, so that the zero below stands whatever period was stored.
    zt::prefs().load();
    // A save in the middle of a timed run would be timed with it.
    zt::prefs().autoSavePeriod = 0;
    zt::setCurrentUser(zt::CurrentLogin{benchLogin(), QString(), QString()});
}

Stopwatch::Stopwatch() : m_start(benchsetupNowNs()) {}

void Stopwatch::restart()
{
    m_start = benchsetupNowNs();
}

// Keeps the fraction, 2500000 ns giving 2.5, and leaves the start alone, so it can be read
// repeatedly.
double Stopwatch::ms() const
{
    return double(benchsetupNowNs() - m_start) / 1e6;
}

} // namespace ztbench
