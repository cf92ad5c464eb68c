// The fill-in exercise's player in the real web engine, served by the real
// local server process from fixture exercise folders, played as a pupil
// plays it: the text in the area and its pages, the gaps of the three kinds
// (choices offered as buttons, drop-down lists, typed answers), the judging
// (trimmed, with letter case, several right texts), judging at once or only
// when confirmed, the counter with its sounds, the evaluation and its
// results, a new game, the keys, the on-screen keyboard of Czech letters and
// the few elements of the file's text that give formatting.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserver.h"
#include "net/localserver/localserversegment.h"
#include "templates/gaps/tmpl2config.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <QUrl>
#include <memory>

using namespace zt;
using zt::test::PlayerView;

namespace {

QByteArray fillinSample()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl2_sample.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample with its two paragraphs replaced by the given ones.
QByteArray fillinWith(const QByteArray &questions, const QByteArray &workspaceExtra = QByteArray())
{
    QByteArray config = fillinSample();
    const int from = config.indexOf("<question>");
    const int to = config.lastIndexOf("</question>") + int(qstrlen("</question>"));
    config.replace(from, to - from, questions);
    if (!workspaceExtra.isEmpty())
        config.replace("varianta=\"A\" fill=\"on\"", "varianta=\"A\" fill=\"on\"" + workspaceExtra);
    return config;
}

QByteArray fillinTypingKeyboard(QByteArray config)
{
    return config.replace("<keyb state=\"off\" />", "<keyb state=\"on\" />");
}

} // namespace

class TestFillInPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    // A new exercise folder swf/user_swf/excNNNN with the file, its player
    // page loaded as the browser window loads it.
    std::unique_ptr<PlayerView> play(const QByteArray &config)
    {
        const QString name = QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString folder = m_folder + QStringLiteral("/swf/user_swf/") + name;
        QDir().mkpath(folder);
        QFile f(folder + QStringLiteral("/tmpl2_sample.xml"));
        if (!f.open(QIODevice::WriteOnly) || f.write(config) != config.size())
            return nullptr;
        f.close();
        auto v = std::make_unique<PlayerView>();
        v->view.load(QUrl(localServerUrl(0, QStringLiteral("tmpl2"),
                                         QStringLiteral("swf/user_swf/") + name + QStringLiteral("/tmpl2.html"))));
        [&] { QTRY_VERIFY_WITH_TIMEOUT(v->state() != QLatin1String("loading") && v->state() != QLatin1String("none"), 15000); }();
        return v;
    }

    static QString text(PlayerView &v, const QString &selector)
    {
        return v.js(QStringLiteral("(function(){var e=document.querySelector('%1');return e?e.textContent:null;})()")
                        .arg(selector))
            .toString();
    }
    static QString counter(PlayerView &v) { return text(v, QStringLiteral(".zt-counter")); }
    static QString judged(PlayerView &v, int gap)
    {
        return v.js(QStringLiteral("document.querySelector('.zt-gap[data-gap=\"%1\"]').getAttribute('data-judged')")
                        .arg(gap))
            .toString();
    }
    // How often the sound was started ("0" when never).
    static QString plays(PlayerView &v, const QString &file)
    {
        return v.js(QStringLiteral("(function(){var a=[].filter.call(document.querySelectorAll('audio'),"
                                   "function(x){return /\\/%1$/.test(x.src);});"
                                   "return a.length?a[0].getAttribute('data-plays'):'0';})()")
                        .arg(file))
            .toString();
    }
    // The pupil types into the typed gap: a click into it, then the keys.
    static void type(PlayerView &v, int gap, const QString &typed)
    {
        QVERIFY(v.click(QStringLiteral(".zt-gap[data-gap=\"%1\"]").arg(gap)));
        QTRY_COMPARE(v.js(QStringLiteral("document.activeElement.getAttribute('data-gap')")).toString(),
                     QString::number(gap));
        QTest::keyClicks(&v.view, typed);
    }
    // The texts of the gap's drop-down list, joined by the separator.
    static QString listTexts(PlayerView &v, int gap, const QString &separator)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-gap[data-gap=\"%1\"] option'),"
                                   "function(o){return o.textContent;}).join('%2')")
                        .arg(gap)
                        .arg(separator))
            .toString();
    }
    // Takes the list's entry (0 the empty one) as a choice from the open list does.
    static void takeFromList(PlayerView &v, int gap, int entry)
    {
        v.js(QStringLiteral("(function(){var s=document.querySelector('.zt-gap[data-gap=\"%1\"]');"
                            "s.selectedIndex=%2;var e=document.createEvent('Event');"
                            "e.initEvent('change',true,false);s.dispatchEvent(e);})()")
                 .arg(gap)
                 .arg(entry));
    }
    static QString value(PlayerView &v, int gap)
    {
        return v.js(QStringLiteral("document.querySelector('.zt-gap[data-gap=\"%1\"]').value").arg(gap)).toString();
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::TestEnv::freshDir(QStringLiteral("docs")) + QStringLiteral("/Doplňovačky");
        QDir().mkpath(m_folder);
        QFile title(m_folder + QStringLiteral("/titul.zt"));
        QVERIFY(title.open(QIODevice::WriteOnly) && title.write("SQLite format 3") > 0);
        title.close();
        setCurrentDocumentDir(m_folder, 0);
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // The sample in mode "Volby": the text in the area, a gap shows "_" and
    // offers its choices as buttons under it; a right choice, then a wrong
    // one, each with its sound and mark; the results; a new game.
    void choices()
    {
        auto v = play(fillinSample());
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(text(*v, QStringLiteral(".zt-header")), QStringLiteral("Města & řeky"));
        QCOMPARE(v->count(QStringLiteral(".zt-question")), 2);
        QCOMPARE(text(*v, QStringLiteral(".zt-question")), QStringLiteral("Hlavní město Česka je _."));
        QCOMPARE(v->count(QStringLiteral(".zt-pick")), 2);
        QCOMPARE(v->count(QStringLiteral("select, input[type=text]")), 0);
        // The area in its rectangle and colour, the text in the font's size.
        QCOMPARE(v->js(QStringLiteral("(function(){var e=document.querySelector('.zt-exercise');"
                                      "return [e.offsetLeft,e.offsetTop,e.offsetWidth,e.offsetHeight,"
                                      "getComputedStyle(e).backgroundColor];})()"))
                     .toList(),
                 (QVariantList{10, 70, 800, 640, QStringLiteral("rgb(233, 241, 251)")}));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-text')).fontSize")).toString(),
                 QStringLiteral("32px"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Vyhodnotit\"]")));
        QVERIFY(!v->shown(QStringLiteral(".zt-control[aria-label=\"Další stránka\"]")));
        QCOMPARE(v->count(QStringLiteral(".zt-keyboard")), 0);

        QVERIFY(!v->shown(QStringLiteral(".zt-choices")));
        QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"0\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
        QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-choice'),"
                                      "function(c){return c.textContent;}).join(',')"))
                     .toString(),
                 QStringLiteral("Brno,Praha,Ostrava"));
        // Under the gap.
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-choices').getBoundingClientRect().top >="
                                     "document.querySelector('.zt-gap[data-gap=\"0\"]').getBoundingClientRect().bottom"))
                    .toBool());
        QVERIFY(v->click(QStringLiteral(".zt-choice:nth-child(2)")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-choices")));
        QCOMPARE(text(*v, QStringLiteral(".zt-gap[data-gap=\"0\"]")), QStringLiteral("Praha"));
        QCOMPARE(judged(*v, 0), QStringLiteral("right"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 0"));
        QCOMPARE(plays(*v, QStringLiteral("ok.mp3")), QStringLiteral("1"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-gap[data-gap=\"0\"]'))"
                                      ".backgroundColor"))
                     .toString(),
                 QStringLiteral("rgb(185, 232, 166)"));
        // A judged gap offers nothing any more.
        QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"0\"]")));
        QVERIFY(!v->shown(QStringLiteral(".zt-choices")));
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));

        QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"1\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
        QVERIFY(v->click(QStringLiteral(".zt-choice:nth-child(1)")));
        QTRY_COMPARE(judged(*v, 1), QStringLiteral("wrong"));
        QCOMPARE(text(*v, QStringLiteral(".zt-gap[data-gap=\"1\"]")), QStringLiteral("Labe"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QCOMPARE(plays(*v, QStringLiteral("err.mp3")), QStringLiteral("1"));
        QCOMPARE(plays(*v, QStringLiteral("ok.mp3")), QStringLiteral("1"));
        // Every gap judged: the results.
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerHTML")).toString(),
                 QStringLiteral("Výsledky<br>Správně: 1<br>Chyba: 1"));

        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        QCOMPARE(text(*v, QStringLiteral(".zt-gap[data-gap=\"0\"]")), QStringLiteral("_"));
        QCOMPARE(v->count(QStringLiteral(".zt-right, .zt-wrong")), 0);
        QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"0\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
        // Escape closes the choices and leaves the gap as it was.
        v->key(Qt::Key_Escape);
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-choices")));
        QCOMPARE(text(*v, QStringLiteral(".zt-gap[data-gap=\"0\"]")), QStringLiteral("_"));
    }

    // The file as the configurator writes it from its editor, played in each
    // mode: the text with its escaped characters and no-break space as typed,
    // the gaps offering their choices as written, the right choice judged
    // right and a wrong one wrong.
    void configuratorsFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("Volby") << 0;
        QTest::newRow("Doplňování") << 1;
        QTest::newRow("Rolety") << 2;
    }

    void configuratorsFile()
    {
        QFETCH(int, mode);
        QTextDocument editor;
        editor.setHtml(QStringLiteral("<p>Řeka &amp; \"most\" &lt;1&gt; <a href=\"0\">Vltava</a>&nbsp;teče.</p>"
                                      "<p><b>3</b> &lt; <a href=\"1\">4</a></p>"));
        QList<GapChoiceList *> gaps{new GapChoiceList, new GapChoiceList};
        *gaps[0] << new GapChoice{QStringLiteral("Labe & Morava"), false}
                 << new GapChoice{QStringLiteral("Vltava"), true}
                 << new GapChoice{QStringLiteral("<Odra> \"x\""), false};
        *gaps[1] << new GapChoice{QStringLiteral("4"), true} << new GapChoice{QStringLiteral("5"), false};
        Tmpl2Config c;
        c.mode = mode;
        c.html = editor.toHtml();
        c.background = QStringLiteral("bg1.png");
        c.backgroundColor = Qt::white;
        c.headerFont = QFont(QStringLiteral("arial"), 24);
        c.headerColor = Qt::black;
        c.header = QStringLiteral("Řeky & <mosty>");
        c.taskFont = QFont(QStringLiteral("arial"), 18);
        c.taskColor = Qt::black;
        c.cutout = QStringLiteral("bg3.png");
        c.cutoutColor = Qt::white;
        c.fontSize = QStringLiteral("20");
        QByteArray bytes;
        const QString error = buildTmpl2Config(c, gaps, bytes);
        deleteGapLists(gaps);
        QVERIFY2(error.isEmpty(), qPrintable(error));

        auto v = play(bytes);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(text(*v, QStringLiteral(".zt-header")), QStringLiteral("Řeky & <mosty>"));
        QCOMPARE(v->count(QStringLiteral(".zt-question")), 2);
        // A gap's own text: "_", nothing typed, or the texts of its list.
        const QStringList shown = mode == 0   ? QStringList{QStringLiteral("_"), QStringLiteral("_")}
                                  : mode == 1 ? QStringList{QString(), QString()}
                                              : QStringList{QStringLiteral("Labe & MoravaVltava<Odra> \"x\""),
                                                            QStringLiteral("45")};
        QCOMPARE(text(*v, QStringLiteral(".zt-question")),
                 QStringLiteral("Řeka & \"most\" <1> ") + shown[0] + QStringLiteral("\u00a0teče."));
        QCOMPARE(text(*v, QStringLiteral(".zt-question:nth-child(2)")), QStringLiteral("3 < ") + shown[1]);
        const QString kind = mode == 0 ? QStringLiteral(".zt-pick") : mode == 1 ? QStringLiteral("input.zt-type")
                                                                                 : QStringLiteral("select.zt-list");
        QCOMPARE(v->count(kind), 2);
        QCOMPARE(v->count(QStringLiteral(".zt-keyboard")), mode == 1 ? 1 : 0);

        if (mode == 0) {
            QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"0\"]")));
            QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
            QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-choice'),"
                                          "function(c){return c.textContent;}).join('|')"))
                         .toString(),
                     QStringLiteral("Labe & Morava|Vltava|<Odra> \"x\""));
            QVERIFY(v->click(QStringLiteral(".zt-choice:nth-child(2)")));
            QTRY_COMPARE(judged(*v, 0), QStringLiteral("right"));
            QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"1\"]")));
            QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
            QVERIFY(v->click(QStringLiteral(".zt-choice:nth-child(2)")));
        } else if (mode == 1) {
            type(*v, 0, QStringLiteral("Vltava"));
            v->key(Qt::Key_Return);
            QTRY_COMPARE(judged(*v, 0), QStringLiteral("right"));
            type(*v, 1, QStringLiteral("5"));
            v->key(Qt::Key_Return);
        } else {
            QCOMPARE(listTexts(*v, 0, QStringLiteral("|")), QStringLiteral("|Labe & Morava|Vltava|<Odra> \"x\""));
            takeFromList(*v, 0, 2);
            QTRY_COMPARE(judged(*v, 0), QStringLiteral("right"));
            takeFromList(*v, 1, 2);
        }
        QTRY_COMPARE(judged(*v, 1), QStringLiteral("wrong"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerHTML")).toString(),
                 QStringLiteral("Výsledky<br>Správně: 1<br>Chyba: 1"));
    }

    // Typed answers, judged on Enter: trimmed, with letter case, any of
    // several right texts; the offered texts of the code are not answers.
    void typedJudging()
    {
        struct Case {
            const char *code;
            const char *typed;
            const char *result;
        };
        const Case cases[] = {
            {"T;Praha;Praha|Brno", "Praha", "right"},
            {"T;Praha;Praha|Brno", "  Praha ", "right"},
            {"T;Praha;Praha|Brno", "praha", "wrong"},
            {"T;Praha;Praha|Brno", "Brno", "wrong"},
            {"T;Praha;Praha|Brno", "Pra ha", "wrong"},
            {"T;Praha|Prag|Prague;", "Prag", "right"},
            {"T;Praha|Prag|Prague;", "Prague", "right"},
            {"T;a &amp; b;", "a & b", "right"},
            {"T;12;", "12", "right"},
            {"T;12;", "12.0", "wrong"},
        };
        QByteArray questions;
        for (const Case &c : cases)
            questions += QByteArray("<question>x <option code=\"") + c.code + "\" /></question>";
        // Small enough for one page.
        auto v = play(fillinWith(questions).replace("<font size=\"32\"", "<font size=\"16\""));
        QVERIFY(v);
        QCOMPARE(v->js(QStringLiteral("ZtFillIn.pages.length")).toInt(), 1);
        QCOMPARE(v->count(QStringLiteral("input.zt-type")), int(std::size(cases)));
        QCOMPARE(v->count(QStringLiteral(".zt-tick")), 0);
        int right = 0, wrong = 0;
        for (int i = 0; i < int(std::size(cases)); ++i) {
            type(*v, i, QString::fromUtf8(cases[i].typed));
            v->key(Qt::Key_Return);
            QTRY_COMPARE(judged(*v, i), QString::fromLatin1(cases[i].result));
            (QByteArray(cases[i].result) == "right" ? right : wrong)++;
            // A judged typed gap takes no more keys.
            QTest::keyClicks(&v->view, QStringLiteral("z"));
            QCOMPARE(value(*v, i), QString::fromUtf8(cases[i].typed));
        }
        QCOMPARE(counter(*v), QStringLiteral("Správně: %1Chyba: %2").arg(right).arg(wrong));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
    }

    // Without confirmation a typed gap is judged on Enter or when the pupil
    // leaves it filled (an empty one is left alone); with confirm="1" only
    // Enter or the tick beside it judges it.
    void confirmation()
    {
        const QByteArray questions = "<question>a <option code=\"T;ano;\" /> b <option code=\"T;ne;\" />"
                                     " c <option code=\"T;snad;\" /></question>";
        auto v = play(fillinWith(questions));
        QVERIFY(v);
        v->view.setFocus();
        QApplication::setActiveWindow(&v->view);
        type(*v, 0, QStringLiteral("ano"));
        v->key(Qt::Key_Tab);
        QTRY_COMPARE(judged(*v, 0), QStringLiteral("right"));
        // Gap 1 has the focus now; leaving it empty judges nothing.
        QCOMPARE(v->focused(), QStringLiteral("Mezera 2"));
        v->key(Qt::Key_Tab);
        QCOMPARE(judged(*v, 1), QString());
        v->key(Qt::Key_Return);
        QCOMPARE(judged(*v, 2), QString());
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 0"));

        auto w = play(fillinWith(questions, " confirm=\"1\""));
        QVERIFY(w);
        w->view.setFocus();
        QApplication::setActiveWindow(&w->view);
        QCOMPARE(w->count(QStringLiteral(".zt-tick")), 3);
        type(*w, 0, QStringLiteral("ano"));
        w->key(Qt::Key_Tab);
        QCOMPARE(judged(*w, 0), QString());
        // The tick of an empty gap does nothing.
        QVERIFY(w->click(QStringLiteral(".zt-gap-wrap:nth-of-type(2) .zt-tick")));
        QCOMPARE(judged(*w, 1), QString());
        type(*w, 1, QStringLiteral("ano"));
        QVERIFY(w->click(QStringLiteral(".zt-gap-wrap:nth-of-type(2) .zt-tick")));
        QTRY_COMPARE(judged(*w, 1), QStringLiteral("wrong"));
        QVERIFY(!w->shown(QStringLiteral(".zt-gap-wrap:nth-of-type(2) .zt-tick")));
        type(*w, 0, QString());
        w->key(Qt::Key_Return);
        QTRY_COMPARE(judged(*w, 0), QStringLiteral("right"));
        QCOMPARE(counter(*w), QStringLiteral("Správně: 1Chyba: 1"));
        QVERIFY(!w->shown(QStringLiteral(".zt-final")));
    }

    // Mode "Rolety": a drop-down list of the choices, judged when one is
    // taken; with confirmation only on Enter or the tick. Several right
    // choices.
    void dropDownLists()
    {
        const QByteArray questions = "<question>1 + 1 = <option code=\"S;1;2;3;2;\" /></question>"
                                     "<question>Sudé: <option code=\"S;2;3;4;2|4;\" /></question>";
        auto v = play(fillinWith(questions, " mode=\"2\""));
        QVERIFY(v);
        QCOMPARE(v->count(QStringLiteral("select.zt-list")), 2);
        QCOMPARE(v->count(QStringLiteral(".zt-pick")), 0);
        QCOMPARE(listTexts(*v, 0, QStringLiteral(",")), QStringLiteral(",1,2,3"));
        takeFromList(*v, 0, 2);
        QTRY_COMPARE(judged(*v, 0), QStringLiteral("right"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-gap[data-gap=\"0\"]').disabled")).toBool());
        takeFromList(*v, 1, 3);
        QTRY_COMPARE(judged(*v, 1), QStringLiteral("right"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 2Chyba: 0"));

        // The keys step through the closed list without judging; Enter, or
        // leaving the list, takes the choice.
        auto k = play(fillinWith(questions, " mode=\"2\""));
        QVERIFY(k);
        k->view.setFocus();
        QApplication::setActiveWindow(&k->view);
        QVERIFY(zt::test::tabTo(*k, QStringLiteral("Mezera 1")));
        k->key(Qt::Key_Down);
        k->key(Qt::Key_Down);
        k->key(Qt::Key_Down);
        QTRY_COMPARE(k->js(QStringLiteral("document.activeElement.selectedIndex")).toInt(), 3);
        QCOMPARE(judged(*k, 0), QString());
        k->key(Qt::Key_Up);
        k->key(Qt::Key_Return);
        QTRY_COMPARE(judged(*k, 0), QStringLiteral("right"));
        k->key(Qt::Key_Tab);
        QCOMPARE(k->focused(), QStringLiteral("Mezera 2"));
        k->key(Qt::Key_Down);
        k->key(Qt::Key_Tab);
        QTRY_COMPARE(judged(*k, 1), QStringLiteral("right"));
        QCOMPARE(counter(*k), QStringLiteral("Správně: 2Chyba: 0"));

        auto w = play(fillinWith(questions, " mode=\"2\" confirm=\"1\""));
        QVERIFY(w);
        takeFromList(*w, 0, 1);
        QCOMPARE(judged(*w, 0), QString());
        QVERIFY(w->click(QStringLiteral(".zt-question:first-child .zt-tick")));
        QTRY_COMPARE(judged(*w, 0), QStringLiteral("wrong"));
        QCOMPARE(counter(*w), QStringLiteral("Správně: 0Chyba: 1"));
    }

    // More text than the area holds: pages of whole paragraphs, paged with
    // the two buttons; the gaps keep what they hold from page to page.
    void paging()
    {
        QByteArray questions;
        for (int i = 1; i <= 30; ++i)
            questions += "<question>Věta " + QByteArray::number(i) + " <option code=\"S;a;b;a;\" /></question>";
        auto v = play(fillinWith(questions));
        QVERIFY(v);
        const int pages = v->js(QStringLiteral("ZtFillIn.pages.length")).toInt();
        QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
        const QString visible = QStringLiteral("[].filter.call(document.querySelectorAll('.zt-question'),"
                                               "function(q){return q.offsetHeight>0;}).map(function(q){"
                                               "return q.textContent.split(' ')[1];}).join(',')");
        const QStringList first = v->js(visible).toString().split(QLatin1Char(','));
        QVERIFY(first.size() > 3 && first.size() < 30);
        QCOMPARE(first.first(), QStringLiteral("1"));
        // Every visible paragraph lies inside the area.
        QVERIFY(v->js(QStringLiteral("(function(){var a=document.querySelector('.zt-text').getBoundingClientRect();"
                                     "return [].every.call(document.querySelectorAll('.zt-question'),function(q){"
                                     "var r=q.getBoundingClientRect();return !q.offsetHeight||r.bottom<=a.bottom;});})()"))
                    .toBool());
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Další stránka\"]")));
        QVERIFY(v->shown(QStringLiteral(".zt-control[aria-label=\"Předchozí stránka\"]")));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-control[aria-label=\"Předchozí stránka\"]')"
                                      ".getAttribute('aria-disabled')"))
                     .toString(),
                 QStringLiteral("true"));
        QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"0\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
        QVERIFY(v->click(QStringLiteral(".zt-choice")));
        QTRY_COMPARE(judged(*v, 0), QStringLiteral("right"));

        // The previous page's button does nothing on the first page.
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Předchozí stránka\"]")));
        QCOMPARE(v->js(QStringLiteral("ZtFillIn.page")).toInt(), 0);
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Další stránka\"]")));
        QTRY_COMPARE(v->js(QStringLiteral("ZtFillIn.page")).toInt(), 1);
        const QStringList second = v->js(visible).toString().split(QLatin1Char(','));
        QCOMPARE(second.first(), QString::number(first.size() + 1));
        for (int i = 2; i < pages; ++i)
            QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Další stránka\"]")));
        QTRY_COMPARE(v->js(QStringLiteral("ZtFillIn.page")).toInt(), pages - 1);
        QVERIFY(v->js(visible).toString().endsWith(QStringLiteral(",30")) || v->js(visible).toString() == "30");
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-control[aria-label=\"Další stránka\"]')"
                                      ".getAttribute('aria-disabled')"))
                     .toString(),
                 QStringLiteral("true"));
        for (int i = 1; i < pages; ++i)
            QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Předchozí stránka\"]")));
        QTRY_COMPARE(v->js(QStringLiteral("ZtFillIn.page")).toInt(), 0);
        QCOMPARE(judged(*v, 0), QStringLiteral("right"));
        QCOMPARE(text(*v, QStringLiteral(".zt-gap[data-gap=\"0\"]")), QStringLiteral("a"));
    }

    // "Vyhodnotit" judges the gaps left, an unfilled one as wrong, with one
    // sound; the results show and the gaps take nothing more.
    void evaluation()
    {
        const QByteArray questions = "<question><option code=\"S;a;b;a;\" /> <option code=\"S;a;b;b;\" />"
                                     " <option code=\"T;c;\" /></question>";
        auto v = play(fillinWith(questions));
        QVERIFY(v);
        QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"0\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
        QVERIFY(v->click(QStringLiteral(".zt-choice")));
        QTRY_COMPARE(judged(*v, 0), QStringLiteral("right"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-control[aria-label=\"Vyhodnotit\"]').textContent"))
                     .toString(),
                 QStringLiteral("Vyhodnotit"));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Vyhodnotit\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(judged(*v, 1), QStringLiteral("wrong"));
        QCOMPARE(judged(*v, 2), QStringLiteral("wrong"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 2"));
        QCOMPARE(text(*v, QStringLiteral(".zt-final")), QStringLiteral("VýsledkySprávně: 1Chyba: 2"));
        QCOMPARE(plays(*v, QStringLiteral("err.mp3")), QStringLiteral("1"));
        QCOMPARE(plays(*v, QStringLiteral("ok.mp3")), QStringLiteral("1"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-gap[data-gap=\"2\"]').readOnly")).toBool());
        // Pressed again: nothing more is counted.
        v->key(Qt::Key_Escape);
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-final")));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Vyhodnotit\"]")));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 2"));
    }

    // Keys: Tab goes from gap to gap, Enter opens a gap's choices, Tab
    // walks them and Enter takes the focused one.
    void keys()
    {
        auto v = play(fillinSample());
        QVERIFY(v);
        v->view.setFocus();
        QApplication::setActiveWindow(&v->view);
        QVERIFY(zt::test::tabTo(*v, QStringLiteral("Mezera 1")));
        v->key(Qt::Key_Tab);
        QCOMPARE(v->focused(), QStringLiteral("Mezera 2"));
        v->key(Qt::Key_Return);
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
        QCOMPARE(v->js(QStringLiteral("document.activeElement.textContent")).toString(), QStringLiteral("Labe"));
        v->key(Qt::Key_Tab);
        QCOMPARE(v->js(QStringLiteral("document.activeElement.textContent")).toString(), QStringLiteral("Vltava"));
        v->key(Qt::Key_Return);
        QTRY_COMPARE(judged(*v, 1), QStringLiteral("right"));
        QCOMPARE(text(*v, QStringLiteral(".zt-gap[data-gap=\"1\"]")), QStringLiteral("Vltava"));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 0"));
    }

    // With "keyb" on, the Czech letters beside the area: a press puts its
    // letter into the typed gap at the caret without taking the focus; the
    // shift key gives one capital.
    void czechKeyboard()
    {
        const QByteArray questions = "<question>Ř <option code=\"T;Řeka;\" /> a <option code=\"T;žák;\" /></question>";
        auto v = play(fillinTypingKeyboard(fillinWith(questions)));
        QVERIFY(v);
        v->view.setFocus();
        QApplication::setActiveWindow(&v->view);
        QCOMPARE(v->count(QStringLiteral(".zt-keyboard .zt-key")), 16);
        QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-key[data-letter]'),"
                                      "function(k){return k.textContent;}).join('')"))
                     .toString(),
                 QStringLiteral("áčďéěíňóřšťúůýž"));
        // Beside the area, under the evaluation button.
        QVERIFY(v->js(QStringLiteral("(function(){var k=document.querySelector('.zt-keyboard').getBoundingClientRect(),"
                                     "a=document.querySelector('.zt-exercise').getBoundingClientRect(),"
                                     "b=document.querySelector('.zt-control[aria-label=\"Vyhodnotit\"]')"
                                     ".getBoundingClientRect();"
                                     "return k.left>=a.right && k.top>=b.bottom && k.right<=1024 && k.bottom<=768;})()"))
                    .toBool());
        type(*v, 0, QStringLiteral("eka"));
        v->js(QStringLiteral("document.activeElement.setSelectionRange(0,0)"));
        QVERIFY(v->click(QStringLiteral(".zt-key-shift")));
        QVERIFY(v->click(QStringLiteral(".zt-key[data-letter=\"ř\"]")));
        QCOMPARE(value(*v, 0), QStringLiteral("Řeka"));
        QCOMPARE(v->js(QStringLiteral("document.activeElement.getAttribute('data-gap')")).toString(),
                 QStringLiteral("0"));
        // The shift held for one letter only.
        QVERIFY(v->click(QStringLiteral(".zt-key[data-letter=\"ž\"]")));
        QCOMPARE(value(*v, 0), QStringLiteral("Řžeka"));
        v->key(Qt::Key_Backspace);
        QCOMPARE(value(*v, 0), QStringLiteral("Řeka"));
        v->key(Qt::Key_Return);
        QTRY_COMPARE(judged(*v, 0), QStringLiteral("right"));
        // A judged gap takes no letters; the next one does.
        type(*v, 1, QString());
        QVERIFY(v->click(QStringLiteral(".zt-key[data-letter=\"ž\"]")));
        QTest::keyClicks(&v->view, QStringLiteral("a"));
        QVERIFY(v->click(QStringLiteral(".zt-key[data-letter=\"á\"]")));
        QTest::keyClicks(&v->view, QStringLiteral("k"));
        QCOMPARE(value(*v, 0), QStringLiteral("Řeka"));
        QCOMPARE(value(*v, 1), QStringLiteral("žaák"));
    }

    // The file's text gives formatting only through b, i, u, sub, sup and
    // the colour of a span; every other element shows as its text, and no
    // other attribute reaches the page.
    void allowList()
    {
        const QByteArray questions =
            "<question><b>tučně</b> <i>šikmo</i> <u>pod</u> H<sub>2</sub>O x<sup>2</sup> "
            "<span style=\"font-size:90px; color:#ff0000\" onclick=\"window.hit=1\" class=\"zt-final\">červeně</span> "
            "<span style=\"color:url(javascript:x)\">bez barvy</span> "
            "<script>window.hit=2</script><img src=\"x.png\" onerror=\"window.hit=3\" />"
            "<a href=\"javascript:window.hit=4\">odkaz</a> <p style=\"color:red\">odstavec</p> "
            "<iframe src=\"http://192.0.2.1/\">rám</iframe>a\xc2\xa0" "b <b onmouseover=\"x\">"
            "<option code=\"S;a;b;a;\" /></b></question>";
        auto v = play(fillinWith(questions));
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-question').innerHTML.replace(/<span class=\"zt-gap-wrap\">.*<\\/span>/,'GAP')"))
                     .toString(),
                 QStringLiteral("<b>tučně</b> <i>šikmo</i> <u>pod</u> H<sub>2</sub>O x<sup>2</sup> "
                                "<span style=\"color: rgb(255, 0, 0);\">červeně</span> <span>bez barvy</span> "
                                "window.hit=2odkaz odstavec ráma&nbsp;b <b>GAP</b>"));
        QCOMPARE(v->count(QStringLiteral(".zt-question script, .zt-question img, .zt-question a, .zt-question iframe")),
                 0);
        QVERIFY(v->click(QStringLiteral(".zt-question span[style]")));
        QVERIFY(v->js(QStringLiteral("window.hit === undefined")).toBool());
        // The gap inside the bold element still works.
        QVERIFY(v->click(QStringLiteral(".zt-gap[data-gap=\"0\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-choices")));
    }

    // The configurator's default cut-out picture, the paging buttons and the
    // evaluation button come with the player, drawn for it.
    void ownPictures()
    {
        QByteArray questions;
        for (int i = 1; i <= 30; ++i)
            questions += "<question>Věta <option code=\"S;a;b;a;\" /></question>";
        QByteArray config = fillinWith(questions);
        config.replace("background=\"\" color=\"#e9f1fb\"", "background=\"bg3.png\" color=\"#ffffff\"");
        auto v = play(config);
        QVERIFY(v);
        const QString size = QStringLiteral(
            "(function(){var e=document.querySelector('%1');"
            "var m=/url\\(\"?([^\")]*)\"?\\)/.exec(getComputedStyle(e).backgroundImage);if(!m)return 'none';"
            "if(!window.seen)window.seen={};var i=window.seen[m[1]];"
            "if(!i){i=window.seen[m[1]]=new Image();i.src=m[1];}"
            "return i.naturalWidth+'x'+i.naturalHeight+' '+m[1].split('/').pop();})()");
        const auto loaded = [&](const QString &selector, const QString &expected) {
            QTRY_COMPARE_WITH_TIMEOUT(v->js(size.arg(selector)).toString(), expected, 10000);
        };
        loaded(QStringLiteral(".zt-exercise"), QStringLiteral("800x640 bg3.png"));
        loaded(QStringLiteral(".zt-control[aria-label=\"Další stránka\"]"), QStringLiteral("97x45 next.png"));
        loaded(QStringLiteral(".zt-control[aria-label=\"Předchozí stránka\"]"), QStringLiteral("97x45 prev.png"));
        loaded(QStringLiteral(".zt-control[aria-label=\"Vyhodnotit\"]"), QStringLiteral("200x50 btn_blb.png"));
    }

    void unreadable()
    {
        auto v = play(QByteArray("<template><workspace><exercise>x</font></workspace>"));
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("failed"));
        QCOMPARE(text(*v, QStringLiteral(".zt-stage")), QStringLiteral("Konfiguraci cvičení se nepodařilo načíst."));
        // Gaps of a code the player does not know are gaps without choices,
        // which the evaluation counts wrong.
        auto w = play(fillinWith("<question>a <option code=\"X;a;a\" /> <option /> "
                                 "<option code=\"S;a;b\" /></question>"));
        QVERIFY(w);
        QCOMPARE(w->state(), QStringLiteral("ready"));
        QCOMPARE(w->count(QStringLiteral(".zt-pick")), 3);
        QVERIFY(w->click(QStringLiteral(".zt-gap[data-gap=\"0\"]")));
        QVERIFY(!w->shown(QStringLiteral(".zt-choices")));
        QVERIFY(w->click(QStringLiteral(".zt-control[aria-label=\"Vyhodnotit\"]")));
        QTRY_COMPARE(counter(*w), QStringLiteral("Správně: 0Chyba: 3"));
    }
};

ZT_TEST_MAIN(TestFillInPlayer)
#include "tst_fillinplayer.moc"
