#pragma once
// A title index host for tests: installs itself while it lives, records every
// call by name in order and answers with what a test sets.

#include "titles/titleindexhost.h"

#include <QStringList>
#include <functional>

namespace zt::test {

class RecordingTitleIndexHost : public zt::TitleIndexHost {
public:
    RecordingTitleIndexHost();
    ~RecordingTitleIndexHost() override;

    QStringList calls;
    int count(const QString &name) const { return calls.count(name); }
    // The paths openTitleFile was asked for, and the dialog states followed.
    QStringList openedPaths;
    QList<bool> followedStates;

    // What openTitleFile does: by default it opens the path (it becomes the open
    // document) and reports the previous one closed.
    std::function<bool(QString &path, bool *closedPrevious)> open;
    QString openPath;
    int openPageId = -1;

    bool openTitleFile(QString &path, bool *closedPrevious) override;
    QString openDocumentPath() override;
    int openDocumentPageId() override;
    bool noDocumentOpen() override;
    void showCurrentPage() override;
    void quitProgram() override;
    void setupKeyboardButton(QToolButton *button, bool forced) override;
    void followDialogState(bool restored) override;
    void titleIndexChanged() override;
    bool studentUser = false;
    bool isStudentUser() override { return studentUser; }
    // Whether the user keeps a running program-update download at quit.
    bool keepUpdate = false;
    bool keepProgramUpdateDownload(QWidget *) override
    {
        calls << QStringLiteral("keepProgramUpdateDownload");
        return keepUpdate;
    }
};

} // namespace zt::test
