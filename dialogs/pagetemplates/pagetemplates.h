#pragma once
// Page templates: ready-made pages kept in template documents, listed by
// name, copied onto a new page of the open document, and the current page
// saved as a template. The template document shipped in the program folder
// ("templates/templates.zt") is only read; pages saved by the user go to the
// user's own template document of the same format in the program's data
// location, made on the first save, so that one user's pages (and the
// scripts on them) never reach another user's chooser.
//
// Each operation opens its template document on the connection
// "qt_sql_tmpl_connection" and removes that connection before it returns,
// also when it fails half-way. The copying of a page with its items, groups,
// albums, image maps and media files between two databases is the page
// copier's; the program has none yet, and tests install a recorder.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QWidget;

namespace zt {

class ScrivoFile;
struct PageRow;

// One listed template page and the document it lies in.
struct TemplatePage {
    QString documentPath;
    int pageId = -1;
};

class TemplatePageCopier {
public:
    virtual ~TemplatePageCopier();
    // Copies the source page onto the current page of the target document;
    // empty on success, else the first error text.
    virtual QString insertTemplatePage(const QSqlDatabase &source, ScrivoFile *target, const QString &sourceMediaBase,
                                       const QString &targetMediaBase, int sourcePageId) = 0;
    // Copies the source document's current page into the target database's
    // page; empty on success, else the first error text.
    virtual QString copyTemplatePages(const QList<PageRow> &targetPages, ScrivoFile *source,
                                      const QSqlDatabase &target, const QString &sourceMediaBase,
                                      const QString &targetMediaBase, int targetPageId) = 0;
};

void setTemplatePageCopier(TemplatePageCopier *copier);
TemplatePageCopier *templatePageCopier();

// The shipped template document and the user's own.
QString shippedTemplateDocumentPath();
QString userTemplateDocumentPath();

// Every template page, the shipped document's first, then the user's, in
// the order the pages table gives them; empty lists when neither opens.
void listTemplatePages(QList<TemplatePage> &pages, QStringList &names);
// Copies the template page onto the open document's current page; true when
// error stayed empty.
bool insertTemplatePageFromTemplates(QString &error, const TemplatePage &page);
// The insert command's work after the chooser: a new page after the current
// one with the template copied onto it, in one savepoint of the open
// document; a failed copy takes the new page back. True on success.
bool insertTemplatePageAfterActPage(QString &error, const TemplatePage &page);
// Appends a copy of the open document's current page to the user's template
// document under the name. True on success.
bool savePageAsTemplate(QString &error, const QString &name);

// The two commands, with their questions and messages. Insert: "Není žádná
// šablona" without templates, else the chooser; an accepted choice is
// inserted and a failure shown under "Chyba". True when a template was
// chosen, inserted or not: the caller then shows the current page again.
bool runInsertTemplatePageCommand(QWidget *parent);
// Save: the name prompt; a confirmed name is saved, a failure shown under
// "Chyba". True when the page was saved.
bool runSavePageAsTemplateCommand(QWidget *parent);

// For tests: the schema upgrade of the user's template document runs once per
// process; this counts how often it ran and lets a test start again.
int templateUpgradeCount();
void resetTemplateUpgradeForTest();

} // namespace zt
