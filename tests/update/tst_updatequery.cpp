// The texts of the getLastUpdates call: the seven texts of the record, the
// users of this account from the remembered logins, and the walk over the
// home folders of the computer (updates switched off, a settings file that
// leads out of its home folder, one login with its latest sign-in, newest first).

#include "support/testenv.h"

#include "common/accounts/rememberedloginshook.h"
#include "net/service/fieldencoding.h"
#include "net/service/service2.h"
#include "update/updatequery.h"

#include <QDir>
#include <QFile>
#include <QSettings>

using namespace zt;
using namespace zt::test;

namespace {

// Fixture accounts are stored as "login:time"; the real store seals them.
bool updateQueryParse(const QString &key, const QVariant &value, RememberedLogin &account)
{
    const QStringList parts = value.toString().split(QLatin1Char(':'));
    if (!key.startsWith(QLatin1String("userData[")) || parts.size() != 2)
        return false;
    account.login = parts.at(0).toUtf8();
    account.lastLogin = parts.at(1).toUInt();
    return true;
}

// A home folder with the program's settings: "update" when not null, then the
// accounts as key and value pairs.
void updateQueryHome(const QString &profiles, const QString &name, const QVariant &update,
                     const QList<QPair<QString, QString>> &accounts)
{
    const QString folder = profiles + QLatin1Char('/') + name + QStringLiteral("/.config/Harbek");
    QDir().mkpath(folder);
    QSettings store(folder + QStringLiteral("/Quorvane.conf"), QSettings::IniFormat);
    if (!update.isNull())
        store.setValue(QStringLiteral("update"), update);
    for (const auto &account : accounts)
        store.setValue(account.first, account.second);
    store.setValue(QStringLiteral("lang"), QStringLiteral("cs_CZ"));
}

} // namespace

class TestUpdateQuery : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        RememberedLoginsHook hook;
        hook.parse = updateQueryParse;
        setRememberedLoginsHook(hook);
    }

    void cleanup() { setRememberedLoginsHook(RememberedLoginsHook()); }

    void queryTexts_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QByteArray>("users");
        QTest::addColumn<QString>("updates");
        QTest::addColumn<QString>("usersText");
        QTest::newRow("updated, users") << "updated" << true << QByteArray("#novy#stary") << "Y" << "spravce#novy#stary";
        QTest::newRow("by setup, none") << "updatedBySetup" << false << QByteArray() << "N" << "spravce";
    }
    void queryTexts()
    {
        QFETCH(QString, who);
        QFETCH(bool, flag);
        QFETCH(QByteArray, users);
        QFETCH(QString, updates);
        QFETCH(QString, usersText);
        TestEnv::writeIni("[ztcfg]\nadmin=spravce:0123abcd\n");
        const QList<QByteArray> record = decodeFields(buildUpdateQueryParams(who, flag, users), 3);
        QCOMPARE(record.size(), 8);
        QCOMPARE(record.at(0), QByteArray("getLastUpdates"));
        QCOMPARE(fieldText(record.at(1)), QStringLiteral("linux"));
        QCOMPARE(fieldText(record.at(2)), QStringLiteral("teacher"));
        QCOMPARE(fieldText(record.at(3)), Service2::clientVersionString());
        QCOMPARE(fieldText(record.at(4)), who);
        QCOMPARE(fieldText(record.at(5)), updates);
        // The installation's text: the same every time, naming neither the
        // machine nor the folder.
        const QString id = fieldText(record.at(6));
        QCOMPARE(id.size(), 32);
        QCOMPARE(id, installationIdentifier());
        QVERIFY(!id.contains(QStringLiteral("zt3")));
        QCOMPARE(fieldText(record.at(7)), usersText);
        TestEnv::removeIni();
    }

    void knownUsersOfThisAccount()
    {
        QVERIFY(appendKnownUsers().isEmpty());
        RememberedLoginsHook hook;
        hook.loginsByRecency = [] { return QList<QByteArray>{"novy", "Žák"}; };
        setRememberedLoginsHook(hook);
        QCOMPARE(appendKnownUsers(), QByteArray("#novy#") + QStringLiteral("Žák").toUtf8());
    }

    void homeFolders()
    {
        const QString profiles = TestEnv::freshDir(QStringLiteral("profiles"));
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(profiles));
        // Switched off: contributes nothing and does not count.
        updateQueryHome(profiles, QStringLiteral("alice"), 0, {{QStringLiteral("userData[1]"), QStringLiteral("alice:900")}});
        // On by default, two accounts.
        updateQueryHome(profiles, QStringLiteral("bob"), QVariant(),
                        {{QStringLiteral("userData[2]"), QStringLiteral("bob:50")},
                         {QStringLiteral("userData[3]"), QStringLiteral("carol:300")}});
        // On, bob once more with a later sign-in, and an unreadable account.
        updateQueryHome(profiles, QStringLiteral("dave"), 1,
                        {{QStringLiteral("userData[4]"), QStringLiteral("bob:70")},
                         {QStringLiteral("userData[5]"), QStringLiteral("vadny")},
                         {QStringLiteral("other"), QStringLiteral("erik:999")}});
        // A settings file that is a link out of its home folder is not read.
        const QString elsewhere = TestEnv::freshDir(QStringLiteral("elsewhere"));
        updateQueryHome(elsewhere, QStringLiteral("x"), QVariant(),
                        {{QStringLiteral("userData[6]"), QStringLiteral("mallory:5000")}});
        QDir().mkpath(profiles + QStringLiteral("/eve/.config/Harbek"));
        QVERIFY(QFile::link(elsewhere + QStringLiteral("/x/.config/Harbek/Quorvane.conf"),
                            profiles + QStringLiteral("/eve/.config/Harbek/Quorvane.conf")));
        // No settings at all.
        QDir().mkpath(profiles + QStringLiteral("/frank"));

        QByteArray users;
        QVERIFY(collectProfilesUpdateSetting(users));
        QCOMPARE(users, QByteArray("#carol#bob"));

        // Two logins with one time: one of them.
        updateQueryHome(profiles, QStringLiteral("gina"), QVariant(), {{QStringLiteral("userData[7]"), QStringLiteral("gina:300")}});
        QVERIFY(collectProfilesUpdateSetting(users));
        QCOMPARE(users.count('#'), 2);
        QVERIFY(users.endsWith("#bob"));

        // Every home switched off.
        const QString off = TestEnv::freshDir(QStringLiteral("profilesOff"));
        qputenv("ZT_PROFILES_DIR", QFile::encodeName(off));
        updateQueryHome(off, QStringLiteral("alice"), 0, {{QStringLiteral("userData[1]"), QStringLiteral("alice:900")}});
        updateQueryHome(off, QStringLiteral("bob"), QStringLiteral("0"), {});
        QVERIFY(!collectProfilesUpdateSetting(users));
        QVERIFY(users.isEmpty());
        qunsetenv("ZT_PROFILES_DIR");
    }
};

ZT_TEST_MAIN(TestUpdateQuery)
#include "tst_updatequery.moc"
