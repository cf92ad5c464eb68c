// The account name the rescue messages show: the login of the effective user.

#include "platform/username.h"

#include <QProcess>
#include <QtTest>

class TestUserName : public QObject {
    Q_OBJECT

private slots:
    void isTheLoginOfTheEffectiveUser()
    {
        QProcess id;
        id.start(QStringLiteral("id"), {QStringLiteral("-un")});
        QVERIFY(id.waitForFinished(10000));
        const QString expected = QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed();
        QVERIFY(!expected.isEmpty());
        // Not taken from the environment while the user database knows the account.
        qputenv("USER", "someone-else");
        QCOMPARE(zt::windowsUserName(), expected);
    }
};

QTEST_MAIN(TestUserName)
#include "tst_username.moc"
