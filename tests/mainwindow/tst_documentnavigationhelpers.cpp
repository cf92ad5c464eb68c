// Helpers of opening titles and turning pages: the version stamp a title update
// is compared with, the confinement of document paths that content names, and
// the history of shown pages.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "mainwindow/view/pagehistory.h"
#include "mainwindow/files/titlepaths.h"
#include "mainwindow/files/versionstamp.h"

#include <QSet>

// Compares what the title and page helpers return with expected values, mostly as tables of rows.
// The path tests first point the program at fresh folders with setUpRoots; expand then turns the
// "data:" and "home:" marks of a row into real paths below them. That order matters, since expand
// asks the program for its current folders. The history tests drive a PageHistory through its
// calls and compare its list of ids and its index. Refused input gives an empty string, and -1
// stands for no earlier page or no position.
class TestDocumentNavigationHelpers : public QObject {
    Q_OBJECT

private slots:
    void versionStamp_data()
    {
        QTest::addColumn<QString>("updatedOn");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("date and time") << "2024-05-06 07:08:09" << "20240506070809";
        QTest::newRow("date only") << "2024-05-06" << "20240506000000";
        QTest::newRow("date with fractions of a second") << "2024-05-06 07:08:09.123" << "20240506070809";
        // A time counts when it is complete and follows a blank. "07:08" has no seconds, so the
        // stamp falls back to midnight of that day and stays 14 digits long.
        QTest::newRow("date and a cut time") << "2024-05-06 07:08" << "20240506000000";
        QTest::newRow("time without blank") << "2024-05-06T07:08:09" << "20240506000000";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("too short") << "2024-05-0" << "";
        QTest::newRow("dots for hyphens") << "06.05.2024 07:08" << "";
        QTest::newRow("letters in the date") << "2024-ab-06 07:08:09" << "";
        // A time of full length with letters in it voids the whole stamp; it does not fall back to
        // midnight as a cut time does.
        QTest::newRow("letters in the time") << "2024-05-06 07:xx:09" << "";
    }
    void versionStamp()
    {
        QFETCH(QString, updatedOn);
        QFETCH(QString, stamp);
        QCOMPARE(zt::titleVersionStamp(updatedOn), stamp);
    }

    void confinedPaths_data()
    {
        QTest::addColumn<QString>("path"); // "data:" and "home:" stand for the two documents folders
        QTest::addColumn<QString>("result");
        QTest::newRow("title on the data store") << "data:t1/t1.zt" << "data:t1/t1.zt";
        QTest::newRow("home copy") << "home:t1/t1.zt" << "home:t1/t1.zt";
        QTest::newRow("upper-case suffix") << "data:t1/T1.ZT" << "data:t1/T1.ZT";
        // Backslashes count as slashes, "." vanishes and "x/.." cancels out, which leaves t1/t1.zt
        // below the same folder.
        QTest::newRow("backslashes and dots cleaned") << "data:t1\\.\\x\\..\\t1.zt" << "data:t1/t1.zt";
        QTest::newRow("climbs out of the store") << "data:../../etc/t1.zt" << "";
        // The neighbour's name begins with "documents" too, so comparing leading characters
        // without the closing slash could take it for the folder itself.
        QTest::newRow("climbs into a neighbour") << "data:../documents2/t1.zt" << "";
        QTest::newRow("another file type") << "data:t1/t1.zt.bak" << "";
        QTest::newRow("no name before the suffix") << "data:t1/.zt" << "";
        QTest::newRow("outside both folders") << "/tmp/t1.zt" << "";
        QTest::newRow("drive letter") << "C:\\t1\\t1.zt" << "";
        QTest::newRow("relative") << "t1/t1.zt" << "";
    }
    void confinedPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, result);
        // Must come before both expand calls, as the real folders exist for the program only from
        // here on. The rows carry marks because their table is filled earlier.
        setUpRoots();
        QCOMPARE(zt::confinedDocumentPath(expand(path)), expand(result));
    }

    void confinedTitles_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("result");
        QTest::newRow("title") << "t1/t1.zt" << "data:t1/t1.zt";
        QTest::newRow("backslash form") << "t1\\t1.zt" << "data:t1/t1.zt";
        QTest::newRow("climbing title") << "../../t1.zt" << "";
        QTest::newRow("absolute in a link") << "C:/t1.zt" << "";
        // An empty title gives an empty path, not the documents folder itself.
        QTest::newRow("no title") << "" << "";
    }
    void confinedTitles()
    {
        QFETCH(QString, relative);
        QFETCH(QString, result);
        setUpRoots();
        QCOMPARE(zt::confinedTitlePath(zt::dataDocumentsPath(), relative), expand(result));
    }

    // Pages shown in order, with "back" steps (-1) among them, give the history.
    void history_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("index");
        QTest::newRow("A B C") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << 2;
        QTest::newRow("the same page twice") << QList<int>{1, 2, 2} << QList<int>{1, 2} << 1;
        // Back twice reaches A; showing A records nothing; D drops B and C.
        QTest::newRow("A B C, back twice, D") << QList<int>{1, 2, 3, -1, -1, 1, 4} << QList<int>{1, 4} << 1;
        // Back from 3 stands on 2, index 1. Showing 2 again changes nothing, and 5 then replaces
        // the 3 that lay ahead, which gives 1, 2, 5 with index 2.
        QTest::newRow("back once, then another page") << QList<int>{1, 2, 3, -1, 2, 5} << QList<int>{1, 2, 5} << 2;
        QTest::newRow("back beyond the first") << QList<int>{1, -1, -1} << QList<int>{1} << 0;
    }
    void history()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QList<int>, ids);
        QFETCH(int, index);
        zt::PageHistory history;
        for (int step : steps) {
            if (step < 0)
                history.back();
            else
                history.record(step);
        }
        QCOMPARE(history.pageIds(), ids);
        QCOMPARE(history.index(), index);
    }

    void historyBackAndReset()
    {
        zt::PageHistory history;
        // With no entries, or with a single one, there is nothing to go back to: back() gives -1
        // and the position stays.
        QCOMPARE(history.back(), -1);
        history.record(7);
        QCOMPARE(history.back(), -1);
        history.record(8);
        history.record(9);
        QCOMPARE(history.back(), 8);
        QCOMPARE(history.back(), 7);
        QCOMPARE(history.back(), -1);
        QCOMPARE(history.index(), 0);
        // The script reset puts the position on the newest entry and the shown page last.
        history.resetTo(9);
        // The position was on 7, index 0. Unlike record, resetTo cuts nothing off behind it, and
        // as 9 is the last entry already it is not added twice.
        QCOMPARE(history.pageIds(), QList<int>({7, 8, 9}));
        QCOMPARE(history.index(), 2);
        history.resetTo(4);
        QCOMPARE(history.pageIds(), QList<int>({7, 8, 9, 4}));
        QCOMPARE(history.index(), 3);
        history.clear();
        QCOMPARE(history.index(), -1);
        history.resetTo(5);
        QCOMPARE(history.pageIds(), QList<int>({5}));
        QCOMPARE(history.index(), 0);
        // A document opened afresh starts a new list with its first page.
        history.clear();
        history.record(2);
        QCOMPARE(history.pageIds(), QList<int>({2}));
    }

    void historyPrune()
    {
        zt::PageHistory history;
        // Page 2 is recorded twice, at index 1 and index 4, because a page is skipped only when it
        // is the one at the position.
        for (int id : {1, 2, 3, 4, 2})
            history.record(id);
        history.back(); // at 4, index 3
        QCOMPARE(history.index(), 3);
        // Page 2 goes: two entries below the position, so the position moves down twice.
        const QSet<int> gone = {2};
        // The predicate says which ids stay. Of the two entries of page 2, the one at index 1 lies
        // below position 3 and the one at index 4 above it, so the position ends at 2, still on
        // page 4.
        history.prune([&](int id) { return !gone.contains(id); });
        QCOMPARE(history.pageIds(), QList<int>({1, 3, 4}));
        QCOMPARE(history.index(), 2);
        // Deleting the page at the position moves it to the previous entry.
        history.prune([](int id) { return id != 4; });
        QCOMPARE(history.index(), 1);
        history.record(6);
        QCOMPARE(history.pageIds(), QList<int>({1, 3, 6}));
        // When no entry stays, the position returns to -1, as after clear().
        history.prune([](int) { return false; });
        QCOMPARE(history.index(), -1);
        QVERIFY(history.pageIds().isEmpty());
    }

private:
    static QString expand(QString path)
    {
        // Both marks are five characters long, hence mid(5). A path without a mark, the empty one
        // included, passes unchanged.
        if (path.startsWith(QLatin1String("data:")))
            return zt::dataDocumentsPath() + path.mid(5);
        if (path.startsWith(QLatin1String("home:")))
            return zt::homeDocumentsPath() + path.mid(5);
        return path;
    }
    static void setUpRoots()
    {
        const QString base = zt::test::TestEnv::freshDir(QStringLiteral("roots"));
        QDir().mkpath(base + QStringLiteral("/home"));
        qputenv("ZT_TEST_HOME", QFile::encodeName(base + QStringLiteral("/home")));
        // The ini names the environment variable that holds the home folder, so both have to be in
        // place before initHomeAndCacheFolders runs.
        zt::test::TestEnv::writeIni("[ztcfg]\nhomeEnvVar=ZT_TEST_HOME\n");
        zt::initHomeAndCacheFolders();
        zt::setDataRoot(base + QStringLiteral("/data"));
        QVERIFY(!zt::homeRoot().isEmpty());
        // If the home folder lay inside the data store, the "home:" rows would pass as data paths
        // and prove nothing about the second folder.
        QVERIFY(!zt::homeDocumentsPath().startsWith(zt::dataDocumentsDir()));
    }
};

ZT_TEST_MAIN(TestDocumentNavigationHelpers)
#include "tst_documentnavigationhelpers.moc"
