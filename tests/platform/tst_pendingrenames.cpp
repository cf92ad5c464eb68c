// The renames the system holds for the next boot: the search of a rename list
// for the program folder (slashes or backslashes given, a sibling folder, letter
// case, a trailing separator, an empty folder), and the folder test of a
// versioned library.

#include "support/testenv.h"

#include "platform/pendingrenames.h"

#include <QFile>

using namespace zt;
using namespace zt::test;

namespace {

// A rename list as the system stores it: each name ends with a NUL, the list
// with one more.
QString pendingRenamesList(const QStringList &names)
{
    QString list;
    for (const QString &name : names)
        list += name + QChar(0);
    return list + QChar(0);
}

} // namespace

class TestPendingRenames : public QObject {
    Q_OBJECT

private slots:
    void search_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("found");
        const QString inFolder = QStringLiteral("\\??\\C:\\ZT\\zt3\\zt3.new");
        QTest::newRow("in the folder, slashes") << QStringList{inFolder, QString()} << "C:/ZT/zt3" << true;
        QTest::newRow("in the folder, backslashes") << QStringList{inFolder, QString()} << "C:\\ZT\\zt3" << true;
        QTest::newRow("in a subfolder")
            << QStringList{QStringLiteral("\\??\\C:\\ZT\\zt3\\lib\\a.dll"), QString()} << "C:/ZT/zt3" << true;
        QTest::newRow("as the target of a pair")
            << QStringList{QStringLiteral("\\??\\C:\\tmp\\a"), QStringLiteral("!\\??\\C:\\ZT\\zt3\\a")} << "C:/ZT/zt3"
            << true;
        QTest::newRow("sibling with the same beginning")
            << QStringList{QStringLiteral("\\??\\C:\\ZT\\zt3old\\a"), QString()} << "C:/ZT/zt3" << false;
        QTest::newRow("other letter case") << QStringList{inFolder, QString()} << "c:/zt/ZT3" << false;
        QTest::newRow("trailing separator") << QStringList{inFolder, QString()} << "C:/ZT/zt3/" << false;
        QTest::newRow("empty folder")
            << QStringList{QStringLiteral("\\??\\\\x"), QStringLiteral("\\??\\")} << "" << false;
        QTest::newRow("folder of this system")
            << QStringList{QStringLiteral("\\??\\\\opt\\quorvane\\zt3\\zt3")} << "/opt/quorvane/zt3" << true;
    }
    void search()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, folder);
        QFETCH(bool, found);
        QCOMPARE(pendingRenamesMention(pendingRenamesList(names), folder), found);
        // Nothing schedules renames here.
        QVERIFY(!hasPendingRenameOf(folder));
    }

    void versionedLibrary_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("matches");
        QTest::newRow("number and rest") << "ci12-x.dll" << true;
        QTest::newRow("other letter case") << "CI7-a.DLL" << true;
        QTest::newRow("hyphen right after ci") << "ci-1.dll" << false;
        QTest::newRow("not a number") << "ci1a-x.dll" << false;
        QTest::newRow("other ending") << "ci12-x.so" << false;
    }
    void versionedLibrary()
    {
        QFETCH(QString, name);
        QFETCH(bool, matches);
        const QString folder = TestEnv::freshDir(QStringLiteral("dlls"));
        QVERIFY(!matchesVersionedDll(folder));
        QFile file(folder + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QCOMPARE(matchesVersionedDll(folder), matches);
    }
};

ZT_TEST_MAIN(TestPendingRenames)
#include "tst_pendingrenames.moc"
