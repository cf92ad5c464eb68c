#include "support/testenv.h"

#include "document/records/syncid.h"

#include <QCoreApplication>
#include <QDateTime>

// Synchronisation identifiers: a per-process prefix and a growing counter part.
class TestSyncId : public QObject {
    Q_OBJECT

    // The value of base-127 digits written least significant first, each plus 1.
    static quint64 digitsValue(const QByteArray &digits)
    {
        quint64 v = 0;
        for (int i = digits.size() - 1; i >= 0; --i)
            v = v * 127 + quint64(quint8(digits.at(i)) - 1);
        return v;
    }

private slots:
    void identifiersHaveTheirForm()
    {
        // The prefix is made on first use, inside this window.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        const QByteArray first = zt::newSyncId();
        const QByteArray second = zt::newSyncId();
        const qint64 after = QDateTime::currentMSecsSinceEpoch();

        QVERIFY(first != second);
        for (const QByteArray &id : {first, second}) {
            QVERIFY(id.size() > 8);
            for (char c : id)
                QVERIFY(quint8(c) >= 1 && quint8(c) <= 127);
            QCOMPARE(id.left(8), zt::syncIdPrefix());
        }

        // Prefix: (start time in ms << 16 | the folded process id), its lowest 8 digits.
        quint64 pid = quint64(QCoreApplication::applicationPid());
        quint64 folded = ((pid >> 48) ^ ((pid & 0xFFFFFFFFu) >> 16) ^ (pid >> 32) ^ (pid & 0xFFFFFFFFu)) & 0xFFFFu;
        quint64 modulus = 1;
        for (int i = 0; i < 8; ++i)
            modulus *= 127;
        bool prefixMatches = false;
        for (qint64 ms = before; ms <= after && !prefixMatches; ++ms)
            prefixMatches = digitsValue(zt::syncIdPrefix()) == ((quint64(ms) << 16) | folded) % modulus;
        QVERIFY(prefixMatches);

        // Counter part: the counter in the high bits (one step of 65536 apart), the time's
        // low 16 bits below.
        quint64 v1 = digitsValue(first.mid(8));
        quint64 v2 = digitsValue(second.mid(8));
        QCOMPARE(v2 >> 16, (v1 >> 16) + 1);
    }

    void textOfIdentifier_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("kept from another document") << QByteArray("\x05\x7f" "abc") << QStringLiteral("\x05\x7f" "abc");
        QTest::newRow("cut at a zero byte") << QByteArray("ab\0cd", 5) << QStringLiteral("ab");
    }

    void textOfIdentifier()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(zt::syncIdText(bytes), text);
    }

    void emptyBytesGiveNewIdentifier()
    {
        QString a = zt::syncIdText(QByteArray());
        QString b = zt::syncIdText(QByteArray());
        QVERIFY(a != b);
        QCOMPARE(a.left(8).toLatin1(), zt::syncIdPrefix());
        QVERIFY(a.size() > 8);
    }
};

ZT_TEST_MAIN(TestSyncId)
#include "tst_syncid.moc"
