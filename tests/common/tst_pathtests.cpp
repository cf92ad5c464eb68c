#include "support/testenv.h"

#include "common/files/pathtests.h"

class TestPathTests : public QObject {
    Q_OBJECT

private slots:
    void insideDir_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("inside");
        QTest::newRow("two folders below") << "/data/doc/images/a/b.png" << true;
        QTest::newRow("the folder itself") << "/data/doc" << true;
        QTest::newRow("sibling's file") << "/data/other/x" << false;
        QTest::newRow("relative sibling") << "../x" << false;
        QTest::newRow("name beginning with two dots") << "/data/doc/..notes.txt" << false;
        QTest::newRow("prefix of the folder name") << "/data/docs/a.png" << false;
        QTest::newRow("climbs out after cleaning") << "/data/doc/a/../../x" << false;
        QTest::newRow("relative inside") << "images/a.png" << true;
        QTest::newRow("relative climbing out") << "a/../../x" << false;
        QTest::newRow("backslashes climbing out") << "images\\..\\..\\x" << false;
        QTest::newRow("drive letter") << "C:/data/doc/a.png" << false;
        QTest::newRow("unc") << "\\\\server\\share\\a.png" << false;
    }

    void insideDir()
    {
        QFETCH(QString, path);
        QFETCH(bool, inside);
        QCOMPARE(zt::isInsideDir(path, QDir(QStringLiteral("/data/doc"))), inside);
    }

    void relativeWithinDepth_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("maxUp");
        QTest::addColumn<bool>("ok");
        QTest::newRow("two up allowed") << "../../a.png" << 2 << true;
        QTest::newRow("three up over two") << "../../../a.png" << 2 << false;
        QTest::newRow("dot dot with 0") << ".." << 0 << false;
        QTest::newRow("dot dot with 1") << ".." << 1 << true;
        QTest::newRow("drive letter") << "C:/a.png" << 5 << false;
        QTest::newRow("drive letter backslash") << "c:\\a.png" << -1 << false;
        QTest::newRow("unc") << "\\\\srv\\a.png" << -1 << false;
        QTest::newRow("absolute") << "/a.png" << -1 << false;
        QTest::newRow("root backslash") << "\\a.png" << 3 << false;
        QTest::newRow("any depth") << "a/b.png" << -1 << true;
        QTest::newRow("cleaned first") << "a/../../b" << 1 << true;
        QTest::newRow("cleaned first, none allowed") << "a/../../b" << 0 << false;
        QTest::newRow("backslash climbs") << "..\\..\\a.png" << 1 << false;
        QTest::newRow("no climbing") << "images/a.png" << 0 << true;
    }

    void relativeWithinDepth()
    {
        QFETCH(QString, path);
        QFETCH(int, maxUp);
        QFETCH(bool, ok);
        QCOMPARE(zt::isRelativeWithinDepth(path, maxUp), ok);
    }

    void normalizeSlash_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("normal");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("backslashes") << "images\\a\\..\\b.png" << "images/b.png";
        QTest::newRow("double slashes") << "a//b/./c" << "a/b/c";
        QTest::newRow("climbing kept") << "..\\x" << "../x";
    }

    void normalizeSlash()
    {
        QFETCH(QString, path);
        QFETCH(QString, normal);
        QCOMPARE(zt::normalizeSlashPath(path), normal);
    }

    void pageNumber_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::newRow("without text numbered") << "chapter_page_12_without_text-0003.png" << 12;
        QTest::newRow("plain") << "x_page_7.png" << 7;
        QTest::newRow("upper case suffix") << "x_page_7.PNG" << -1;
        QTest::newRow("no digits") << "x_page_.png" << -1;
        QTest::newRow("short number suffix") << "x_page_7-12.png" << -1;
        QTest::newRow("too large") << "x_page_99999999999.png" << -1;
    }

    void pageNumber()
    {
        QFETCH(QString, name);
        QFETCH(int, page);
        QCOMPARE(zt::pageNumberFromImageName(name), page);
    }
};

ZT_TEST_MAIN(TestPathTests)
#include "tst_pathtests.moc"
