/*
 * Reads the program's settings from zt.ini and turns them into typed values with defaults. Stored
 * values come through iniValue, which opens the file, or the built-in copy when there is none, on
 * each call. Getters backed by IniconfigCache ask once and keep that answer until
 * resetIniCachesForTest, so a later edit of the file does not reach them; the others ask again
 * each time.
 */
#include "config/iniconfig.h"
#include "config/inikeys.h"

#include "config/prefs.h"
#include "config/programpaths.h"
#include "config/resourceinit.h"
#include "config/userdisplayname.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace zt {

namespace {

// An unset optional means not asked yet, which keeps an empty text, false or -1 usable as a
// remembered answer. The getters hold the mutex while they read the file, and it is not recursive:
// code run under it must not call another cached getter.
struct IniconfigCache {
    QMutex mutex;
    std::optional<QString> debugLogFileName;
    std::optional<QString> navigPanelButtonColor;
    std::optional<bool> internalFullDownload;
    std::optional<int> qtavBufferSamples;
    std::optional<int> scriptRunTimeMs;
    std::optional<int> scriptRunMessages;
};

IniconfigCache &iniconfigCache()
{
    static IniconfigCache cache;
    return cache;
}

} // namespace

QString iniStoreValue(const QSettings &ini, const QString &key)
{
    QVariant v = ini.value(key, QVariant());
    // The INI rules turn an unquoted value with commas into a list of its parts;
    // the key's text is the whole value.
    if (v.type() == QVariant::StringList)
        return v.toStringList().join(QLatin1Char(',')).trimmed();
    // A missing key gives an empty text, so callers cannot tell it from a key without a value.
    return v.toString().trimmed();
}

void prepareIniStore(QSettings &ini)
{
    // IniFileEditor writes the file as UTF-8; read it the same way.
    ini.setIniCodec("UTF-8");
    // Keys are looked up inside this group from here on. Groups nest, so a store is to be prepared
    // only once.
    ini.beginGroup(QStringLiteral("ztcfg"));
}

QString iniValue(const QString &key)
{
    QString path = iniFilePath();
    // The built-in copy replaces a missing file as a whole. A file that exists but lacks the key
    // yields an empty text, not the built-in value.
    if (!QFileInfo(path).isFile()) {
        ensureResources();
        path = QStringLiteral(":/ini/zt.ini");
    }
    QSettings ini(path, QSettings::IniFormat);
    prepareIniStore(ini);
    return iniStoreValue(ini, key);
}

QString calcProgram()
{
    return iniValue(QStringLiteral("calc"));
}

QString searchPageUrl()
{
    return iniValue(QStringLiteral("search"));
}

CurrentLogin adminFromIni()
{
    CurrentLogin r;
    QString a = iniValue(QStringLiteral("admin"));
    // Splits at the last colon, so a login may contain colons and a password may not: "a:b:c"
    // gives login "a:b" and password "c". Without a colon the whole text is the login.
    int colon = a.lastIndexOf(QLatin1Char(':'));
    if (colon >= 0) {
        r.login = a.left(colon);
        r.password = a.mid(colon + 1);
    } else {
        r.login = a;
    }
    r.name = iniValue(QStringLiteral("admin_login"));
    if (r.name.isEmpty())
        r.name = userDisplayName(r);
    return r;
}

bool backupEnabled()
{
    bool ok = false;
    int v = iniValue(QStringLiteral("backup")).toInt(&ok, 10);
    // Any whole number except 0 switches backups on; a missing or unreadable value leaves it to
    // the tablet preference.
    if (ok)
        return v != 0;
    return !prefs().flag(PrefTabletOpt);
}

QString debugLogFileName()
{
    IniconfigCache &c = iniconfigCache();
    QMutexLocker lock(&c.mutex);
    if (!c.debugLogFileName) {
        QString name;
        // Only the exact text "1" counts. Otherwise the empty name is remembered, which the debug
        // log takes as switched off.
        if (iniValue(QStringLiteral("debug")) == QLatin1String("1")) {
            name = iniValue(QStringLiteral("debugFile"));
            if (name.isEmpty())
                name = programFolder() + QDir::separator() + QStringLiteral("debug.log");
        }
        c.debugLogFileName = name;
    }
    return *c.debugLogFileName;
}

QString navigPanelButtonColor()
{
    IniconfigCache &c = iniconfigCache();
    QMutexLocker lock(&c.mutex);
    if (!c.navigPanelButtonColor)
        c.navigPanelButtonColor = iniValue(QStringLiteral("npBtnBgCol"));
    return *c.navigPanelButtonColor;
}

QString builtInSupportPageUrl()
{
    return iniDefault(QStringLiteral("faq"));
}

QString faqPageUrl()
{
    QString url = iniValue(QStringLiteral("faq"));
    if (url.isEmpty())
        url = builtInSupportPageUrl();
    return url;
}

QString productWebSite()
{
    QString url = iniValue(QStringLiteral("webSite")).trimmed();
    // Every final slash goes, because adminHelpAddress appends a path that starts with one. A
    // value made only of slashes ends up empty and takes the default.
    while (url.endsWith(QLatin1Char('/')))
        url.chop(1);
    if (url.isEmpty())
        return QStringLiteral("https://www.harbek.cz/quorvane");
    // Written like the other servers' keys, as a host (and port and path): the
    // site is reached over HTTPS as they are.
    if (!url.contains(QStringLiteral("://")))
        url.prepend(QStringLiteral("https://"));
    return url;
}

QString adminHelpAddress()
{
    return productWebSite() + QStringLiteral("/help/android/pages/faq.php#runadmin");
}

void openFaqPage()
{
    QDesktopServices::openUrl(QUrl(faqPageUrl(), QUrl::TolerantMode));
}

bool isInternalFullDownload()
{
    IniconfigCache &c = iniconfigCache();
    QMutexLocker lock(&c.mutex);
    if (!c.internalFullDownload)
        c.internalFullDownload = iniValue(QStringLiteral("internalFullDownload")) == QLatin1String("1");
    return *c.internalFullDownload;
}

int qtavBufferSamples()
{
    IniconfigCache &c = iniconfigCache();
    QMutexLocker lock(&c.mutex);
    if (!c.qtavBufferSamples) {
        bool ok = false;
        int v = iniValue(QStringLiteral("QtAVBufferSamples")).toInt(&ok, 10);
        // -1 stands for a missing or unreadable number.
        c.qtavBufferSamples = ok ? v : -1;
    }
    return *c.qtavBufferSamples;
}

namespace {
// A whole number of zt.ini at least minimum, the default when absent or not one.
int iniconfigBoundedInt(const QString &key, int fallback, int minimum)
{
    bool ok = false;
    const int v = iniValue(key).toInt(&ok, 10);
    // A number that is too small is raised, not replaced: scriptRunTime 100 becomes 500, while
    // "abc" gives the default.
    return ok ? std::max(v, minimum) : fallback;
}
} // namespace

int scriptRunTimeMs()
{
    IniconfigCache &c = iniconfigCache();
    QMutexLocker lock(&c.mutex);
    if (!c.scriptRunTimeMs)
        c.scriptRunTimeMs = iniconfigBoundedInt(QStringLiteral("scriptRunTime"), iniDefaultInt(QStringLiteral("scriptRunTime")), 500);
    return *c.scriptRunTimeMs;
}

int scriptRunMessages()
{
    IniconfigCache &c = iniconfigCache();
    QMutexLocker lock(&c.mutex);
    if (!c.scriptRunMessages)
        c.scriptRunMessages = iniconfigBoundedInt(QStringLiteral("scriptRunMessages"), iniDefaultInt(QStringLiteral("scriptRunMessages")), 1);
    return *c.scriptRunMessages;
}

void resetIniCachesForTest()
{
    IniconfigCache &c = iniconfigCache();
    QMutexLocker lock(&c.mutex);
    // Each optional of IniconfigCache has to be cleared here, or a value from one test would live
    // on in the next.
    c.debugLogFileName.reset();
    c.navigPanelButtonColor.reset();
    c.internalFullDownload.reset();
    c.qtavBufferSamples.reset();
    c.scriptRunTimeMs.reset();
    c.scriptRunMessages.reset();
}

} // namespace zt
