// The import of a user's items into the open document: the user's rows of the
// chosen pages and types arrive with their media, and a merge that fails puts the
// document back to its state before OK and takes away the files it copied.

#include "support/filetree.h"
#include "support/recordinghost.h"
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "dialogs/transfer/exportzt.h"
#include "dialogs/transfer/useritemsimport.h"
#include "document/scrivofile.h"
#include "document/transfer/mergedocuments.h"
#include "document/transfer/pagekeys.h"
#include "document/transfer/sourcedocument.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestUserItemsImport : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    QString m_folder;
    QString m_copy;
    QList<zt::ImportZTBalancedSortTreePage *> m_keys;

    // A copy of the saved document in another folder, where the user then adds
    // an image with its picture and an item of a type the dialog does not list.
    void makeCopy(bool withUnlistedType)
    {
        QVERIFY(m_doc->save());
        const QString dir = TestEnv::freshDir(QStringLiteral("import-copy"));
        m_copy = dir + QStringLiteral("/lekce.zt");
        QVERIFY(QFile::copy(m_doc->fileName(), m_copy));
        QVERIFY(zt::test::writeTreeFile(dir + QStringLiteral("/images/mine.png"), "picture"));
        OtherConnection copy(m_copy, QStringLiteral("import-copy"));
        QVERIFY(copy.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, name, "
                                         "created_by, created_on, sync_id) values((select id from pages where ord = 1), 'image', "
                                         "1, 2, 3, 4, 112, 'images/mine.png', 'mine', 'teacher', '2020-01-01 10:00:00', 'mine-sync')")));
        QVERIFY(copy.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, "
                                         "created_by, created_on) values((select id from pages where ord = 1), 'rect', 1, 2, "
                                         "3, 4, 112, 'other', 'pupil', '2020-01-01 10:00:00')")));
        if (withUnlistedType)
            QVERIFY(copy.exec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, "
                                             "created_by, created_on) values((select id from pages where ord = 1), 'qr', 1, "
                                             "2, 3, 4, 112, 'code', 'teacher', '2020-01-01 10:00:00')")));
    }

    zt::UserItemsChoice choiceFor(zt::SourceDocument &source)
    {
        zt::UserItemsChoice choice;
        choice.users.insert(QStringLiteral("teacher"), QStringLiteral("teacher"));
        for (const zt::PageRow &row : zt::ScrivoFile::allPages(source.database()))
            if (row.sub.isEmpty())
                m_keys.append(new zt::ImportZTBalancedSortTreePage(row));
        choice.pages = zt::sortPagesByOrd(m_keys);
        for (int i = 0; i < choice.pages.size(); ++i)
            choice.pageRows.append(i);
        choice.types = {{QStringLiteral("image"), 1}, {QStringLiteral("rect"), 1}, {QStringLiteral("text"), 0}};
        choice.from = QDateTime(QDate(1900, 1, 1), QTime(0, 0));
        choice.to = QDateTime(QDate(7999, 9, 9), QTime(0, 0));
        choice.deleteBefore = choice.to;
        return choice;
    }

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("import"), QStringLiteral("lekce"));
        zt::setCurrentDocument(m_doc.get());
        m_folder = QFileInfo(m_doc->fileName()).absolutePath();
    }
    void cleanup()
    {
        zt::setMergeUnknownTypesQuestion(nullptr);
        zt::setUserItemsImporter(nullptr);
        qDeleteAll(m_keys);
        m_keys.clear();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    void theUsersItemsArriveWithTheirMedia()
    {
        makeCopy(false);
        zt::SourceDocument source(m_copy);
        QVERIFY(source.database());
        QString caption;
        const QString error = zt::importUserItems(source, choiceFor(source), caption);
        QVERIFY2(error.isEmpty(), qPrintable(caption + error));
        QCOMPARE(documentValue(QStringLiteral("select src from items where name = 'mine'")).toString(),
                 QStringLiteral("images/mine.png"));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'other'")).toInt(), 0);
        QFile picture(m_folder + QStringLiteral("/images/mine.png"));
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(picture.readAll(), QByteArray("picture"));
        QVERIFY(m_doc->hasUnsavedChanges());
    }

    void aFailedMergeReturnsToTheSavedState()
    {
        makeCopy(true);
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name) "
                                            "values((select id from pages where ord = 1), 'rect', 0, 0, 5, 5, 112, "
                                            "'before OK')")));
        zt::setMergeUnknownTypesQuestion([](const QString &) { return false; });
        zt::SourceDocument source(m_copy);
        QString caption;
        const QString error = zt::importUserItems(source, choiceFor(source), caption);
        QCOMPARE(error, QStringLiteral("Import zrušen."));
        QCOMPARE(caption, QStringLiteral("Import zrušen"));
        // The state saved at OK: the earlier edit stays, nothing of the import.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'before OK'")).toInt(), 1);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'mine'")).toInt(), 0);
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/images/mine.png")));
        // The source stays open for another try.
        QVERIFY(source.database());
        zt::setMergeUnknownTypesQuestion([](const QString &) { return true; });
        QVERIFY(zt::importUserItems(source, choiceFor(source), caption).isEmpty());
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'mine'")).toInt(), 1);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where type = 'qr'")).toInt(), 0);
    }

    // A document that cannot be saved at OK is not imported into: going back
    // after a failed merge would take the unsaved work of before with it.
    void aFailedSaveKeepsTheUnsavedWork()
    {
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        const QString folder = TestEnv::freshDir(QStringLiteral("import-full"));
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(folder, "size=2m", disk);
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        m_doc.reset(new zt::ScrivoFile(folder + QStringLiteral("/lekce.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_folder = folder;
        makeCopy(true);
        QVERIFY(documentExec(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, "
                                            "script) values((select id from pages where ord = 1), 'rect', 0, 0, 5, "
                                            "5, 112, 'before OK', hex(randomblob(300000)))")));
        zt::test::fillDisk(folder + QStringLiteral("/filler"));
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        answer.setRepeat(true);
        zt::setMergeUnknownTypesQuestion([](const QString &) { return false; });
        {
            zt::SourceDocument source(m_copy);
            QVERIFY(source.database());
            QString caption;
            const QString error = zt::importUserItems(source, choiceFor(source), caption);
            QCOMPARE(caption, QStringLiteral("Chyba"));
            QCOMPARE(error, QStringLiteral("Dokument se před importem nepodařilo uložit. Import se neprovedl, "
                                           "neuložené změny zůstávají v dokumentu."));
        }
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'before OK'")).toInt(), 1);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'mine'")).toInt(), 0);
        // With room again the work is saved.
        QVERIFY(QFile::remove(folder + QStringLiteral("/filler")));
        QVERIFY(m_doc->save());
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        {
            OtherConnection saved(folder + QStringLiteral("/lekce.zt"), QStringLiteral("import-saved"));
            QCOMPARE(saved.value(QStringLiteral("select count(*) from items where name = 'before OK'")).toInt(), 1);
        }
    }

    // The owner checks are quiet while the merge runs, and only then.
    void ownerChecksAreQuietDuringTheMerge()
    {
        makeCopy(true);
        bool quietDuringMerge = false;
        zt::setMergeUnknownTypesQuestion([&](const QString &) {
            quietDuringMerge = m_doc->silentOwnerChecks;
            return true;
        });
        zt::SourceDocument source(m_copy);
        QString caption;
        QVERIFY(zt::importUserItems(source, choiceFor(source), caption).isEmpty());
        QVERIFY(quietDuringMerge);
        QVERIFY(!m_doc->silentOwnerChecks);
    }

    // The import carries the rows of the user the window has signed in, not
    // those of the administrator account the login record of the process holds
    // (a teacher's, or the one "Anonymous" signs in through); nobody signed in
    // is the empty owner.
    void theUserMapNamesTheSignedInUser_data()
    {
        QTest::addColumn<QString>("session");
        QTest::addColumn<QString>("owner");
        QTest::newRow("teacher") << QStringLiteral("novak") << QStringLiteral("novak");
        QTest::newRow("anonymous") << QStringLiteral("anonymous") << QString();
        QTest::newRow("Anonymous") << QStringLiteral("Anonymous") << QString();
    }
    void theUserMapNamesTheSignedInUser()
    {
        QFETCH(QString, session);
        QFETCH(QString, owner);
        makeCopy(false);
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("admin"), QString(), QString()});
        zt::test::RecordingHost host;
        host.loginSessionAnswer.login = session;
        zt::SourceDocument source(m_copy);
        QVERIFY(source.database());
        const zt::ExportZT dialog(true, &source, nullptr);
        const QMap<QString, QString> expected{{owner, owner}};
        QCOMPARE(dialog.choice().users, expected);
    }

    // OK of the import dialog: a failed merge shows the engine's caption and
    // text and keeps the dialog for another try with the same source; the
    // second try ends under "Hotovo".
    void theDialogStaysAfterAFailure()
    {
        makeCopy(true);
        zt::installUserItemsImport(nullptr);
        zt::SourceDocument source(m_copy);
        QVERIFY(source.database());
        zt::ExportZT dialog(true, &source, nullptr);
        QStringList shown;
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                shown << box->windowTitle() + QLatin1Char('|') + box->text();
                box->accept();
            }
        });
        answer.setRepeat(true);
        bool unknownAccepted = false;
        zt::setMergeUnknownTypesQuestion([&](const QString &) { return unknownAccepted; });
        QMetaObject::invokeMethod(&dialog, "on_butOK_clicked");
        QCOMPARE(shown, QStringList{QStringLiteral("Import zrušen|Import zrušen.")});
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'mine'")).toInt(), 0);

        shown.clear();
        unknownAccepted = true;
        QMetaObject::invokeMethod(&dialog, "on_butOK_clicked");
        QCOMPARE(shown, QStringList{QStringLiteral("Hotovo|Import proběhl úspěšně.")});
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'mine'")).toInt(), 1);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where type = 'qr'")).toInt(), 0);
    }
};

QTEST_MAIN(TestUserItemsImport)
#include "tst_useritemsimport.moc"
