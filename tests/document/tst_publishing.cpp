// Who owns a title's content: assignContentToUser leaves the published state
// (every row the author's, free hand gone, unlocked items and groups fixed, the
// publication recorded, users gone, the author's quick-launch entries and the
// highest exercise folder as preferences); removeForeignContent brings a
// published title back to it, pages through the page deletion's cascade, and
// refuses a document without an author; the audit dump's lines and its end.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "common/parsing/packedtext.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/database/auditdump.h"
#include "document/scrivofile.h"

#include <QFile>
#include <QMessageBox>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

int publishingPage(int ord, const QString &owner, int masterId = 0, const QString &sub = QString())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into pages(doc_id, ord, master_id, sub, created_by) values(1, ?, ?, ?, ?)"));
    q.addBindValue(ord);
    q.addBindValue(masterId > 0 ? QVariant(masterId) : QVariant(QVariant::Int));
    q.addBindValue(sub);
    q.addBindValue(owner.isNull() ? QVariant(QVariant::String) : QVariant(owner));
    if (!q.exec())
        return -1;
    const int id = q.lastInsertId().toInt();
    QSqlQuery stamp;
    stamp.prepare(QStringLiteral("update pages set created_on = '2024-06-01 10:00:00' where id = ?"));
    stamp.addBindValue(id);
    stamp.exec();
    return id;
}

int publishingItem(int pageId, const QString &type, const QString &owner, const QString &lockedBy = QString(),
                   const QString &src = QString())
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, created_by, locked_by, "
                             "src) values(?, ?, 0, 0, 10, 10, 0, ?, ?, ?)"));
    q.addBindValue(pageId);
    q.addBindValue(type);
    q.addBindValue(owner.isNull() ? QVariant(QVariant::String) : QVariant(owner));
    q.addBindValue(lockedBy.isNull() ? QVariant(QVariant::String) : QVariant(lockedBy));
    q.addBindValue(src);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

QList<int> publishingIds(const QString &sql)
{
    QList<int> ids;
    QSqlQuery q(QSqlDatabase::database());
    q.exec(sql);
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

} // namespace

class TestPublishing : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    std::unique_ptr<RecordingHost> m_host;
    QString m_path;

    void open()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("ucitel"), QString(), QString()});
        m_path = TestEnv::freshDir(QStringLiteral("publishing")) + QStringLiteral("/p.zt");
        m_doc.reset(new ScrivoFile(m_path, zt::DocumentRecord()));
    }

    void ready()
    {
        m_doc->reloadDocumentRecord();
        m_doc->reloadPageCache();
        m_doc->loadPreferences();
        QVERIFY(m_doc->commit());
        m_host.reset(new RecordingHost);
        scrivofilefixture::deliverQueued();
        m_host->log.clear();
    }

private slots:
    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void assignContentToUser()
    {
        open();
        const int first = m_doc->pageIdByOrd(1);
        QVERIFY(documentExec(QStringLiteral("update pages set created_by = 'jiny'")));
        const int free = publishingItem(first, QStringLiteral("freehand"), QStringLiteral("jiny"));
        const int loose = publishingItem(first, QStringLiteral("rect"), QStringLiteral("jiny"));
        const int locked = publishingItem(first, QStringLiteral("rect"), QString(), QStringLiteral("jiny"));
        const int exercise = publishingItem(first, QStringLiteral("flash"), QStringLiteral("jiny"), QString(),
                                            QStringLiteral("swf/user_swf/exc0007/index.swf"));
        QVERIFY(free > 0 && loose > 0 && locked > 0 && exercise > 0);
        QVERIFY(documentExec(QStringLiteral("insert into item_groups(name, layer, locked, created_by) "
                                            "values('volna', 1, 0, 'jiny'), ('zamcena', 1, 1, 'jiny')")));
        QVERIFY(documentExec(QStringLiteral("insert into users(login, passwd, color) values('zak', 'x', 'red')")));
        QVERIFY(documentExec(QStringLiteral("insert into preferences(key, val, created_by) "
                                            "values('basicTools', '1', 'jiny')")));
        QVERIFY(documentExec(QStringLiteral("update documents set updated_on = '2024-01-01 00:00:00'")));
        zt::settings()->setValue(QStringLiteral("userpref"), QStringLiteral("#qpHodiny#navig#qpCalc##"));
        ready();

        m_doc->assignContentToUser(QStringLiteral("autor"));

        OtherConnection other(m_path);
        for (const char *table : {"pages", "items", "item_groups", "preferences"})
            QCOMPARE(other.value(QStringLiteral("select count(*) from %1 where ifnull(created_by, '') != 'autor'")
                                     .arg(QLatin1String(table)))
                         .toInt(),
                     0);
        QCOMPARE(other.value(QStringLiteral("select count(*) from items where type = 'freehand'")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select ignore_move from items where id = %1").arg(loose)).toInt(), 1);
        QCOMPARE(other.value(QStringLiteral("select ignore_move from items where id = %1").arg(locked)).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select ignore_move from item_groups where name = 'volna'")).toInt(), 1);
        QCOMPARE(other.value(QStringLiteral("select ignore_move from item_groups where name = 'zamcena'")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select count(*) from users")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select created_by from documents")).toString(), QStringLiteral("autor"));
        QVERIFY(other.value(QStringLiteral("select updated_on from documents")).isNull());
        QVERIFY(!other.value(QStringLiteral("select created_on from documents")).toString().isEmpty());
        QMap<QString, QString> preferences;
        {
            QSqlQuery q(other.db());
            q.exec(QStringLiteral("select key, val from preferences"));
            while (q.next())
                preferences.insert(q.value(0).toString(), q.value(1).toString());
        }
        const QMap<QString, QString> expected{{QStringLiteral("basicTools"), QStringLiteral("1")},
                                              {QStringLiteral("qpHodiny"), QStringLiteral("1")},
                                              {QStringLiteral("qpCalc"), QStringLiteral("1")},
                                              {QStringLiteral("usedSwfExcNum"), QStringLiteral("7")}};
        QCOMPARE(preferences, expected);
        // The cached row follows.
        QCOMPARE(m_doc->document().createdBy, QStringLiteral("autor"));
        QVERIFY(m_doc->mayChangePreference(QStringLiteral("qpHodiny")) == false);
    }

    // Free hand and everything not the author's goes; a foreign page goes with
    // its previews, letter rows and every item on it (the author's too), the
    // page order closes up and the current page is one that exists.
    void removeForeignContent()
    {
        open();
        const int first = m_doc->pageIdByOrd(1);
        QVERIFY(documentExec(QStringLiteral("update pages set created_by = 'autor'")));
        QVERIFY(documentExec(QStringLiteral("update documents set created_by = 'autor', "
                                            "created_on = '2024-01-01 00:00:00'")));
        const int foreign = publishingPage(2, QStringLiteral("jiny"));
        const int unowned = publishingPage(3, QString());
        const int own = publishingPage(4, QStringLiteral("autor"));
        const int foreignSub = publishingPage(5, QStringLiteral("jiny"), own, QStringLiteral("a"));
        const int kept = publishingItem(first, QStringLiteral("rect"), QStringLiteral("autor"));
        const int keptOnOwn = publishingItem(own, QStringLiteral("rect"), QStringLiteral("autor"));
        publishingItem(first, QStringLiteral("freehand"), QStringLiteral("autor"));
        publishingItem(first, QStringLiteral("rect"), QStringLiteral("jiny"));
        publishingItem(own, QStringLiteral("rect"), QString());
        publishingItem(own, QStringLiteral("rect"), QStringLiteral(""));
        publishingItem(foreign, QStringLiteral("rect"), QStringLiteral("autor"));
        QVERIFY(documentExec(QStringLiteral("insert into page_previews(page_id, pixmap) values(%1, 'x')").arg(foreign)));
        QVERIFY(documentExec(QStringLiteral("insert into letter_coords(pg_id, letters) values(%1, 'ab')").arg(foreign)));
        ready();
        m_doc->setActPage(foreign);
        QCOMPARE(m_doc->actPageId(), foreign);

        {
            // Quietly: no refusal is shown for the pages it deletes.
            zt::test::ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            answer.setRepeat(true);
            QVERIFY(m_doc->removeForeignContent());
            QCOMPARE(answer.answered(), 0);
        }

        OtherConnection other(m_path);
        QList<int> pages;
        {
            QSqlQuery q(other.db());
            q.exec(QStringLiteral("select id, ord from pages order by ord"));
            while (q.next()) {
                pages << q.value(0).toInt();
                QCOMPARE(q.value(1).toInt(), pages.size());
            }
        }
        QCOMPARE(pages, QList<int>({first, own}));
        QList<int> items;
        {
            QSqlQuery q(other.db());
            q.exec(QStringLiteral("select id from items order by id"));
            while (q.next())
                items << q.value(0).toInt();
        }
        QCOMPARE(items, QList<int>({kept, keptOnOwn}));
        QCOMPARE(other.value(QStringLiteral("select count(*) from page_previews")).toInt(), 0);
        QCOMPARE(other.value(QStringLiteral("select count(*) from letter_coords")).toInt(), 0);
        QVERIFY(pages.contains(m_doc->actPageId()));
        QVERIFY(!m_doc->pageRecord(unowned) && !m_doc->pageRecord(foreignSub));
    }

    // Without an author every row would be foreign: nothing goes.
    void removeForeignContentWithoutAuthor()
    {
        open();
        const int first = m_doc->pageIdByOrd(1);
        publishingPage(2, QStringLiteral("jiny"));
        publishingItem(first, QStringLiteral("rect"), QStringLiteral("jiny"));
        ready();
        QVERIFY(!m_doc->removeForeignContent());
        QCOMPARE(publishingIds(QStringLiteral("select id from pages")).size(), 2);
        QCOMPARE(publishingIds(QStringLiteral("select id from items")).size(), 1);
    }

    void auditDump()
    {
        open();
        const int first = m_doc->pageIdByOrd(1);
        const int item = publishingItem(first, QStringLiteral("rect"), QStringLiteral("jiny"));
        QVERIFY(documentExec(QStringLiteral("update items set created_on = '2024-02-03 04:05:06', "
                                            "sync_id = 'Ab1' where id = %1").arg(item)));
        // The store stamps updated_on itself.
        const QByteArray updated =
            documentValue(QStringLiteral("select updated_on from items where id = %1").arg(item)).toString().toUtf8();
        ready();
        const QString path = TestEnv::freshDir(QStringLiteral("audit")) + QStringLiteral("/audit.txt");
        QVERIFY(zt::writeAuditDump(path, QSqlDatabase::database()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.endsWith("\r\nOK\r\n"));
        const QList<QByteArray> lines = bytes.split('\n');
        // items first, in id order; documents and pages follow.
        QCOMPARE(lines.first(), QByteArray("items ") + QByteArray::number(item) +
                                    "\tjiny\t2024-02-03 04:05:06\t" + updated + '\t' +
                                    zt::packText6("Ab1") + "\r");
        int documentsLine = -1, pagesLine = -1;
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith("documents ") && documentsLine < 0)
                documentsLine = i;
            if (lines[i].startsWith("pages ") && pagesLine < 0)
                pagesLine = i;
        }
        QVERIFY(documentsLine > 0 && pagesLine > documentsLine);

        // A folder that is not there: false, and nothing written.
        QVERIFY(!zt::writeAuditDump(path + QStringLiteral(".missing/x.txt"), QSqlDatabase::database()));
    }
};

ZT_TEST_MAIN(TestPublishing)
#include "tst_publishing.moc"
