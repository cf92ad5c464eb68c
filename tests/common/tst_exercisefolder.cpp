// The exercise folders of a document's media: which relative folders lie below
// its "swf" folder, and what a cancelled insertion takes away (never a folder
// outside "swf", never one that still holds something).

#include "support/testenv.h"

#include "common/files/exercisefolder.h"

#include <QDir>
#include <QFile>
#include <QtTest/QtTest>

using zt::test::TestEnv;

class TestExerciseFolder : public QObject {
    Q_OBJECT

private slots:
    // An empty second column means that the folder is refused.
    void confinement_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<QString>("inside");
        QTest::newRow("user exercise") << QStringLiteral("swf/user_swf/exc0001") << QStringLiteral("swf/user_swf/exc0001");
        QTest::newRow("backslashes") << QStringLiteral("swf\\exc0002") << QStringLiteral("swf/exc0002");
        QTest::newRow("trailing slash") << QStringLiteral("swf/exc0003/") << QStringLiteral("swf/exc0003");
        // Starts with "swf/" but resolves to /media/etc from the base used below, so the ".."
        // parts must be resolved before the path is judged.
        QTest::newRow("climbing out") << QStringLiteral("swf/../../etc") << QString();
        QTest::newRow("images") << QStringLiteral("../../images/user_images") << QString();
        // Only folders below "swf" are accepted; the folder itself would hold the other exercises
        // too.
        QTest::newRow("swf itself") << QStringLiteral("swf") << QString();
        QTest::newRow("absolute") << QStringLiteral("/etc/swf/x") << QString();
        QTest::newRow("drive letter") << QStringLiteral("C:/swf/x") << QString();
        // Shares the first three letters with "swf", so a comparison without the slash would let
        // it in.
        QTest::newRow("beside swf") << QStringLiteral("swfx/exc0001") << QString();
    }

    void confinement()
    {
        QFETCH(QString, relative);
        QFETCH(QString, inside);
        const QString base = QStringLiteral("/media/doc/");
        // A refused folder gives an empty string, not the bare base folder.
        QCOMPARE(zt::confinedExerciseFolder(base, relative),
                 inside.isEmpty() ? QString() : QStringLiteral("/media/doc/") + inside);
    }

    void cancelledInsertionTakesOnlyEmptyParents()
    {
        // The slash is added because the paths below are joined to the base by plain
        // concatenation.
        const QString base = TestEnv::freshDir(QStringLiteral("media")) + QLatin1Char('/');
        QVERIFY(QDir().mkpath(base + QStringLiteral("swf/user_swf/exc0001")));
        QFile config(base + QStringLiteral("swf/user_swf/exc0001/tmpl13_sample.xml"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.close();
        // The exercise's own folder goes together with the file in it. Then user_swf and swf go,
        // as each is left empty, and the climb stops at the base.
        zt::removeNewExerciseFolder(base, QStringLiteral("swf/user_swf/exc0001"));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("swf")));
        QVERIFY(QFileInfo::exists(base));

        QVERIFY(QDir().mkpath(base + QStringLiteral("swf/user_swf/exc0002")));
        QVERIFY(QDir().mkpath(base + QStringLiteral("swf/exc0001")));
        // Here user_swf is left empty and goes, but swf still holds exc0001 and stays.
        zt::removeNewExerciseFolder(base, QStringLiteral("swf/user_swf/exc0002"));
        QVERIFY(!QFileInfo::exists(base + QStringLiteral("swf/user_swf")));
        QVERIFY(QFileInfo::exists(base + QStringLiteral("swf/exc0001")));

        // Nothing outside "swf" goes, even when it is empty.
        QVERIFY(QDir().mkpath(base + QStringLiteral("images")));
        // Resolves to the images folder beside "swf".
        zt::removeNewExerciseFolder(base, QStringLiteral("swf/../images"));
        QVERIFY(QFileInfo::exists(base + QStringLiteral("images")));
    }
};

ZT_TEST_MAIN(TestExerciseFolder)
#include "tst_exercisefolder.moc"
