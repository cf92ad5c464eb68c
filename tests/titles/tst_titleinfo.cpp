// The title information every list of titles shows, read from the documents
// row of a title database: name, description, publication text, version date
// and workbook list, and the codes for a missing, unopenable or unreadable one.

#include "support/testenv.h"
#include "titles/info/titleinfo.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

using zt::test::TestEnv;

namespace {

// A database whose documents table has the given columns and, unless empty,
// one row of the given values (id 1).
QString titleinfoDatabase(const QString &name, const QString &columns, const QVariantList &values)
{
    // Each call uses the same folder name, so a path returned earlier must be used or copied
    // before the next fixture is built.
    const QString path = TestEnv::freshDir(QStringLiteral("info")) + QLatin1Char('/') + name;
    {
        // The inner block ends the lifetime of db and q before removeDatabase below. Qt warns
        // about a connection still in use when it is removed while such objects exist.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("create table documents (id integer primary key, %1)").arg(columns));
        // With no values the table stays empty, which is how failures() gets a database that opens
        // but has no row to read.
        if (!values.isEmpty()) {
            QStringList marks;
            // The loop runs once more than there are values, because the id comes first: six
            // values give seven marks.
            for (int i = 0; i <= values.size(); ++i)
                marks << QStringLiteral("?");
            q.prepare(QStringLiteral("insert into documents values (%1)").arg(marks.join(QLatin1Char(','))));
            // Binding is by position, so the id goes first and the values must follow in the order
            // of the columns text.
            q.addBindValue(1);
            for (const QVariant &v : values)
                q.addBindValue(v);
            q.exec();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

// The rows below rely on this order; index 4, for example, is updated_on, which sameVersion()
// changes.
const QString titleinfoColumns = QStringLiteral("name, desc, created_by, created_on, updated_on, assoc_zt_file");

} // namespace

class TestTitleInfo : public QObject {
    Q_OBJECT

private slots:
    void readsTheDocumentsRow_data()
    {
        QTest::addColumn<QVariantList>("row");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("published");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("workbooks");
        // The line break in the description becomes <br/>. The publication date comes from
        // updated_on, while the version keeps that column's text with its time.
        QTest::newRow("full") << QVariantList{"Fyzika 7", "Učebnice\nfyziky", "nakl", "2019-03-01 10:00:00",
                                              "2021-09-15 08:30:00", "documents\\fyz/fyz_PS.zt"}
                              << "Fyzika 7" << "Učebnice<br/>fyziky" << "Vydáno 15.09.2021"
                              << "2021-09-15 08:30:00" << "documents\\fyz/fyz_PS.zt";
        // An update dated before the creation is not used: the publication falls back to
        // created_on, 02.05.2020, and the version stays empty.
        QTest::newRow("update before creation") << QVariantList{"T", "d", "nakl", "2020-05-02", "2019-01-01", ""}
                                                << "T" << "d" << "Vydáno 02.05.2020" << "" << "";
        // Without created_by there is no publication text even though both dates are good; the
        // version does not depend on the author.
        QTest::newRow("no author, no publication")
            << QVariantList{"T", "d", "", "2020-05-02", "2020-06-01", ""} << "T" << "d" << "" << "2020-06-01" << "";
        // The name falls back to the file name, so this row is tied to the "titul.zt" passed in
        // the test below.
        QTest::newRow("empty name and description")
            << QVariantList{"", "", "", "", "", ""} << "titul.zt" << "Soubor bez popisu." << "" << "" << "";
    }

    void readsTheDocumentsRow()
    {
        QFETCH(QVariantList, row);
        const QString path = titleinfoDatabase(QStringLiteral("titul.zt"), titleinfoColumns, row);
        zt::TitleInfo info;
        QCOMPARE(zt::readTitleInfo(info, path), 0);
        QTEST(info.name, "name");
        QTEST(info.description, "description");
        QTEST(info.published, "published");
        QTEST(info.version, "version");
        QTEST(info.workbooks, "workbooks");
        // The reader works through a named connection of its own, which must be gone again when it
        // returns.
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_info_connection")));
    }

    void oldLayoutWithoutWorkbooks()
    {
        const QString path = titleinfoDatabase(QStringLiteral("stary.zt"),
                                               QStringLiteral("name, desc, created_by, created_on, updated_on"),
                                               {"Starý", "popis", "", "2010-01-01", "2011-01-01"});
        zt::TitleInfo info;
        // A TitleInfo may be reused for several titles, so text from the previous one must be
        // cleared when the column is absent.
        info.workbooks = QStringLiteral("left over");
        QCOMPARE(zt::readTitleInfo(info, path), 0);
        QCOMPARE(info.name, QStringLiteral("Starý"));
        QCOMPARE(info.workbooks, QString());
    }

    void failures()
    {
        zt::TitleInfo info;
        QCOMPARE(zt::readTitleInfo(info, TestEnv::root() + QStringLiteral("/nikde.zt")), -1);
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_info_connection")));

        // A database without a documents row, and a file that is no database.
        const QString empty = titleinfoDatabase(QStringLiteral("prazdny.zt"), titleinfoColumns, {});
        QCOMPARE(zt::readTitleInfo(info, empty), -3);
        const QString junk = TestEnv::freshDir(QStringLiteral("junk")) + QStringLiteral("/junk.zt");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // These bytes lack the header of an SQLite file. The check below accepts any code under
        // -1, so it does not fix which step has to fail.
        f.write(QByteArray(4096, 'x'));
        f.close();
        QVERIFY(zt::readTitleInfo(info, junk) < -1);
        QVERIFY(!QSqlDatabase::contains(QStringLiteral("qt_sql_info_connection")));
    }

    void sameVersion()
    {
        const QVariantList row{"T", "d", "nakl", "2020-01-01", "2021-02-03 04:05:06", ""};
        // Each fixture lands in the same fresh folder: keep copies beside it.
        const auto kept = [](const QString &path, const QString &name) {
            const QString copy = TestEnv::root() + QLatin1Char('/') + name;
            // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
            QFile::remove(copy);
            QFile::copy(path, copy);
            return copy;
        };
        const QString a = kept(titleinfoDatabase(QStringLiteral("a.zt"), titleinfoColumns, row), "same-a.zt");
        const QString b = kept(titleinfoDatabase(QStringLiteral("b.zt"), titleinfoColumns, row), "same-b.zt");
        QVariantList newer = row;
        // Only the year of updated_on differs from the other two rows, so this date alone must
        // make the versions unequal.
        newer[4] = QStringLiteral("2022-02-03 04:05:06");
        const QString c = kept(titleinfoDatabase(QStringLiteral("c.zt"), titleinfoColumns, newer), "same-c.zt");
        QVERIFY(zt::sameTitleVersion(a, b));
        QVERIFY(!zt::sameTitleVersion(a, c));
        QVERIFY(!zt::sameTitleVersion(a, TestEnv::root() + QStringLiteral("/nikde.zt")));
    }

    void neverWritesTheTitle()
    {
        const QString path =
            titleinfoDatabase(QStringLiteral("cteni.zt"), titleinfoColumns, {"T", "d", "", "", "", ""});
        // The lambda's QFile closes on return, so no handle is open when the permissions change.
        const QByteArray before = [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
        zt::TitleInfo info;
        QCOMPARE(zt::readTitleInfo(info, path), 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The bytes are compared as well because permission bits do not stop a process running as
        // root from writing.
        QCOMPARE(f.readAll(), before);
    }
};

ZT_TEST_MAIN(TestTitleInfo)
#include "tst_titleinfo.moc"
