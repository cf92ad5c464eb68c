#include "common/update/utf8key.h"

#include <QtTest>

class TestUtf8Key : public QObject {
    Q_OBJECT

private slots:
    void keys_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("key");
        QTest::newRow("letter, digit, sign") << QStringLiteral("a1-") << QByteArray("aBMX");
        QTest::newRow("capital") << QStringLiteral("Za") << QByteArray("PUa");
        QTest::newRow("empty") << QString() << QByteArray();
        // "č" is two UTF-8 bytes, 0xC4 0x8D.
        QTest::newRow("non-ASCII") << QString::fromUtf8("č") << QByteArray("WOSX");
    }
    void keys()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, key);
        QCOMPARE(zt::utf8Key(text), key);
    }
};

QTEST_APPLESS_MAIN(TestUtf8Key)
#include "tst_utf8key.moc"
