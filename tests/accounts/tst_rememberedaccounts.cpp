// test-needs: keyring
// The remembered accounts: the record's byte layout with its padding, what a
// load ignores and what it keeps, the duplicates of one login, the secrets in
// the Secret Service (and none anywhere without one), the common
// administrator, the logins by recency, the display names, and the
// administrators of a login reply with their order.

#include "support/testenv.h"

#include "accounts/adminlist.h"
#include "accounts/rememberedaccounts.h"
#include "common/accounts/byteseal.h"
#include "common/accounts/displaynamecache.h"
#include "config/currentlogin.h"
#include "config/scrivosettings.h"

#include <QFile>
#include <QMutexLocker>

#include <tuple>

using namespace zt;
using namespace zt::test;

// Checks how remembered accounts are written to the settings, read back and used by the functions
// built on them. Helpers build accounts with fixed digests and store them as serialized records,
// or seal hand-made bytes, so that a test sets up the stored state first and then looks at what a
// load makes of it. The settings, the list in memory and the display-name cache are shared between
// the tests, so init() empties them before each run. Tests that walk the list or look an account
// up hold rememberedAccountsLock() while they use the pointers. The metatype lets
// commonAdministrator() carry lists of accounts in its data rows.
Q_DECLARE_METATYPE(zt::RememberedAccount)

namespace {

// The login is passed as UTF-8 bytes. Tests that don't set a last login get 0, and all fixtures
// share one digest, so accounts built here differ just in what a test passes in or sets
// afterwards.
RememberedAccount rememberedFixture(qint32 id, char role, const QByteArray &login, quint32 lastLogin = 0)
{
    RememberedAccount a;
    a.id = id;
    a.role = role;
    a.login = login;
    a.lastLogin = lastLogin;
    a.passwordDigest = "0123456789abcdef0123456789abcdef";
    return a;
}

// The digest differs from the one in rememberedFixture(), so a search of the stored bytes can tell
// an administrator's secret from the account's own.
AdministratorEntry rememberedAdmin(const QString &login, qint32 id = 0, const QString &name = QString())
{
    AdministratorEntry e;
    e.login = login;
    e.passwordDigest = QStringLiteral("fedcba9876543210fedcba9876543210");
    e.id = id;
    e.displayName = name;
    return e;
}

// The bytes of a settings value before sealing.
QByteArray rememberedOpen(const QString &value)
{
    // Undoes rememberedSealed() step by step in reverse: base64, then the scrambling, then the
    // seal. A failure in either of the last two gives an empty array, so a caller that checks for
    // missing content must first check that the result isn't empty.
    QByteArray bytes = QByteArray::fromBase64(value.toLatin1());
    if (!scrambleBytes(bytes, false) || !unsealBytes(bytes))
        return QByteArray();
    return bytes;
}

// Wraps hand-made record bytes the way a stored value is wrapped, for records that serialize()
// would not produce. The argument is taken by value because both calls change the bytes in place.
// Sealing comes before scrambling; rememberedOpen() relies on that order.
QString rememberedSealed(QByteArray bytes)
{
    sealBytes(bytes);
    scrambleBytes(bytes, true);
    return QString::fromLatin1(bytes.toBase64());
}

// Writes the record straight to the settings without going through RememberedAccount::save(), so
// the digest and password stay inside the record. The list in memory is not touched: a test sees
// the account after a load.
void rememberedStore(const RememberedAccount &account)
{
    settings()->setValue(RememberedAccount::settingsKey(account.id), RememberedAccount::serialize(account));
    settings()->sync();
}

// Reloads from the settings and returns the logins in the order of the list. It takes the lock
// itself, so tests call it before they take the lock for their own lookups.
QStringList rememberedLogins()
{
    QStringList logins;
    QMutexLocker lock(&rememberedAccountsLock());
    loadRememberedAccounts();
    for (const RememberedAccount *a : rememberedAccounts())
        logins.append(QString::fromUtf8(a->login));
    return logins;
}

} // namespace

// Qt Test runs each private slot as a test, except init() and the slots ending in _data, which
// supply the rows for the slot of the same name. The moc include at the end is needed because a
// Q_OBJECT class is declared in a .cpp file.
class TestRememberedAccounts : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and, for a test with data, before each row. Without it, a
    // record stored by one row would be loaded by the next and upset the counts of accounts and
    // keys.
    void init()
    {
        // childKeys() returns a list of its own, so removing keys inside the loop doesn't disturb
        // the iteration.
        for (const QString &key : settings()->childKeys())
            settings()->remove(key);
        settings()->sync();
        resetRememberedAccountsForTest();
        resetUserDisplayNameCache();
    }

    void recordLayoutAndRoundTrip_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("tail"); // the bytes after the reserved field's NUL
        // The tail is two fields, each ended by a NUL: the password and its filler. With no
        // password both are empty, which leaves two NULs.
        QTest::newRow("none") << QByteArray() << QByteArray(2, '\0');
        // A short password is filled up to 32 bytes: 5 bytes of password and 27 of 'x' make 32,
        // and the two NULs bring the tail to 34 bytes.
        QTest::newRow("5 bytes") << QByteArray("heslo") << QByteArray("heslo") + QByteArray(1, '\0') + QByteArray(27, 'x')
                                                               + QByteArray(1, '\0');
        // Passwords of 64 and 32 bytes get no filler, so just the NULs of the password and of the
        // empty filler follow them.
        QTest::newRow("64 bytes") << QByteArray(64, 'p') << QByteArray(64, 'p') + QByteArray(2, '\0');
        QTest::newRow("32 bytes") << QByteArray(32, 'q') << QByteArray(32, 'q') + QByteArray(2, '\0');
    }
    // Compares the opened record byte by byte with a hand-built one, then parses the same text
    // back. The first half catches a change of format that serialize() and parse() would share and
    // a round trip alone would miss.
    void recordLayoutAndRoundTrip()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, tail);
        RememberedAccount a = rememberedFixture(7, 'T', "učitel", 1234);
        a.offlineLogins = 3;
        a.rememberedPassword = password;
        a.displayName = "Petr Učitel";
        // The second administrator has no display name, to show that the names field still keeps a
        // place for it: "12:" with nothing after the colon.
        a.administrators = {rememberedAdmin(QStringLiteral("r1"), 11, QStringLiteral("Ředitel")),
                            rememberedAdmin(QStringLiteral("r2"), 12)};
        const QString text = RememberedAccount::serialize(a);
        const QByteArray bytes = rememberedOpen(text);
        QByteArray expected;
        // The numbers are 32-bit little-endian: last login 1234 is 0x04D2, stored as d2 04 00 00.
        // The explicit length of 4 is needed because QByteArray would otherwise stop at the first
        // NUL of the literal.
        expected += QByteArray("\x07\0\0\0", 4) + QByteArray("\xd2\x04\0\0", 4) + QByteArray("\x03\0\0\0", 4) + 'T';
        expected += QByteArray("učitel") + '\0' + a.passwordDigest + '\0';
        // Administrators are split over two fields: login and digest here, id and display name at
        // the end of the record. Both lists use '|' between entries and the same order, which is
        // what ties them together.
        expected += QByteArray("r1:fedcba9876543210fedcba9876543210|r2:fedcba9876543210fedcba9876543210") + '\0';
        expected += QByteArray(1, '\0'); // reserved
        expected += tail;
        expected += QByteArray("Petr Učitel") + '\0' + QByteArray("11:Ředitel|12:") + '\0';
        QCOMPARE(bytes, expected);

        // parse() is given the settings key as well as the value, because the id in the key has to
        // agree with the id in the record.
        const RememberedAccount back = RememberedAccount::parse(QStringLiteral("userData[7]"), text);
        QCOMPARE(back.role, 'T');
        QCOMPARE(back.id, 7);
        QCOMPARE(back.lastLogin, 1234u);
        QCOMPARE(back.offlineLogins, 3u);
        QCOMPARE(back.login, a.login);
        QCOMPARE(back.passwordDigest, a.passwordDigest);
        QCOMPARE(back.rememberedPassword, password);
        QCOMPARE(back.displayName, a.displayName);
        QCOMPARE(back.administrators.size(), 2);
        QCOMPARE(back.administrators.at(0).displayName, QStringLiteral("Ředitel"));
        QCOMPARE(back.administrators.at(1).id, 12);
    }

    void unreadableValuesAreIgnoredAndKept_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("readable");
        const RememberedAccount eight = rememberedFixture(8, 'T', "osm");
        const RememberedAccount seven = rememberedFixture(7, 'T', "sedm");
        // The record itself is sound, but its id 8 contradicts the 7 in the key, so it must not be
        // loaded under either id.
        QTest::newRow("key of 7 holding 8") << "userData[7]" << RememberedAccount::serialize(eight) << false;
        // The id matches as a number, yet the key is not the one settingsKey() writes for 7.
        // Accepting it would allow two keys for one account.
        QTest::newRow("leading zero") << "userData[07]" << RememberedAccount::serialize(seven) << false;
        QTest::newRow("not base64 sealed") << "userData[7]" << QStringLiteral("bm9uc2Vuc2U=") << false;
        // Administrators without their ids-and-names field: the record is cut
        // after the display name.
        QByteArray cut;
        // The 8 zero bytes are the last login and the offline count. The three lone NULs after
        // "a:b" are the empty reserved, password and filler fields. After the display name just
        // one more NUL follows, so one administrator is listed with no id or name to match it.
        cut += QByteArray("\x07\0\0\0", 4) + QByteArray(8, '\0') + 'T' + "sedm" + '\0' + "d" + '\0' + "a:b" + '\0'
               + '\0' + '\0' + '\0' + "Jméno" + '\0' + '\0';
        QTest::newRow("admins without names") << "userData[7]" << rememberedSealed(cut) << false;
        // A record that ends after the administrators' logins is readable.
        QByteArray old;
        // The fields after the administrators' logins may be absent altogether, unlike the row
        // above, where the later fields are there but don't fit the administrators.
        old += QByteArray("\x07\0\0\0", 4) + QByteArray(8, '\0') + 'S' + "sedm" + '\0' + "d" + '\0' + "a:b" + '\0';
        QTest::newRow("old short record") << "userData[7]" << rememberedSealed(old) << true;
    }
    // Loading must not delete or rewrite what it can't read. The comparison covers the readable
    // row too, so a load leaves that older form as it was, and the key count would show a record
    // moved or copied to another key.
    void unreadableValuesAreIgnoredAndKept()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, readable);
        settings()->setValue(key, value);
        settings()->sync();
        QCOMPARE(rememberedLogins().size(), readable ? 1 : 0);
        settings()->sync();
        QCOMPARE(settings()->value(key).toString(), value);
        QCOMPARE(settings()->childKeys().size(), 1);
    }

    void duplicateLoginsKeepTheNewer_data()
    {
        QTest::addColumn<quint32>("firstTime");
        QTest::addColumn<quint32>("secondTime");
        QTest::addColumn<int>("keptId");
        // The u suffix is needed: Qt Test checks each value's type against its column, and a plain
        // 100 would be an int in a quint32 column. Ids 20 and 21 belong to the first and second
        // time.
        QTest::newRow("200 beats 100") << 100u << 200u << 21;
        QTest::newRow("200 beats 100, other order") << 200u << 100u << 20;
        // With equal times the id decides, so the result doesn't depend on the order in which the
        // settings list their keys.
        QTest::newRow("equal times, higher id") << 100u << 100u << 21;
    }
    void duplicateLoginsKeepTheNewer()
    {
        QFETCH(quint32, firstTime);
        QFETCH(quint32, secondTime);
        QFETCH(int, keptId);
        rememberedStore(rememberedFixture(20, 'T', "ucitel", firstTime));
        rememberedStore(rememberedFixture(21, 'T', "ucitel", secondTime));
        // Both records are on disk before the load, so it is the load that finds the duplicate. It
        // drops the loser from the list and also removes its key from the settings.
        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
        QCOMPARE(rememberedAccounts().size(), 1);
        QCOMPARE(rememberedAccounts().first()->id, keptId);
        settings()->sync();
        QCOMPARE(settings()->childKeys(), QStringList{RememberedAccount::settingsKey(keptId)});
    }

    // One shown name is one account: of two logins under one name the more
    // recent sign-in stays, and a sign-in under a name another login holds
    // takes the name over.
    void oneNameIsOneAccount()
    {
        RememberedAccount a = rememberedFixture(1, 'T', "novak1", 100);
        a.displayName = "jan.novak@skola.cz";
        RememberedAccount b = rememberedFixture(2, 'T', "novak2", 200);
        b.displayName = "jan.novak@skola.cz";
        RememberedAccount c = rememberedFixture(3, 'T', "zeman", 50);
        c.displayName = "petr.zeman@skola.cz";
        rememberedStore(a);
        rememberedStore(b);
        rememberedStore(c);
        // novak1 (time 100) loses the shared name to novak2 (time 200). The rest come in the order
        // of their shown names, not by time or id: "jan..." before "petr...".
        QCOMPARE(rememberedLogins(), (QStringList{QStringLiteral("novak2"), QStringLiteral("zeman")}));
        QVERIFY(!settings()->contains(RememberedAccount::settingsKey(1)));
        QMutexLocker lock(&rememberedAccountsLock());
        QCOMPARE(shownAccountText(*rememberedAccounts().first()), QStringLiteral("jan.novak@skola.cz"));
        QCOMPARE(findRememberedAccountByName(QStringLiteral("petr.zeman@skola.cz"))->login, QByteArray("zeman"));
        QVERIFY(!findRememberedAccountByName(QStringLiteral("novak2")));

        // zeman signs in under novak2's name: one account of that name, his.
        RememberedAccount *taken = rememberAccount(3, 'T', "zeman", "jan.novak@skola.cz", a.passwordDigest);
        QCOMPARE(taken->login, QByteArray("zeman"));
        // Two accounts become one: zeman's existing entry takes the new name and novak2 goes, from
        // the list and from the settings.
        QCOMPARE(rememberedAccounts().size(), 1);
        // The pointers are compared, not the contents: rememberAccount() returns the entry in the
        // list itself.
        QCOMPARE(findRememberedAccountByName(QStringLiteral("jan.novak@skola.cz")), taken);
        QVERIFY(!findRememberedAccountByLogin("novak2"));
        QVERIFY(!settings()->contains(RememberedAccount::settingsKey(2)));
    }

    // A login remembered under another name moves to the place of its new
    // name and stays one account.
    void renamedAccountMovesToItsName()
    {
        // The names are stored in alphabetical order, bara, dana, filip, so that the renames below
        // have to move the entry of "b" first towards the end and then back to the front.
        // make_tuple() turns the literals into const char pointers, which gives all three tuples
        // one type.
        for (const auto &[id, login, name] : {std::make_tuple(1, "b", "bara@skola.cz"),
                                               std::make_tuple(2, "d", "dana@skola.cz"),
                                               std::make_tuple(3, "f", "filip@skola.cz")}) {
            RememberedAccount account = rememberedFixture(id, 'T', login, 10);
            account.displayName = name;
            rememberedStore(account);
        }
        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
        rememberAccount(1, 'T', "b", "eva@skola.cz", "0123456789abcdef0123456789abcdef");
        QStringList shown;
        for (const RememberedAccount *account : rememberedAccounts())
            shown << shownAccountText(*account);
        QCOMPARE(shown, (QStringList{QStringLiteral("dana@skola.cz"), QStringLiteral("eva@skola.cz"),
                                     QStringLiteral("filip@skola.cz")}));
        // Both lookups must reach the same entry; a stale one left at the old place would make
        // them differ.
        QCOMPARE(findRememberedAccountByLogin("b"), findRememberedAccountByName(QStringLiteral("eva@skola.cz")));
        rememberAccount(1, 'T', "b", "aneta@skola.cz", "0123456789abcdef0123456789abcdef");
        QCOMPARE(shownAccountText(*rememberedAccounts().first()), QStringLiteral("aneta@skola.cz"));
        QCOMPARE(rememberedAccounts().size(), 3);
    }

    // Uses save(), unlike most tests here, because save() is what moves the secrets out of the
    // record. The stored bytes are then searched for each secret, and a load must bring all of
    // them back.
    void secretsGoToTheSecretServiceOnly()
    {
        RememberedAccount a = rememberedFixture(5, 'T', "ucitel", 10);
        a.rememberedPassword = "Tajne-heslo";
        a.administrators = {rememberedAdmin(QStringLiteral("reditel"), 9)};
        {
            // The block releases the lock before it is taken again for the load further down.
            QMutexLocker lock(&rememberedAccountsLock());
            QVERIFY(RememberedAccount::save(a));
        }
        QFile file(settings()->fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Masks out all but the read bits of group and others and expects none of them to be set.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther), QFileDevice::Permissions());
        const QByteArray stored = rememberedOpen(settings()->value(QStringLiteral("userData[5]")).toString());
        // rememberedOpen() returns an empty array on failure, and an empty array contains no
        // secret. Without this check the three searches below would pass on a value that couldn't
        // be opened.
        QVERIFY(!stored.isEmpty());
        QVERIFY(!stored.contains("Tajne-heslo"));
        QVERIFY(!stored.contains(a.passwordDigest));
        QVERIFY(!stored.contains("fedcba9876543210"));

        QMutexLocker lock(&rememberedAccountsLock());
        loadRememberedAccounts();
        const RememberedAccount *back = findRememberedAccountByLogin("ucitel");
        QVERIFY(back);
        // The record on disk has none of these values, as checked above, so a match shows that the
        // load put them back into the account and into its administrator entry.
        QCOMPARE(back->passwordDigest, a.passwordDigest);
        QCOMPARE(back->rememberedPassword, a.rememberedPassword);
        QCOMPARE(back->administrators.first().passwordDigest, a.administrators.first().passwordDigest);
    }

    void commonAdministrator_data()
    {
        QTest::addColumn<QList<RememberedAccount>>("accounts");
        // In the rows, 1 means that the login is a remembered administrator's own account and 0
        // that it comes from the administrator lists of the teachers. -1 stands for nothing
        // remembered and -2 for accounts without one administrator in common.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("login");
        RememberedAccount adminA = rememberedFixture(1, 'A', "ra");
        RememberedAccount adminB = rememberedFixture(2, 'A', "rb");
        RememberedAccount t1 = rememberedFixture(3, 'T', "t1");
        t1.administrators = {rememberedAdmin(QStringLiteral("r"), 9, QStringLiteral("Ředitel"))};
        // "r" has no name in this entry. The name expected for code 0 must therefore come from
        // t1's entry for the same login.
        RememberedAccount t2 = rememberedFixture(4, 'T', "t2");
        t2.administrators = {rememberedAdmin(QStringLiteral("r"), 9), rememberedAdmin(QStringLiteral("s"), 10)};
        RememberedAccount t3 = rememberedFixture(5, 'T', "t3");
        t3.administrators = {rememberedAdmin(QStringLiteral("s"), 10)};
        RememberedAccount underA = rememberedFixture(6, 'T', "t4");
        underA.administrators = {rememberedAdmin(QStringLiteral("ra"), 1)};
        QTest::newRow("two administrators") << QList<RememberedAccount>{adminA, adminB} << -2 << QString();
        // t1 lists r, t2 lists r and s, so r is the one login found in both. In the next row t1
        // has r and t3 has s, and nothing is left.
        QTest::newRow("teachers share one") << QList<RememberedAccount>{t1, t2} << 0 << QStringLiteral("r");
        QTest::newRow("teachers share none") << QList<RememberedAccount>{t1, t3} << -2 << QString();
        QTest::newRow("nothing") << QList<RememberedAccount>{} << -1 << QString();
        // t4 lists "ra", the login of the remembered administrator, so the two agree. In the last
        // row t1 lists "r" instead, and the administrator's account alone is not enough.
        QTest::newRow("administrator over its teacher") << QList<RememberedAccount>{adminA, underA} << 1
                                                        << QStringLiteral("ra");
        QTest::newRow("administrator not over a teacher") << QList<RememberedAccount>{adminA, t1} << -2 << QString();
    }
    void commonAdministrator()
    {
        QFETCH(QList<RememberedAccount>, accounts);
        QFETCH(int, code);
        QFETCH(QString, login);
        for (const RememberedAccount &a : accounts)
            rememberedStore(a);
        // Called without a load beforehand, so determineAdministrator() has to read the stored
        // accounts itself. The login is compared just for codes 0 and up, as the negative ones
        // name nobody.
        QString gotLogin, name, digest;
        QCOMPARE(determineAdministrator(gotLogin, name, digest), code);
        if (code >= 0)
            QCOMPARE(gotLogin, login);
        if (code == 0)
            QCOMPARE(name, QStringLiteral("Ředitel"));
    }

    // Most recent first, one login per sign-in time: of two in the same
    // second the later in the store's order.
    void loginsByRecencyOnePerTime()
    {
        // b at 300 comes first. a and c share 100, so one of them is left out: c, the later one,
        // stays.
        rememberedStore(rememberedFixture(1, 'T', "a", 100));
        rememberedStore(rememberedFixture(2, 'T', "b", 300));
        rememberedStore(rememberedFixture(3, 'T', "c", 100));
        QCOMPARE(rememberedLoginsByRecency(), (QList<QByteArray>{"b", "c"}));
    }

    void displayNames()
    {
        RememberedAccount a = rememberedFixture(1, 'T', "ucitel01", 10);
        a.displayName = "petr.ucitel@skola.cz";
        rememberedStore(a);
        // Has to come before the lookup below: it makes the remembered accounts known to
        // userDisplayName(), with no load in the test itself.
        installRememberedAccounts();
        QCOMPARE(userDisplayName(QStringLiteral("ucitel01")), QStringLiteral("petr.ucitel@skola.cz"));
        // Nothing knows the login, and no document is open: the login itself.
        QCOMPARE(userDisplayName(QStringLiteral("neznamy")), QStringLiteral("neznamy"));
        // A document's users are read once per document.
        UserRecord u(QStringLiteral("zak01"), QStringLiteral("Tomáš Žák"), QString(), 3, QStringLiteral("student"), true);
        registerDocumentUsers({u}, QStringLiteral("/tmp/a.zt"));
        QCOMPARE(userDisplayName(QStringLiteral("zak01")), QStringLiteral("Tomáš Žák"));
        UserRecord v(QStringLiteral("zak02"), QStringLiteral("Jana Žáková"), QString(), 4, QStringLiteral("student"), true);
        // The path is the same as in the call before, so this second list is not taken in and
        // zak02 falls back to its login.
        registerDocumentUsers({v}, QStringLiteral("/tmp/a.zt"));
        QCOMPARE(userDisplayName(QStringLiteral("zak02")), QStringLiteral("zak02"));
    }

    void adminListOfALoginReply_data()
    {
        QTest::addColumn<QString>("logins");
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QStringList>("entries");
        // The two strings are matched by position: "a:d1" with "1:x" and "b:d2" with "2:". b's
        // name is empty, so its login takes the place of the name.
        QTest::newRow("two") << "a:d1|b:d2" << "1:x|2:" << true
                             << QStringList{QStringLiteral("a d1 1 x"), QStringLiteral("b d2 2 b")};
        // One login with no id-and-name entry is an error, while both strings empty, in the last
        // row, is a valid reply with no administrators.
        QTest::newRow("names missing") << "a:d1" << "" << false << QStringList();
        QTest::newRow("empty login") << ":d1" << "1:x" << false << QStringList();
        QTest::newRow("id not a number") << "a:d1" << "x1:x" << false << QStringList();
        QTest::newRow("both empty") << "" << "" << true << QStringList();
    }
    void adminListOfALoginReply()
    {
        QFETCH(QString, logins);
        QFETCH(QString, names);
        QFETCH(bool, ok);
        QFETCH(QStringList, entries);
        QList<AdminEntry> out;
        // After a refused reply the contents of the list are not checked, so nothing here promises
        // what it holds then.
        QCOMPARE(parseAdminList(out, logins, names), ok);
        if (!ok)
            return;
        QStringList got;
        for (const AdminEntry &e : out)
            got.append(QStringLiteral("%1 %2 %3 %4").arg(e.login, e.passwordDigest).arg(e.id).arg(e.displayName));
        QCOMPARE(got, entries);
    }

    // The administrators of a reply bring the remembered accounts up to date,
    // and a remembered student, teacher or administrator is known by login.
    void adminListUpdatesTheRememberedAccounts()
    {
        // Sets up the places a reply can change: "a" is known just as an entry in t1's
        // administrators, with an old name, while "b" is a remembered administrator with an
        // account of its own.
        RememberedAccount teacher = rememberedFixture(1, 'T', "t1");
        teacher.administrators = {rememberedAdmin(QStringLiteral("a"), 1, QStringLiteral("stare"))};
        rememberedStore(teacher);
        rememberedStore(rememberedFixture(2, 'A', "b"));
        rememberedStore(rememberedFixture(3, 'S', "z1"));
        {
            // The accounts are loaded before the reply arrives, and the lock is released before
            // parseAdminList() goes on to change them.
            QMutexLocker lock(&rememberedAccountsLock());
            loadRememberedAccounts();
        }
        const QString d1 = QStringLiteral("11111111111111111111111111111111");
        const QString d2 = QStringLiteral("22222222222222222222222222222222");
        QList<AdminEntry> out;
        // Besides filling the list, this call updates the remembered accounts: a's entry under t1
        // gets d1 and the name x, and b's own account gets d2.
        QVERIFY(parseAdminList(out, QStringLiteral("a:%1|b:%2").arg(d1, d2), QStringLiteral("1:x|2:")));
        {
            QMutexLocker lock(&rememberedAccountsLock());
            const RememberedAccount *t1 = findRememberedAccountByLogin("t1");
            QVERIFY(t1);
            QCOMPARE(t1->administrators.first().passwordDigest, d1);
            QCOMPARE(t1->administrators.first().displayName, QStringLiteral("x"));
            const RememberedAccount *b = findRememberedAccountByLogin("b");
            QVERIFY(b);
            // An account keeps its digest as bytes, an administrator entry as a QString, hence the
            // conversion here and not above.
            QCOMPARE(b->passwordDigest, d2.toLatin1());
        }
        QCOMPARE(userDisplayName(QStringLiteral("a")), QStringLiteral("x"));
        // The three logins cover the roles T, A and S. The login is passed as the failure message,
        // so that a failing pass through the loop names itself.
        for (const char *login : {"t1", "b", "z1"})
            QVERIFY2(isKnownRoleAccount(QString::fromLatin1(login)), login);
        QVERIFY(!isKnownRoleAccount(QStringLiteral("nikdo")));
    }

    void administratorOrder_data()
    {
        QTest::addColumn<QStringList>("reply");
        QTest::addColumn<QString>("previousFirst");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QStringList>("order");
        // Remembered: two others under "b", one under "c".
        const QStringList abc{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // Counted over the other remembered accounts, b has two (o1 and o2), c has one (o2) and a
        // has none, which gives b, c, a.
        QTest::newRow("by count") << abc << QString() << QString()
                                  << QStringList{QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("a")};
        // The first administrator in the user's own remembered account outranks the counts: a
        // moves ahead, and b and c keep their order behind it.
        QTest::newRow("previous first") << abc << QStringLiteral("a") << QString()
                                        << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
        // The current login outranks even that: c comes first, then a from the user's account,
        // then b by count.
        QTest::newRow("current login in front") << abc << QStringLiteral("a") << QStringLiteral("c")
                                                << QStringList{QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("b")};
    }
    void administratorOrder()
    {
        QFETCH(QStringList, reply);
        QFETCH(QString, previousFirst);
        QFETCH(QString, current);
        QFETCH(QStringList, order);
        RememberedAccount o1 = rememberedFixture(11, 'T', "o1");
        o1.administrators = {rememberedAdmin(QStringLiteral("b"))};
        RememberedAccount o2 = rememberedFixture(12, 'S', "o2");
        o2.administrators = {rememberedAdmin(QStringLiteral("b")), rememberedAdmin(QStringLiteral("c"))};
        rememberedStore(o1);
        rememberedStore(o2);
        // An empty previousFirst means that the user "ja" has no remembered account, so the order
        // rests on the counts alone.
        if (!previousFirst.isEmpty()) {
            RememberedAccount self = rememberedFixture(13, 'T', "ja");
            // The user's own account does not count (it lists "b" too).
            self.administrators = {rememberedAdmin(previousFirst), rememberedAdmin(QStringLiteral("b"))};
            rememberedStore(self);
        }
        {
            QMutexLocker lock(&rememberedAccountsLock());
            loadRememberedAccounts();
        }
        QList<AdminEntry> admins;
        for (const QString &login : reply)
            admins.append({login, QStringLiteral("d"), 1, login});
        CurrentLogin record;
        record.login = current;
        // Starts as true so that the final check proves that orderAdministrators() set it to
        // false; starting with false would also pass if it were never written.
        bool roleChanged = true;
        orderAdministrators(admins, QStringLiteral("ja"), record, roleChanged);
        QStringList got;
        for (const AdminEntry &e : admins)
            got.append(e.login);
        QCOMPARE(got, order);
        QVERIFY(!roleChanged);
    }

};

ZT_TEST_MAIN(TestRememberedAccounts)
#include "tst_rememberedaccounts.moc"
