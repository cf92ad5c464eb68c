// The "source=" parameter of player pages.

#include "support/testenv.h"

#include "document/content/webitemcontent.h"

class TestWebItemContent : public QObject {
    Q_OBJECT

private slots:
    void sourceParameter_data()
    {
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isNull");
        QTest::newRow("up to the ampersand") << QByteArray("a?source=clip.flv&autostart=1") << "clip.flv" << false;
        QTest::newRow("quote before ampersand") << QByteArray("v=\"x?source=film.mp4\" y=\"&\"") << "film.mp4" << false;
        QTest::newRow("first of two") << QByteArray("source=a.flv&source=b.flv&") << "a.flv" << false;
        QTest::newRow("empty value") << QByteArray("source=&") << "" << false;
        QTest::newRow("no end character") << QByteArray("source=clip.flv") << QString() << true;
        QTest::newRow("no parameter") << QByteArray("<html></html>") << QString() << true;
        QTest::newRow("cut at a zero byte") << QByteArray("source=a.flv\0&", 14) << QString() << true;
        QTest::newRow("text after a zero byte") << QByteArray("x\0source=a.flv&", 15) << QString() << true;
        QTest::newRow("UTF-8 name") << QByteArray("source=vid\xc3\xa9o.flv&") << QString::fromUtf8("vidéo.flv")
                                    << false;
    }

    void sourceParameter()
    {
        QFETCH(QByteArray, page);
        QFETCH(QString, value);
        QFETCH(bool, isNull);
        const QString got = zt::sourceParamOf(page);
        QCOMPARE(got, value);
        QCOMPARE(got.isNull(), isNull);
    }
};

ZT_TEST_MAIN(TestWebItemContent)
#include "tst_webitemcontent.moc"
