// The program-wide cache of display names: filled once from the remembered
// accounts, then by the names that arrive from the web service.

#include "support/testenv.h"

#include "common/accounts/displaynamecache.h"

class TestDisplayNameCache : public QObject {
    Q_OBJECT

private slots:
    void init() { zt::resetUserDisplayNameCache(); }
    void cleanup() { zt::setRememberedNamesLoader(nullptr); }

    void remembersOnlyCompletePairs()
    {
        zt::rememberUserDisplayNames({{QStringLiteral("jana"), QStringLiteral("Jana Králová")},
                                      {QStringLiteral("petr"), QString()},
                                      {QString(), QStringLiteral("Nikdo")}});
        QCOMPARE(zt::rememberedUserDisplayName(QStringLiteral("jana")), QStringLiteral("Jana Králová"));
        QVERIFY(zt::rememberedUserDisplayName(QStringLiteral("petr")).isEmpty());
        QVERIFY(zt::rememberedUserDisplayName(QString()).isEmpty());

        // A later name replaces the earlier one; an empty one does not erase it.
        zt::rememberUserDisplayNames({{QStringLiteral("jana"), QStringLiteral("Jana Nová")}});
        zt::rememberUserDisplayNames({{QStringLiteral("jana"), QString()}});
        QCOMPARE(zt::rememberedUserDisplayName(QStringLiteral("jana")), QStringLiteral("Jana Nová"));
    }

    void rememberedAccountsAreReadOnceBeforeNewNames()
    {
        int reads = 0;
        zt::setRememberedNamesLoader([&reads] {
            ++reads;
            return QHash<QString, QString>{{QStringLiteral("jana"), QStringLiteral("Jana z účtu")},
                                           {QStringLiteral("eva"), QStringLiteral("Eva Malá")}};
        });
        // An empty hash does not even look at the cache.
        zt::rememberUserDisplayNames({});
        QCOMPARE(reads, 0);
        zt::rememberUserDisplayNames({{QStringLiteral("jana"), QStringLiteral("Jana ze serveru")}});
        QCOMPARE(reads, 1);
        QCOMPARE(zt::rememberedUserDisplayName(QStringLiteral("jana")), QStringLiteral("Jana ze serveru"));
        QCOMPARE(zt::rememberedUserDisplayName(QStringLiteral("eva")), QStringLiteral("Eva Malá"));
        QCOMPARE(reads, 1);
    }
};

ZT_TEST_MAIN(TestDisplayNameCache)
#include "tst_displaynamecache.moc"
