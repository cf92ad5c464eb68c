// The "source=" parameter of player pages, the size a page names in its three
// forms, and what the property editing reads from player pages and writes back.

#include "support/testenv.h"

#include "document/content/oldplayerfolder.h"
#include "document/content/playerpages.h"
#include "document/content/webitemcontent.h"
#include "document/content/webitemtemplatepage.h"

#include <QFile>
#include <QFileInfo>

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

    void sizeForms_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<int>("readWidth");
        QTest::addColumn<int>("readHeight");
        const int attributes = int(zt::HtmlSizeForm::Attributes);
        const int params = int(zt::HtmlSizeForm::ObjectParams);
        const int style = int(zt::HtmlSizeForm::Style);
        // Writing 400 x 300 always gives 384 x 284 (the player's frame).
        QTest::newRow("attributes") << attributes << "<embed width=\"100\" height=\"50\">"
                                    << "<embed width=\"384\" height=\"284\">" << true << 116 << 66;
        QTest::newRow("attributes, every match") << attributes
                                                 << "<object width=\"1\" height=\"2\"><embed width=\"3\" height=\"4\">"
                                                 << "<object width=\"384\" height=\"284\"><embed width=\"384\" height=\"284\">"
                                                 << true << 17 << 18;
        QTest::newRow("attribute needs a blank before") << attributes << "<a data-width=\"5\" height=\"5\">"
                                                        << "<a data-width=\"5\" height=\"284\">" << false << 0 << 0;
        QTest::newRow("attribute value not a number") << attributes << "<embed width=\"100%\" height=\"50\">"
                                                      << "<embed width=\"384\" height=\"284\">" << false << 0 << 0;
        QTest::newRow("object parameters") << params
                                           << "<param name=\"width\" value=\"10\"/><param name=\"height\"  value=\"20\" >"
                                           << "<param name=\"width\" value=\"384\"/><param name=\"height\"  value=\"284\" >"
                                           << true << 26 << 36;
        QTest::newRow("style") << style << "style=\"a:b;width:10px;height:20px;\""
                               << "style=\"a:b;width:384;height:284;\"" << false << 0 << 0;
        QTest::newRow("style numbers") << style << "s=\";width:10;height:20;\"" << "s=\";width:384;height:284;\"" << true
                                       << 26 << 36;
        QTest::newRow("only a width") << attributes << "<embed width=\"10\">" << "<embed width=\"384\">" << false << 0
                                      << 0;
    }

    // Each form writes both values, and reads back what it wrote.
    void sizeForms()
    {
        QFETCH(int, form);
        QFETCH(QString, page);
        QFETCH(QString, written);
        QFETCH(bool, readable);
        QFETCH(int, readWidth);
        QFETCH(int, readHeight);
        const auto f = zt::HtmlSizeForm(form);
        int w = -1, h = -1;
        QCOMPARE(zt::sizeFromHtml(page, w, h, f), readable);
        if (readable) {
            QCOMPARE(w, readWidth);
            QCOMPARE(h, readHeight);
        }
        QString html = page;
        zt::setSizeInHtml(html, 400, 300, f);
        QCOMPARE(html, written);
        if (zt::sizeFromHtml(html, w, h, f)) {
            QCOMPARE(w, 400);
            QCOMPARE(h, 300);
        }
    }

    void embedSource_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("value");
        QTest::newRow("first embed") << "<embed  src=\"tmpl8.swf\"><embed src=\"b.swf\">" << "tmpl8.swf";
        QTest::newRow("src must follow embed") << "<embed width=\"1\" src=\"a.swf\">" << QString();
        QTest::newRow("upper case tag") << "<EMBED src=\"a.swf\">" << QString();
        QTest::newRow("none") << "<p>x</p>" << QString();
    }

    void embedSource()
    {
        QFETCH(QString, page);
        QFETCH(QString, value);
        const QString got = zt::extractEmbedSrc(page);
        QCOMPARE(got, value);
        QCOMPARE(got.isNull(), value.isNull());
    }

    void templatePageNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("listed");
        QTest::newRow("tmpl8") << "tmpl8.html" << true;
        QTest::newRow("tmpl24") << "tmpl24.html" << true;
        QTest::newRow("tmpl9 is none") << "tmpl9.html" << false;
        QTest::newRow("letter case") << "TMPL8.html" << false;
        QTest::newRow("part of a name") << "mpl8.html" << false;
        QTest::newRow("empty") << "" << false;
    }

    void templatePageNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, listed);
        QCOMPARE(zt::isWebTemplatePage(name), listed);
    }

    // A Jaris page: its source shown, a poster put in before the closing quote
    // of the flashvars value, the new source in place of the old one, and the
    // size attributes; names with "&" or a quote stay inside the parameter.
    void jarisPageRewriting()
    {
        const QByteArray page("<object width=\"416\" height=\"316\"><param name=\"flashvars\" "
                              "value=\"source=clip.flv&type=video&controltype=1\"/>"
                              "<embed width=\"416\" height=\"316\"></object>");
        const zt::PlayerPageFields fields = zt::readPlayerPage(page, QStringLiteral("swf/exc1/jarisflvplayer.html"));
        QVERIFY(fields.sizeRead);
        QCOMPARE(fields.width, 432);
        QCOMPARE(fields.height, 332);
        QVERIFY(fields.hasSource);
        QCOMPARE(fields.source, QStringLiteral("clip.flv"));
        QVERIFY(fields.posterPossible);
        QVERIFY(!fields.hasPoster);

        const QByteArray withPoster =
            zt::rewritePlayerPage(page, fields, false, 0, 0, false, QString(), true, QStringLiteral("title.png"));
        QVERIFY(withPoster.contains("value=\"source=clip.flv&type=video&controltype=1&poster=title.png\"/>"));

        const QByteArray all = zt::rewritePlayerPage(page, fields, true, 216, 116, true,
                                                     QStringLiteral("films/a&b \"1\".flv"), true,
                                                     QStringLiteral("p&q.png"));
        QVERIFY2(all.contains("value=\"source=films/a%26b%20%221%22.flv&type=video&controltype=1&poster=p%26q.png\""),
                 all.constData());
        QCOMPARE(all.count("width=\"200\""), 2);
        QCOMPARE(all.count("height=\"100\""), 2);

        // Read back: the names come out as they were chosen.
        const zt::PlayerPageFields again = zt::readPlayerPage(all, QStringLiteral("swf/exc1/jarisflvplayer.html"));
        QCOMPARE(again.source, QStringLiteral("films/a&b \"1\".flv"));
        QVERIFY(again.hasPoster);
        QCOMPARE(again.poster, QStringLiteral("p&q.png"));
        QCOMPARE(again.width, 216);

        // An existing poster is replaced, not doubled.
        const QByteArray replaced =
            zt::rewritePlayerPage(all, again, false, 0, 0, false, QString(), true, QStringLiteral("new.jpg"));
        QCOMPARE(replaced.count("&poster="), 1);
        QVERIFY(replaced.contains("&poster=new.jpg\""));
    }

    // The old player's configuration names the video; the newer page takes it
    // (encoded, so "&" stays inside the parameter) and the item's size.
    void oldPlayerFolderFiles()
    {
        const QString dir = zt::test::TestEnv::freshDir(QStringLiteral("oldplayer"));
        const QString config = dir + QStringLiteral("/flvplay.xml");
        const QString page = dir + QStringLiteral("/JarisFLVPlayer.html");
        QCOMPARE(zt::flvParamOf(config), QString());
        QFile c(config);
        QVERIFY(c.open(QIODevice::WriteOnly));
        c.write("<config><param name=\"width\" value=\"1\"/><param  name=\"flv\"  value=\"video/a&b.flv\"/>"
                "<param name=\"flv\" value=\"second.flv\"/></config>");
        c.close();
        QCOMPARE(zt::flvParamOf(config), QStringLiteral("video/a&b.flv"));

        // A page that is not there is left alone.
        QVERIFY(zt::setSourceParamInFile(page, QStringLiteral("x.flv")));
        QVERIFY(!QFileInfo::exists(page));
        QFile p(page);
        QVERIFY(p.open(QIODevice::WriteOnly));
        p.write("<object width=\"10\" height=\"10\"><param name=\"flashvars\" "
                "value=\"source=old.flv&type=video\"/></object>");
        p.close();
        QVERIFY(zt::setSourceParamInFile(page, zt::flvParamOf(config)));
        QVERIFY(zt::resizeHtmlFile(page, 400, 300));
        QVERIFY(p.open(QIODevice::ReadOnly));
        QCOMPARE(p.readAll(), QByteArray("<object width=\"384\" height=\"284\"><param name=\"flashvars\" "
                                         "value=\"source=video/a%26b.flv&type=video\"/></object>"));
    }

    void playerPageKinds()
    {
        const QByteArray page("<embed src=\"tmpl8.swf\" width=\"100\" height=\"100\">"
                              "<param name=\"flashvars\" value=\"source=a.flv&x\"/>");
        // A Flash page offers its size only; other pages offer nothing.
        const zt::PlayerPageFields flash = zt::readPlayerPage(page, QStringLiteral("swf/e/swfplay.html"));
        QVERIFY(flash.sizeRead);
        QVERIFY(!flash.hasSource);
        QVERIFY(!flash.posterPossible);
        const zt::PlayerPageFields other = zt::readPlayerPage(page, QStringLiteral("swf/e/index.html"));
        QVERIFY(!other.sizeRead);
        QVERIFY(!other.hasSource);
        // A source without a following "&" is not offered.
        const zt::PlayerPageFields open = zt::readPlayerPage(
            QByteArray("<param name=\"flashvars\" value=\"source=a.flv\"/>"), QStringLiteral("x/jarisflvplayer.html"));
        QVERIFY(!open.hasSource);
        // Pages of 10 MiB or more are left alone.
        QByteArray big(int(zt::PlayerPageSizeLimit), ' ');
        big.prepend(page);
        QVERIFY(!zt::readPlayerPage(big, QStringLiteral("x/jarisflvplayer.html")).sizeRead);
    }
};

ZT_TEST_MAIN(TestWebItemContent)
#include "tst_webitemcontent.moc"
