// The remembered accounts on a desktop without a secret service: the account
// is kept by name and role, and neither its password nor a digest is kept
// anywhere, so no offline sign-in or anonymous use under it is offered.

#include "support/testenv.h"

#include "accounts/dialogs/teacherlogin.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/byteseal.h"
#include "config/scrivosettings.h"
#include "platform/secretstore.h"

#include <QListWidget>
#include <QMutexLocker>

using namespace zt;
using namespace zt::test;

class TestSecretlessAccounts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // No session bus: nobody answers for secrets.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/zt-no-bus");
        setSecretStoreTimeoutForTest(500);
    }

    void nothingSecretIsKept()
    {
        RememberedAccount a;
        a.id = 6;
        a.role = 'A';
        a.login = "reditel";
        a.passwordDigest = "0123456789abcdef0123456789abcdef";
        a.rememberedPassword = "Tajne-heslo";
        {
            QMutexLocker lock(&rememberedAccountsLock());
            QVERIFY(RememberedAccount::save(a));
            loadRememberedAccounts();
            const RememberedAccount *back = findRememberedAccountByLogin("reditel");
            QVERIFY(back);
            QCOMPARE(back->role, 'A');
            QVERIFY(back->passwordDigest.isEmpty());
            QVERIFY(back->rememberedPassword.isEmpty());
        }
        QByteArray stored = QByteArray::fromBase64(settings()->value(QStringLiteral("userData[6]")).toString().toLatin1());
        QVERIFY(scrambleBytes(stored, false) && unsealBytes(stored));
        QVERIFY(!stored.contains("Tajne-heslo"));
        QVERIFY(!stored.contains(a.passwordDigest));
        QFile file(settings()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("0123456789abcdef"));

        // Listed, but anonymous use under it is not offered.
        bool silent = false;
        TeacherLogin chooser(silent, nullptr);
        QStringList texts;
        for (int i = 0; i < chooser.listWidget()->count(); ++i)
            texts.append(chooser.listWidget()->item(i)->text());
        QVERIFY(texts.contains(QStringLiteral("reditel")));
        QVERIFY(!texts.contains(QStringLiteral("Anonymous")));
    }
};

ZT_TEST_MAIN(TestSecretlessAccounts)
#include "tst_secretlessaccounts.moc"
