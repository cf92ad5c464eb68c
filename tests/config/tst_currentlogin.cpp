#include "support/testenv.h"

#include "config/currentlogin.h"

#include <QAtomicInt>
#include <thread>
#include <vector>

// The process-wide record of the signed-in user.
class TestCurrentLogin : public QObject {
    Q_OBJECT

private slots:
    void emptyBeforeSignIn()
    {
        zt::CurrentLogin r = zt::currentUser();
        QVERIFY(r.login.isEmpty());
        QVERIFY(r.name.isEmpty());
        QVERIFY(r.password.isEmpty());
    }

    void copiesInAndOut()
    {
        zt::CurrentLogin r{QStringLiteral("jan@skola.cz"), QString::fromUtf8("Jan Novák"), QStringLiteral("0A1B")};
        zt::setCurrentUser(r);
        zt::CurrentLogin got = zt::currentUser();
        QCOMPARE(got.login, r.login);
        QCOMPARE(got.name, r.name);
        QCOMPARE(got.password, r.password);
        // Own buffers on both sides of the lock.
        QVERIFY(got.login.constData() != r.login.constData());
        QVERIFY(got.name.constData() != r.name.constData());
        QVERIFY(zt::currentUser().password.constData() != got.password.constData());

        // Changing the caller's copy changes nothing inside.
        r.login[0] = QLatin1Char('X');
        got.name.clear();
        QCOMPARE(zt::currentUser().login, QStringLiteral("jan@skola.cz"));
        QCOMPARE(zt::currentUser().name, QString::fromUtf8("Jan Novák"));

        zt::setCurrentUser(zt::CurrentLogin());
        QVERIFY(zt::currentUser().login.isEmpty());
    }

    // Readers on other threads always see one whole record, never a mix of two.
    void wholeRecordsAcrossThreads()
    {
        QAtomicInt mixed = 0;
        QAtomicInt stop = 0;
        std::vector<std::thread> readers;
        for (int t = 0; t < 3; ++t) {
            readers.emplace_back([&] {
                while (!stop.loadAcquire()) {
                    zt::CurrentLogin r = zt::currentUser();
                    if (r.login.isEmpty())
                        continue;
                    const QString n = r.login.mid(1);
                    if (r.name != QStringLiteral("N") + n || r.password != QStringLiteral("P") + n)
                        mixed.ref();
                }
            });
        }
        for (int i = 0; i < 20000; ++i) {
            const QString n = QString::number(i);
            zt::setCurrentUser({QStringLiteral("L") + n, QStringLiteral("N") + n, QStringLiteral("P") + n});
        }
        stop.storeRelease(1);
        for (std::thread &t : readers)
            t.join();
        QCOMPARE(mixed.loadAcquire(), 0);
        QCOMPARE(zt::currentUser().login, QStringLiteral("L19999"));
        zt::setCurrentUser(zt::CurrentLogin());
    }
};

ZT_TEST_MAIN(TestCurrentLogin)
#include "tst_currentlogin.moc"
