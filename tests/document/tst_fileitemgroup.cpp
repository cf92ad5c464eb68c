// The group record: its defaults and the record read from a group row of the
// open document.

#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/fileitemgroup.h"
#include "document/scrivofile.h"

#include <memory>

using scrivofilefixture::documentExec;
using scrivofilefixture::documentValue;
using zt::FileItemGroup;
using zt::ScrivoFile;
using zt::test::TestEnv;

// Builds a group record in three ways and compares its fields: default-constructed, from an id
// that has no row, and from a row inserted with plain SQL. The record is given nothing but an id,
// so a document has to be open before it can be read. init() opens a fresh one for every test and
// cleanup() closes it, which keeps rows of one test out of the next.
class TestFileItemGroup : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;

private slots:
    void init()
    {
        // The stored settings are cleared before prefs() loads, so a value left by an earlier test
        // cannot reach the document opened below.
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("group")) + QStringLiteral("/g.zt"),
                                   zt::DocumentRecord()));
    }

    void cleanup() { m_doc.reset(); }

    void defaultRecord()
    {
        const FileItemGroup group;
        QCOMPARE(group.id, -1);
        QVERIFY(!group.isVisible());
        QCOMPARE(group.layer, 0);
        QVERIFY(!group.isLocked());
        QVERIFY(!group.isDeactivated());
        QVERIFY(!group.isIgnoreMove());
        QVERIFY(group.name.isEmpty());
        QVERIFY(group.script.isEmpty());
        QVERIFY(group.syncId.isEmpty());
    }

    void recordOfAMissingRow()
    {
        // The id is kept although no row has it. The group counts as visible here, while the
        // default record above is not visible.
        const FileItemGroup group(77);
        QCOMPARE(group.id, 77);
        QVERIFY(group.isVisible());
        QCOMPARE(group.layer, 0);
        QVERIFY(!group.isLocked());
        QVERIFY(!group.isDeactivated());
        QVERIFY(!group.isIgnoreMove());
        QVERIFY(group.name.isEmpty());
        QVERIFY(group.script.isEmpty());
        QVERIFY(group.createdBy.isEmpty());
        QVERIFY(group.createdOn.isEmpty());
    }

    void recordOfAStoredRow_data()
    {
        QTest::addColumn<int>("hidden");
        QTest::addColumn<int>("locked");
        QTest::addColumn<int>("deactivated");
        QTest::addColumn<int>("ignoreMove");
        QTest::newRow("hidden, all flags on") << 1 << 1 << 1 << 1;
        QTest::newRow("shown, flags off") << 0 << 0 << 0 << 0;
        // Only the value 1 sets a flag.
        QTest::newRow("other values") << 2 << 2 << -1 << 5;
    }

    void recordOfAStoredRow()
    {
        QFETCH(int, hidden);
        QFETCH(int, locked);
        QFETCH(int, deactivated);
        QFETCH(int, ignoreMove);
        // The doubled apostrophe is SQL quoting and is stored as a single one. Each arg() call
        // fills the lowest marker left, so hidden goes to %1 and ignoreMove to %4.
        QVERIFY(documentExec(QStringLiteral("insert into item_groups(name, layer, hidden, locked, deactivated, "
                                            "ignore_move, script, created_by, sync_id) "
                                            "values('it''s a group', 7, %1, %2, %3, %4, 'q.go(1);', 'pupil', "
                                            "'ABCDEFGH65536')")
                                 .arg(hidden)
                                 .arg(locked)
                                 .arg(deactivated)
                                 .arg(ignoreMove)));
        // The row just inserted has the highest id, so max(id) finds it without access to the
        // insert query.
        const int id = documentValue(QStringLiteral("select max(id) from item_groups")).toInt();

        const FileItemGroup group(id);
        QCOMPARE(group.id, id);
        QCOMPARE(group.name, QStringLiteral("it's a group"));
        QCOMPARE(group.layer, 7);
        // Hidden is the one flag read the other way round: a stored 2 is not 1, so the group stays
        // visible, just as a deactivated value of -1 leaves that flag off.
        QCOMPARE(group.isVisible(), hidden != 1);
        QCOMPARE(group.isLocked(), locked == 1);
        QCOMPARE(group.isDeactivated(), deactivated == 1);
        QCOMPARE(group.isIgnoreMove(), ignoreMove == 1);
        QCOMPARE(group.script, QStringLiteral("q.go(1);"));
        QCOMPARE(group.createdBy, QStringLiteral("pupil"));
        QCOMPARE(group.syncId, QByteArray("ABCDEFGH65536"));
        // The insert trigger stamps the creation time.
        QVERIFY(!group.createdOn.isEmpty());
    }
};

ZT_TEST_MAIN(TestFileItemGroup)
#include "tst_fileitemgroup.moc"
