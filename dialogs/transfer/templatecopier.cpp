/*
 * Connects the page templates to the two copy functions of the document transfer through one
 * copier object. Each call keeps its own record of the files it creates, and removes them again
 * when the copy reports an error, before that error is passed on.
 */
#include "dialogs/transfer/templatecopier.h"

#include "dialogs/pagetemplates/pagetemplates.h"
#include "document/records/pagerow.h"
#include "document/scrivofile.h"
#include "document/transfer/pagecontentcopy.h"

namespace zt {

namespace {

class DocumentTemplatePageCopier : public TemplatePageCopier {
public:
    QString insertTemplatePage(const QSqlDatabase &source, ScrivoFile *target, const QString &sourceMediaBase,
                               const QString &targetMediaBase, int sourcePageId) override
    {
        if (!target)
            return QString();
        // Copying a QSqlDatabase gives another handle to the same connection, so the work is done
        // on the caller's database.
        QSqlDatabase db = source;
        MediaCopyRun media;
        const QString error = zt::insertTemplatePage(media, db, *target, sourceMediaBase, targetMediaBase, sourcePageId);
        if (!error.isEmpty())
            media.removeCreated();
        return error;
    }
    QString copyTemplatePages(const QList<PageRow> &, ScrivoFile *source, const QSqlDatabase &target,
                              const QString &sourceMediaBase, const QString &targetMediaBase,
                              int targetPageId) override
    {
        if (!source)
            return QString();
        QSqlDatabase db = target;
        MediaCopyRun media;
        const QString error = zt::copyTemplatePages(media, *source, db, sourceMediaBase, targetMediaBase, targetPageId);
        if (!error.isEmpty())
            media.removeCreated();
        return error;
    }
};

} // namespace

void installTemplatePageCopier()
{
    // Only the address is handed over, so the object must outlive the function; being static, it
    // does.
    static DocumentTemplatePageCopier copier;
    setTemplatePageCopier(&copier);
}

} // namespace zt
