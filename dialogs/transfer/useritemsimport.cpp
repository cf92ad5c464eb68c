/*
 * Carries the choice of the import dialog into one run of the merge engine on the open document.
 * The document is saved first, then merged; an error reverts the rows and removes the files the
 * run created. The installed handler wraps this with the window refresh and the closing message.
 */
#include "dialogs/transfer/useritemsimport.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "document/scrivofile.h"
#include "document/transfer/itemmediacopy.h"
#include "document/transfer/mergedocuments.h"
#include "document/transfer/sourcedocument.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zt {

QString importUserItems(SourceDocument &source, const UserItemsChoice &choice, QString &caption, QString *notice)
{
    ScrivoFile *document = currentDocument();
    if (!document || !source.database())
        return QString();
    MergeArguments arguments;
    arguments.userMap = choice.users;
    arguments.checkUsers = true;
    arguments.source = &source;
    // Never the root folder when no document folder has been set.
    arguments.targetMediaDir = currentDocumentDir().isEmpty()
                                   ? QFileInfo(document->fileName()).absolutePath() + QLatin1Char('/')
                                   : mediaBaseDir(homeFolderMode() != 0);
    arguments.pageDescs = choice.pages;
    arguments.pageIndexes = choice.pageRows;
    // Only a pointer is stored here, so choice has to stay alive until the merge has returned.
    arguments.typeFilter = &choice.types;
    arguments.questions = choice.questions;
    arguments.changedFrom = choice.from;
    arguments.changedTo = choice.to;
    arguments.deleteMissing = choice.deleteMissing;
    arguments.deleteFrom = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
    arguments.deleteTo = choice.deleteBefore;
    arguments.mode = MergeUserData;

    // A failed import returns to exactly this state; without it, going back
    // would take the unsaved work of before with it.
    if (!document->save()) {
        caption = QCoreApplication::translate("ExportZT", "Chyba");
        return QCoreApplication::translate("ExportZT", "Dokument se před importem nepodařilo uložit. Import se "
                                                       "neprovedl, neuložené změny zůstávají v dokumentu.");
    }
    // Filled by the merge through files.created, which lets a failed run take back its media as
    // well as its rows.
    MediaCopyRun files;
    // Rows the owner checks refuse are left out quietly for the whole merge.
    const bool quietBefore = document->silentOwnerChecks;
    document->silentOwnerChecks = true;
    const QString error = runMergeDocuments(&caption, arguments, &files.created, notice);
    // Put back before the error is looked at, so the earlier setting returns on both outcomes.
    document->silentOwnerChecks = quietBefore;
    if (!error.isEmpty()) {
        document->revertChanges();
        files.removeCreated();
    }
    return error;
}

void installUserItemsImport(const std::function<void()> &refreshWindow)
{
    // refreshWindow is captured by value, because the handler is called long after this function
    // has returned.
    setUserItemsImporter([refreshWindow](SourceDocument &source, const UserItemsChoice &choice, QString &caption) {
        QString notice;
        const QString error = importUserItems(source, choice, caption, &notice);
        if (!error.isEmpty())
            return error;
        ScrivoFile *document = currentDocument();
        // An import that changed nothing leaves no unsaved changes, and the window is then not
        // rebuilt.
        if (document && document->hasUnsavedChanges() && refreshWindow)
            refreshWindow();
        // Closed before the message, so that the source is not held open while the user reads it.
        source.close();
        modalInformation(dialogParentWindow(), QCoreApplication::translate("ExportZT", "Hotovo"),
                         QCoreApplication::translate("ExportZT", "Import proběhl úspěšně.")
                             + (notice.isEmpty() ? QString() : QStringLiteral("\n\n") + notice));
        return QString();
    });
}

} // namespace zt
