#pragma once
// The machine-wide configuration file zt.ini ("../zt.ini", group "ztcfg") and
// the typed readers of its single keys.

#include "config/currentlogin.h"

#include <QString>

class QSettings;

namespace zt {

// The trimmed text of a key of zt.ini, read anew on every call; from the built-in
// default ":/ini/zt.ini" when "../zt.ini" is not a file. Empty when absent.
// A value that the INI rules split at unquoted commas is given whole, its parts
// joined by ",".
QString iniValue(const QString &key);

// Prepares a QSettings opened on a zt.ini text for reading as iniValue does
// (UTF-8, group "ztcfg"), and reads one key of it as iniValue does.
void prepareIniStore(QSettings &ini);
QString iniStoreValue(const QSettings &ini, const QString &key);

// The program started by the calculator command ("calc").
QString calcProgram();
// The web search page ("search").
QString searchPageUrl();

// The local administrator account: "admin" is "login:encoded password", the name
// is "admin_login", else the display name of the login.
CurrentLogin adminFromIni();

// Automatic dated backups of titles: "backup" when it is a number, else on unless
// the program runs in tablet mode.
bool backupEnabled();

// The debug log file, empty when "debug" is not exactly "1". Decided on the first
// call and kept for the process.
QString debugLogFileName();

// Background colour text of the row buttons of the title index and catalogue
// ("npBtnBgCol"); read on the first call and kept.
QString navigPanelButtonColor();

// The support page: "faq", or the built-in address when that is empty.
QString faqPageUrl();
// The support page address used when zt.ini names none.
QString builtInSupportPageUrl();
// The product's web site ("webSite", without a trailing "/"; written without a
// scheme, as a host or host and port, it gets "https://"), or the built-in
// address when zt.ini names none.
QString productWebSite();
// The product web site's help page on running the program as the administrator.
QString adminHelpAddress();
// Opens the support page in the system's browser.
void openFaqPage();

// True when "internalFullDownload" is exactly "1"; read on the first call and kept.
bool isInternalFullDownload();

// "QtAVBufferSamples" as a decimal integer, -1 when it does not convert; read on
// the first call and kept for the process.
int qtavBufferSamples();

// The budget of one page script run in milliseconds ("scriptRunTime", at least
// 500; 5000 when absent or not a number): the run's pauses count in it, and a
// run that has spent it is stopped. Read on the first call and kept.
int scriptRunTimeMs();
// The most messages one page script run may show ("scriptRunMessages", at
// least 1; 10 when absent or not a number). Read on the first call and kept.
int scriptRunMessages();

// Test seam: forgets the values the readers above keep for the process, so that a
// test can change zt.ini and read again.
void resetIniCachesForTest();

} // namespace zt
