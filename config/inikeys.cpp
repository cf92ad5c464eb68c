/*
 * Serves the built-in defaults of the zt.ini keys from one constant table and puts them behind the
 * values that zt.ini gives. iniDefault searches the table; iniValueOrDefault asks iniValue first
 * and turns to iniDefault when the text comes back empty; iniDefaultInt converts the table's text
 * and does not look at zt.ini at all. A reader that takes its default from here follows a change
 * of the table without an edit of its own. Nothing here keeps a value that was read, so the
 * functions can be called in any order once static initialization is over.
 */
#include "config/inikeys.h"

#include "config/iniconfig.h"

namespace zt {

namespace {

// When a key is added here it is added to resources/ini/zt.ini as well (the
// tests hold both to what the code reads).
const QList<IniKey> inikeysTable = {
    // programs started by the tools
    {"calc", "", "program the calculator command starts (none: the command does nothing)"},
    {"vkeyb", "onboard", "on-screen keyboard program"},
    // pages on the web
    {"search", "", "web search page"},
    {"faq", "https://www.harbek.cz/quorvane/podpora", "support page (FAQ)"},
    {"webSite", "https://www.harbek.cz/quorvane", "product web site (help pages, change list, data downloads)"},
    {"qrLinkPrefix", "https://qr.zt3.cz/", "address that QR-code links of pages start with"},
    // servers
    {"serviceHost", "www.harbek.cz", "web service (accounts, tests, news, catalogue): host[:port], https"},
    {"documentHost", "www.harbek.cz", "document server of the titles and resources: host[:port], https"},
    {"textbookSiteHost", "www.harbek.cz", "site of the textbooks' web pages"},
    {"updateHost", "www.harbek.cz", "server of the program updates"},
    {"downloadHost", "www.harbek.cz", "server of the installer downloads"},
    {"photodbHost", "", "photo database server (none: the photo database is off)"},
    {"photodb_root", "", "local folder of the photo database instead of its server"},
    {"googleAuthHost", "accounts.google.com", "identity provider of the Google sign-in"},
    {"googleClientId", "", "the program's client id at the identity provider (none: the Google sign-in is off)"},
    {"authSalt", "", "salt of the daily login hash, as the web service uses it (built in when not set)", true},
    {"scrambleKey", "", "key that seals remembered accounts, 32 hex digits (built in when not set)", true},
    {"companyName", "Harbek", "publisher's name shown in texts"},
    {"selfRegistrationAdmin", "", "administrator that self-registered accounts are placed under"},
    // accounts
    {"admin", "", "local administrator account: login:encoded password (written by the setup)"},
    {"admin_login", "", "name shown for the local administrator"},
    {"demoAccount", "", "login of the demo account, whose title index shows only the DEMO_ titles"},
    {"anonymouslogin", "0", "1: the anonymous user signs in by itself (teachers' program only)"},
    {"editAcc", "1", "0: the account editing menus are hidden"},
    {"elevationProgram", "pkexec", "program that runs the updater service's set-up as administrator"},
    // school directory (LDAP)
    {"ldapHost", "", "address of the school directory server (none: found from the machine's domain)"},
    {"ldapBase", "", "search base of the school directory (none: the server's default)"},
    {"ldapLoginAttr", "mail", "attribute that holds the user's login"},
    {"ldapUsersFilter", "", "filter of the users offered for new accounts (none: every entry with the login attribute)"},
    // proxy
    {"proxyEnabled", "", "1: the proxy below is used, 0: none (none: the system's proxy)"},
    {"proxyHost", "", "proxy address"},
    {"proxyPort", "", "proxy port"},
    {"proxyUserID", "", "proxy user for basic authentication"},
    {"proxyPasswd", "", "proxy password (moved into the desktop's secret store at the first start)"},
    // folders
    {"homeEnvVar", "HOME", "environment variable that holds the home folder"},
    {"cacheEnvVar", "", "environment variable, or folder, of the video cache (with video2home=1)"},
    {"localDocRootMirror", "", "local folder that mirrors the data store"},
    // behaviour
    {"lang", "cs_CZ", "language of the user interface"},
    {"npBtnBgCol", "", "background colour of the row buttons of the title index and catalogue"},
    {"backup", "", "dated backups of titles in their bak folder: 1 on, 0 off (none: on unless in tablet mode)"},
    {"autoSavePeriod", "0", "automatic save every so many minutes (0: off)"},
    {"tabletToolsSize", "64", "size of the tool buttons in tablet mode, in pixels"},
    {"defaultScale", "", "default page scale a:b (none: none chosen)"},
    {"newIC", "", "new exercises open in the wizard (wizard) or the configurator (configurator); none: asked"},
    {"internalFullDownload", "0", "1: titles download whole, not just their base"},
    {"QtAVBufferSamples", "", "samples the video player buffers (none: the player's own)"},
    // switches that zt.ini may give (1 on, 0 off)
    {"cp2HomeMsg", "1", "1: ask before a title is mirrored into the home folder"},
    {"video2home", "0", "1: videos are decoded into the home folder"},
    {"createItemInHome", "0", "1: users may create new items in their home folder"},
    {"showNavigPanel", "1", "1: the navigation panel shows"},
    {"showQuickLaunchPanel", "1", "1: the quick launch panel shows"},
    {"showTrashPanel", "1", "1: the trash panel shows"},
    {"showGraphicsToolBar", "1", "1: the graphics tool bar shows"},
    {"showColPalToolBar", "1", "1: the colour palette shows"},
    {"showPreviewDock", "1", "1: the preview dock shows"},
    {"tabletOpt", "0", "1: the program is optimised for tablets"},
    {"searchSelChap", "0", "1: the chapter lists start at the current chapter"},
    {"showPropPanel", "0", "1: the properties panel shows"},
    {"closeWinBut", "0", "1: the panel button that closes popup windows and other program windows shows"},
    {"allowHidePanel", "0", "1: the user may hide the navigation, quick launch and trash panels"},
    {"searchSelPage", "0", "1: the item manager starts at the current page"},
    {"printHighRes", "1", "1: printing in high resolution (only zt.ini sets it)"},
    {"suppressNetConfig", "0", "1: no guide for network drives at the first start"},
    {"enableQML", "0", "1: the QML dialogs are used"},
    {"suppressDocWriteErrMsg", "0", "1: no warning when a document cannot be written"},
    // limits
    {"zipMaxTotalMB", "4096", "zip archives: largest total unpacked size in MB"},
    {"zipMaxRatio", "200", "zip archives: largest packing ratio of an entry"},
    {"xmlMaxDepth", "256", "formulas read into a tree: deepest nesting of elements (deeper ones are refused)"},
    {"scriptRunTime", "5000", "page scripts: budget of one run in milliseconds, its pauses included (at least 500)"},
    {"scriptRunMessages", "10", "page scripts: most messages one run may show (at least 1)"},
    {"minTransferRate", "1024", "downloads: least rate in bytes per second over the window below (0: no least rate)"},
    {"minTransferRateWindow", "60", "downloads: the window of that rate in seconds (at least 5)"},
    // diagnostics
    {"debug", "0", "1: the debug log is written"},
    {"debugFile", "", "file of the debug log (none: debug.log in the program folder)"},
    {"debugImageMap", "0", "detail of the image-map editor's debug output (0: none)"},
};

} // namespace

// Gives the table itself by reference, not a copy, so the entries and the texts they point at stay
// valid while the program runs. The list is a namespace-level object built during static
// initialization; an initializer of a global in another source file must not call this, since the
// order between the two is not fixed.
const QList<IniKey> &iniKeys()
{
    return inikeysTable;
}

// Walks the table from the top and gives the first entry whose key matches exactly, case included:
// "calc" is found, "Calc" is not. A key must therefore appear once; a second entry of the same
// name would never be reached. The search is linear, so a caller in a tight loop should keep the
// result.
QString iniDefault(const QString &key)
{
    for (const IniKey &entry : inikeysTable)
        if (key == QLatin1String(entry.key))
            return QString::fromUtf8(entry.defaultValue);
    // A key with an empty default, such as "calc", and a key missing from the table both give text
    // for which isEmpty() is true, so a misspelt key looks like a setting without a default, not
    // like an error.
    return QString();
}

// An entry that is present but blank counts as absent: with "vkeyb=" in zt.ini the result is
// "onboard", the same as without the line. A text that is not empty comes back unchecked, so
// "autoSavePeriod=abc" gives "abc" and the caller has to convert and range-check it.
QString iniValueOrDefault(const QString &key)
{
    // Read once into a local, because iniValue goes back to the file on every call and a second
    // read could differ from the one tested.
    const QString value = iniValue(key);
    return value.isEmpty() ? iniDefault(key) : value;
}

// Meant for keys whose default is a decimal number: "tabletToolsSize" gives 64. toInt yields 0 for
// anything else, so an empty default ("proxyPort"), a text ("cs_CZ" of "lang") and an unknown key
// give the same 0 as "autoSavePeriod", whose default really is 0.
int iniDefaultInt(const QString &key)
{
    return iniDefault(key).toInt();
}

} // namespace zt
