// Deleting items and groups with what points at them: the image's own maps, the
// action entries of other maps (exact ids only), question and answer links and
// group membership; the window's notices on the open document and none through
// another connection; a user's own items of a page and nobody else's.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "imagemapfixture.h"
#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/scrivofile.h"

#include <memory>

using imagemapfixture::addItem;
using imagemapfixture::addMap;
using imagemapfixture::cell;
using imagemapfixture::imIdOf;
using scrivofilefixture::documentExec;
using zt::ScrivoFile;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

QString mapActions(int mapId)
{
    return cell(QStringLiteral("image_maps"), QStringLiteral("action_id"), mapId) + QLatin1Char('/')
        + cell(QStringLiteral("image_maps"), QStringLiteral("action_group"), mapId);
}

} // namespace

class TestItemDeletes : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    QString m_dir;

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        m_dir = TestEnv::freshDir(QStringLiteral("deletes"));
        m_doc.reset(new ScrivoFile(m_dir + QStringLiteral("/t.zt"), zt::DocumentRecord()));
        m_doc->setCreatedByOverride(QStringLiteral("teacher"));
        m_doc->silentOwnerChecks = true;
    }
    void cleanup() { m_doc.reset(); }

    void actionEntries_data()
    {
        QTest::addColumn<QString>("ids");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("groupMode");
        QTest::addColumn<QString>("after");
        QTest::newRow("item 5 of 5,15,5") << "5,15,5" << "0,0,2" << 5 << false << "15/0";
        QTest::newRow("group 5 of items 5,15,5") << "5,15,5" << "0,0,2" << 5 << true << "5,15,5/0,0,2";
        QTest::newRow("last id without kind") << "7,8" << "0" << 8 << false << "7/0";
        QTest::newRow("first id, kinds shift") << "7,8" << "0" << 7 << false << "8/";
        QTest::newRow("15 is not 5") << "15" << "0" << 5 << false << "15/0";
        QTest::newRow("50 is not 5") << "50" << "0" << 5 << false << "50/0";
        QTest::newRow("5 at the end") << "3,5" << "0,1" << 5 << true << "3/0";
        QTest::newRow("5 at the start") << "5,9" << "0,0" << 5 << false << "9/0";
        QTest::newRow("the group 5 stays for item 5") << "5,9" << "1,0" << 5 << false << "5,9/1,0";
        QTest::newRow("empty kind is an item") << "4,5" << "0," << 5 << false << "4/0";
    }
    void actionEntries()
    {
        QFETCH(QString, ids);
        QFETCH(QString, groups);
        QFETCH(int, id);
        QFETCH(bool, groupMode);
        QFETCH(QString, after);
        const int image = addItem(QStringLiteral("image"));
        const int untouchedImage = addItem(QStringLiteral("image"));
        const int map = addMap(image, QStringLiteral("1,1"), ids, groups);
        const int untouched = addMap(untouchedImage, QStringLiteral("1,1"), QStringLiteral("150,51"),
                                     QStringLiteral("0,1"));
        QList<int> images{untouchedImage + 100};
        QSqlQuery q(QSqlDatabase::database());
        ScrivoFile::removeImageMapActionRefs(images, q, id, groupMode);
        QCOMPARE(mapActions(map), after);
        QCOMPARE(mapActions(untouched), QStringLiteral("150,51/0,1"));
        const bool changed = after != ids + QLatin1Char('/') + groups;
        QCOMPARE(images, changed ? (QList<int>{untouchedImage + 100, image}) : QList<int>{untouchedImage + 100});
    }

    void itemWithDependents()
    {
        RecordingHost host;
        const int image = addItem(QStringLiteral("image"), QStringLiteral("teacher"));
        const int target = addItem(QStringLiteral("text"));
        const int otherImage = addItem(QStringLiteral("image"));
        const int ownMap = addMap(image, QStringLiteral("1,1"), QString::number(target), QStringLiteral("0"));
        const int pointingMap = addMap(otherImage, QStringLiteral("2,2"),
                                       QStringLiteral("4,%1,%1").arg(image), QStringLiteral("0,0,1"));
        const int cutOut = addItem(QStringLiteral("image"), QVariant(), QString::number(ownMap) + QStringLiteral("#1"));
        QVERIFY(documentExec(QStringLiteral("insert into questions(id, text, item_id) values(3, 'q', %1)").arg(image)));
        QVERIFY(documentExec(
            QStringLiteral("insert into answers(id, quest_id, ord, text, item_id) values(4, 3, 1, 'a', %1)").arg(image)));
        m_doc->commit();
        host.calls.clear();
        host.log.clear();

        QVERIFY(m_doc->deleteItem(image));
        QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("id"), image), QStringLiteral("-"));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("id"), ownMap), QStringLiteral("-"));
        QCOMPARE(imIdOf(cutOut), QStringLiteral("NULL"));
        // The other image keeps its entries for item 4 and for the group of the
        // same number.
        QCOMPARE(mapActions(pointingMap), QStringLiteral("4,%1/0,1").arg(image));
        QCOMPARE(cell(QStringLiteral("questions"), QStringLiteral("item_id"), 3), QStringLiteral("NULL"));
        QCOMPARE(cell(QStringLiteral("answers"), QStringLiteral("item_id"), 4), QStringLiteral("NULL"));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QCOMPARE(host.log, (QStringList{QStringLiteral("itemDeleted %1").arg(image),
                                        QStringLiteral("reloadItemImageMaps %1").arg(otherImage)}));
    }

    void refusedOrMissing()
    {
        RecordingHost host;
        const int foreign = addItem(QStringLiteral("image"), QStringLiteral("pupil"));
        const int map = addMap(foreign, QStringLiteral("1,1"));
        m_doc->commit();
        QVERIFY(!m_doc->deleteItem(foreign));
        QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("id"), foreign), QString::number(foreign));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("id"), map), QString::number(map));
        QVERIFY(!m_doc->deleteItem(foreign + 100));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(host.count(QStringLiteral("itemDeleted")), 0);
    }

    void failedDeleteKeepsTheMaps()
    {
        const int image = addItem(QStringLiteral("image"));
        const int map = addMap(image, QStringLiteral("1,1"));
        const int cutOut = addItem(QStringLiteral("image"), QVariant(), QString::number(map));
        QVERIFY(documentExec(QStringLiteral("CREATE TEMP TRIGGER refuse_delete BEFORE DELETE ON items "
                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")));
        RecordingHost host;
        QVERIFY(!m_doc->deleteItemRow(image));
        QCOMPARE(host.count(QStringLiteral("reportWriteFailure")), 1);
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("id"), map), QString::number(map));
        QCOMPARE(imIdOf(cutOut), QString::number(map));
    }

    void throughAnotherConnection()
    {
        const QString otherPath = TestEnv::freshDir(QStringLiteral("other")) + QStringLiteral("/o.zt");
        m_doc.reset();
        { ScrivoFile make(otherPath, zt::DocumentRecord()); }
        m_doc.reset(new ScrivoFile(m_dir + QStringLiteral("/t.zt"), false));
        scrivofilefixture::OtherConnection other(otherPath);
        QSqlDatabase db = other.db();
        const int jump = addItem(QStringLiteral("jump"), QVariant(), QVariant(), 1, db);
        const int map = addMap(jump, QStringLiteral("1,1"), QString(), QString(), QVariant(), 0, 0, db);
        RecordingHost host;
        QVERIFY(m_doc->deleteItem(jump, &db));
        QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("id"), jump, db), QStringLiteral("-"));
        QCOMPARE(cell(QStringLiteral("image_maps"), QStringLiteral("id"), map, db), QStringLiteral("-"));
        QVERIFY(m_doc->deleteItem(jump + 50, &db));
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QVERIFY(host.calls.isEmpty());
    }

    void ownItemsOfAPage()
    {
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc->clearCreatedByOverride();
        const int page = m_doc->actPageId();
        const int jumpA = addItem(QStringLiteral("jump"), QStringLiteral("teacher"), QVariant(), page);
        const int nobodys = addItem(QStringLiteral("text"), QVariant(), QVariant(), page);
        const int jumpB = addItem(QStringLiteral("jump"), QStringLiteral(""), QVariant(), page);
        const int pupils = addItem(QStringLiteral("text"), QStringLiteral("pupil"), QVariant(), page);
        const int anonymous = addItem(QStringLiteral("text"), QStringLiteral("Anonymous"), QVariant(), page);
        RecordingHost host;
        QVERIFY(m_doc->deleteOwnItemsOfPage(page));
        for (int kept : {pupils, anonymous})
            QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("id"), kept), QString::number(kept));
        for (int gone : {jumpA, nobodys, jumpB})
            QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("id"), gone), QStringLiteral("-"));
        // The deletes run inside one batch of the preview dock, which refreshes
        // the lists once at its end.
        QCOMPARE(host.calls.first(), QStringLiteral("beginCategoryBatch"));
        QCOMPARE(host.count(QStringLiteral("beginCategoryBatch")), 1);
        QCOMPARE(host.count(QStringLiteral("categoriesChanged")), 1);
        QCOMPARE(host.calls.mid(host.calls.size() - 2),
                 (QStringList{QStringLiteral("endCategoryBatch"), QStringLiteral("categoriesChanged")}));
        QStringList deleted;
        for (const QString &line : host.log)
            if (line.startsWith(QStringLiteral("itemDeleted")))
                deleted << line;
        QCOMPARE(deleted, (QStringList{QStringLiteral("itemDeleted %1").arg(jumpB),
                                       QStringLiteral("itemDeleted %1").arg(nobodys),
                                       QStringLiteral("itemDeleted %1").arg(jumpA)}));
        zt::setCurrentUser(zt::CurrentLogin());

        // One jump item alone refreshes the lists at once.
        host.calls.clear();
        const int single = addItem(QStringLiteral("jump"));
        QVERIFY(m_doc->deleteItemRow(single));
        QCOMPARE(host.count(QStringLiteral("categoriesChanged")), 1);
    }

    void groups()
    {
        RecordingHost host;
        QVERIFY(documentExec(QStringLiteral("insert into item_groups(id, name, layer, created_by) "
                                            "values(5, 'g', 1, 'teacher'), (6, 'h', 1, 'pupil')")));
        const int member = addItem(QStringLiteral("text"));
        const int otherMember = addItem(QStringLiteral("text"));
        QVERIFY(documentExec(QStringLiteral("update items set group_id = 5 where id = %1").arg(member)));
        QVERIFY(documentExec(QStringLiteral("update items set group_id = 6 where id = %1").arg(otherMember)));
        const int image = addItem(QStringLiteral("image"));
        const int groupMap = addMap(image, QStringLiteral("1,1"), QStringLiteral("5,5,55"), QStringLiteral("0,1,1"));
        m_doc->commit();
        host.log.clear();

        QVERIFY(m_doc->deleteGroup(5));
        QCOMPARE(cell(QStringLiteral("item_groups"), QStringLiteral("id"), 5), QStringLiteral("-"));
        QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("group_id"), member), QStringLiteral("NULL"));
        QCOMPARE(mapActions(groupMap), QStringLiteral("5,55/0,1"));
        QCOMPARE(m_doc->unsavedChangeState(), 1);
        QVERIFY(host.log.contains(QStringLiteral("reloadItemImageMaps %1").arg(image)));

        // Another user's group stays with its members.
        QVERIFY(!m_doc->deleteGroup(6));
        QCOMPARE(cell(QStringLiteral("item_groups"), QStringLiteral("id"), 6), QStringLiteral("6"));
        QCOMPARE(cell(QStringLiteral("items"), QStringLiteral("group_id"), otherMember), QStringLiteral("6"));
    }
};

ZT_TEST_MAIN(TestItemDeletes)
#include "tst_itemdeletes.moc"
