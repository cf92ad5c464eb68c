#pragma once
// Two long folder operations under progress dialogs the user cannot close, one
// small step per pass of the event loop.
//
// ProgressDialogMoveDirs moves whole folders given as (source, destination)
// pairs: by one rename where the destination does not exist and the file system
// allows it, otherwise file by file. A rename never replaces anything: a move
// that finds its target taken stops with its message. Across file systems a
// file is copied whole, synced and compared before its source is removed, so a
// failure never leaves a file only half in place. Symbolic links move as links.
//
// ProgressDialogWinSecur gives every folder and file below a root the users-group
// grant and reports at the end how many it could change. Links are not followed
// and get no grant.

#include "common/widgets/progressdialogbreakable.h"
#include "platform/accessgrant.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace zt {

using FolderPair = QPair<QString, QString>;

// Steps of a file-by-file move: files + 2 per folder (open, remove), summed over
// the tree.
quint64 countMoveSteps(const QString &folder);
// Steps of the access walk: files + 1 per folder, summed over the tree.
quint64 countAclSteps(const QString &folder);

// Moves one file without ever replacing the target: a rename, or across file
// systems a whole synced copy that is compared with the source before the source
// goes. False when the target exists or anything fails; the source then stays.
bool moveFileNoReplace(const QString &source, const QString &target);

struct MoveDirsTask {
    QString source;
    QString destination;
    QStringList entries;
};

class ProgressDialogMoveDirs : public ProgressDialogUnbreakable {
    Q_OBJECT
public:
    // The pairs must outlive the dialog.
    ProgressDialogMoveDirs(const QList<FolderPair> &pairs, QWidget *parent);
    ~ProgressDialogMoveDirs() override;

    // The move stopped at a failure (its message has been shown).
    bool failed() const { return m_failed; }

protected:
    bool start() override;
    bool step() override;

private:
    bool fail(const QString &text);
    bool openTask(MoveDirsTask *task);
    bool countStep();

    const QList<FolderPair> &pairs;
    QList<int> pending;
    quint64 stepCounter = 1;
    double scale = 0;
    QList<MoveDirsTask *> stack;
    bool filePhase = false;
    bool m_failed = false;
};

struct WinSecurTask {
    QString folder;
    QStringList entries;
};

class ProgressDialogWinSecur : public ProgressDialogUnbreakable {
    Q_OBJECT
public:
    ProgressDialogWinSecur(const QString &rootPath, QWidget *parent);
    ~ProgressDialogWinSecur() override;

    quint64 filesChanged = 0;
    quint64 foldersChanged = 0;
    quint64 filesFailed = 0;
    quint64 foldersFailed = 0;

    // The summary text of a walk in which something failed.
    static QString reportText(quint64 foldersChanged, quint64 filesChanged, quint64 foldersFailed,
                              quint64 filesFailed);

protected:
    bool start() override;
    bool step() override;

private:
    void openTask(WinSecurTask *task);
    bool countStep();

    QString rootPath;
    UsersFullAccessAcl *acl = nullptr;
    quint64 stepCounter = 1;
    double scale = 0;
    QList<WinSecurTask *> stack;
    bool filePhase = false;
};

} // namespace zt
