#pragma once
// Fixed tables and values that many units share. Every one is built during static
// initialisation, before main runs, and lives until the program ends.

#include "common/tables/toolid.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFont>
#include <QRegExp>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace zt {

// Icon of each drawing tool by ToolId; 11, 12 and 15 have none (empty text).
extern const QString toolIconPaths[ToolIdCount];

// Default font family of generated exercise texts and of cut-out and text images.
extern const QString defaultFontFamily;

// The description file of a local mirror of a document's media: its name, its
// first line and the date format of its entries.
extern const QString mirrorInfoFileName;
extern const QByteArray mirrorInfoHeader;
extern const QString mirrorDateFormat;

// Colours of the page guide lines, by index.
extern const QColor guideLineColors[10];

// The login of nobody signed in, and the password digest of the empty password
// (MD5 of the empty text in lower-case hexadecimal).
extern const QString anonymousLogin;
extern const QString emptyPasswordDigest;

// The resource folders that the resource update keeps current, in its order.
extern const QStringList resourcePrefixes;

// Web page that explains how to start a program with administrator rights; the

// A search term of the data table that compares a number: optional leading blanks,
// a whole number without leading zero, then "=", "<", ">", "<=" or ">=". Copy it
// before matching: a QRegExp keeps the captures of its last match.
extern const QRegExp numericComparisonPattern;

// Placeholder that the rich-text editor puts where a formula will stand.
extern const QString mtextPlaceholder;

// The exercise template pages among the resources, each enclosed in ":" so that a
// page is sought as ":" + name + ":".
extern const QString templatePageList;

// Name prefix of the temporary files of the program's self-update.
extern const QString updateTempPrefix;

// Folder of the photo database's indexer below its server address.
extern const QString photoIndexerPath;

// The two greys of the image editor's transparency pattern, the mean of the two
// per channel packed as red << 16 | green << 8 | blue, and half the sum of their
// six channel values.
extern const QColor imageCheckerDark;
extern const QColor imageCheckerLight;
extern const int imageCheckerMean;
extern const int imageCheckerHalfSum;

// Colours and font of the script-generating dialogs.
extern const QColor scriptDialogMarkColor;
extern const QColor scriptDialogGrey;
extern const QFont scriptDialogFont;

// Milliseconds since the epoch when the program started.
extern const qint64 programStartMs;
// The folder the program started in (a QDir of the empty path: the current folder).
extern const QDir startFolder;

// True when the file system tells the paths "a" and "A" apart.
bool pathsAreCaseSensitive();
// pathsAreCaseSensitive() as found at start.
extern const bool caseSensitiveFileNames;

} // namespace zt
