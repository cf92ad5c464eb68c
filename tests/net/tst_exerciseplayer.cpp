// The program's exercise players in the real web engine, served by the real
// local server process from fixture exercise folders: the shared runtime (its
// text renderer and media paths as tables, the stage laid out in the
// workspace and scaled to the view, the shared controls, the keyboard, the
// message of a configuration it cannot read) and the uncover-picture player
// played as a pupil plays it.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "net/resources/playercatalogue.h"
#include "common/resources/resourcestamp.h"
#include "scene/items/media/playerfilelinks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QWebFrame>
#include <QWebView>
#include <memory>

using namespace zt;

namespace {

QByteArray exerciseplayerSample()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl13_sample.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void exerciseplayerWrite(const QString &path, const QByteArray &bytes)
{
    QVERIFY(zt::test::writeFixtureFile(path, bytes));
}

void exerciseplayerPicture(const QString &path, const QColor &colour)
{
    QVERIFY(zt::test::writeFixturePicture(path, colour));
}

using exerciseplayerView = zt::test::PlayerView;
using zt::test::tabTo;

// Shows the page in the view at the address of the exercise folder `name`,
// records the path of every request the view makes into `asked`, and waits
// until the player stands with its four cards.
void exerciseplayerShowIn(exerciseplayerView &v, QStringList &asked, const QString &html, const QString &name)
{
    QObject::connect(v.frame()->page()->networkAccessManager(), &QNetworkAccessManager::finished, &v.view,
                     [&asked](QNetworkReply *reply) { asked << reply->url().path(); });
    v.frame()->setHtml(html, QUrl(zt::localServerUrl(0, QStringLiteral("tmpl13"),
                                                     QStringLiteral("swf/") + name + QLatin1Char('/'))));
    QTRY_COMPARE_WITH_TIMEOUT(v.state(), QStringLiteral("ready"), 15000);
    QCOMPARE(v.count(QStringLiteral(".zt-card")), 4);
}

QString exerciseplayerLiteral(const QString &text)
{
    return zt::test::scriptLiteral(text);
}

} // namespace

class TestExercisePlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    QString m_prefix; // the address of the document folder on the server
    // The pages the tables run in, one for each table.
    std::unique_ptr<exerciseplayerView> m_textsView;
    std::unique_ptr<exerciseplayerView> m_pathsView;

    // Writes the exercise folder swf/user_swf/<name> with the file and loads
    // its player page as the browser window does.
    std::unique_ptr<exerciseplayerView> play(const QString &name, const QByteArray &config, bool wait = true)
    {
        const QString folder = m_folder + QStringLiteral("/swf/user_swf/") + name;
        QDir().mkpath(folder);
        if (!config.isNull())
            exerciseplayerWrite(folder + QStringLiteral("/tmpl13_sample.xml"), config);
        exerciseplayerPicture(folder + QStringLiteral("/red.png"), Qt::red);
        exerciseplayerPicture(folder + QStringLiteral("/blue.png"), Qt::blue);
        auto v = std::make_unique<exerciseplayerView>();
        v->view.load(QUrl(localServerUrl(0, QStringLiteral("tmpl13"),
                                         QStringLiteral("swf/user_swf/") + name + QStringLiteral("/tmpl13.html"))));
        if (wait)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(v->state() != QLatin1String("loading") && v->state() != QLatin1String("none"), 15000); }();
        return v;
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::TestEnv::freshDir(QStringLiteral("docs")) + QStringLiteral("/Můj titul");
        exerciseplayerWrite(m_folder + QStringLiteral("/titul.zt"), "SQLite format 3");
        exerciseplayerPicture(m_folder + QStringLiteral("/images/user_images/a.png"), Qt::green);
        setCurrentDocumentDir(m_folder, 0);
        m_prefix = QUrl(localServerUrl(0, QStringLiteral("tmpl13"), QString())).toString(QUrl::FullyEncoded);
        QVERIFY(m_prefix.endsWith(QStringLiteral("/0tmpl13/M%C5%AFj%20titul/")));
    }

    void cleanupTestCase()
    {
        m_textsView.reset();
        m_pathsView.reset();
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    void texts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("line break") << "a#b" << "a<br>b";
        QTest::newRow("bold") << "[b]x[/b]" << "<b>x</b>";
        QTest::newRow("either case") << "[B]x[/b] [I]y[/I]" << "<b>x</b> <i>y</i>";
        QTest::newRow("underline") << "[u]a[/u]" << "<u>a</u>";
        QTest::newRow("sub and sup") << "H[sub]2[/sub]O x[SUP]2[/SUP]" << "H<sub>2</sub>O x<sup>2</sup>";
        QTest::newRow("nested") << "[b][i]x[/i][/b]#" << "<b><i>x</i></b><br>";
        QTest::newRow("never closed") << "[b]open" << "[b]open";
        QTest::newRow("never opened") << "close[/b]" << "close[/b]";
        QTest::newRow("crossed") << "[b]a[i]b[/b]c[/i]" << "[b]a<i>b[/b]c</i>";
        QTest::newRow("unknown code") << "[x]y[/x] [font color=red]z[/font]" << "[x]y[/x] [font color=red]z[/font]";
        QTest::newRow("markup is text") << "<b>x</b> & <script>alert(1)</script>"
                                        << "&lt;b&gt;x&lt;/b&gt; &amp; &lt;script&gt;alert(1)&lt;/script&gt;";
        QTest::newRow("no-break space") << "a&#160;b" << "a&nbsp;b";
        QTest::newRow("other references stay") << "a&amp;b &lt;" << "a&amp;amp;b &amp;lt;";
    }

    void texts()
    {
        QFETCH(QString, text);
        QFETCH(QString, html);
        std::unique_ptr<exerciseplayerView> &v = m_textsView;
        if (!v)
            v = play(QStringLiteral("exc0001"), exerciseplayerSample());
        QCOMPARE(v->state(), QStringLiteral("ready"));
        const QString rendered =
            v->js(QStringLiteral("(function(){var d=document.createElement('div');"
                                 "ZtPlayer.renderText(d, %1);return d.innerHTML;})()")
                      .arg(test::scriptLiteral(text)))
                .toString();
        QCOMPARE(rendered, html);
    }

    void mediaPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("url"); // after the document's address; "-" refused
        QTest::newRow("plain") << "a.png" << "swf/user_swf/exc0002/a.png";
        QTest::newRow("teacher's pictures") << "../../images/user_images/a.png" << "swf/images/user_images/a.png";
        QTest::newRow("backslash") << "x\\y.png" << "swf/user_swf/exc0002/x/y.png";
        QTest::newRow("Czech name") << "Fotka č 1.png" << "swf/user_swf/exc0002/Fotka%20%C4%8D%201.png";
        QTest::newRow("to the document's top") << "../../../a.png" << "a.png";
        QTest::newRow("above the document") << "../../../../a.png" << "-";
        QTest::newRow("above, hidden in the middle") << "a/../../../../../b.png" << "-";
        QTest::newRow("http") << "http://example.com/a.png" << "http://example.com/a.png";
        QTest::newRow("https") << "HTTPS://example.com/a.png" << "HTTPS://example.com/a.png";
        QTest::newRow("script") << "javascript:alert(1)" << "-";
        QTest::newRow("file") << "file:///etc/passwd" << "-";
        QTest::newRow("data") << "data:image/png;base64,AAAA" << "-";
        QTest::newRow("absolute") << "/etc/x.png" << "-";
        QTest::newRow("drive letter") << "C:/x.png" << "-";
        QTest::newRow("drive letter, backslash") << "C:\\x.png" << "-";
        QTest::newRow("network share") << "\\\\server\\x.png" << "-";
        QTest::newRow("flash") << "movie.SWF" << "-";
        QTest::newRow("empty") << "" << "-";
    }

    void mediaPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, url);
        std::unique_ptr<exerciseplayerView> &v = m_pathsView;
        if (!v)
            v = play(QStringLiteral("exc0002"), exerciseplayerSample());
        QCOMPARE(v->state(), QStringLiteral("ready"));
        const QVariant got = v->js(QStringLiteral("ZtPlayer.mediaUrl(%1)").arg(test::scriptLiteral(path)));
        if (url == QLatin1String("-"))
            QVERIFY2(got.isNull() || got.toString().isEmpty(), qPrintable(got.toString()));
        else if (url.contains(QLatin1String("://")))
            QCOMPARE(got.toString(), url);
        else
            QCOMPARE(got.toString(), m_prefix + url);
    }

    // A picture the file names with a refused path shows as no picture, and
    // the player goes on; a remote picture is handed to the network rule.
    void refusedPicture()
    {
        QByteArray config = exerciseplayerSample();
        config.replace("src=\"red.png\"", "src=\"javascript:alert(1)\"");
        config.replace("src=\"blue.png\"", "src=\"../../../../../etc/x.png\"");
        auto v = play(QStringLiteral("exc0003"), config);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-nopicture")), 1);
        QVERIFY(!v->js(QStringLiteral("document.querySelector('.zt-picture-img').hasAttribute('src')")).toBool());
        QCOMPARE(v->count(QStringLiteral(".zt-card")), 4);
        QVERIFY(v->click(QStringLiteral(".zt-stage .zt-control[aria-label=\"Znovu\"]")));
        QTRY_COMPARE(v->js(QStringLiteral("ZtUncover.index")).toInt(), 1);
        QCOMPARE(v->count(QStringLiteral(".zt-nopicture")), 1);
    }

    // A picture on a remote host is left to the network rule, which keeps the
    // document's page on the machine: it shows as missing.
    void remotePictureRefused()
    {
        QByteArray config = exerciseplayerSample();
        config.replace("src=\"red.png\"", "src=\"http://192.0.2.1/x.png\"");
        config.replace("<imagelist background=\"\">", "<imagelist background=\"https://192.0.2.1/back.png\">");
        auto v = play(QStringLiteral("exc0009"), config, false);
        auto *access = qobject_cast<BrowserNetworkAccess *>(v->page->networkAccessManager());
        QVERIFY(access);
        QStringList refused;
        connect(access, &BrowserNetworkAccess::refused, this,
                [&refused](const QUrl &url) { refused << url.toString(); });
        QTRY_COMPARE_WITH_TIMEOUT(v->state(), QStringLiteral("ready"), 15000);
        QTRY_VERIFY(refused.contains(QStringLiteral("http://192.0.2.1/x.png")));
        QTRY_VERIFY(refused.contains(QStringLiteral("https://192.0.2.1/back.png")));
        QTRY_COMPARE(v->count(QStringLiteral(".zt-nopicture")), 1);
    }

    void stageScaling()
    {
        auto v = play(QStringLiteral("exc0004"), exerciseplayerSample());
        const QString rect = QStringLiteral("(function(){var r=document.getElementById('zt-stage').getBoundingClientRect();"
                                            "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),"
                                            "Math.round(r.height)];})()");
        QCOMPARE(v->js(rect).toList(), (QVariantList{0, 0, 1024, 768}));
        // Narrower than 4:3: scaled to the width and centred up and down.
        v->view.resize(512, 600);
        QTRY_COMPARE(v->js(rect).toList(), (QVariantList{0, 108, 512, 384}));
        // Wider: scaled to the height and centred sideways.
        v->view.resize(1000, 384);
        QTRY_COMPARE(v->js(rect).toList(), (QVariantList{244, 0, 512, 384}));

        // A workspace of another size is the stage's design size.
        QByteArray config = exerciseplayerSample();
        config.replace("width=\"1024\" height=\"768\"", "width=\"800\" height=\"800\"");
        auto w = play(QStringLiteral("exc0005"), config);
        w->view.resize(400, 600);
        QTRY_COMPARE(w->js(rect).toList(), (QVariantList{0, 100, 400, 400}));
    }

    void controls()
    {
        auto v = play(QStringLiteral("exc0006"), exerciseplayerSample());
        QCOMPARE(v->state(), QStringLiteral("ready"));
        // The title's codes and the help text come from the file.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-header').innerHTML")).toString(),
                 QStringLiteral("Co je na <b>obrázku</b>?"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-help-text').textContent")).toString().contains(
            QStringLiteral("co nejméně kartiček")));

        // Help opens with its button and closes with the button inside it.
        QVERIFY(!v->shown(QStringLiteral(".zt-help")));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Nápověda\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-help")));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Zavřít nápovědu\"]")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-help")));

        // Sound off and on again.
        QVERIFY(v->js(QStringLiteral("ZtPlayer.soundOn")).toBool());
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Zvuk\"]")));
        QTRY_VERIFY(!v->js(QStringLiteral("ZtPlayer.soundOn")).toBool());
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Zvuk\"]")));
        QTRY_VERIFY(v->js(QStringLiteral("ZtPlayer.soundOn")).toBool());

        // The settings panel, with the sound among its options.
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Nastavení\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-settings")));
        QVERIFY(v->click(QStringLiteral(".zt-settings .zt-option input")));
        QTRY_VERIFY(!v->js(QStringLiteral("ZtPlayer.soundOn")).toBool());
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Zavřít nastavení\"]")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-settings")));
        // The help's closing button closes the settings panel as well.
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Nastavení\"]")));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Nápověda\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-help")) && v->shown(QStringLiteral(".zt-settings")));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Zavřít nápovědu\"]")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-help")) && !v->shown(QStringLiteral(".zt-settings")));

        // The counter and the elapsed time show whatever their "show" says:
        // the file's timer is "off", and below the counter is "off".
        QVERIFY(v->shown(QStringLiteral(".zt-counter")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-timer")));
        QByteArray config = exerciseplayerSample();
        config.replace("font=\"arial\" show=\"off\"", "font=\"arial\" show=\"on\"");
        config.replace("font=\"arial\" show=\"on\">\n  <event", "font=\"arial\" show=\"off\">\n  <event");
        config.replace("<conf_btn", "<conf_button").replace("</conf_btn>", "</conf_button>");
        config.replace("<new_btn", "<new_but").replace("</new_btn>", "</new_but>");
        auto w = play(QStringLiteral("exc0007"), config);
        QTRY_VERIFY(w->shown(QStringLiteral(".zt-timer")));
        QVERIFY(w->js(QStringLiteral("document.querySelector('.zt-timer').textContent")).toString().startsWith(
            QStringLiteral("00:0")));
        QVERIFY(w->shown(QStringLiteral(".zt-counter")));
        // The other spellings of the restart and settings buttons.
        QVERIFY(w->click(QStringLiteral(".zt-control[aria-label=\"Nastavení\"]")));
        QTRY_VERIFY(w->shown(QStringLiteral(".zt-settings")));
        QVERIFY(w->click(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        QTRY_COMPARE(w->js(QStringLiteral("ZtUncover.index")).toInt(), 1);
    }

    void keyboard()
    {
        auto v = play(QStringLiteral("exc0008"), exerciseplayerSample());
        v->view.setFocus();
        QApplication::setActiveWindow(&v->view);
        // Tab reaches every control.
        QStringList reached;
        for (int i = 0; i < 16; ++i) {
            v->key(Qt::Key_Tab);
            reached << v->focused();
        }
        for (const char *name : {"Znovu", "Zvuk", "Nastavení", "Nápověda", "Odkrýt", "Kartička 1", "Kartička 4"})
            QVERIFY2(reached.contains(QString::fromUtf8(name)), qPrintable(reached.join(QLatin1Char('|'))));
        QVERIFY(reached.contains(QStringLiteral("zt-todo")));

        // Enter opens the help, Escape closes it; Space switches the sound.
        QVERIFY(tabTo(*v, QStringLiteral("Nápověda")));
        v->key(Qt::Key_Return);
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-help")));
        v->key(Qt::Key_Escape);
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-help")));
        QVERIFY(tabTo(*v, QStringLiteral("Zvuk")));
        v->key(Qt::Key_Space);
        QTRY_VERIFY(!v->js(QStringLiteral("ZtPlayer.soundOn")).toBool());
        QVERIFY(tabTo(*v, QStringLiteral("Nastavení")));
        v->key(Qt::Key_Space);
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-settings")));
        v->key(Qt::Key_Escape);
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-settings")));

        // Cards act on Enter and Space.
        QVERIFY(tabTo(*v, QStringLiteral("Kartička 1")));
        v->key(Qt::Key_Return);
        QTRY_COMPARE(v->count(QStringLiteral(".zt-card.zt-open")), 1);
        // The focus moved on to the next covered card.
        QCOMPARE(v->focused(), QStringLiteral("Kartička 2"));
        v->key(Qt::Key_Space);
        QTRY_COMPARE(v->count(QStringLiteral(".zt-card.zt-open")), 2);
        // The task unfolds on Enter.
        QVERIFY(tabTo(*v, QStringLiteral("zt-todo")));
        v->key(Qt::Key_Return);
        QTRY_COMPARE(v->js(QStringLiteral("document.querySelector('.zt-todo').getAttribute('aria-expanded')")).toString(),
                     QStringLiteral("true"));
    }

    void unreadableConfiguration_data()
    {
        QTest::addColumn<QByteArray>("config");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not well-formed") << QByteArray("<template><workspace><header>x</todo></workspace>");
        QTest::newRow("no workspace") << QByteArray("<template><header>x</header></template>");
        QTest::newRow("document type") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE template [<!ENTITY a \"b\">]>"
                                                     "<template><workspace><header>&a;</header></workspace></template>");
    }

    void unreadableConfiguration()
    {
        QFETCH(QByteArray, config);
        static int n = 10;
        auto v = play(QStringLiteral("exc00%1").arg(n++), config);
        QCOMPARE(v->state(), QStringLiteral("failed"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-stage').textContent")).toString(),
                 QStringLiteral("Konfiguraci cvičení se nepodařilo načíst."));
        QVERIFY(v->shown(QStringLiteral(".zt-message")));
        QCOMPARE(v->count(QStringLiteral(".zt-control")), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-card")), 0);
    }

    // The sample played: card 2 first stays covered, cards 1 to 4 uncover
    // the picture, the "ok" sound plays, the description and "Další" appear;
    // "Další" moves on, after the last picture to the first.
    void uncoverInOrder()
    {
        auto v = play(QStringLiteral("exc0020"), exerciseplayerSample());
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->count(QStringLiteral(".zt-card")), 4);
        QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-card'),"
                                      "function(c){return c.getAttribute('data-number');}).join(',')"))
                     .toString(),
                 QStringLiteral("1,2,3,4"));
        // Plain coloured cards without a card back.
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-card')).backgroundColor")).toString(),
                 QStringLiteral("rgb(163, 210, 40)"));
        const QString counter = QStringLiteral("document.querySelector('.zt-counter').textContent");
        QCOMPARE(v->js(counter).toString(), QStringLiteral("Kartiček: 4Odkryto: 0Zakryto: 4"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-picture-img').src")).toString().endsWith(
            QStringLiteral("/swf/user_swf/exc0020/red.png")));
        QTRY_VERIFY(v->js(QStringLiteral("document.querySelector('.zt-picture-img').naturalWidth")).toInt() == 400);

        QVERIFY(v->click(QStringLiteral(".zt-card[data-number=\"2\"]")));
        QVERIFY(v->shown(QStringLiteral(".zt-card[data-number=\"2\"]")));
        QCOMPARE(v->js(counter).toString(), QStringLiteral("Kartiček: 4Odkryto: 0Zakryto: 4"));
        for (int n = 1; n <= 3; ++n) {
            QVERIFY(v->click(QStringLiteral(".zt-card[data-number=\"%1\"]").arg(n)));
            QTRY_VERIFY(!v->shown(QStringLiteral(".zt-card[data-number=\"%1\"]").arg(n)));
        }
        QCOMPARE(v->js(counter).toString(), QStringLiteral("Kartiček: 4Odkryto: 3Zakryto: 1"));
        QVERIFY(!v->shown(QStringLiteral(".zt-description")));
        QCOMPARE(v->count(QStringLiteral("audio")), 0);
        QVERIFY(v->click(QStringLiteral(".zt-card[data-number=\"4\"]")));
        QTRY_COMPARE(v->js(counter).toString(), QStringLiteral("Kartiček: 4Odkryto: 4Zakryto: 0"));
        QVERIFY(v->shown(QStringLiteral(".zt-description")));
        // The description's markup characters are text.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-description').textContent")).toString(),
                 QStringLiteral("Červený čtverec & <b>nic</b>"));
        QCOMPARE(v->count(QStringLiteral(".zt-description b")), 0);
        QVERIFY(v->js(QStringLiteral("document.querySelector('audio').src")).toString().endsWith(
            QStringLiteral("/swf/user_swf/exc0020/ok.mp3")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('audio').getAttribute('data-plays')")).toString(),
                 QStringLiteral("1"));
        // The player's own sound came through the server and decodes (a real
        // MP3 of about a second).
        QTRY_VERIFY_WITH_TIMEOUT(v->js(QStringLiteral("document.querySelector('audio').duration")).toDouble() > 0.5,
                                 15000);
        QVERIFY(v->js(QStringLiteral("document.querySelector('audio').duration")).toDouble() < 2.0);
        QVERIFY(v->shown(QStringLiteral(".zt-final")));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-final').textContent")).toString().contains(
            QStringLiteral("4 z 4")));
        // "Další" under "Odkrýt".
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Další\"]")));
        QVERIFY(v->js(QStringLiteral("(function(){var a=document.querySelector('.zt-control[aria-label=\"Odkrýt\"]')"
                                     ".getBoundingClientRect(),b=document.querySelector("
                                     "'.zt-control[aria-label=\"Další\"]').getBoundingClientRect();"
                                     "return b.top>=a.bottom && b.left===a.left;})()"))
                    .toBool());
        v->key(Qt::Key_Escape);
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-final")));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Další\"]")));
        QTRY_COMPARE(v->js(QStringLiteral("ZtUncover.index")).toInt(), 1);
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-picture-img').src")).toString().endsWith(
            QStringLiteral("/blue.png")));
        QCOMPARE(v->js(counter).toString(), QStringLiteral("Kartiček: 4Odkryto: 0Zakryto: 4"));
        QVERIFY(!v->shown(QStringLiteral(".zt-description")));
        QVERIFY(!v->shown(QStringLiteral(".zt-control[aria-label=\"Další\"]")));
        // The restart button too; after the last picture the first comes.
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        QTRY_COMPARE(v->js(QStringLiteral("ZtUncover.index")).toInt(), 0);
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-picture-img').src")).toString().endsWith(
            QStringLiteral("/red.png")));
    }

    // "Odkrýt" uncovers all at once, with the sound; with sound off there is
    // none. Unnumbered cards go in any order; the card back is the file's.
    void uncoverAllAndAnyOrder()
    {
        QByteArray config = exerciseplayerSample();
        config.replace("parts_v=\"2\" parts_h=\"2\" numbers=\"yes\"", "parts_v=\"3\" parts_h=\"2\" numbers=\"no\"");
        config.replace("<imagelist background=\"\">", "<imagelist background=\"blue.png\">");
        auto v = play(QStringLiteral("exc0021"), config);
        QCOMPARE(v->count(QStringLiteral(".zt-card")), 6);
        QCOMPARE(v->count(QStringLiteral(".zt-card-number")), 0);
        QVERIFY(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-card')).backgroundImage"))
                    .toString()
                    .contains(QStringLiteral("/swf/user_swf/exc0021/blue.png")));
        QVERIFY(v->click(QStringLiteral(".zt-card:nth-child(5)")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-card:nth-child(5)")));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Odkrýt\"]")));
        QTRY_COMPARE(v->count(QStringLiteral(".zt-card.zt-open")), 6);
        QVERIFY(v->shown(QStringLiteral(".zt-description")));
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Další\"]")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('audio').getAttribute('data-plays')")).toString(),
                 QStringLiteral("1"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-counter').textContent")).toString(),
                 QStringLiteral("Kartiček: 6Odkryto: 6Zakryto: 0"));

        // Sound off: the next picture ends without a sound.
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Další\"]")));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Zvuk\"]")));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Odkrýt\"]")));
        QTRY_COMPARE(v->count(QStringLiteral(".zt-card.zt-open")), 6);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('audio').getAttribute('data-plays')")).toString(),
                 QStringLiteral("1"));
    }

    // Numbers shuffled unless the first picture's "ordered" is "1"; still
    // uncovered in ascending order. Sizes far beyond use are clamped.
    void shuffledAndClamped()
    {
        QByteArray config = exerciseplayerSample();
        config.replace("parts_v=\"2\" parts_h=\"2\" numbers=\"yes\" ordered=\"1\"",
                       "parts_v=\"5\" parts_h=\"4\" numbers=\"YES\" ordered=\"true\"");
        auto v = play(QStringLiteral("exc0022"), config);
        const QStringList numbers = v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-card'),"
                                                         "function(c){return c.getAttribute('data-number');}).join(',')"))
                                        .toString()
                                        .split(QLatin1Char(','));
        QCOMPARE(numbers.size(), 20);
        QStringList sorted = numbers;
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        for (int i = 0; i < 20; ++i)
            QCOMPARE(sorted.at(i).toInt(), i + 1);
        QVERIFY(v->click(QStringLiteral(".zt-card[data-number=\"2\"]")));
        QVERIFY(v->click(QStringLiteral(".zt-card[data-number=\"1\"]")));
        QVERIFY(v->click(QStringLiteral(".zt-card[data-number=\"2\"]")));
        QTRY_COMPARE(v->count(QStringLiteral(".zt-card.zt-open")), 2);

        config = exerciseplayerSample();
        config.replace("parts_v=\"2\" parts_h=\"2\"", "parts_v=\"100000\" parts_h=\"999999999\"");
        config.replace("left=\"10\" top=\"100\" width=\"800\"", "left=\"-99999999\" top=\"100\" width=\"99999999\"");
        auto w = play(QStringLiteral("exc0023"), config);
        QCOMPARE(w->state(), QStringLiteral("ready"));
        QCOMPARE(w->count(QStringLiteral(".zt-card")), 400);
        QCOMPARE(w->js(QStringLiteral("document.querySelector('.zt-picture').style.width")).toString(),
                 QStringLiteral("4096px"));
    }

    // As the web item shows it: the page's text with the item's script put in
    // after "<head>", on the exercise folder of the old kind as base.
    void asTheWebItemShowsIt()
    {
        const QString folder = m_folder + QStringLiteral("/swf/exc0030");
        exerciseplayerWrite(folder + QStringLiteral("/tmpl13_sample.xml"), exerciseplayerSample());
        exerciseplayerPicture(folder + QStringLiteral("/red.png"), Qt::red);
        QString html = QString::fromUtf8(mapResourcePath(QStringLiteral("tmpl13")));
        html.insert(html.indexOf(QLatin1String("<head>")) + 6,
                    QStringLiteral("<script>Audio = function(f) { this.play = function() {}; };</script>"));
        exerciseplayerView v;
        v.frame()->setHtml(html, QUrl(localServerUrl(0, QStringLiteral("tmpl13"), QStringLiteral("swf/exc0030/"))));
        QTRY_COMPARE_WITH_TIMEOUT(v.state(), QStringLiteral("ready"), 15000);
        QCOMPARE(v.count(QStringLiteral(".zt-card")), 4);
        QTRY_VERIFY(v.js(QStringLiteral("document.querySelector('.zt-picture-img').naturalWidth")).toInt() == 400);
        QVERIFY(v.js(QStringLiteral("document.querySelector('.zt-stage').style.backgroundImage")).toString().contains(
            QStringLiteral("/swf/exc0030/bg1.png")));
    }

    // With its own files linked to the template's shared folder (as the web
    // item links what it cannot put into the page): two exercises of two
    // folders play from one copy of the runtime, each with its own
    // configuration and pictures from its own folder.
    void sharedPlayerFiles()
    {
        installPlayerCatalogue();
        const std::optional<QStringList> files = listTemplateResourceFiles(QStringLiteral("tmpl13"));
        QVERIFY(files && files->contains(QStringLiteral("runtime.js")));
        const QString shared = localServerUrl(0, QStringLiteral("tmpl13"), QStringLiteral("swf/exc/"));
        const QString html = linkPlayerFilesToSharedFolder(QString::fromUtf8(mapResourcePath(QStringLiteral("tmpl13"))),
                                                           *files, shared);
        QVERIFY(html.contains(QStringLiteral("src=\"") + shared + QStringLiteral("runtime.js\"")));
        for (const QString &name : {QStringLiteral("exc0031"), QStringLiteral("exc0032")}) {
            const QString folder = m_folder + QStringLiteral("/swf/") + name;
            exerciseplayerWrite(folder + QStringLiteral("/tmpl13_sample.xml"), exerciseplayerSample());
            exerciseplayerPicture(folder + QStringLiteral("/red.png"), name.endsWith(QLatin1Char('1')) ? Qt::red : Qt::blue);
            // Declared before the view: the view's network access reports its
            // unfinished replies as it goes, after locals declared later are gone.
            QStringList asked;
            exerciseplayerView v;
            exerciseplayerShowIn(v, asked, html, name);
            if (QTest::currentTestFailed())
                return;
            QTRY_VERIFY(v.js(QStringLiteral("document.querySelector('.zt-picture-img').naturalWidth")).toInt() == 400);
            QVERIFY(v.js(QStringLiteral("document.querySelector('.zt-picture-img').src")).toString().contains(
                QStringLiteral("/swf/") + name + QLatin1Char('/')));
            QVERIFY(v.js(QStringLiteral("document.querySelector('.zt-stage').style.backgroundImage")).toString().contains(
                QStringLiteral("/swf/") + name + QStringLiteral("/bg1.png")));
            // The exercise's own files are asked for every time; the runtime
            // by the first exercise. (Whether the second finds it kept is the
            // engine's cache, which may let it go on a loaded machine: the
            // benchmark measures that, not this test.)
            QVERIFY2(asked.contains(QUrl(localServerUrl(0, QStringLiteral("tmpl13"), QStringLiteral("swf/") + name
                                                                                    + QStringLiteral("/red.png")))
                                        .path()),
                     qPrintable(asked.join(QLatin1Char(' '))));
            if (name == QLatin1String("exc0031"))
                QVERIFY2(asked.contains(QUrl(shared + QStringLiteral("runtime.js")).path()),
                         qPrintable(asked.join(QLatin1Char(' '))));
        }
    }

    // The page as the web item shows it: the player's scripts and style sheet
    // in the page, its pictures from the shared folder. Two exercises play,
    // each with its own configuration and pictures, and neither asks the
    // server for the runtime, so that no exercise depends on what the page
    // engine still keeps of an earlier one.
    void playerFilesInThePage()
    {
        installPlayerCatalogue();
        const std::optional<QStringList> files = listTemplateResourceFiles(QStringLiteral("tmpl13"));
        QVERIFY(files);
        const QString shared = localServerUrl(0, QStringLiteral("tmpl13"), QStringLiteral("swf/exc/"));
        QString html = putPlayerFilesInPage(QString::fromUtf8(mapResourcePath(QStringLiteral("tmpl13"))), *files,
                                            [](const QString &name) {
                                                const std::unique_ptr<QFile> file =
                                                    serveResourceFile(QStringLiteral("tmpl13"), name);
                                                return file ? QString::fromUtf8(file->readAll()) : QString();
                                            });
        html = linkPlayerFilesToSharedFolder(html, *files, shared);
        for (const QString &linked : {QStringLiteral("runtime.js"), QStringLiteral("runtime.css"),
                                      QStringLiteral("tmpl13.js")})
            QVERIFY2(!html.contains(QLatin1Char('"') + linked) && !html.contains(QLatin1Char('/') + linked),
                     qPrintable(linked));
        for (const QString &name : {QStringLiteral("exc0033"), QStringLiteral("exc0034")}) {
            const bool first = name.endsWith(QLatin1Char('3'));
            const QString folder = m_folder + QStringLiteral("/swf/") + name;
            exerciseplayerWrite(folder + QStringLiteral("/tmpl13_sample.xml"), exerciseplayerSample());
            exerciseplayerPicture(folder + QStringLiteral("/red.png"), first ? Qt::red : Qt::blue);
            QStringList asked;
            exerciseplayerView v;
            exerciseplayerShowIn(v, asked, html, name);
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(v.count(QStringLiteral(".zt-open")), 0);
            QTRY_VERIFY(v.js(QStringLiteral("document.querySelector('.zt-picture-img').naturalWidth")).toInt() == 400);
            QVERIFY(v.js(QStringLiteral("document.querySelector('.zt-picture-img').src")).toString().contains(
                QStringLiteral("/swf/") + name + QStringLiteral("/red.png")));
            // The runtime's style sheet laid the stage out.
            QCOMPARE(v.js(QStringLiteral("getComputedStyle(document.querySelector('.zt-stage')).position")).toString(),
                     QStringLiteral("absolute"));
            const QString all = asked.join(QLatin1Char(' '));
            QVERIFY2(all.contains(QStringLiteral("/swf/") + name + QStringLiteral("/tmpl13_sample.xml")),
                     qPrintable(all));
            for (const QString &linked : {QStringLiteral("runtime.js"), QStringLiteral("runtime.css"),
                                          QStringLiteral("tmpl13.js")})
                QVERIFY2(!all.contains(linked), qPrintable(all));
        }
    }
};

ZT_TEST_MAIN(TestExercisePlayer)
#include "tst_exerciseplayer.moc"
