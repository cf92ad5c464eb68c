// The catalogue's size counters of a title, their parsing, the workbook lists
// of a catalogue record, and the process-wide registry the downloads read.

#include "titles/info/titledownloadparams.h"

#include <QtTest>

using namespace zt;

// Checks how a colon-separated counter string and a list of workbook paths are parsed, and how
// such records enter a registry looked up by title name. The two parsers run over data tables, one
// row per form of input, while the registry is tested by one sequence of calls in which later
// checks depend on what earlier calls stored. The registry belongs to the whole process and
// nothing here empties it, so a further test needs title names of its own.
class TstTitleDownloadParams : public QObject {
    Q_OBJECT
private slots:
    void countersAreParsed_data();
    void countersAreParsed();
    void workbookPathsAreFiltered_data();
    void workbookPathsAreFiltered();
    void registryKeepsValidRecordsByLowerCaseName();
};

void TstTitleDownloadParams::countersAreParsed_data()
{
    QTest::addColumn<QString>("counters");
    QTest::addColumn<qint64>("database");
    QTest::addColumn<qint64>("video");
    QTest::addColumn<bool>("workbooksKept");
    QTest::newRow("five fields") << "10:20:30:40:50" << qint64(10) << qint64(50) << true;
    QTest::newRow("four fields") << "10:20:30:40" << qint64(0) << qint64(0) << false;
    QTest::newRow("second not a number") << "10:x:30:40:50" << qint64(0) << qint64(0) << false;
    // A minus in the first field passes and -3 is stored as it stands, while in the next row a
    // minus in the fifth field rejects the whole string, its valid first number included.
    QTest::newRow("negative first kept") << "-3:20:30:40:50" << qint64(-3) << qint64(50) << true;
    QTest::newRow("negative fifth") << "10:20:30:40:-50" << qint64(0) << qint64(0) << false;
    QTest::newRow("empty part") << "10::30:40:50" << qint64(0) << qint64(0) << false;
    QTest::newRow("extra fields ignored") << "10:20:30:40:50:zz" << qint64(10) << qint64(50) << true;
}

void TstTitleDownloadParams::countersAreParsed()
{
    QFETCH(QString, counters);
    QFETCH(qint64, database);
    QFETCH(qint64, video);
    QFETCH(bool, workbooksKept);
    TitleDownloadParams p;
    parseColonSeparatedCounters(p, counters, QStringLiteral("documents/wb/a.zt"));
    QCOMPARE(p.databaseSize, database);
    QCOMPARE(p.videoBytes, video);
    QCOMPARE(p.workbooks.isEmpty(), !workbooksKept);
    // The rows whose first number is 10 all carry 20, 30 and 40 in the middle, so these three need
    // no columns of their own.
    if (database == 10)
        QCOMPARE(QVector<qint64>({p.filesListSize, p.baseBytes, p.fullBytes}), QVector<qint64>({20, 30, 40}));
}

void TstTitleDownloadParams::workbookPathsAreFiltered_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("paths");
    // One of three parts is kept: the second has no folder between documents/ and the file, the
    // third begins with another folder. The kept path loses its documents/ prefix.
    QTest::newRow("three kinds") << "documents/wb/a.zt:documents/b.zt:other/c.zt" << QStringList{"wb/a.zt"};
    QTest::newRow("back slashes, capitals") << "documents\\WB\\X.ZT" << QStringList{"WB/X.ZT"};
    QTest::newRow("prefix in capitals") << "Documents/wb/a.zt:DOCUMENTS/wb/b.zt" << QStringList();
    QTest::newRow("two levels") << "documents/a/b/c.zt" << QStringList();
    QTest::newRow("empty file name") << "documents/ab/.zt" << QStringList();
    QTest::newRow("order kept, empty parts dropped")
        << "documents/b/b.zt::documents/a/a.zt:" << QStringList{"b/b.zt", "a/a.zt"};
}

void TstTitleDownloadParams::workbookPathsAreFiltered()
{
    QFETCH(QString, list);
    QFETCH(QStringList, paths);
    QCOMPARE(parseWorkbookPathList(list), paths);
}

void TstTitleDownloadParams::registryKeepsValidRecordsByLowerCaseName()
{
    registerTitleDownloadParams(QStringLiteral("Mat5"), QStringLiteral("text"), QStringLiteral("1:2:3:4:5"),
                                QStringLiteral("wb"));
    QCOMPARE(titleDownloadParams(QStringLiteral("MAT5")).databaseSize, qint64(1));
    QCOMPARE(titleDownloadParams(QStringLiteral("MAT5")).workbooks, QStringLiteral("wb"));
    QCOMPARE(titleDownloadText(QStringLiteral("mat5")), QStringLiteral("text"));

    // Records that do not count leave the earlier one; an empty text keeps the earlier text.
    for (const char *bad : {"9:2:3:4", "0:2:3:4:5", "9:-2:3:4:5", "9::3:4:5"})
        registerTitleDownloadParams(QStringLiteral("mat5"), QString(), QString::fromLatin1(bad), QString());
    // Had one of the four records passed, the 1 would now be 9 or 0, since their first numbers
    // differ from the stored one.
    QCOMPARE(titleDownloadParams(QStringLiteral("Mat5")).databaseSize, qint64(1));
    QCOMPARE(titleDownloadText(QStringLiteral("Mat5")), QStringLiteral("text"));

    registerTitleDownloadParams(QStringLiteral("mat5"), QString(), QStringLiteral("7:2:3:4:5"), QString());
    QCOMPARE(titleDownloadParams(QStringLiteral("Mat5")).databaseSize, qint64(7));

    // Four fields, and part 0 of 0, store nothing for a new title.
    registerTitleDownloadParams(QStringLiteral("Fyz"), QString(), QStringLiteral("1:2:3:4"), QString());
    registerTitleDownloadParams(QStringLiteral("Bio"), QString(), QStringLiteral("0:2:3:4:5"), QString());
    // A title that was not stored is answered with a size of 0, so the 1 of the four-field string
    // must not show up here.
    QCOMPARE(titleDownloadParams(QStringLiteral("fyz")).databaseSize, qint64(0));
    QCOMPARE(titleDownloadParams(QStringLiteral("bio")).databaseSize, qint64(0));
}

QTEST_GUILESS_MAIN(TstTitleDownloadParams)
#include "tst_titledownloadparams.moc"
