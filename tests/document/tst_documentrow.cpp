// The documents row of the open document with its cached copy and the document
// owner check, the preferences one login owns or may change, and the users rows
// the document is shared with, on the open document and on another file.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/database/documentschema.h"
#include "document/scrivofile.h"

#include <QMessageBox>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::deliverQueued;
using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::RecordingHost;
using zt::test::TestEnv;

// Tests how an open ScrivoFile writes its documents, preferences and users rows, by comparing rows
// read back over SQL with the cached copy and the unsaved mark. init gives each test a new file
// and the login "teacher"; cleanup takes both away. A typical test prepares rows directly with
// SQL, reloads the record into the document, calls settle so that the mark stands at 0, and then
// makes the change it looks at. Calls that are given another database must change that file alone
// and leave the open document and its mark as they were.
class TestDocumentRow : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    // Declared after m_doc and so destroyed before it, the same order that cleanup keeps.
    std::unique_ptr<RecordingHost> m_host;

    // Saved, with no call recorded: the next change is the first one.
    void settle()
    {
        QVERIFY(m_doc->commit());
        // Calls still queued by the commit have to arrive before the lists are cleared, or a test
        // would count them as its own.
        deliverQueued();
        m_host->calls.clear();
        m_host->log.clear();
    }

    // The columns text goes into the statement as it stands, so it may be an SQL expression: "name
    // || width" for row 7 reads "seven10".
    static QString rowText(const QString &columns, int id)
    {
        return documentValue(QStringLiteral("select %1 from documents where id = %2").arg(columns).arg(id))
            .toString();
    }

    void runWrite(const QString &op)
    {
        if (op == QLatin1String("record")) {
            // Starts from a copy of the cached record, so the name is the only field that this
            // write changes.
            zt::DocumentRecord record = m_doc->document();
            record.name = QStringLiteral("Nové");
            m_doc->updateDocument(record);
        } else if (op == QLatin1String("styles")) {
            m_doc->updateDocumentStyles(QStringLiteral("p {color:red}"));
        } else {
            m_doc->setDocumentTxt2Img(true);
        }
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        // The tests compare the mark with 0 and 1 after single writes; a save in between would
        // take it back to 0.
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        zt::DocumentRecord record;
        record.name = QStringLiteral("Title");
        record.styles = QStringLiteral("h1 {}");
        // reset builds the new document before it deletes an old one. Since cleanup has emptied
        // m_doc, there is no old one left to overlap with it.
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("docrow")) + QStringLiteral("/d.zt"), record));
        m_host.reset(new RecordingHost);
    }

    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void updateWritesThisDocumentsRowAndKeepsOwnerAndStyles()
    {
        // The owner is the signed-in teacher; a second row of id 7 must stay as it is.
        documentExec(QStringLiteral("update documents set created_by = 'teacher' where id = 1"));
        documentExec(QStringLiteral("insert into documents(id, name, width, height) values(7, 'seven', 10, 10)"));
        // The owner was written by plain SQL, past the document; the reload brings it into the
        // cached copy.
        m_doc->reloadDocumentRecord();
        const QString storedStyles = rowText(QStringLiteral("styles"), 1);
        settle();

        // Id 7, the owner "intruder" and the styles are values the update must not take over: it
        // writes row 1, the open document's, and keeps the stored owner and styles.
        zt::DocumentRecord record(7, QStringLiteral("Učebnice 'A'"), QStringLiteral("popis"), 1024, 768, true,
                                  true, 3, QStringLiteral("intruder"), QStringLiteral("body {x:y}"),
                                  QStringLiteral("documents/b.zt"), QString(), QString(),
                                  QStringLiteral("#ff00ff00"));
        m_doc->updateDocument(record);

        // One text holds nine columns. In SQL a null in a || chain makes the whole result null, so
        // a column left null fails the comparison too.
        QCOMPARE(rowText(QStringLiteral("name || '|' || desc || '|' || width || '|' || height || '|' || dbl_pg || "
                                        "'|' || txt2img || '|' || start_page || '|' || assoc_zt_file || '|' || bgcol1"),
                         1),
                 QStringLiteral("Učebnice 'A'|popis|1024|768|1|1|3|documents/b.zt|#ff00ff00"));
        QCOMPARE(rowText(QStringLiteral("created_by"), 1), QStringLiteral("teacher"));
        QCOMPARE(rowText(QStringLiteral("styles"), 1), storedStyles);
        QCOMPARE(rowText(QStringLiteral("name || width"), 7), QStringLiteral("seven10"));

        const zt::DocumentRecord cached = m_doc->document();
        QCOMPARE(cached.name, QStringLiteral("Učebnice 'A'"));
        QCOMPARE(cached.width, 1024);
        QVERIFY(cached.dblPg);
        // The cache has to follow the row and not the record passed in, which named "intruder".
        QCOMPARE(cached.createdBy, QStringLiteral("teacher"));
        QCOMPARE(cached.styles, storedStyles);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
    }

    void ownerCheckGuardsEveryWrite_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("written");
        QTest::newRow("record") << "record" << "name" << "Nové";
        QTest::newRow("styles") << "styles" << "styles" << "p {color:red}";
        QTest::newRow("txt2img") << "txt2img" << "txt2img" << "1";
    }

    void ownerCheckGuardsEveryWrite()
    {
        QFETCH(QString, op);
        QFETCH(QString, column);
        QFETCH(QString, written);
        documentExec(QStringLiteral("update documents set created_by = 'boss'"));
        m_doc->reloadDocumentRecord();
        const QString before = rowText(column, 1);
        settle();
        {
            // The answerer closes the refusal with OK. The block ends it before the owner writes,
            // where no message is expected.
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            runWrite(op);
            // Comparing the whole list also shows that one refused write brings up a single
            // message.
            QCOMPARE(answerer.texts(),
                     QStringList(QStringLiteral("Dokument vlastní jiný uživatel, změny nebudou uloženy.")));
        }
        QCOMPARE(rowText(column, 1), before);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(m_doc->document().name, QStringLiteral("Title"));
        QVERIFY(!m_doc->document().txt2img);

        // The owner writes it, and the cached copy follows.
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("boss"), QString(), QString()});
        // Only the login changed, with no reload in between, so the owner is compared with the
        // user signed in at the time of the write.
        runWrite(op);
        QCOMPARE(rowText(column, 1), written);
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        const zt::DocumentRecord cached = m_doc->document();
        // The cached flag becomes "1" through int, the same text the txt2img column gives, so one
        // expected value serves both row and cache.
        QCOMPARE(op == QLatin1String("record") ? cached.name
                 : op == QLatin1String("styles") ? cached.styles
                                                 : QString::number(int(cached.txt2img)),
                 written);
    }

    void updateTimeStampsEveryRowAndRefreshesTheCache()
    {
        documentExec(QStringLiteral("insert into documents(id, name, width, height) values(7, 'seven', 10, 10)"));
        // A stamp needs no owner.
        documentExec(QStringLiteral("update documents set created_by = 'boss'"));
        m_doc->reloadDocumentRecord();
        settle();
        m_doc->setDocumentUpdatedOn(QStringLiteral("2030-01-02 03:04:05"));
        // The distinct stamps are joined into one text: rows 1 and 7 with the same stamp give it
        // once, while two different stamps would give both with a comma.
        QCOMPARE(documentValue(QStringLiteral("select group_concat(distinct updated_on) from documents")).toString(),
                 QStringLiteral("2030-01-02 03:04:05"));
        QCOMPARE(m_doc->document().updatedOn, QStringLiteral("2030-01-02 03:04:05"));
        QCOMPARE(m_doc->unsavedChangeState(), 1);

        // On another file only that file changes.
        settle();
        OtherConnection other(TestEnv::freshDir(QStringLiteral("stampother")) + QStringLiteral("/o.zt"));
        zt::createDocumentSchema(other.db());
        other.exec(QStringLiteral("insert into documents(id, name, width, height) values(1, 'o', 1, 1)"));
        // The calls take a pointer, so the handle needs a variable; copies of a QSqlDatabase share
        // the same connection.
        QSqlDatabase db = other.db();
        m_doc->setDocumentUpdatedOn(QStringLiteral("2031-05-05 00:00:00"), &db);
        QCOMPARE(other.value(QStringLiteral("select updated_on from documents")).toString(),
                 QStringLiteral("2031-05-05 00:00:00"));
        QCOMPARE(m_doc->document().updatedOn, QStringLiteral("2030-01-02 03:04:05"));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
    }

    void preferencesByOwner_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<QString>("mayChange");  // the keys the writer may change, in key order
        QTest::addColumn<QString>("owned");      // the keys and values preferencesCreatedBy gives
        // Keys: a owned by "anonymous", b by nobody, c by "teacher", z absent.
        QTest::newRow("teacher") << "teacher" << "b,c,z" << "c=3";
        QTest::newRow("exactly anonymous") << "anonymous" << "a,b,z" << "a=1";
        // Owners are matched with their case: "Anonymous" is not the owner "anonymous", so key a
        // is closed to it and it owns nothing.
        QTest::newRow("Anonymous in capitals") << "Anonymous" << "b,z" << "";
        // An empty writer owns the keys without an owner: b is listed with its empty value as
        // "b=", while a and c stay closed.
        QTest::newRow("nobody") << "" << "b,z" << "b=";
    }

    void preferencesByOwner()
    {
        QFETCH(QString, writer);
        QFETCH(QString, mayChange);
        QFETCH(QString, owned);
        QVERIFY(ScrivoFile::insertPreference(QStringLiteral("a"), QStringLiteral("1"), QStringLiteral("anonymous")));
        QVERIFY(ScrivoFile::insertPreference(QStringLiteral("b"), QString(), QString()));
        QVERIFY(ScrivoFile::insertPreference(QStringLiteral("c"), QStringLiteral("3"), QStringLiteral("teacher")));
        // The rows went in through static calls that do not name m_doc, so they are loaded into it
        // before the questions below.
        m_doc->loadPreferences();
        // The object sets the writer for as long as it lives, so it needs a name; a temporary
        // would end on this line. It goes at the end of the test, before cleanup deletes the
        // document it points to.
        ScrivoFile::CreatedByOverrideScope as(m_doc.get(), writer);

        QStringList allowed;
        for (const QString &key : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("z")})
            if (m_doc->mayChangePreference(key))
                allowed << key;
        QCOMPARE(allowed.join(QLatin1Char(',')), mayChange);

        QStringList pairs;
        const QMap<QString, QString> mine = m_doc->preferencesCreatedBy(writer);
        // QMap runs in key order, so the joined text does not depend on the order of insertion.
        for (auto it = mine.constBegin(); it != mine.constEnd(); ++it)
            pairs << it.key() + QLatin1Char('=') + it.value();
        QCOMPARE(pairs.join(QLatin1Char(',')), owned);

        // An absent key reads like one stored empty.
        QCOMPARE(m_doc->preference(QStringLiteral("z")), QString());
        QCOMPARE(m_doc->preference(QStringLiteral("b")), QString());
        QCOMPARE(m_doc->preference(QStringLiteral("c")), QStringLiteral("3"));
    }

    void usersRows()
    {
        settle();
        // The apostrophe would break a statement that had the login pasted in unescaped.
        zt::UserRecord user(QStringLiteral("o'neil"), QString(), QStringLiteral("secretdigest"), 42,
                            QStringLiteral("teacher"), true);
        QCOMPARE(m_doc->insertUser(user), 0);
        // The expected text reads column by column: password, color and role empty, share 1,
        // login2 an empty text and not NULL, id null. The digest, the role and the id 42 of the
        // record therefore stay out of the document.
        QCOMPARE(documentValue(QStringLiteral("select passwd || '|' || color || '|' || role || '|' || share || '|' || "
                                              "typeof(login2) || ':' || login2 || '|' || ifnull(id, 'null') "
                                              "from users where login = 'o''neil'"))
                     .toString(),
                 QStringLiteral("|||1|text:|null"));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        deliverQueued();
        // settle cleared the recorded calls, so this counts the insert alone: the step of the mark
        // from 0 to 1 is announced once.
        QCOMPARE(m_host->count(QStringLiteral("slot_unsavedChangeChanged")), 1);

        // The same login again fails and leaves no mark.
        settle();
        zt::UserRecord again(QStringLiteral("o'neil"), QStringLiteral("second"), QString(), -1, QString(), false);
        // insertUser gives 0 on success and -1 on failure, so its result must not be read as a
        // bool or a row id.
        QCOMPARE(m_doc->insertUser(again), -1);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        // One row with an empty login2: the failed insert did not replace the first row's value
        // with "second".
        QCOMPARE(documentValue(QStringLiteral("select count(*) || ':' || max(login2) from users")).toString(),
                 QStringLiteral("1:"));

        // Removing a login that is not there still ran, and counts as a change.
        QVERIFY(m_doc->deleteUser(QStringLiteral("nobody")));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QVERIFY(m_doc->deleteUser(QStringLiteral("o'neil")));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from users")).toInt(), 0);
    }

    void usersRowsOnAnotherFile()
    {
        settle();
        OtherConnection other(TestEnv::freshDir(QStringLiteral("usersother")) + QStringLiteral("/o.zt"));
        zt::createDocumentSchema(other.db());
        QSqlDatabase db = other.db();
        zt::UserRecord user(QStringLiteral("pupil"), QStringLiteral("p2"), QString(), -1, QString(), false);
        QCOMPARE(m_doc->insertUser(user, &db), 0);
        QCOMPARE(other.value(QStringLiteral("select login || share || login2 from users")).toString(),
                 QStringLiteral("pupil0p2"));
        // A login can be there only once in the other file too.
        QCOMPARE(m_doc->insertUser(user, &db), -1);
        QVERIFY(m_doc->deleteUser(QStringLiteral("pupil"), &db));
        QCOMPARE(other.value(QStringLiteral("select count(*) from users")).toInt(), 0);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from users")).toInt(), 0);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
    }
};

ZT_TEST_MAIN(TestDocumentRow)
#include "tst_documentrow.moc"
