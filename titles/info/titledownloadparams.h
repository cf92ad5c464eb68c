#pragma once
// What the title catalogue learnt of each title from the server, kept for the
// whole process so that a later download of the title's files can size itself:
// a text per title, and the size counters of the title with its workbook list.
// Both maps are keyed by the title name in lower case.

#include <QString>
#include <QStringList>

namespace zt {

// The size counters of a catalogue record. A record counts only when
// databaseSize is above 0; the others are then the size of the ".files" list
// and the bytes of the files at level base, at level full only, and of videos.
struct TitleDownloadParams {
    qint64 databaseSize = 0;
    qint64 filesListSize = 0;
    qint64 baseBytes = 0;
    qint64 fullBytes = 0;
    qint64 videoBytes = 0;
    QString workbooks; // the title's workbook list, paths separated by ':'
};

// Fills the record from "database:list:base:full:video". Fewer than five
// fields, or a field 2 to 5 that is not a non-negative number, or a first field
// that is not a number, leave databaseSize 0 (the others keep what was read).
// The workbook list is stored only when everything parsed. Fields beyond the
// fifth are ignored.
void parseColonSeparatedCounters(TitleDownloadParams &params, const QString &counters, const QString &workbooks);

// The workbook paths of a list such as "documents/wb/a.zt:documents/b.zt":
// back slashes read as slashes, only "documents/<folder>/<file>.zt" entries
// (any letter case) are kept, without their "documents/" prefix, in list order.
QStringList parseWorkbookPathList(const QString &list);

// Called by the catalogue for each title of its list: a non-empty text
// replaces the title's earlier text, and counters whose first number is above
// 0 replace its earlier record.
void registerTitleDownloadParams(const QString &title, const QString &text, const QString &counters,
                                 const QString &workbooks);

// The record stored for the title, or an all-zero one.
TitleDownloadParams titleDownloadParams(const QString &title);

// The text stored for the title, or an empty one.
QString titleDownloadText(const QString &title);

} // namespace zt
