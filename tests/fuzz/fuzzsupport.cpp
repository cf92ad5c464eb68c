#include "fuzzsupport.h"

#include "config/programpaths.h"
#include "config/resourceinit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace zt::fuzz {

namespace {

QString fuzzsupportWork;

// Closes every modal dialog that opens, answering it with its reject button.
void fuzzsupportCloseModals()
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else if (modal)
            modal->close();
    });
    timer->start();
}

} // namespace

void prepare(int *argc, char ***argv, bool widgets)
{
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    fuzzsupportWork = base + QStringLiteral("/zt-fuzz-%1").arg(getpid());
    QDir(fuzzsupportWork).removeRecursively();
    const QString root = fuzzsupportWork + QStringLiteral("/root");
    const QString program = root + QStringLiteral("/zt3");
    const QString home = fuzzsupportWork + QStringLiteral("/home");
    QDir().mkpath(program);
    QDir().mkpath(home);
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + QStringLiteral("/.local/share")));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir::setCurrent(program);
    QStandardPaths::setTestModeEnabled(true);
    const QString settings = fuzzsupportWork + QStringLiteral("/settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settings + QStringLiteral("/system"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, settings + QStringLiteral("/system"));

    if (widgets) {
        new QApplication(*argc, *argv);
        fuzzsupportCloseModals();
    } else {
        new QCoreApplication(*argc, *argv);
    }
    ensureResources();
    setProgramFolder(program);
    // The folder goes when the process ends normally; a crash leaves it for a look.
    std::atexit([] { QDir(fuzzsupportWork).removeRecursively(); });
}

QString workDir()
{
    return fuzzsupportWork + QStringLiteral("/work");
}

QString freshDir(const QString &name)
{
    const QString path = workDir() + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

QString writeInput(const QString &name, const uint8_t *data, size_t size)
{
    QDir().mkpath(workDir());
    const QString path = workDir() + QLatin1Char('/') + name;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        fail("cannot write the input file");
    return path;
}

void fail(const char *what)
{
    std::fprintf(stderr, "fuzz finding: %s\n", what);
    std::abort();
}

} // namespace zt::fuzz
