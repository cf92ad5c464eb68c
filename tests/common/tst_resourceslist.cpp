// Resources lists as the update writes them and the catalogue reads them: the
// header, the build block and the body lines, the build versions and the
// order of list stamps.

#include "support/testenv.h"

#include "common/resources/buildversion.h"
#include "common/resources/resourceslist.h"

#include <limits>

Q_DECLARE_METATYPE(zt::ResourceStamp)

using namespace zt;

namespace {

const QByteArray resourceslistDigest("0123456789abcdef0123456789ABCDEF");

QByteArray resourceslistBuild(const QByteArray &label = "9999 Quorvane 2099-01-01")
{
    return "#define HGBUILDNO \"" + label + "\"\n";
}

ResourceStamp resourceslistStamp(quint16 kind, quint32 date, quint32 build, qint64 time = 5, quint32 size = 9)
{
    ResourceStamp s;
    s.kind = kind;
    s.version.date = date;
    s.version.build = build;
    s.time = time;
    s.size = size;
    return s;
}

} // namespace

class TestResourcesList : public QObject {
    Q_OBJECT

private slots:
    void parseLists_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("hosts");
        const QByteArray header = "Host: a.example\nLast-Modified: 2024-03-15 10:00:00\n";
        QTest::newRow("no header") << "\n" + resourceslistBuild() + "\n" << true << 0;
        QTest::newRow("one host") << header + "\n" + resourceslistBuild() + "extra line\n\nx 1 " + resourceslistDigest + "\n"
                                  << true << 1;
        QTest::newRow("host without time") << QByteArray("Host: a.example\n\n") + resourceslistBuild() + "\n" << false << 0;
        QTest::newRow("bad time") << QByteArray("Host: a\nLast-Modified: yesterday\n\n") + resourceslistBuild() + "\n" << false
                                  << 0;
        QTest::newRow("missing quote") << QByteArray("\n#define HGBUILDNO \"9999 Quorvane 2099-01-01\n\n") << false << 0;
        // The LF of the build line 28 bytes after the block start.
        QTest::newRow("short build line") << QByteArray("\n#define HGBUILDNO \"12345678\"\n\n") << false << 0;
        QTest::newRow("build line of 29 bytes") << QByteArray("\n#define HGBUILDNO \"123456789\"\n\n") << true << 0;
        QTest::newRow("no empty line after block") << "\n" + resourceslistBuild() + "more" << false << 0;
        QTest::newRow("empty") << QByteArray() << false << 0;
    }

    void parseLists()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, valid);
        QFETCH(int, hosts);
        ResourcesList list;
        list.parse(false, text, 77);
        QCOMPARE(list.isValid(), valid);
        QCOMPARE(list.hosts.size(), hosts);
        if (valid) {
            QCOMPARE(list.stamp.kind, quint16(2));
            QCOMPARE(list.stamp.time, qint64(77));
        }
    }

    void lineEndsAndWriting()
    {
        const QByteArray lf = "Host: b.example\nLast-Modified: 2024-03-15 10:00:00\n"
                              "Host: a.example\nLast-Modified: 2024-03-16 11:00:00\n\n"
                              + resourceslistBuild() + "\nweb/html5/exc/a b.js 12 " + resourceslistDigest + "\n";
        QByteArray crlf = lf;
        crlf.replace("\n", "\r\n");
        ResourcesList a, b;
        a.parse(true, lf, 1);
        b.parse(true, crlf, 1);
        QVERIFY(a.isValid() && b.isValid());
        QCOMPARE(b.stamp.kind, quint16(3));
        QCOMPARE(b.stamp.size, quint32(crlf.size()));
        QCOMPARE(a.stamp.size, quint32(lf.size()));
        QCOMPARE(a.hosts, b.hosts);
        QCOMPARE(a.body, b.body);
        QCOMPARE(a.buildBlock, b.buildBlock);
        QCOMPARE(a.stamp.version.build, quint32(9999));
        QCOMPARE(a.stamp.version.date, quint32(0x20990101));
        // Written back: hosts in name order, the rest unchanged.
        QVERIFY(a.toBytes().startsWith("Host: a.example\nLast-Modified: 2024-03-16 11:00:00\nHost: b.example"));
        ResourcesList again;
        again.parse(true, a.toBytes(), 1);
        QCOMPARE(again.hosts, a.hosts);
        QCOMPARE(again.body, a.body);
    }

    void bodyLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("accepted");
        const QString d = QString::fromLatin1(resourceslistDigest);
        QTest::newRow("shortest") << QStringLiteral("a 1 ") + d << true;
        QTest::newRow("17 digits") << QStringLiteral("a 12345678901234567 ") + d << true;
        QTest::newRow("18 digits") << QStringLiteral("a 123456789012345678 ") + d << false;
        QTest::newRow("two blanks before digest") << QStringLiteral("a 1  ") + d << false;
        QTest::newRow("double slash") << QStringLiteral("a//b 1 ") + d << false;
        QTest::newRow("backslash") << QStringLiteral("a\\b 1 ") + d << false;
        QTest::newRow("leading slash") << QStringLiteral("/a 1 ") + d << false;
        QTest::newRow("trailing slash") << QStringLiteral("a/ 1 ") + d << false;
        QTest::newRow("leading blank") << QStringLiteral(" a 1 ") + d << false;
        QTest::newRow("inner blank") << QStringLiteral("a b/c d 1 ") + d << true;
        QTest::newRow("not hex") << QStringLiteral("a 1 ") + d.left(31) + QLatin1Char('g') << false;
        QTest::newRow("no size") << QStringLiteral("ab ") + d << false;
        QTest::newRow("dot dot") << QStringLiteral("web/../x 1 ") + d << false;
        QTest::newRow("dot") << QStringLiteral("web/./x 1 ") + d << false;
        QTest::newRow("colon") << QStringLiteral("c:x 1 ") + d << false;
        QTest::newRow("control character") << QStringLiteral("a\x01z 1 ") + d << false;
    }

    void bodyLines()
    {
        QFETCH(QString, line);
        QFETCH(bool, accepted);
        ResourceFileEntry e;
        QCOMPARE(e.parseLine(line), accepted);
        if (accepted) {
            QCOMPARE(e.md5, QByteArray::fromHex(resourceslistDigest));
            QVERIFY(e.localPath.isEmpty());
        }
    }

    void versions()
    {
        BuildVersion v = BuildVersion::parse(QStringLiteral("6123 x 2024-03-15"));
        QCOMPARE(v.build, quint32(6123));
        QCOMPARE(v.date, quint32(0x20240315));
        v = BuildVersion::parse(QStringLiteral("6123"));
        QCOMPARE(v.build, quint32(0));
        QCOMPARE(v.date, quint32(0));
        v = BuildVersion::parse(QStringLiteral("x12 y 2024/03/15"));
        QCOMPARE(v.build, quint32(0));
        QCOMPARE(v.date, quint32(0));
        v.setInvalid();
        QCOMPARE(v.date, quint32(10));
        QCOMPARE(v.build, quint32(10));
        // The program's own label carries its build date.
        QVERIFY(BuildVersion::own().date > 0x20240000);
        QVERIFY(BuildVersion::own().build > 0);

        const ResourceStamp bad = ResourceStamp::invalid();
        QCOMPARE(bad.kind, quint16(2));
        QCOMPARE(bad.size, quint32(0));
        QCOMPARE(bad.time, std::numeric_limits<qint64>::min());
        QCOMPARE(bad.version.date, quint32(10));
        QCOMPARE(bad.version.build, quint32(10));
    }

    void stampOrder_data()
    {
        QTest::addColumn<ResourceStamp>("a");
        QTest::addColumn<ResourceStamp>("b");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("older");
        const ResourceStamp none;
        QTest::newRow("none, none") << none << none << true << false;
        QTest::newRow("none, known") << none << resourceslistStamp(2, 1, 1) << false << true;
        QTest::newRow("known, none") << resourceslistStamp(2, 1, 1) << none << false << false;
        QTest::newRow("earlier date") << resourceslistStamp(2, 1, 9) << resourceslistStamp(2, 2, 1) << false << true;
        QTest::newRow("lower build") << resourceslistStamp(3, 2, 1) << resourceslistStamp(2, 2, 2) << false << true;
        QTest::newRow("built-in ignores time") << resourceslistStamp(1, 2, 2, 1, 1) << resourceslistStamp(1, 2, 2, 9, 9)
                                               << true << false;
        QTest::newRow("list older than built-in") << resourceslistStamp(2, 2, 2) << resourceslistStamp(1, 2, 2) << false
                                                  << true;
        QTest::newRow("earlier time") << resourceslistStamp(2, 2, 2, 4) << resourceslistStamp(3, 2, 2, 5) << false << true;
        QTest::newRow("smaller size") << resourceslistStamp(2, 2, 2, 5, 1) << resourceslistStamp(2, 2, 2, 5, 2) << false
                                      << true;
        QTest::newRow("kind decides") << resourceslistStamp(2, 2, 2) << resourceslistStamp(3, 2, 2) << false << true;
        QTest::newRow("same list") << resourceslistStamp(3, 2, 2) << resourceslistStamp(3, 2, 2) << true << false;
    }

    void stampOrder()
    {
        QFETCH(ResourceStamp, a);
        QFETCH(ResourceStamp, b);
        QFETCH(bool, equal);
        QFETCH(bool, older);
        QCOMPARE(ResourceStamp::equals(a, b), equal);
        QCOMPARE(ResourceStamp::isOlderThan(a, b), older);
    }
};

ZT_TEST_MAIN(TestResourcesList)
#include "tst_resourceslist.moc"
