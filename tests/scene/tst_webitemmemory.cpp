// The page engine lets go of what turned pages left only when the program
// grew by more than the slack over what it held after the last time: the
// first check always lets go, growth within the slack keeps the engine warm,
// a reading lower than the mark moves the mark down, and memory that cannot
// be read lets go every time. Checks asked for in a row run once.

#include "scene/items/media/webitemmemory.h"
#include "support/testenv.h"

#include <QVector>

using namespace zt;

Q_DECLARE_METATYPE(QVector<double>)
Q_DECLARE_METATYPE(QVector<bool>)

namespace {
constexpr qint64 tstWebitemmemoryMb = qint64(1) << 20;
}

class TestWebItemMemory : public QObject {
    Q_OBJECT

    qint64 m_resident = 0;
    qint64 m_afterRelease = 0;
    int m_releases = 0;

private slots:
    void init()
    {
        m_releases = 0;
        WebItemMemory::reset();
        WebItemMemory::setSeams([this] { return m_resident; },
                                [this] {
                                    ++m_releases;
                                    m_resident = m_afterRelease;
                                });
    }
    void cleanup()
    {
        WebItemMemory::setSeams(nullptr, nullptr);
        WebItemMemory::reset();
    }

    void releasesOnlyOverTheSlack_data()
    {
        QTest::addColumn<double>("afterReleaseMb");
        QTest::addColumn<QVector<double>>("readingsMb");
        QTest::addColumn<QVector<bool>>("released");
        QTest::newRow("first check, then within the slack")
            << 150.0 << QVector<double>{170, 155, 158} << QVector<bool>{true, false, false};
        QTest::newRow("over the slack again") << 150.0 << QVector<double>{170, 158.5, 170}
                                              << QVector<bool>{true, true, true};
        QTest::newRow("a lower reading moves the mark") << 150.0 << QVector<double>{170, 140, 147, 148.5}
                                                        << QVector<bool>{true, false, false, true};
        QTest::newRow("memory unreadable") << -1.0 << QVector<double>{-1, -1} << QVector<bool>{true, true};
    }
    void releasesOnlyOverTheSlack()
    {
        QFETCH(double, afterReleaseMb);
        QFETCH(QVector<double>, readingsMb);
        QFETCH(QVector<bool>, released);
        QCOMPARE(WebItemMemory::slackBytes, 8 * tstWebitemmemoryMb);
        m_afterRelease = afterReleaseMb < 0 ? -1 : qint64(afterReleaseMb * tstWebitemmemoryMb);
        for (int i = 0; i < readingsMb.size(); ++i) {
            m_resident = readingsMb.at(i) < 0 ? -1 : qint64(readingsMb.at(i) * tstWebitemmemoryMb);
            QVERIFY2(WebItemMemory::releaseIfGrown() == released.at(i), qPrintable(QString::number(i)));
        }
    }

    void checksInARowRunOnce()
    {
        m_resident = 200 * tstWebitemmemoryMb;
        m_afterRelease = 100 * tstWebitemmemoryMb;
        for (int i = 0; i < 3; ++i)
            WebItemMemory::releaseSoon();
        QVERIFY(WebItemMemory::isPending());
        QTRY_VERIFY(!WebItemMemory::isPending());
        QCOMPARE(m_releases, 1);
    }
};

ZT_TEST_MAIN(TestWebItemMemory)
#include "tst_webitemmemory.moc"
