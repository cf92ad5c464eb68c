/*
 * Checks how typed link addresses are classified and rewritten. The first table runs normalizeUrl,
 * which returns the address to store and reports through its second argument whether it is a web
 * link, a local file or refused. The second runs webPageAddress, which is stricter and gives an
 * empty string for what it does not take. The last test fills a page template with a hostile
 * address and checks that it stays inside its string literal.
 */
#include "support/testenv.h"

#include "common/parsing/linkurl.h"

#include <QRegularExpression>

// Test columns carry their values in QVariant, so the enum has to be declared as a metatype, at
// global scope and before its first use there.
Q_DECLARE_METATYPE(zt::LinkUrlKind)

class TestLinkUrl : public QObject {
    Q_OBJECT

private slots:
    void normalize_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<zt::LinkUrlKind>("kind");
        using K = zt::LinkUrlKind;
        // The letter š is C5 A1 in UTF-8, hence %C5%A1, and the blank becomes %20. A missing
        // scheme is filled in as http.
        QTest::newRow("bare host and path") << QStringLiteral("www.example.cz/škola a")
                                            << QStringLiteral("http://www.example.cz/%C5%A1kola%20a") << K::Web;
        QTest::newRow("https kept") << QStringLiteral("https://example.org/?q=a b")
                                    << QStringLiteral("https://example.org/?q=a%20b") << K::Web;
        QTest::newRow("mail") << QStringLiteral("mailto:ucitel@example.cz") << QStringLiteral("mailto:ucitel@example.cz")
                              << K::Web;
        QTest::newRow("template page kept as typed")
            << QStringLiteral("swf/user_swf/exc0003/tmpl12.html") << QStringLiteral("swf/user_swf/exc0003/tmpl12.html")
            << K::Web;
        QTest::newRow("file asks") << QStringLiteral("file:///etc/passwd") << QStringLiteral("file:///etc/passwd")
                                   << K::File;
        QTest::newRow("absolute path asks") << QStringLiteral("/home/u/a.pdf") << QStringLiteral("file:///home/u/a.pdf")
                                            << K::File;
        // A refused address still comes back as typed, so the kind is the sole sign of the
        // refusal.
        QTest::newRow("script refused") << QStringLiteral("javascript:alert(1)")
                                        << QStringLiteral("javascript:alert(1)") << K::Refused;
        QTest::newRow("other scheme refused") << QStringLiteral("smb://server/share")
                                              << QStringLiteral("smb://server/share") << K::Refused;
        // Same file name as in the swf row above, but without that path "x" is taken for a host.
        QTest::newRow("template name outside swf is an address")
            << QStringLiteral("x/tmpl12.html") << QStringLiteral("http://x/tmpl12.html") << K::Web;
    }
    void normalize()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(zt::LinkUrlKind, kind);
        zt::LinkUrlKind got = zt::LinkUrlKind::Web;
        QCOMPARE(zt::normalizeUrl(typed, &got), stored);
        QCOMPARE(int(got), int(kind));
    }

    void webPageAddress_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("address");
        QTest::newRow("https") << QStringLiteral("https://example.org/a?b=c") << QStringLiteral("https://example.org/a?b=c");
        QTest::newRow("http encoded") << QStringLiteral("http://example.org/a b") << QStringLiteral("http://example.org/a%20b");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("no scheme") << QStringLiteral("example.org") << QString();
        QTest::newRow("script") << QStringLiteral("javascript:alert(1)") << QString();
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << QString();
        // The right scheme does not suffice: an address without a host gives an empty result as
        // well.
        QTest::newRow("no host") << QStringLiteral("https://") << QString();
    }
    void webPageAddress()
    {
        QFETCH(QString, typed);
        QFETCH(QString, address);
        QCOMPARE(zt::webPageAddress(typed), address);
    }

    // An address that tries to end the string or the script element stays one
    // string literal inside the page.
    void templateKeepsTheAddressAString()
    {
        const QString page = QStringLiteral("<script>go(\"%1\");</script>").arg(zt::webPagePlaceholderAddress());
        const QString hostile = QStringLiteral("https://e.org/\");alert(1);//</script><script>x('");
        const QString filled = zt::fillWebPageTemplate(page, hostile);
        // Anchored at both ends, with quotes and angle brackets barred from the argument. An early
        // end of the string or a second script element therefore cannot match.
        const QRegularExpression call(QStringLiteral("^<script>go\\(\"([^\"'<>]*)\"\\);</script>$"));
        QVERIFY2(call.match(filled).hasMatch(), qPrintable(filled));
        QCOMPARE(zt::javaScriptStringLiteral(QStringLiteral("a\"b\\c\u0161")),
                 QStringLiteral("\"a\\u0022b\\u005cc\\u0161\""));
    }
};

ZT_TEST_MAIN(TestLinkUrl)
#include "tst_linkurl.moc"
