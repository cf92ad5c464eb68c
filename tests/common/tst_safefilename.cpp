/*
 * Checks the two helpers that turn an arbitrary name into a plain ASCII one. The first group runs
 * safeFileName() over a table of names and over a whole range of characters, and holds it to one
 * output character per input unit. The second group gives withSafeFileName() a path in a directory
 * prepared with given files and expects a name that is still free there, without the directory
 * being touched.
 */
#include "support/testenv.h"

#include "common/files/safefilename.h"

#include <QDir>
#include <QFile>

using zt::test::TestEnv;

class TestSafeFileName : public QObject {
    Q_OBJECT

private slots:
    void safeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("czech") << QStringLiteral("Žluťoučký kůň.png") << QStringLiteral("Zlutoucky_kun.png");
        QTest::newRow("blank and tab") << QStringLiteral("a b\tc") << QStringLiteral("a_b_c");
        QTest::newRow("printable ascii kept") << QStringLiteral("x:y?.txt") << QStringLiteral("x:y?.txt");
        QTest::newRow("windows forbidden kept") << QStringLiteral("<a|b>*\"") << QStringLiteral("<a|b>*\"");
        QTest::newRow("slash passes") << QStringLiteral("a/b") << QStringLiteral("a/b");
        QTest::newRow("backslash is a separator") << QStringLiteral("a\\b") << QStringLiteral("a_b");
        QTest::newRow("ligature") << QStringLiteral("Æsop") << QStringLiteral("Asop");
        // One character stands for one character even where two would read better: the sharp s
        // gives a single S, not SS, which keeps the length check in safeName() valid.
        QTest::newRow("sharp s and oe") << QStringLiteral("ßŒœ") << QStringLiteral("SOo");
        QTest::newRow("copyright and registered") << QStringLiteral("\u00A9\u00AE") << QStringLiteral("cR");
        QTest::newRow("vulgar fraction") << QStringLiteral("1\u00BD") << QStringLiteral("1_");
        QTest::newRow("superscripts") << QStringLiteral("m\u00B2\u00B3\u00B9") << QStringLiteral("m231");
        QTest::newRow("cyrillic") << QStringLiteral("Привет") << QStringLiteral("______");
        // U+01CE lies beyond U+017E, where the loop in safeNameIsAsciiOnly() stops, so it needs a
        // row of its own.
        QTest::newRow("a with caron above the table") << QStringLiteral("\u01CE") << QStringLiteral("a");
        QTest::newRow("delete and nbsp") << QStringLiteral("\u007F\u00A0\u00A1") << QStringLiteral("___");
        QTest::newRow("unlisted in range") << QStringLiteral("\u00A4\u00DE\u00F0\u00F7") << QStringLiteral("____");
        // The emoji is a surrogate pair, two UTF-16 units, and each unit becomes an underscore:
        // four units in, four out.
        QTest::newRow("outside the plane") << QStringLiteral("a\U0001F600b") << QStringLiteral("a__b");
        QTest::newRow("polish and hungarian") << QStringLiteral("ŁódźŐű") << QStringLiteral("LodzOu");
        QTest::newRow("empty") << QString() << QString();
    }

    void safeName()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        const QString got = zt::safeFileName(name);
        QCOMPARE(got, safe);
        QCOMPARE(got.size(), name.size());
    }

    void safeNameIsAsciiOnly()
    {
        // Every unit of the table's range comes out as one printable ASCII character.
        QString all;
        // Both ends are included, which makes 221 units in a single name.
        for (char16_t u = 0x00A2; u <= 0x017E; ++u)
            all.append(QChar(u));
        const QString got = zt::safeFileName(all);
        QCOMPARE(got.size(), all.size());
        // The bounds are exclusive, so neither a blank (0x20) nor DEL (0x7F) may come out.
        for (QChar c : got)
            QVERIFY2(c.unicode() > 0x20 && c.unicode() < 0x7F, qPrintable(got));
    }

    void withSafeName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("existing");
        QTest::addColumn<QString>("result");
        QTest::newRow("safe name free") << QStringLiteral("ýx.png") << QStringList() << QStringLiteral("yx.png");
        QTest::newRow("safe name taken") << QStringLiteral("ýx.png") << QStringList{"yx.png"}
                                         << QStringLiteral("yx-0000.png");
        QTest::newRow("unchanged and free") << QStringLiteral("ab.png") << QStringList() << QStringLiteral("ab.png");
        // The plain name and counter 0000 are both in use, so the search has to go on to 0001.
        QTest::newRow("unchanged but taken") << QStringLiteral("ab.png") << QStringList{"ab.png", "ab-0000.png"}
                                             << QStringLiteral("ab-0001.png");
    }

    void withSafeName()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, existing);
        QFETCH(QString, result);
        // The rows share one directory name; the results expected assume that it holds just the
        // files listed in existing.
        const QString dir = TestEnv::freshDir(QStringLiteral("withsafe"));
        for (const QString &e : existing) {
            QFile f(dir + QLatin1Char('/') + e);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        const QStringList before = QDir(dir).entryList(QDir::Files);
        QCOMPARE(zt::withSafeFileName(dir + QLatin1Char('/') + name), dir + QLatin1Char('/') + result);
        // The function only picks a name. It must not create the file or move one that is in the
        // way.
        QCOMPARE(QDir(dir).entryList(QDir::Files), before);
    }
};

ZT_TEST_MAIN(TestSafeFileName)
#include "tst_safefilename.moc"
