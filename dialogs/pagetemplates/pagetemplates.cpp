/*
 * Keeps ready-made pages in two SQLite template documents, one shipped and one per user, and
 * passes pages between them and the open document. Each operation uses a short-lived connection
 * under one fixed name, so two must not be alive at once. Listing gives pairs of document path and
 * page id; a chosen pair goes through a savepoint of the open document and the copier, while
 * saving runs the other way in a transaction on the user's document. The copier and the upgrade
 * flag are shared by the whole process.
 */
#include "dialogs/pagetemplates/pagetemplates.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "config/programpaths.h"
#include "dialogs/pagetemplates/pagetmpldialog.h"
#include "document/database/documentschema.h"
#include "document/database/schemaupgrade.h"
#include "document/database/sqlsavepoint.h"
#include "document/records/pagerow.h"
#include "document/scrivofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QVariant>

namespace zt {

namespace {

const char *const pagetemplatesConnection = "qt_sql_tmpl_connection";

// Not owned: whoever installs the copier keeps it alive while it is set. While it is null,
// inserting and saving a template both end with an error text.
TemplatePageCopier *pagetemplatesCopier = nullptr;
bool pagetemplatesUpgraded = false;
int pagetemplatesUpgrades = 0;

QString pagetemplatesTr(const char *text)
{
    return QCoreApplication::translate("PageTemplates", text);
}

QString pagetemplatesMediaBase(const QString &documentPath)
{
    // The closing slash lets a file name be appended directly: "/data/templates/templates.zt"
    // gives "/data/templates/".
    return QFileInfo(documentPath).absolutePath() + QLatin1Char('/');
}

// The template connection for one operation: opened on construction,
// closed and removed when it goes, whatever happened in between.
class PagetemplatesConnection {
public:
    // The shipped document opens read-only and is never upgraded; the
    // user's is upgraded once per process, and made when create is set.
    PagetemplatesConnection(const QString &path, bool readOnly, bool create)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QLatin1String(pagetemplatesConnection));
        db.setDatabaseName(path);
        const bool exists = QFileInfo::exists(path);
        // SQLite creates a missing file on opening, so an absent path is turned away here unless
        // the caller wants it made. An early return leaves m_open false; the destructor still runs
        // and removes the connection name.
        if (!exists && !create)
            return;
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!exists && !QDir().mkpath(QFileInfo(path).absolutePath()))
            return;
        if (!db.open())
            return;
        if (!exists) {
            // A new file has no tables, so the schema comes before the row for document 1. This
            // branch leaves pagetemplatesUpgraded alone, so a later opening can still run the
            // upgrade.
            createDocumentSchema(db);
            QSqlQuery q(db);
            q.prepare(QStringLiteral("insert into documents(id, name, width, height) values(1, :name, 1024, 768)"));
            q.bindValue(QStringLiteral(":name"), QStringLiteral("templates"));
            if (!q.exec()) {
                db.close();
                return;
            }
        } else if (!readOnly && !pagetemplatesUpgraded) {
            pagetemplatesUpgraded = true;
            ++pagetemplatesUpgrades;
            upgradeDocumentSchema(db);
        }
        m_open = true;
    }
    ~PagetemplatesConnection()
    {
        {
            // The inner block ends this handle before removeDatabase(), which Qt requires. The
            // false argument fetches the connection without opening it again.
            QSqlDatabase db = QSqlDatabase::database(QLatin1String(pagetemplatesConnection), false);
            db.close();
        }
        QSqlDatabase::removeDatabase(QLatin1String(pagetemplatesConnection));
    }
    bool isOpen() const { return m_open; }
    // Callers declare this handle, and queries on it, after the connection object, so that they
    // are destroyed before the name is removed.
    QSqlDatabase db() const { return QSqlDatabase::database(QLatin1String(pagetemplatesConnection), false); }

private:
    bool m_open = false;
};

QString pagetemplatesOpenError(const QString &path)
{
    return pagetemplatesTr("Nepodařilo se otevřít databázi ") + QDir::toNativeSeparators(path);
}

} // namespace

TemplatePageCopier::~TemplatePageCopier() = default;

void setTemplatePageCopier(TemplatePageCopier *copier)
{
    pagetemplatesCopier = copier;
}

TemplatePageCopier *templatePageCopier()
{
    return pagetemplatesCopier;
}

QString shippedTemplateDocumentPath()
{
    return programFolder() + QStringLiteral("/templates/templates.zt");
}

QString userTemplateDocumentPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/templates/templates.zt");
}

int templateUpgradeCount()
{
    return pagetemplatesUpgrades;
}

void resetTemplateUpgradeForTest()
{
    pagetemplatesUpgraded = false;
    pagetemplatesUpgrades = 0;
}

void listTemplatePages(QList<TemplatePage> &pages, QStringList &names)
{
    pages.clear();
    names.clear();
    // Index 0 is the shipped document, which makes i == 0 the read-only flag. Listing creates
    // nothing: a user document that does not exist yet is skipped.
    const QString documents[2] = {shippedTemplateDocumentPath(), userTemplateDocumentPath()};
    for (int i = 0; i < 2; ++i) {
        PagetemplatesConnection connection(documents[i], i == 0, false);
        if (!connection.isOpen())
            continue;
        QSqlDatabase db = connection.db();
        for (const PageRow &row : ScrivoFile::allPages(&db)) {
            // Both lists grow together, so position n in names belongs to position n in pages; the
            // chooser's index relies on this.
            pages.append({documents[i], row.id});
            names.append(row.name);
        }
    }
}

bool insertTemplatePageFromTemplates(QString &error, const TemplatePage &page)
{
    error.clear();
    ScrivoFile *document = currentDocument();
    // A TemplatePage carries the path it was listed under, so comparing strings tells the shipped
    // document, opened read-only, from the user's.
    const bool shipped = page.documentPath == shippedTemplateDocumentPath();
    PagetemplatesConnection connection(page.documentPath, shipped, false);
    if (!connection.isOpen()) {
        error = pagetemplatesOpenError(page.documentPath);
        return false;
    }
    if (!document || !pagetemplatesCopier) {
        error = pagetemplatesTr("Šablonu nelze zkopírovat.");
        return false;
    }
    error = pagetemplatesCopier->insertTemplatePage(connection.db(), document, pagetemplatesMediaBase(page.documentPath),
                                                    mediaBaseDir(homeFolderMode() != 0), page.pageId);
    return error.isEmpty();
}

bool insertTemplatePageAfterActPage(QString &error, const TemplatePage &page)
{
    error.clear();
    ScrivoFile *document = currentDocument();
    if (!document)
        return false;
    // Remembered before the insert: the savepoint restores the database, but the page cache and
    // current page of the document object have to be put back separately.
    const int previousPage = document->actPageId();
    SqlSavepoint savepoint(document->connection(), "zt_template_page");
    if (!savepoint.isOpen() || !document->insertPageAfterActPage()) {
        error = pagetemplatesTr("Nepodařilo se vložit novou stránku.");
        return false;
    }
    // The copier writes onto the document's current page, which is why the new page is inserted
    // first. A failed release is handled like a failed copy.
    if (insertTemplatePageFromTemplates(error, page) && savepoint.release())
        return true;
    // A half-copied page does not stay behind.
    savepoint.rollback();
    document->reloadPageCache();
    document->setActPage(previousPage);
    if (error.isEmpty())
        error = pagetemplatesTr("Nepodařilo se vložit novou stránku.");
    return false;
}

bool savePageAsTemplate(QString &error, const QString &name)
{
    error.clear();
    ScrivoFile *document = currentDocument();
    const QString path = userTemplateDocumentPath();
    PagetemplatesConnection connection(path, false, true);
    if (!connection.isOpen()) {
        error = pagetemplatesOpenError(path);
        return false;
    }
    if (!document || !pagetemplatesCopier) {
        error = pagetemplatesTr("Šablonu nelze zkopírovat.");
        return false;
    }
    QSqlDatabase db = connection.db();
    // Page, copied contents and name form one transaction; every failure below rolls it back, so
    // no half-filled template remains.
    if (!db.transaction()) {
        error = pagetemplatesOpenError(path);
        return false;
    }
    // Read before the insert, so the list handed to the copier does not contain the new page. The
    // highest ord sets the insertion point: ords 1, 2 and 5 give 5, an empty document gives 1.
    const QList<PageRow> pages = ScrivoFile::allPages(&db);
    int insertionPoint = 1;
    for (const PageRow &row : pages)
        insertionPoint = qMax(insertionPoint, row.ord);
    QString storeError;
    const int pageId = document->insertPageAfter(insertionPoint, &db, QByteArray(), &storeError);
    if (pageId < 0) {
        db.rollback();
        error = pagetemplatesTr("Nepodařilo se vložit novou stránku na konec databáze ") + storeError;
        return false;
    }
    const QString copyError = pagetemplatesCopier->copyTemplatePages(
        pages, document, db, mediaBaseDir(homeFolderMode() != 0), pagetemplatesMediaBase(path), pageId);
    if (!copyError.isEmpty()) {
        db.rollback();
        error = copyError;
        return false;
    }
    QSqlQuery rename(db);
    rename.prepare(QStringLiteral("update pages set name = :name where id = :id"));
    rename.bindValue(QStringLiteral(":name"), name);
    rename.bindValue(QStringLiteral(":id"), pageId);
    if (!rename.exec()) {
        error = rename.lastError().text();
        db.rollback();
        return false;
    }
    // A commit that fails (a full disk) says why, never an empty "Chyba".
    if (!db.commit()) {
        // Taken before the rollback, since a failing rollback would put its own error in its
        // place.
        error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

bool runInsertTemplatePageCommand(QWidget *parent)
{
    QList<TemplatePage> pages;
    QStringList names;
    listTemplatePages(pages, names);
    if (names.isEmpty()) {
        modalInformation(parent, pagetemplatesTr("Není žádná šablona"), pagetemplatesTr("Žádná šablona nebyla nalezena."));
        return false;
    }
    PageTmplDialog chooser(names, parent);
    if (execModalDialog(&chooser) != QDialog::Accepted)
        return false;
    const int index = chooser.selectedIndex();
    // Covers -1, which a combo box reports when nothing is selected.
    if (index < 0 || index >= pages.size())
        return false;
    QString error;
    if (!insertTemplatePageAfterActPage(error, pages.at(index)))
        modalInformation(parent, pagetemplatesTr("Chyba"), error);
    return true;
}

bool runSavePageAsTemplateCommand(QWidget *parent)
{
    bool ok = false;
    const QString name = modalGetText(parent, pagetemplatesTr("Název šablonové stránky"),
                                      pagetemplatesTr("Název šablonové stránky:"), QLineEdit::Normal, QString(), &ok);
    if (!ok || name.isEmpty())
        return false;
    QString error;
    if (!savePageAsTemplate(error, name)) {
        modalInformation(parent, pagetemplatesTr("Chyba"), error);
        return false;
    }
    return true;
}

} // namespace zt
