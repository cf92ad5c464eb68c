// "Důležité sdělení" on its own: the reply read into pages, the values the
// pages' anchors carry, the order and counts of an anonymous user's pages
// kept in the settings, the check box by key, the window's growth to the size
// a page asks for, and a page that loads a secure target from nginx while one
// of another scheme shows its text.

#include "support/nginxserver.h"
#include "support/testca.h"
#include "support/testenv.h"

#include "config/scrivosettings.h"
#include "dialogs/news/newsdialog.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebView>

#include <cmath>
#include <memory>

using namespace zt;
using zt::test::TestEnv;

namespace {

NewsKey newsdialogKey(bool anonymous)
{
    NewsKey key;
    key.anonymous = anonymous;
    key.login = anonymous ? QString() : QStringLiteral("ucitel01");
    key.passwordDigest = anonymous ? QString() : QStringLiteral("0123456789abcdef0123456789abcdef");
    return key;
}

// The ids of the pages, oldest first.
QList<int> newsdialogIds(const QList<NewsPage> &pages)
{
    QList<int> ids;
    for (const NewsPage &page : pages)
        ids << page.id;
    return ids;
}

int newsdialogShownId(const NewsDialog &dialog)
{
    return dialog.currentIndex() < 0 ? -1 : dialog.pages().at(dialog.currentIndex()).id;
}

const QByteArray kNewsdialogCounted = "5#<p><a data-show-count=\"3\" href=\"https://a.example/\">A</a></p>#"
                                      "3#<p><a href=\"https://b.example/\" data-show-count=\"3\">B</a></p>#";

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class TestNewsDialog : public QObject {
    Q_OBJECT
    std::unique_ptr<zt::test::NginxServer> m_nginx;

private slots:
    void initTestCase()
    {
        // The leave of a page sends updateNews: to a port that refuses at once.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:1\n");
        QVERIFY2(zt::test::TestCa::instance().isValid(), qPrintable(zt::test::TestCa::instance().error()));
        qputenv("ZT_EXTRA_CA_FILE", QFile::encodeName(zt::test::TestCa::instance().caFile()));
        const QString www = TestEnv::freshDir(QStringLiteral("www"));
        QFile page(www + QStringLiteral("/sdeleni.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><head><meta charset=\"utf-8\"></head><body><p>Zpráva ze serveru</p></body></html>");
        page.close();
        m_nginx = std::make_unique<zt::test::NginxServer>(www);
        QString error;
        QVERIFY2(m_nginx->start(&error), qPrintable(error));
        // The news pages lie on the web site zt.ini names, here on this
        // machine.
        TestEnv::writeIni("[ztcfg]\nserviceHost=127.0.0.1:1\nwebSite=https://127.0.0.1:"
                          + QByteArray::number(m_nginx->port()) + "\n");
    }

    void init() { settings()->remove(QStringLiteral("newsShownCnt")); }

    void parseReply_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QList<QByteArray>>("html");
        QTest::newRow("two pages, trailing #") << QByteArray("5#<p>a</p>#3#<p>b</p>#") << QList<int>{3, 5}
                                               << QList<QByteArray>{"<p>b</p>", "<p>a</p>"};
        QTest::newRow("a 0 marker is text") << QByteArray("7#x#0#y#2#z") << QList<int>{2, 7}
                                            << QList<QByteArray>{"z", "x#0#y"};
        QTest::newRow("one page") << QByteArray("4#<b>jen</b>") << QList<int>{4} << QList<QByteArray>{"<b>jen</b>"};
        QTest::newRow("id 0") << QByteArray("0#<p>a</p>") << QList<int>{} << QList<QByteArray>{};
        QTest::newRow("negative id") << QByteArray("-3#<p>a</p>") << QList<int>{} << QList<QByteArray>{};
        QTest::newRow("no id") << QByteArray("<p>a</p>#3#b") << QList<int>{} << QList<QByteArray>{};
        QTest::newRow("empty") << QByteArray() << QList<int>{} << QList<QByteArray>{};
    }
    void parseReply()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QList<int>, ids);
        QFETCH(QList<QByteArray>, html);
        const QList<NewsPage> pages = NewsDialog::parseReply(reply);
        QCOMPARE(newsdialogIds(pages), ids);
        for (int i = 0; i < pages.size(); ++i)
            QCOMPARE(pages.at(i).html, html.at(i));
    }

    void anchorValues()
    {
        // The first anchor with a valid value wins; "<abbr" and "<a>" are no
        // opening anchors with attributes.
        QCOMPARE(NewsDialog::showCount("<p>nic</p>"), 1.0);
        QCOMPARE(NewsDialog::showCount("<abbr data-show-count=\"4\"><A\tdata-show-count='x'><a data-show-count=2>"),
                 2.0);
        QCOMPARE(NewsDialog::showCount("<a data-show-count=\"-1\"><a data-show-count=\"1.5\">"), 1.5);
        QVERIFY(std::isinf(NewsDialog::showCount("<a DATA-SHOW-COUNT=\"Infinity\">")));
        // Within a tag the last occurrence is read first.
        QCOMPARE(NewsDialog::showCount("<a data-show-count=\"2\" data-show-count=\"6\">"), 6.0);
        QCOMPARE(NewsDialog::showTarget("<a data-show-target=\"1\" href=\"https://h.example/a?b=1&amp;c=2\">"),
                 QUrl(QStringLiteral("https://h.example/a?b=1&c=2")));
        QVERIFY(NewsDialog::showTarget("<a data-show-target=\"0\" href=\"https://h.example/\">").isEmpty());
        QVERIFY(NewsDialog::showTarget("<a data-show-target=\"1\">").isEmpty());
        const NewsPageExtent width = NewsDialog::windowExtent("<a data-window-width=\" 50% \">", false);
        QVERIFY(width.valid && width.percent);
        QCOMPARE(width.value, 50.0);
        const NewsPageExtent height = NewsDialog::windowExtent("<a data-window-height=\"400px\">", true);
        QVERIFY(height.valid && !height.percent);
        QCOMPARE(height.value, 400.0);
        QVERIFY(!NewsDialog::windowExtent("<a data-window-width=\"široké\">", false).valid);
    }

    void newestFirstWithButtons()
    {
        bool hasPages = false;
        NewsDialog dialog(newsdialogKey(false), "5#<p>a</p>#3#<p>b</p>#", &hasPages);
        QVERIFY(hasPages);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Důležité sdělení"));
        QCOMPARE(newsdialogShownId(dialog), 5);
        auto *newer = dialog.findChild<QPushButton *>(QStringLiteral("butNewer"));
        auto *older = dialog.findChild<QPushButton *>(QStringLiteral("butOlder"));
        QCOMPARE(newer->text(), QStringLiteral("< Novější"));
        QCOMPARE(older->text(), QStringLiteral("Starší >"));
        QVERIFY(!newer->isEnabled());
        QVERIFY(older->isEnabled());
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("label"))->text().contains(QLatin1Char('a')));
        older->click();
        QCOMPARE(newsdialogShownId(dialog), 3);
        QVERIFY(newer->isEnabled());
        QVERIFY(!older->isEnabled());
        // A signed-in user always has the box; nothing is counted here.
        auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("cbDontShowNextTime"));
        QVERIFY(!box->isHidden());
        // One row below the page: the box, the page buttons, "Zavřít" at the right.
        auto *close = dialog.findChild<QPushButton *>(QStringLiteral("butClose"));
        QCOMPARE(close->text(), QStringLiteral("Zavřít"));
        QVERIFY(!newer->autoDefault() && !older->autoDefault());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QWidget *> row{box, newer, older, close};
        for (int i = 1; i < row.size(); ++i) {
            QCOMPARE(row.at(i)->geometry().center().y(), box->geometry().center().y());
            QVERIFY(row.at(i)->geometry().left() > row.at(i - 1)->geometry().right());
        }
    }

    void nothingToShow()
    {
        bool hasPages = true;
        NewsDialog dialog(newsdialogKey(false), "x#<p>a</p>", &hasPages);
        QVERIFY(!hasPages);
    }

    // Page 3 left once, page 5 with the box checked: the counts as stored, and
    // the next window without page 5.
    void anonymousCountsKept()
    {
        {
            bool hasPages = false;
            NewsDialog dialog(newsdialogKey(true), kNewsdialogCounted, &hasPages);
            QVERIFY(hasPages);
            dialog.show();
            QCOMPARE(newsdialogShownId(dialog), 5);
            auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("cbDontShowNextTime"));
            QCOMPARE(box->text(), QStringLiteral("Tuto zprávu příště nezobrazovat"));
            QVERIFY(!box->isHidden());
            box->setChecked(true);
            dialog.findChild<QPushButton *>(QStringLiteral("butOlder"))->click();
            QCOMPARE(newsdialogShownId(dialog), 3);
            QVERIFY(!box->isChecked());
            dialog.findChild<QPushButton *>(QStringLiteral("butClose"))->click();
        }
        QCOMPARE(settings()->value(QStringLiteral("newsShownCnt")).toString(), QStringLiteral("0#3:1#5:-1"));
        bool hasPages = false;
        NewsDialog again(newsdialogKey(true), kNewsdialogCounted, &hasPages);
        QCOMPARE(newsdialogIds(again.pages()), QList<int>{3});
        // Shown once of three: the box still offered.
        QVERIFY(!again.findChild<QCheckBox *>(QStringLiteral("cbDontShowNextTime"))->isHidden());
    }

    // A page without a count, left once, comes after the pages that may still
    // be shown; it never offers the box. Pages up to the last shown id go.
    void anonymousOrder()
    {
        settings()->setValue(QStringLiteral("newsShownCnt"), QStringLiteral("0#5:1"));
        bool hasPages = false;
        {
            NewsDialog dialog(newsdialogKey(true), "5#<p>a</p>#3#<p>b</p>#", &hasPages);
            QCOMPARE(newsdialogShownId(dialog), 3);
            auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("cbDontShowNextTime"));
            QVERIFY(box->isHidden());
            dialog.findChild<QPushButton *>(QStringLiteral("butOlder"))->click();
            QCOMPARE(newsdialogShownId(dialog), 5);
            QVERIFY(box->isHidden());
        }
        settings()->setValue(QStringLiteral("newsShownCnt"), QStringLiteral("4#5:1"));
        NewsDialog dialog(newsdialogKey(true), "5#<p>a</p>#3#<p>b</p>#", &hasPages);
        QCOMPARE(newsdialogIds(dialog.pages()), QList<int>{5});
        // A signed-in user's window ignores the stored counts.
        NewsDialog signedIn(newsdialogKey(false), "5#<p>a</p>#3#<p>b</p>#", &hasPages);
        QCOMPARE(newsdialogIds(signedIn.pages()), (QList<int>{3, 5}));
    }

    void shownCountsText()
    {
        int last = -1;
        QMap<int, double> counts;
        NewsDialog::readShownCounts(QStringLiteral("2#3:1#x#5:-4#1:2#"), last, counts);
        QCOMPARE(last, 2);
        QCOMPARE(counts.value(3), 1.0);
        QCOMPARE(counts.value(5), -4.0);
        // Entries not above the last shown id are not written back.
        QCOMPARE(NewsDialog::shownCountsText(last, counts), QStringLiteral("2#3:1#5:-4"));
        NewsDialog::readShownCounts(QStringLiteral("-1#3:1"), last, counts);
        QCOMPARE(last, 0);
        QVERIFY(counts.isEmpty());
    }

    // Half the available width and 400 pixels.
    void sizeFromPage()
    {
        bool hasPages = false;
        NewsDialog dialog(newsdialogKey(false),
                          "2#<p><a data-window-width=\"80%\" data-window-height=\"400px\" href=\"#\">a</a></p>",
                          &hasPages);
        const QRect avail = dialog.screen()->availableGeometry();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTRY_COMPARE(dialog.size(), QSize(qRound(avail.width() * 0.8), 400));
    }

    // Growing after the first show: an offset beyond the centred one keeps the
    // far edge, but never goes past the centre; one before it stays.
    void growthKeepsPlace()
    {
        bool hasPages = false;
        NewsDialog dialog(newsdialogKey(false), "2#<p>a</p>", &hasPages);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect avail = dialog.screen()->availableGeometry();
        // Wide enough for the row of the box and the buttons.
        const int width = avail.width() * 3 / 4;
        const int left = avail.left() + (avail.width() - width) / 2 + 30;
        dialog.resize(width, avail.height() / 2);
        dialog.move(left, avail.top() + 5);
        QTRY_COMPARE(dialog.frameGeometry().left(), left);
        const QRect before = dialog.frameGeometry();
        dialog.enlarge(40, 0);
        QTRY_COMPARE(dialog.frameGeometry().width(), before.width() + 40);
        // The right edge stays; the top, left of the centred offset, too.
        QCOMPARE(dialog.frameGeometry().right(), before.right());
        QCOMPARE(dialog.frameGeometry().top(), before.top());
        // Far beyond the screen: limited to its width, then centred.
        dialog.enlarge(100000, 0);
        QTRY_COMPARE(dialog.frameGeometry().width(), avail.width());
        QCOMPARE(dialog.frameGeometry().left(), avail.left());
    }

    void secureTargetLoads()
    {
        const QByteArray https = "1#<a data-show-target=\"1\" href=\"" + m_nginx->url(QStringLiteral("/sdeleni.html")).toUtf8()
                                 + "\">odkaz</a>";
        bool hasPages = false;
        NewsDialog dialog(newsdialogKey(false), https, &hasPages);
        QSignalSpy ready(&dialog, &NewsDialog::firstPageReady);
        auto *view = dialog.findChild<QWebView *>(QStringLiteral("webView"));
        QVERIFY(!view->isHidden());
        QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("label"))->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(view->page()->mainFrame()->toPlainText().contains(QStringLiteral("Zpráva ze serveru")),
                                 20000);
        QTRY_VERIFY(ready.count() >= 1);
        QVERIFY(!m_nginx->requestsFor(QStringLiteral("/sdeleni.html")).isEmpty());

        const QByteArray http = "1#<a data-show-target=\"1\" href=\"http://127.0.0.1:" + QByteArray::number(m_nginx->plainPort())
                                + "/sdeleni.html\">odkaz</a>";
        NewsDialog plain(newsdialogKey(false), http, &hasPages);
        QVERIFY(plain.findChild<QWebView *>(QStringLiteral("webView"))->isHidden());
        auto *label = plain.findChild<QLabel *>(QStringLiteral("label"));
        QVERIFY(!label->isHidden());
        QVERIFY(label->text().contains(QStringLiteral("odkaz")));

        // A secure page of this machine under a name zt.ini does not give
        // its server: the text, not the page.
        const QByteArray here = "1#<a data-show-target=\"1\" href=\"https://localhost:" + QByteArray::number(m_nginx->port())
                                + "/sdeleni.html\">odkaz</a>";
        NewsDialog local(newsdialogKey(false), here, &hasPages);
        QVERIFY(local.findChild<QWebView *>(QStringLiteral("webView"))->isHidden());
        QVERIFY(!local.findChild<QLabel *>(QStringLiteral("label"))->isHidden());
    }
};

ZT_TEST_MAIN(TestNewsDialog)
#include "tst_newsdialog.moc"
