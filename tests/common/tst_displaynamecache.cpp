// The program-wide cache of display names: the names of remembered accounts
// and those that arrive from the web service.

#include "support/testenv.h"

#include "common/accounts/displaynamecache.h"

class TestDisplayNameCache : public QObject {
    Q_OBJECT

private slots:
    void init() { zt::resetUserDisplayNameCache(); }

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

    // A login whose account has no name: its entry names nobody, and it is an
    // entry all the same.
    void emptyEntryNamesNobody()
    {
        zt::rememberUserDisplayNames({{QStringLiteral("jana"), QStringLiteral("Jana Králová")}});
        zt::setUserDisplayName(QStringLiteral("jana"), QString());
        QVERIFY(zt::rememberedUserDisplayName(QStringLiteral("jana")).isEmpty());
        QVERIFY(zt::hasUserDisplayNameEntry(QStringLiteral("jana")));
        QVERIFY(!zt::hasUserDisplayNameEntry(QStringLiteral("eva")));
    }
};

ZT_TEST_MAIN(TestDisplayNameCache)
#include "tst_displaynamecache.moc"
