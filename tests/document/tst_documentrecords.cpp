// The documents row, user and chapter records.

#include "support/testenv.h"

#include "document/records/documentrecords.h"

// Checks the plain record types behind a document: what they hold by default, where constructor
// arguments land, and the rules they apply to logins, sharing and times. A test with a _data
// partner runs once per row of that table and fetches the columns by name. Nothing is shared
// between the tests; they build their own records and need no open document. The user tests build
// on each other: the list form must survive a round trip, a refused list leaves an empty user, and
// defaultUser gives a login that canShare turns down.
class TestDocumentRecords : public QObject {
    Q_OBJECT

private slots:
    void documentDefaultsAndConstructor()
    {
        const zt::DocumentRecord d;
        QCOMPARE(d.id, -1);
        QCOMPARE(d.width, 800);
        QCOMPARE(d.height, 600);
        QCOMPARE(d.startPage, 1);
        QVERIFY(!d.dblPg && !d.txt2img);

        // Fourteen arguments go by position and many neighbours are both texts, so they get
        // different values: a swapped pair, such as createdOn "c" and updatedOn "u", shows up
        // below.
        const zt::DocumentRecord r(3, QStringLiteral("n"), QStringLiteral("d"), 1024, 768, true,
                                   false, 5, QStringLiteral("anna"), QStringLiteral("css"),
                                   QStringLiteral("documents/a.zt"), QStringLiteral("c"),
                                   QStringLiteral("u"), QStringLiteral("#ff000000"));
        QCOMPARE(r.id, 3);
        QCOMPARE(r.name, QStringLiteral("n"));
        QCOMPARE(r.desc, QStringLiteral("d"));
        QCOMPARE(r.width, 1024);
        QCOMPARE(r.height, 768);
        QVERIFY(r.dblPg);
        QVERIFY(!r.txt2img);
        QCOMPARE(r.startPage, 5);
        QCOMPARE(r.createdBy, QStringLiteral("anna"));
        QCOMPARE(r.styles, QStringLiteral("css"));
        QCOMPARE(r.assocZtFile, QStringLiteral("documents/a.zt"));
        QCOMPARE(r.createdOn, QStringLiteral("c"));
        QCOMPARE(r.updatedOn, QStringLiteral("u"));
        QCOMPARE(r.bgcol1, QStringLiteral("#ff000000"));
    }

    void dropEarlyUpdateTime_data()
    {
        QTest::addColumn<QString>("createdOn");
        QTest::addColumn<QString>("updatedOn");
        QTest::addColumn<QString>("result"); // "<null>" for the null text
        QTest::newRow("updated before created") << "2021-03-01 10:00:00" << "2020-05-01 10:00:00" << "<null>";
        // Only an update time before the creation time is dropped; an equal one stays.
        QTest::newRow("equal times") << "2021-03-01 10:00:00" << "2021-03-01 10:00:00" << "2021-03-01 10:00:00";
        QTest::newRow("updated later") << "2020-05-01 10:00:00" << "2021-03-01 10:00:00" << "2021-03-01 10:00:00";
        // An empty creation time leaves nothing to be earlier than, so the update time stays.
        QTest::newRow("no creation time") << "" << "2021-03-01 10:00:00" << "2021-03-01 10:00:00";
    }

    void dropEarlyUpdateTime()
    {
        QFETCH(QString, createdOn);
        QFETCH(QString, updatedOn);
        QFETCH(QString, result);
        zt::DocumentRecord r;
        r.createdOn = createdOn;
        r.updatedOn = updatedOn;
        r.dropEarlyUpdateTime();
        // QString compares a null text equal to an empty one, so QCOMPARE could not tell a dropped
        // time from an emptied one; isNull can.
        if (result == QLatin1String("<null>"))
            QVERIFY(r.updatedOn.isNull());
        else
            QCOMPARE(r.updatedOn, result);
    }

    void ownerOfLogin_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("owner");
        QTest::newRow("Anonymous") << "Anonymous" << "";
        QTest::newRow("capitals") << "ANONYMOUS" << "";
        QTest::newRow("lower case") << "anonymous" << "";
        // The whole login is compared, not its beginning, so "Anonymous2" owns under its own name.
        QTest::newRow("begins with the word") << "Anonymous2" << "Anonymous2";
        QTest::newRow("a login") << "anna" << "anna";
        QTest::newRow("empty") << "" << "";
    }

    void ownerOfLogin()
    {
        QFETCH(QString, login);
        QFETCH(QString, owner);
        QCOMPARE(zt::ownerOfLogin(login), owner);
    }

    void canShare_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("share");
        QTest::newRow("empty login") << "" << "teacher" << false;
        QTest::newRow("Anonymous") << "Anonymous" << "teacher" << false;
        QTest::newRow("anonymous in capitals") << "ANONYMOUS" << "student" << false;
        QTest::newRow("admin") << "eva" << "admin" << false;
        QTest::newRow("teacher") << "eva" << "teacher" << true;
        QTest::newRow("student") << "jan" << "student" << true;
        // The role is matched with its case, unlike the login: "ANONYMOUS" above is refused, while
        // "Admin" counts as some other role and may share.
        QTest::newRow("Admin is not admin") << "eva" << "Admin" << true;
    }

    void canShare()
    {
        QFETCH(QString, login);
        QFETCH(QString, role);
        QFETCH(bool, share);
        // The share flag is false in all rows, so a true result shows that canShare goes by login
        // and role and not by that flag.
        zt::UserRecord u(login, QString(), QString(), 1, role, false);
        QCOMPARE(u.canShare(), share);
    }

    void userListForm()
    {
        // The constructor order is login, login2, password, id, role, share; the list order is
        // login, password, role, share, noPassword, id, login2. Code that reads the list by index
        // depends on the second one.
        zt::UserRecord u(QStringLiteral("eva"), QStringLiteral("eva2"),
                         QStringLiteral("0123456789abcdef0123456789abcdef"), 12,
                         QStringLiteral("teacher"), true);
        QVERIFY(!u.noPassword);
        const QStringList list = u.toStringList();
        QCOMPARE(list, (QStringList{"eva", "0123456789abcdef0123456789abcdef", "teacher", "1", "",
                                    "12", "eva2"}));
        // noPassword is off here and gives a null text, which the comparison with "" above accepts
        // as equal.
        QVERIFY(list.at(4).isNull());

        // Both flags are turned round, so the way back is tried with share off and noPassword on,
        // the opposite of the list above.
        u.noPassword = true;
        u.share = false;
        zt::UserRecord back;
        back.fromStringList(u.toStringList());
        QCOMPARE(back.login, u.login);
        QCOMPARE(back.passwd, u.passwd);
        QCOMPARE(back.role, u.role);
        QCOMPARE(back.share, false);
        QCOMPARE(back.noPassword, true);
        QCOMPARE(back.id, 12);
        QCOMPARE(back.login2, u.login2);
    }

    void userListFormRefusals_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::newRow("six texts") << QStringList{"eva", "x", "teacher", "1", "", "12"};
        QTest::newRow("eight texts") << QStringList{"eva", "x", "teacher", "1", "", "12", "e", "f"};
        // The count of seven is right here; only the text at index 5, the id, cannot be read as a
        // number.
        QTest::newRow("id not a number") << QStringList{"eva", "x", "teacher", "1", "", "twelve", "e"};
        QTest::newRow("empty") << QStringList{};
    }

    void userListFormRefusals()
    {
        QFETCH(QStringList, list);
        // The fields start filled, so the checks show that a refused list clears the record
        // instead of leaving the old user in it.
        zt::UserRecord u(QStringLiteral("old"), QStringLiteral("o2"), QStringLiteral("p"), 5,
                         QStringLiteral("admin"), true);
        u.noPassword = true;
        u.fromStringList(list);
        QCOMPARE(u.id, -1);
        QVERIFY(u.login.isEmpty() && u.passwd.isEmpty() && u.role.isEmpty() && u.login2.isEmpty());
        QVERIFY(!u.share && !u.noPassword);
    }

    void defaultUser()
    {
        zt::UserRecord empty;
        QVERIFY(empty.role.isEmpty());
        zt::UserRecord u(QStringLiteral("eva"), QStringLiteral("e2"), QStringLiteral("p"), 4,
                         QStringLiteral("admin"), true);
        u.noPassword = true;
        // The static call changes the record passed in: the values set above are overwritten, and
        // the id goes from 4 to -1.
        zt::UserRecord::defaultUser(u);
        QCOMPARE(u.login, QStringLiteral("Anonymous"));
        // MD5 of the empty password.
        QCOMPARE(u.passwd, QStringLiteral("d47674ac2c7e54972b55dccb0338e717"));
        QCOMPARE(u.role, QStringLiteral("student"));
        QVERIFY(!u.share && !u.noPassword);
        QCOMPARE(u.id, -1);
        QVERIFY(u.login2.isEmpty());
        QVERIFY(!u.canShare());
    }

    void chapterRecord()
    {
        const zt::ChapterRecord d;
        QCOMPARE(d.parentId, -1);
        QCOMPARE(d.pageId, -1);
        QVERIFY(d.desc.isEmpty() && !d.showInPanel && !d.rightPart);
        const zt::ChapterRecord c(1, 7, QStringLiteral("Úvod"), true, true);
        QCOMPARE(c.parentId, 1);
        QCOMPARE(c.pageId, 7);
        QCOMPARE(c.desc, QStringLiteral("Úvod"));
        QVERIFY(c.showInPanel && c.rightPart);
    }
};

ZT_TEST_MAIN(TestDocumentRecords)
#include "tst_documentrecords.moc"
