// Whether a path lies on the file system the operating system runs from.

#include "support/testenv.h"

#include "platform/systemvolume.h"

class TestSystemVolume : public QObject {
    Q_OBJECT

private slots:
    // The override outlives a test function. QtTest calls cleanup after each function and each
    // data row, also after a failed check, so a forced answer cannot leak into the next one.
    void cleanup() { zt::setSystemVolumeOverrideForTest(-1); }

    void volumes_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("onSystemVolume");
        QTest::newRow("root") << QStringLiteral("/") << true;
        // A path that does not exist gets the answer of the volume it would lie on: true here,
        // false below /proc.
        QTest::newRow("missing path below the root") << QStringLiteral("/no/such/folder/file.txt") << true;
        // The kernel's process file system is a volume of its own.
        QTest::newRow("proc") << QStringLiteral("/proc/self") << false;
        QTest::newRow("missing path on proc") << QStringLiteral("/proc/no-such-entry/x") << false;
    }

    void volumes()
    {
        QFETCH(QString, path);
        QFETCH(bool, onSystemVolume);
        QCOMPARE(zt::isOnSystemVolume(path), onSystemVolume);
    }

    void overrideForTests()
    {
        // Each forced answer is the opposite of the real one for its path, so a pass shows that
        // the override wins.
        zt::setSystemVolumeOverrideForTest(0);
        QVERIFY(!zt::isOnSystemVolume(QStringLiteral("/")));
        zt::setSystemVolumeOverrideForTest(1);
        QVERIFY(zt::isOnSystemVolume(QStringLiteral("/proc/self")));
        zt::setSystemVolumeOverrideForTest(-1);
        QVERIFY(zt::isOnSystemVolume(QStringLiteral("/")));
    }
};

ZT_TEST_MAIN(TestSystemVolume)
#include "tst_systemvolume.moc"
