// Page templates with a recording page copier: the list of the shipped and
// the user's template pages, the chooser and the page its position names,
// saving at the end of the user's template document under the typed name,
// the one schema upgrade per process, the connection gone after every
// operation, and failures that leave both documents as they were.

#include "support/testenv.h"

#include "../lists/listsfixture.h"

#include "dialogs/pagetemplates/pagetemplates.h"
#include "dialogs/pagetemplates/pagetmpldialog.h"
#include "document/database/documentschema.h"
#include "document/records/pagerow.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

using listsfixture::Document;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// Every test that touches a template document checks that this name is no longer registered.
// QSqlDatabase::contains turns false only after removeDatabase, so merely closing the connection
// would not pass.
const QString pagetemplatesTestConnection = QStringLiteral("qt_sql_tmpl_connection");

// Stands in for the real copier: it copies nothing and only notes what it was asked to do. It
// registers itself on construction and clears the registration on destruction, so keep one
// instance at a time and let it outlive the calls under test.
class RecordingCopier : public zt::TemplatePageCopier {
public:
    QStringList calls;
    // Handed back by both copy methods. Empty lets the operation succeed; any other text is the
    // failure that must reach the caller unchanged, as failures() checks.
    QString answer;
    // Overwritten on each call, so it describes the last one.
    bool connectionOpenDuringCall = false;
    RecordingCopier() { zt::setTemplatePageCopier(this); }
    ~RecordingCopier() override { zt::setTemplatePageCopier(nullptr); }
    QString insertTemplatePage(const QSqlDatabase &source, zt::ScrivoFile *target, const QString &sourceBase,
                               const QString &, int sourcePageId) override
    {
        connectionOpenDuringCall = source.isOpen();
        // The target's current ord is read during the call, so the text also proves order: "onto
        // 2" means the new page already existed and was current before the copy began. Of the
        // source path only the directory name is kept, which keeps the expected text free of
        // machine-specific paths.
        calls << QStringLiteral("insert %1 onto %2 from %3")
                     .arg(sourcePageId)
                     .arg(target->actPageOrd())
                     .arg(QFileInfo(sourceBase).dir().dirName());
        return answer;
    }
    QString copyTemplatePages(const QList<zt::PageRow> &targetPages, zt::ScrivoFile *source, const QSqlDatabase &target,
                              const QString &, const QString &, int targetPageId) override
    {
        connectionOpenDuringCall = target.isOpen();
        // Here the open document is the source, so its current ord names the page being saved. The
        // id and the list size belong to the template document.
        calls << QStringLiteral("copy %1 into %2 of %3").arg(source->actPageOrd()).arg(targetPageId).arg(targetPages.size());
        return answer;
    }
};

// A template document with pages of those names (ords 1, 2, ...), written on
// a connection of its own (the open document keeps the default one).
void pagetemplatesWrite(const QString &path, const QStringList &names)
{
    // SQLite can create a database file but not the directories above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The schema has to be created in an empty file, and pages of an earlier call would shift the
    // ords.
    QFile::remove(path);
    {
        // The inner block ends the life of db and q before removeDatabase. Qt requires that no
        // QSqlDatabase or query still uses a connection when it is removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        zt::createDocumentSchema(db);
        QSqlQuery q(db);
        // The pages below refer to this row through doc_id 1.
        QVERIFY(q.exec(QStringLiteral("insert into documents(id, name, width, height) values(1, 't', 800, 600)")));
        for (int i = 0; i < names.size(); ++i) {
            q.prepare(QStringLiteral("insert into pages(ord, name, doc_id) values(:ord, :name, 1)"));
            q.bindValue(QStringLiteral(":ord"), i + 1);
            q.bindValue(QStringLiteral(":name"), names.at(i));
            QVERIFY(q.exec());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
}

// Gives the first column of the first row, or an invalid QVariant when the query fails or finds
// nothing, which toInt() turns into 0. It reads the file over its own connection, so it sees what
// was committed and not what the tested code holds in memory.
QVariant pagetemplatesValue(const QString &path, const QString &sql)
{
    QVariant result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        if (q.exec(sql) && q.next())
            result = q.value(0);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    return result;
}

// An unreadable file yields a fixed word instead of a hash, so comparing two digests also notices
// a document that has appeared or vanished.
QByteArray pagetemplatesDigest(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : "missing";
}

} // namespace

class TestPageTemplates : public QObject {
    Q_OBJECT

    void init()
    {
        // Set before the removals, so that paths taken from QStandardPaths point to the test
        // location and not to the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(zt::shippedTemplateDocumentPath());
        QFile::remove(zt::userTemplateDocumentPath());
        // The upgrade state lasts for the whole process. Without the reset, the count in
        // upgradeOncePerProcess() would depend on which tests ran earlier.
        zt::resetTemplateUpgradeForTest();
    }

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void noTemplatesNoChooser()
    {
        init();
        Document d(QStringLiteral("none"));
        RecordingCopier copier;
        QList<zt::TemplatePage> pages;
        QStringList names;
        zt::listTemplatePages(pages, names);
        QVERIFY(pages.isEmpty());
        // The listing above covered absent files; the command now meets a shipped document that
        // exists but holds no pages, and must treat it the same way.
        pagetemplatesWrite(zt::shippedTemplateDocumentPath(), {});
        // Has to be in place before the command runs, because the modal box blocks until something
        // answers it.
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        QVERIFY(!zt::runInsertTemplatePageCommand(nullptr));
        QCOMPARE(answer.titles(), QStringList{"Není žádná šablona"});
        QCOMPARE(answer.texts(), QStringList{"Žádná šablona nebyla nalezena."});
        QCOMPARE(answer.answered(), 1);
        QVERIFY(copier.calls.isEmpty());
        QVERIFY(!QSqlDatabase::contains(pagetemplatesTestConnection));
    }

    // Shipped pages first, then the user's; with two equal names the chosen
    // position decides the page copied.
    void chooserPositionDecidesThePage()
    {
        init();
        Document d(QStringLiteral("choose"));
        pagetemplatesWrite(zt::shippedTemplateDocumentPath(), {"Stejná", "Stejná"});
        // Positions 0 and 1 are now the two shipped pages of equal name, and position 2 is the
        // user's page.
        pagetemplatesWrite(zt::userTemplateDocumentPath(), {"Moje"});
        const QByteArray shipped = pagetemplatesDigest(zt::shippedTemplateDocumentPath());
        RecordingCopier copier;
        QList<zt::TemplatePage> pages;
        QStringList names;
        zt::listTemplatePages(pages, names);
        QCOMPARE(names, (QStringList{"Stejná", "Stejná", "Moje"}));
        QCOMPARE(pages.at(2).documentPath, zt::userTemplateDocumentPath());
        QVERIFY(!QSqlDatabase::contains(pagetemplatesTestConnection));

        QStringList offered;
        ModalAnswerer answer([&offered](QWidget *modal) {
            auto *chooser = qobject_cast<zt::PageTmplDialog *>(modal);
            QVERIFY(chooser);
            QCOMPARE(chooser->windowTitle(), QStringLiteral("Výběr šablony"));
            for (int i = 0; i < chooser->comboBox()->count(); ++i)
                offered << chooser->comboBox()->itemText(i);
            // Position 1 is the second "Stejná". A lookup by name would find the first one, and
            // the page id recorded by the copier would then differ from pages.at(1).pageId.
            chooser->comboBox()->setCurrentIndex(1);
            chooser->findChild<QPushButton *>(QStringLiteral("butOK"))->click();
        });
        QVERIFY(zt::runInsertTemplatePageCommand(nullptr));
        QCOMPARE(offered, names);
        QCOMPARE(copier.calls, QStringList{QStringLiteral("insert %1 onto 2 from templates").arg(pages.at(1).pageId)});
        QVERIFY(copier.connectionOpenDuringCall);
        // The document starts with 6 pages and page 1 current; the new page goes right after it,
        // giving 7 pages with ord 2 current.
        QCOMPARE(d.doc->pageCount(), 7);
        QCOMPARE(d.doc->actPageOrd(), 2);
        QVERIFY(!QSqlDatabase::contains(pagetemplatesTestConnection));
        // The shipped document is only read.
        QCOMPARE(pagetemplatesDigest(zt::shippedTemplateDocumentPath()), shipped);
    }

    void cancellingChangesNothing()
    {
        init();
        Document d(QStringLiteral("cancel"));
        pagetemplatesWrite(zt::userTemplateDocumentPath(), {"Moje"});
        const QByteArray before = pagetemplatesDigest(zt::userTemplateDocumentPath());
        RecordingCopier copier;
        {
            // Each answerer sits in its own block, so the one for the chooser is gone before the
            // one for the name prompt is installed.
            ModalAnswerer answer([](QWidget *modal) {
                modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
            });
            QVERIFY(!zt::runInsertTemplatePageCommand(nullptr));
            QCOMPARE(answer.answered(), 1);
        }
        {
            ModalAnswerer answer([](QWidget *modal) { static_cast<QDialog *>(modal)->reject(); });
            QVERIFY(!zt::runSavePageAsTemplateCommand(nullptr));
            QCOMPARE(answer.answered(), 1);
        }
        QVERIFY(copier.calls.isEmpty());
        QCOMPARE(d.doc->pageCount(), 6);
        QVERIFY(!d.doc->hasUnsavedChanges());
        // Compared byte for byte, so even a write that leaves the page list alone would show.
        QCOMPARE(pagetemplatesDigest(zt::userTemplateDocumentPath()), before);
    }

    void savingAppendsUnderTheTypedName_data()
    {
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<int>("ord");
        // The first save into a document that does not exist yet lands on ord 2, not 1. With seven
        // pages the expected ord is 7 + 1 = 8.
        QTest::newRow("no template document yet") << QStringList() << 2;
        QTest::newRow("largest ord 7") << QStringList{"a", "b", "c", "d", "e", "f", "g"} << 8;
    }

    void savingAppendsUnderTheTypedName()
    {
        QFETCH(QStringList, existing);
        QFETCH(int, ord);
        init();
        Document d(QStringLiteral("save"));
        // The source page gets a name unlike the typed one, so the check below cannot pass by the
        // old name being carried over.
        d.doc->setPageName(d.doc->actPageId(), QStringLiteral("Zdrojová"));
        // An empty list writes no file at all, which leaves the absent document that init() set
        // up.
        if (!existing.isEmpty())
            pagetemplatesWrite(zt::userTemplateDocumentPath(), existing);
        RecordingCopier copier;
        ModalAnswerer answer([](QWidget *modal) {
            auto *ask = qobject_cast<QInputDialog *>(modal);
            QVERIFY(ask);
            QCOMPARE(ask->windowTitle(), QStringLiteral("Název šablonové stránky"));
            ask->setTextValue(QStringLiteral("Pracovní list"));
            ask->accept();
        });
        QVERIFY(zt::runSavePageAsTemplateCommand(nullptr));
        const QString path = zt::userTemplateDocumentPath();
        QCOMPARE(pagetemplatesValue(path, QStringLiteral("select max(ord) from pages")).toInt(), ord);
        QCOMPARE(pagetemplatesValue(path, QStringLiteral("select name from pages where ord = %1").arg(ord)).toString(),
                 QStringLiteral("Pracovní list"));
        QCOMPARE(copier.calls.size(), 1);
        // Only the start is compared, since the id of the new page is assigned by the template
        // database. The 1 is the ord of the page being saved.
        QVERIFY(copier.calls.first().startsWith(QLatin1String("copy 1 into ")));
        QVERIFY(!QSqlDatabase::contains(pagetemplatesTestConnection));
    }

    void upgradeOncePerProcess()
    {
        init();
        Document d(QStringLiteral("upgrade"));
        pagetemplatesWrite(zt::shippedTemplateDocumentPath(), {"Lodě"});
        pagetemplatesWrite(zt::userTemplateDocumentPath(), {"Moje"});
        RecordingCopier copier;
        QList<zt::TemplatePage> pages;
        QStringList names;
        // Three listings, one save and one insert, over both documents, must together count as a
        // single upgrade.
        for (int i = 0; i < 3; ++i)
            zt::listTemplatePages(pages, names);
        QString error;
        QVERIFY(zt::savePageAsTemplate(error, QStringLiteral("Další")));
        QVERIFY(zt::insertTemplatePageFromTemplates(error, pages.at(1)));
        QCOMPARE(zt::templateUpgradeCount(), 1);
    }

    void failures()
    {
        init();
        Document d(QStringLiteral("failures"));
        RecordingCopier copier;
        QString error;
        // The directory itself does not exist. SQLite would create a missing file in an existing
        // directory, and the open would then succeed.
        const zt::TemplatePage missing{TestEnv::root() + QStringLiteral("/nikde/templates.zt"), 1};
        QVERIFY(!zt::insertTemplatePageFromTemplates(error, missing));
        QCOMPARE(error, QStringLiteral("Nepodařilo se otevřít databázi ") + QDir::toNativeSeparators(missing.documentPath));
        QVERIFY(!QSqlDatabase::contains(pagetemplatesTestConnection));

        // A failed copy takes the new page back.
        pagetemplatesWrite(zt::shippedTemplateDocumentPath(), {"Lodě"});
        QList<zt::TemplatePage> pages;
        QStringList names;
        zt::listTemplatePages(pages, names);
        const int before = d.doc->actPageId();
        // From here on the copier reports failure, which happens after the new page has been added
        // and so forces the operation to undo it.
        copier.answer = QStringLiteral("Duplicitní id obrázkové mapy.");
        QVERIFY(!zt::insertTemplatePageAfterActPage(error, pages.first()));
        QCOMPARE(error, copier.answer);
        QCOMPARE(d.doc->pageCount(), 6);
        // Checked in the database as well as in the document object, because a page removed from
        // only one of them would leave the two disagreeing.
        QCOMPARE(listsfixture::value(QStringLiteral("select count(*) from pages")).toInt(), 6);
        QCOMPARE(d.doc->actPageId(), before);
        QVERIFY(!QSqlDatabase::contains(pagetemplatesTestConnection));
        // Through the command: the failure under "Chyba", and a chosen
        // template still has the current page shown again.
        {
            ModalAnswerer answer([](QWidget *modal) {
                // Serves both dialogs in turn: the chooser has a child named butOK, while the
                // message box has none and falls through to its standard Ok button.
                if (auto *button = modal->findChild<QPushButton *>(QStringLiteral("butOK")))
                    button->click();
                else if (auto *box = qobject_cast<QMessageBox *>(modal))
                    box->button(QMessageBox::Ok)->click();
            });
            // Two dialogs follow each other, the chooser and then the error box, so one answer is
            // not enough.
            answer.setRepeat(true);
            // True although the copy failed: the result says that a template was chosen, not that
            // a page was added.
            QVERIFY(zt::runInsertTemplatePageCommand(nullptr));
            QCOMPARE(answer.answered(), 2);
            QCOMPARE(answer.titles().value(1), QStringLiteral("Chyba"));
            QCOMPARE(answer.texts().value(1), copier.answer);
            QCOMPARE(d.doc->pageCount(), 6);
        }

        // Saving: a failed copy rolls the template document back.
        pagetemplatesWrite(zt::userTemplateDocumentPath(), {"Moje"});
        QVERIFY(!zt::savePageAsTemplate(error, QStringLiteral("Nová")));
        QCOMPARE(error, copier.answer);
        QCOMPARE(pagetemplatesValue(zt::userTemplateDocumentPath(), QStringLiteral("select count(*) from pages")).toInt(), 1);

        // A refused page insert names the store's text.
        copier.answer.clear();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trigger"));
            db.setDatabaseName(zt::userTemplateDocumentPath());
            QVERIFY(db.open());
            QSqlQuery q(db);
            // The trigger is stored in the file, so it also acts on the connection that the save
            // opens later. raise(abort) makes the insert fail with the given text as the database
            // error.
            QVERIFY(q.exec(QStringLiteral("create trigger no_pages before insert on pages "
                                          "begin select raise(abort, 'zamítnuto'); end")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("trigger"));
        // Answers whatever message boxes the refused insert brings up; an unanswered modal box
        // would hang the test.
        ModalAnswerer store(zt::test::clickButton(QMessageBox::Ok));
        store.setRepeat(true);
        QVERIFY(!zt::savePageAsTemplate(error, QStringLiteral("Nová")));
        // Only the fixed beginning and the trigger's own text are compared, leaving the path and
        // the driver's wording free to vary.
        QVERIFY2(error.startsWith(QStringLiteral("Nepodařilo se vložit novou stránku na konec databáze ")), qPrintable(error));
        QVERIFY2(error.contains(QStringLiteral("zamítnuto")), qPrintable(error));
        QCOMPARE(pagetemplatesValue(zt::userTemplateDocumentPath(), QStringLiteral("select count(*) from pages")).toInt(), 1);
        QVERIFY(!QSqlDatabase::contains(pagetemplatesTestConnection));
    }
};

ZT_TEST_MAIN(TestPageTemplates)
#include "tst_pagetemplates.moc"
