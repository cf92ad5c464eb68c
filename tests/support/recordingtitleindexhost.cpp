/*
 * Stands in for the program behind the title index: construction registers the object as the
 * current host, and the actions asked of it are appended by name to one list, so a test can check
 * their order. The open path links the calls: opening a title sets it and the document queries
 * read it.
 */
#include "support/recordingtitleindexhost.h"

namespace zt::test {

RecordingTitleIndexHost::RecordingTitleIndexHost()
{
    setTitleIndexHost(this);
}

RecordingTitleIndexHost::~RecordingTitleIndexHost()
{
    // A host installed later stays registered when this one goes.
    if (titleIndexHost() == this)
        setTitleIndexHost(nullptr);
}

bool RecordingTitleIndexHost::openTitleFile(QString &path, bool *closedPrevious)
{
    calls << QStringLiteral("openTitleFile");
    openedPaths << path;
    // A function set by the test replaces the default entirely, so openPath then changes only if
    // that function sets it.
    if (open)
        return open(path, closedPrevious);
    if (closedPrevious)
        *closedPrevious = true;
    openPath = path;
    return true;
}

QString RecordingTitleIndexHost::openDocumentPath()
{
    return openPath;
}

int RecordingTitleIndexHost::openDocumentPageId()
{
    return openPageId;
}

bool RecordingTitleIndexHost::noDocumentOpen()
{
    return openPath.isEmpty();
}

void RecordingTitleIndexHost::showCurrentPage()
{
    calls << QStringLiteral("showCurrentPage");
}

void RecordingTitleIndexHost::quitProgram()
{
    calls << QStringLiteral("quitProgram");
}

void RecordingTitleIndexHost::setupKeyboardButton(QToolButton *button, bool forced)
{
    Q_UNUSED(button);
    // The forced call gets its own name because count compares whole entries.
    calls << (forced ? QStringLiteral("setupKeyboardButton forced") : QStringLiteral("setupKeyboardButton"));
}

void RecordingTitleIndexHost::followDialogState(bool restored)
{
    calls << QStringLiteral("followDialogState");
    followedStates << restored;
}

void RecordingTitleIndexHost::titleIndexChanged()
{
    calls << QStringLiteral("titleIndexChanged");
}

} // namespace zt::test
