#pragma once
// Carrying the rows of one document into another page by page. A row of the
// source is recognised in the target by its audit fields, so that the same row
// is updated instead of duplicated, and target rows that the source no longer
// has may be deleted. Only rows whose owner the user map names and whose last
// change falls into the given window are written. The work runs in steps: the
// constructor prepares the target (page matching, page order, missing pages)
// and tells how many steps follow; each merge() does one of them.

#include "document/transfer/itemmediacopy.h"
#include "document/transfer/leftoutitems.h"
#include "document/transfer/pagekeys.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class QSqlDatabase;

namespace zt {

class ScrivoFile;
class SourceDocument;
struct FileItem;

enum MergeMode {
    MergeDataRescue = 0, // a differing item is added as a copy
    MergeSearch = 1,     // nothing is written; the differing owners are collected
    MergeUserData = 2,   // source rows overwrite their counterparts
    MergeUpgrade = 4     // as UserData, without media copies and stroke union; the preview follows the source
};

struct MergeArguments {
    QMap<QString, QString> userMap; // owner in the source -> login written in the target
    bool checkUsers = false;
    SourceDocument *source = nullptr;
    QSqlDatabase *targetDb = nullptr; // null: the open document's connection
    QString targetMediaDir;           // ends with "/"
    QVector<ImportZTBalancedSortTreePage *> pageDescs; // source master pages by ord, not owned
    QList<int> pageIndexes;                            // indexes into pageDescs
    const QHash<QString, int> *typeFilter = nullptr;   // null or empty: every type
    bool questions = false;
    QDateTime changedFrom;
    QDateTime changedTo;
    bool deleteMissing = false;
    QDateTime deleteFrom;
    QDateTime deleteTo;
    int mode = MergeUserData;
};

// The answer to "continue although some item types were not merged?"; the
// default asks with a warning box.
using MergeUnknownTypesQuestion = std::function<bool(const QString &text)>;
void setMergeUnknownTypesQuestion(const MergeUnknownTypesQuestion &question);

class MergeDocuments {
public:
    // The step count goes to *count (-1 on failure, with caption and message set).
    MergeDocuments(int *count, QString *message, QString *caption, const MergeArguments &arguments);
    ~MergeDocuments();
    MergeDocuments(const MergeDocuments &) = delete;
    MergeDocuments &operator=(const MergeDocuments &) = delete;

    // The next step: the steps still to do, 0 when complete, -1 on failure or
    // cancellation (caption and message set).
    int merge(QString *message, QString *caption);

    int mappedPageId(int sourcePageId, int fallback) const { return m_pageIdMap.value(sourcePageId, fallback); }
    // Search mode: the owners of the source rows that differ from the target.
    const QMap<QString, int> &differingLogins() const { return m_differingLogins; }
    // The files and folders the run created in the target media folder.
    const QStringList &createdFiles() const { return m_media.created; }
    // The source rows the run would have written but left out, by the reason.
    const LeftOutItems &leftOut() const { return m_leftOut; }

private:
    bool prepare(QString *message, QString *caption);
    bool readTargetPages();
    void ensureTargetUser(const QString &login);
    QString mergeMasterPage(const ImportZTBalancedSortTreePage &sourcePage, QString *caption);
    QString mergeOnePage(const ImportZTBalancedSortTreePage &sourcePage, const ImportZTBalancedSortTreePage &targetPage,
                         bool subPage);
    // Unites the source's strokes with the target's drawing into a new picture
    // that the item then names (unitedFile); changed when the union differs from
    // the drawing, or when there is no drawing to unite with.
    QString uniteFreeHand(FileItem &item, const FileItem &target, bool &changed, bool &unitedFile);
    QString deleteQuestionsAndAnswers();
    QString mergeQuestionsAndAnswers();
    QString owner(const AuditItems &row) const;
    bool inWindow(const AuditItems &row) const;
    bool deletable(const AuditItems &row) const;
    // Whether every image map of the item may go with it: each belongs to a
    // login whose rows this run may delete and was last changed before the end
    // of the deletion window.
    bool imageMapsDeletable(int itemId, QSqlDatabase *db) const;
    // 1: merged, 0: skipped, -1: unknown (listed)
    int typeState(const QString &type);
    void collectChangingUsers(QSet<QString> &result, int pageId);
    void recordDiffering(const QString &login) { m_differingLogins.insert(login, 1); }
    bool isSearch() const { return m_args.mode == MergeSearch; }

    MergeArguments m_args;
    ScrivoFile *m_file = nullptr;
    QSqlDatabase *m_sourceDb = nullptr;
    QSet<QString> m_targetLogins;
    QList<ImportZTBalancedSortTreePage> m_targetPages;
    QVector<ImportZTBalancedSortTreePage *> m_targetPageArray;
    QStringList m_missingUsers;
    QHash<int, int> m_pageIdMap;
    QMap<int, int> m_pageNumberMap;
    QHash<int, int> m_itemIdMap;
    QHash<int, int> m_groupIdMap;
    QHash<int, int> m_albumIdMap;
    QStringList m_unknownTypes;
    QHash<int, int> m_imageMapIdMap;
    QHash<int, QPair<int, int>> m_pendingImageMapRefs;
    signed char m_imageMapLinkState = 0; // dangling map links cleared before the first new map
    int m_pageCursor = 0;
    int m_imageMapSteps = 0;
    int m_qaSteps = 0;
    QMap<QString, int> m_differingLogins;
    MediaCopyRun m_media;
    LeftOutItems m_leftOut;
};

// Adds every owner of the user map who changed, within [from, to], an item of
// the page, an image map of such an item, or a group or album such an item
// belongs to. With a type filter only its types above 0 count; a type it lacks
// or gives a negative value goes to unknownTypes (each once).
void collectChangingUsers(QSet<QString> &result, const QMap<QString, QString> &userMap,
                          const QHash<QString, int> *typeFilter, const QDateTime &from, const QDateTime &to,
                          int pageId, QSqlDatabase *db, QStringList *unknownTypes = nullptr);

// True when every image map of the item whose audit reads belongs to one of
// the logins (the owner, "Anonymous" read as nobody); *latest is then the
// latest last change among them, invalid when there is none.
bool latestImageMapChange(QDateTime *latest, const QSet<QString> &logins, int itemId, QSqlDatabase *db);

// Builds an engine, runs every step and returns the message of a failure, empty
// on success. Files the run created stay for the caller's transaction; what it
// left out, and why, goes to *notice (empty when nothing).
QString runMergeDocuments(QString *caption, const MergeArguments &arguments, QStringList *createdFiles = nullptr,
                          QString *notice = nullptr);

} // namespace zt
