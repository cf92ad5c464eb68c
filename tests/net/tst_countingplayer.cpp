// The counting player in the real web engine, served by the real local server
// from exercise folders holding a counting file written here by hand in the
// configurator's layout, played as a pupil plays it: copies of the cards put
// into the solution fields by click and by drag, taken back, a wrong count
// marked and corrected, "next" through the steps, the level's sound, the
// final picture; the two layouts and the number of fields; the shuffle with
// the first level kept; the file's values in their safe forms.

#include "program/countingscreen.h"
#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/webviews/loopbackserver.h"
#include "net/localserver/localserversegment.h"

#include <QApplication>
#include <QMouseEvent>
#include <QRect>
#include <memory>

using namespace zt;
using zt::test::PlayerView;

namespace {

// The three strings go into the file as they stand, since countingXml() escapes nothing. A test
// that wants markup in an example has to write it escaped, as safeForms() does with "&lt;b&gt;".
// An empty image or sound still gives its attribute, with an empty value.
struct CountingLevel {
    QString text;
    QString image;
    QString sound;
};

// The defaults describe a plain file: addition, stacked layout, ten fields, no shuffle. A test
// therefore sets just the values it is about, and changing a default here changes the page under
// the tests that leave it alone.
struct CountingFile {
    QString shuffle = QStringLiteral("false");
    QString keepFirst = QStringLiteral("false");
    // A string and not a number, so that a test can also write a malformed scale such as "0,5".
    QString fontScale = QStringLiteral("0.8");
    QString type = QStringLiteral("add");
    // 0 leaves the number to the example: "2+1" then gets three fields. A test that wants every
    // field filled sets 0, because the default of ten would leave some empty.
    int fieldCount = 10;
    QString layout = QStringLiteral("vertical");
    QString header;
    QString finalImage;
    QString nextButton;
    int nextWidth = 0;
    int nextHeight = 0;
    // Each card line's attributes, as they stand between "<card " and "/>".
    QStringList cards;
    // Filled with brace lists in the order text, image, sound, so reordering the members of
    // CountingLevel would silently swap values in the tests.
    QList<CountingLevel> levels;
};

// The file in the exact layout the configurator writes.
QByteArray countingXml(const CountingFile &f)
{
    // One arg() call with several strings replaces the places in a single pass, so a value that
    // itself holds "%1" is not filled in again. That form takes strings only, which is why the
    // number goes through QString::number().
    QString out = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n"
                                 "<game xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                                 "   xsi:noNamespaceSchemaLocation=\"https://schema.example/xsd/tmpl21.xsd\"\n"
                                 "   version=\"1\" shuffle_levels=\"%1\" shuffle_keep_first=\"%2\" font_scale=\"%3\" "
                                 "type=\"%4\" field_count=\"%5\" font=\"sans-serif\" layout=\"%6\">\n\n")
                      .arg(f.shuffle, f.keepFirst, f.fontScale, f.type, QString::number(f.fieldCount), f.layout);
    // The header is a whole block with its own line breaks, or empty for a file without one.
    out += f.header;
    out += QStringLiteral("<graphics final_image=\"%1\" next_button=\"%2\" next_button_width=\"%3\" "
                          "next_button_height=\"%4\">\n")
               .arg(f.finalImage, f.nextButton, QString::number(f.nextWidth), QString::number(f.nextHeight));
    // The place in the list decides the card's number: the first line is card 1 for card(), for
    // the file names in play() and for the page's data-card.
    for (const QString &card : f.cards)
        out += QStringLiteral("<card ") + card + QStringLiteral("/>\n");
    out += QStringLiteral("</graphics>\n\n");
    for (const CountingLevel &l : f.levels)
        out += QStringLiteral("<level image=\"%1\" sound=\"%2\">%3</level>\n\n").arg(l.image, l.sound, l.text);
    out += QStringLiteral("</game>");
    // The bytes have to match the encoding named in the first line, as examples and headers hold
    // letters outside ASCII.
    return out.toUtf8();
}

// The names must agree with the pictures play() writes: n = 2 gives card1.png and card2.png, both
// of which play() creates for a list of two cards.
QStringList pictureCards(int n)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("image=\"card%1.png\" background=\"white\"").arg(i);
    return out;
}

// Cards count from 1. The class is needed in the selector because a filled field carries data-card
// as well, with the number of the card it shows.
QString card(int k)
{
    return QStringLiteral(".zt-c21-card[data-card=\"%1\"]").arg(k);
}

// Fields count from 0, unlike cards: field(1) is the second field.
QString field(int i)
{
    return QStringLiteral(".zt-c21-field[data-field=\"%1\"]").arg(i);
}

} // namespace

// Each test describes a file, has play() serve it from a new exercise folder, then clicks in the
// view and reads the outcome back through scripts. The tests share the document folder and the
// folder counter but no page, since every PlayerView belongs to the test that asked for it.
class TestCountingPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    // levelWrongCorrectedAndFinal() looks for "exc0001" in picture addresses, so it has to make
    // the first play() call of a run. Qt Test runs the slots in the order they are declared; a
    // test placed before it that calls play() would shift the number.
    int m_next = 1;

    // Gives null when a picture cannot be written or the player does not start, and the callers
    // check that with QVERIFY. The macro cannot stand in here, because it leaves the function with
    // a bare return.
    std::unique_ptr<PlayerView> play(const CountingFile &f)
    {
        // Padded with zeros to four digits: 1 gives "exc0001", 12 gives "exc0012". Each call takes
        // a new number, so two players in one test never share a folder.
        const QString exercise = QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0'));
        const QString folder = m_folder + QStringLiteral("/swf/user_swf/") + exercise;
        // Every card line gets a picture, a text card too. The hue moves on by 70 and wraps to
        // stay below 360: card 1 has 70, card 2 has 140, card 6 has 420 % 360 = 60.
        for (int i = 1; i <= f.cards.size(); ++i)
            if (!test::writeFixturePicture(folder + QStringLiteral("/card%1.png").arg(i),
                                           QColor::fromHsv(i * 70 % 360, 200, 220)))
                return nullptr;
        // Written for every exercise, whether the file names them or not, so a test can name
        // either one in any role; scaleButtonAndNoLevels() uses final.png as its button.
        if (!test::writeFixturePicture(folder + QStringLiteral("/final.png"), Qt::darkGreen)
            || !test::writeFixturePicture(folder + QStringLiteral("/level.png"), Qt::blue))
            return nullptr;
        auto v = test::playExerciseFolder(m_folder, exercise, QStringLiteral("tmpl21"), countingXml(f),
                                          QStringLiteral("tmpl21_config.xml"));
        if (v) {
            v->view.setFocus();
            QApplication::setActiveWindow(&v->view);
        }
        return v;
    }

    // This is the game's own state, which passes through "playing", "right" and "done", or is
    // "none" without a playable level. It is separate from PlayerView::state(), which is "ready"
    // in that last case too.
    static QString stateOf(PlayerView &v) { return v.js(QStringLiteral("ZtCounting.state")).toString(); }
    // Counts from 0. A missing value would also read as 0, so a comparison with 0 means something
    // only once stateOf() has shown that the game runs.
    static int stepOf(PlayerView &v) { return v.js(QStringLiteral("ZtCounting.step")).toInt(); }
    // The cards the fields show, by number, "." for an empty one.
    static QString fields(PlayerView &v)
    {
        // The fields come in document order, one character each as long as card numbers stay below
        // 10: "1.1" is card 1 in the first and third field and nothing in the second.
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-c21-field'),function(e){"
                                   "return e.getAttribute('data-card')||'.';}).join('')"))
            .toString();
    }
    // Gives the element's place in the page's viewport, in whole pixels. If the script does not
    // return four numbers, the result is an empty rectangle, which then fails the size and place
    // checks.
    static QRect rectOf(PlayerView &v, const QString &selector)
    {
        // The selectors hold double quotes, so scriptLiteral() has to turn them into a script
        // string before they are put into the call.
        const QVariantList r = v.js(QStringLiteral("(function(){var b=document.querySelector(%1)"
                                                   ".getBoundingClientRect();return [b.left,b.top,b.width,b.height];})()")
                                        .arg(test::scriptLiteral(selector)))
                                   .toList();
        return r.size() == 4 ? QRect(qRound(r[0].toDouble()), qRound(r[1].toDouble()), qRound(r[2].toDouble()),
                                     qRound(r[3].toDouble()))
                             : QRect();
    }
    // A failing QVERIFY leaves this helper only. The test is marked as failed, but its next lines
    // still run, so a later mismatch may just follow from a missed click here.
    static void clicks(PlayerView &v, const QString &selector, int n)
    {
        for (int i = 0; i < n; ++i)
            QVERIFY(v.click(selector));
    }

private slots:
    // A skip or a failure here keeps the tests below from running. The server is set up before the
    // document is asked for, and m_folder is what every play() call builds its paths on.
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Počítání"));
        QVERIFY(!m_folder.isEmpty());
    }

    void cleanupTestCase()
    {
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // "2+1": three copies of card 1 are wrong and marked, one taken back
    // makes it right; then one copy of card 2, the level's sound and the
    // final picture; a click on it starts again.
    void levelWrongCorrectedAndFinal()
    {
        CountingFile f;
        // Three fields for "2+1", so three copies of card 1 fill them all and the fourth has
        // nowhere to go.
        f.fieldCount = 0;
        f.finalImage = QStringLiteral("final.png");
        f.cards = pictureCards(2);
        f.levels = {{QStringLiteral("2+1"), QStringLiteral("level.png"), QStringLiteral("hura.mp3")}};
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(stateOf(*v), QStringLiteral("playing"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-c21-example")), QStringLiteral("2+1"));
        QVERIFY(v->shown(QStringLiteral(".zt-c21-picture")));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-c21-picture').style.backgroundImage")).toString()
                    .contains(QStringLiteral("exc0001/level.png")));
        QCOMPARE(fields(*v), QStringLiteral("..."));
        QCOMPARE(v->count(QStringLiteral(".zt-c21-card")), 2);
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-c21-card[data-card=\"2\"]').style.backgroundImage"))
                    .toString()
                    .contains(QStringLiteral("exc0001/card2.png")));

        clicks(*v, card(1), 3);
        QCOMPARE(fields(*v), QStringLiteral("111"));
        // A fourth copy finds no field.
        QVERIFY(v->click(card(1)));
        QCOMPARE(fields(*v), QStringLiteral("111"));
        QVERIFY(v->click(QStringLiteral(".zt-c21-next")));
        // The first step asks for two copies and three are there, so "next" marks them and the
        // step stays at 0.
        QCOMPARE(stepOf(*v), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-c21-fields.zt-wrong")), 1);
        QCOMPARE(v->count(QStringLiteral(".zt-c21-field.zt-wrong")), 3);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            v->view.grab().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/counting-wrong.png"));
        QVERIFY(v->click(field(1)));
        // The other copies do not move up: the gap stays where the copy was taken. The marks go at
        // once, without another press of "next".
        QCOMPARE(fields(*v), QStringLiteral("1.1"));
        QCOMPARE(v->count(QStringLiteral(".zt-wrong")), 0);
        QVERIFY(v->click(QStringLiteral(".zt-c21-next")));
        QCOMPARE(stepOf(*v), 1);
        QCOMPARE(v->count(QStringLiteral(".zt-wrong")), 0);

        // Copies of the first step stay; the wrong card is no right count.
        QVERIFY(v->click(field(0)));
        // The second step is on, and the copies placed in the first can no longer be taken back.
        QCOMPARE(fields(*v), QStringLiteral("1.1"));
        QVERIFY(v->click(card(1)));
        QCOMPARE(fields(*v), QStringLiteral("111"));
        QVERIFY(v->click(QStringLiteral(".zt-c21-next")));
        // Just the copy added in this step is marked, the card 1 in the middle; the two from the
        // finished step stay unmarked. That one can still be removed, as the next click shows.
        QCOMPARE(v->count(QStringLiteral(".zt-c21-field.zt-wrong")), 1);
        QVERIFY(v->click(field(1)));
        QVERIFY(v->click(card(2)));
        QCOMPARE(fields(*v), QStringLiteral("121"));
        // Read before the last press, so that the 1 below proves the sound came with the level
        // being right and not earlier.
        QCOMPARE(test::soundPlays(*v, QStringLiteral("hura.mp3")), 0);
        QVERIFY(v->click(QStringLiteral(".zt-c21-next")));
        QCOMPARE(stateOf(*v), QStringLiteral("right"));
        QCOMPARE(v->count(QStringLiteral(".zt-c21-fields.zt-right")), 1);
        QCOMPARE(test::soundPlays(*v, QStringLiteral("hura.mp3")), 1);
        // Two presses were wrong: "111" in the first step and "111" again in the second.
        QCOMPARE(v->js(QStringLiteral("ZtCounting.wrong")).toInt(), 2);

        // The final picture comes some time after the level is right, so this has to wait. The
        // state has by then moved from "right" to "done".
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-c21-final")));
        QCOMPARE(stateOf(*v), QStringLiteral("done"));
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-c21-final').style.backgroundImage")).toString()
                    .contains(QStringLiteral("exc0001/final.png")));
        QVERIFY(!v->shown(QStringLiteral(".zt-c21-next")));
        QVERIFY(!v->shown(QStringLiteral(".zt-c21-cards")));
        QVERIFY(v->click(QStringLiteral(".zt-c21-final")));
        QTRY_COMPARE(stateOf(*v), QStringLiteral("playing"));
        QCOMPARE(fields(*v), QStringLiteral("..."));
        QVERIFY(!v->shown(QStringLiteral(".zt-c21-final")));
    }

    // A subtraction: the second card covers copies of the first, and taking
    // one back shows the copy under it again.
    void subtractionCovers()
    {
        CountingFile f;
        f.type = QStringLiteral("subtract");
        // Only the 5 counts towards the fields in "5 - 3", which gives five. Copies of card 1 then
        // fill them all, and card 2 has to cover instead of finding an empty place.
        f.fieldCount = 0;
        f.cards = pictureCards(2);
        f.levels = {{QStringLiteral("5 - 3"), QString(), QString()}};
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(fields(*v), QStringLiteral("....."));
        QVERIFY(!v->shown(QStringLiteral(".zt-c21-picture")));
        clicks(*v, card(1), 5);
        QVERIFY(v->click(QStringLiteral(".zt-c21-next")));
        QCOMPARE(stepOf(*v), 1);
        clicks(*v, card(2), 3);
        // The covered fields are the last three; the two left showing card 1 are the result of 5 -
        // 3.
        QCOMPARE(fields(*v), QStringLiteral("11222"));
        QVERIFY(v->click(field(3)));
        QCOMPARE(fields(*v), QStringLiteral("11212"));
        QVERIFY(v->click(QStringLiteral(".zt-c21-next")));
        // Two covering copies where three are asked for: both are marked, while the copies of card
        // 1 are not.
        QCOMPARE(v->count(QStringLiteral(".zt-c21-field.zt-wrong")), 2);
        QVERIFY(v->click(card(2)));
        // The new copy takes the last field still showing card 1, the fourth, and not one of the
        // first two.
        QCOMPARE(fields(*v), QStringLiteral("11222"));
        QVERIFY(v->click(QStringLiteral(".zt-c21-next")));
        QCOMPARE(stateOf(*v), QStringLiteral("right"));
        // Without a final picture the player says it is done.
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-c21-final")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-c21-final")),
                 QStringLiteral("Všechny příklady jsou vyřešené."));
    }

    // A card dragged onto a field lands in that field; a short move is a
    // click and fills the first empty field; a drop beside the fields does
    // nothing.
    void dragOntoField()
    {
        CountingFile f;
        // One field more than the example needs, so there is still an empty one after the last
        // drop.
        f.fieldCount = 4;
        f.cards = pictureCards(1);
        f.levels = {{QStringLiteral("3"), QString(), QString()}};
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(fields(*v), QStringLiteral("...."));
        // Presses on the card's centre, moves in four equal parts and releases at the target. The
        // moves are built by hand so that they report the left button as held down, which is what
        // makes them a drag; the last one, with i = 4, lies exactly on the target.
        auto dragTo = [&](const QPoint &to) {
            const QPoint from = v->centre(card(1));
            QTest::mousePress(&v->view, Qt::LeftButton, Qt::NoModifier, from);
            for (int i = 1; i <= 4; ++i) {
                QMouseEvent move(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton,
                                 Qt::NoModifier);
                QApplication::sendEvent(&v->view, &move);
            }
            QTest::mouseRelease(&v->view, Qt::LeftButton, Qt::NoModifier, to);
        };
        dragTo(v->centre(field(2)));
        // The third field is filled although the first is empty, so the place of the drop decided
        // and not the order.
        QCOMPARE(fields(*v), QStringLiteral("..1."));
        QCOMPARE(v->count(QStringLiteral(".zt-c21-ghost")), 0);
        // The release is 5 pixels from the press (3 across, 4 up), which the page still takes as a
        // click.
        dragTo(v->centre(card(1)) + QPoint(3, -4));
        QCOMPARE(fields(*v), QStringLiteral("1.1."));
        dragTo(v->centre(QStringLiteral(".zt-c21-next")));
        QCOMPARE(fields(*v), QStringLiteral("1.1."));
        // Onto a filled field: the first empty one takes it.
        dragTo(v->centre(field(0)));
        // The empty fields were the second and the fourth; the copy went into the second.
        QCOMPARE(fields(*v), QStringLiteral("111."));
    }

    // The number of fields (field_count, or the sum of the positive
    // operands, never fewer than that) and the two layouts.
    void fieldsAndLayout_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("fieldCount");
        QTest::addColumn<QString>("example");
        QTest::addColumn<int>("expected");
        // The example needs 3 + 2 = 5 fields, so the first row shows a larger field_count being
        // kept. Further down, 2 is raised to 5 and 5000 is cut to 100.
        QTest::newRow("vertical, ten fields") << "vertical" << 10 << "3+2" << 10;
        QTest::newRow("vertical, sum of operands") << "vertical" << 0 << "10 + 4 + 1" << 15;
        QTest::newRow("original, positive operands only") << "original" << 0 << "5-3" << 5;
        QTest::newRow("original, fewer fields than needed") << "original" << 2 << "3+2" << 5;
        QTest::newRow("vertical, field count capped") << "vertical" << 5000 << "3+2" << 100;
    }
    void fieldsAndLayout()
    {
        QFETCH(QString, layout);
        QFETCH(int, fieldCount);
        QFETCH(QString, example);
        QFETCH(int, expected);
        CountingFile f;
        f.layout = layout;
        f.fieldCount = fieldCount;
        // One card for each operand of the longest example, "10 + 4 + 1". With fewer cards its
        // level would be skipped and the state would not be "playing".
        f.cards = pictureCards(3);
        f.levels = {{example, QStringLiteral("level.png"), QString()}};
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(stateOf(*v), QStringLiteral("playing"));
        QCOMPARE(v->count(QStringLiteral(".zt-c21-field")), expected);
        const QRect picture = rectOf(*v, QStringLiteral(".zt-c21-picture"));
        // The name hides the static helper fields() for the rest of this function.
        const QRect fields = rectOf(*v, QStringLiteral(".zt-c21-fields"));
        const QRect cards = rectOf(*v, QStringLiteral(".zt-c21-cards"));
        const QRect last = rectOf(*v, field(expected - 1));
        QVERIFY(picture.height() > 50 && picture.width() > 50);
        if (layout == QLatin1String("vertical")) {
            // QRect::bottom() is top + height - 1, so a box at 0 with height 100 has its bottom at
            // 99 and the next box may start at 99 or lower. That leaves one pixel for the rounding
            // in rectOf(); the comparisons with right() work alike.
            QVERIFY2(picture.bottom() <= fields.top(), qPrintable(layout));
        } else {
            QVERIFY(picture.right() <= fields.left());
            QCOMPARE(picture.top(), fields.top());
        }
        QVERIFY(fields.bottom() <= cards.top());
        QVERIFY(fields.contains(last));
        // With 100 fields the area still has to give each one a size that can be seen and hit.
        QVERIFY(last.width() > 10);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            v->view.grab().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/counting-%1-%2.png")
                                                                                 .arg(layout).arg(expected));
    }

    // Where the program tests look for the cards, the fields and the next
    // button is where the page shows them.
    void screenPlaces_data()
    {
        // The three rows vary layout, picture, number of cards and number of fields together, as
        // these are what CountingPage works its places out from.
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("example");
        QTest::addColumn<int>("fieldCount");
        QTest::newRow("stacked, picture, two cards") << true << true << 2 << "2+1" << 0;
        QTest::newRow("stacked, no picture, ten fields") << true << false << 3 << "3+2+1" << 10;
        QTest::newRow("side by side, five cards, fifteen fields") << false << true << 5 << "10+4+1" << 0;
    }
    void screenPlaces()
    {
        QFETCH(bool, vertical);
        QFETCH(bool, picture);
        QFETCH(int, cards);
        QFETCH(QString, example);
        QFETCH(int, fieldCount);
        CountingFile f;
        f.layout = vertical ? QStringLiteral("vertical") : QStringLiteral("original");
        f.fieldCount = fieldCount;
        f.cards = pictureCards(cards);
        f.levels = {{example, picture ? QStringLiteral("level.png") : QString(), QString()}};
        auto v = play(f);
        QVERIFY(v);
        using Page = xtest::CountingPage;
        // The comparisons are exact to the pixel, so a change to the page's layout needs the same
        // change in CountingPage. The button takes no arguments there: its place has to be the
        // same in every row of the table.
        QCOMPARE(rectOf(*v, QStringLiteral(".zt-c21-next")), Page::nextButton());
        for (int k = 1; k <= cards; ++k)
            QCOMPARE(rectOf(*v, card(k)), Page::card(k, cards));
        const QRect area = Page::fieldsArea(vertical, picture);
        QCOMPARE(rectOf(*v, QStringLiteral(".zt-c21-fields")), area);
        // The number comes from the page and not from the table, because the size and place of a
        // single field depend on how many share the area.
        const int n = v->count(QStringLiteral(".zt-c21-field"));
        for (int i = 0; i < n; ++i)
            QCOMPARE(rectOf(*v, field(i)), Page::field(i, n, area));
    }

    // Shuffling with a chance of 0 reorders the levels; keep_first keeps the
    // first in place; without shuffle_levels the order stays.
    void shuffleKeepFirst_data()
    {
        QTest::addColumn<QString>("shuffle");
        QTest::addColumn<QString>("keep");
        QTest::addColumn<QString>("order");
        // The orders are those of a shuffle that goes from the end and swaps with the first place
        // allowed. All four: 0,1,2,3 becomes 3,1,2,0, then 2,1,3,0, then 1,2,3,0. With the first
        // kept, 1,2,3 becomes 3,2,1 and then 2,3,1.
        QTest::newRow("kept first") << "true" << "true" << "0,2,3,1";
        QTest::newRow("all shuffled") << "true" << "false" << "1,2,3,0";
        QTest::newRow("no shuffle") << "false" << "true" << "0,1,2,3";
    }
    void shuffleKeepFirst()
    {
        QFETCH(QString, shuffle);
        QFETCH(QString, keep);
        QFETCH(QString, order);
        CountingFile f;
        f.shuffle = shuffle;
        f.keepFirst = keep;
        f.cards = pictureCards(1);
        f.levels = {{QStringLiteral("1"), QString(), QString()}, {QStringLiteral("2"), QString(), QString()},
                    {QStringLiteral("3"), QString(), QString()}, {QStringLiteral("4"), QString(), QString()}};
        auto v = play(f);
        QVERIFY(v);
        // The page has already chosen an order when the script runs, so replacing the random
        // function needs a restart to take effect. The value of the last expression is what js()
        // returns.
        QCOMPARE(v->js(QStringLiteral("ZtCounting.random=function(){return 0;};ZtCounting.restart();"
                                      "ZtCounting.order.join(',')"))
                     .toString(),
                 order);
        // The examples are "1" to "4" and the order counts from 0, so order "1,2,3,0" has to begin
        // with the example "2".
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-c21-example")),
                 QString::number(order.section(QLatin1Char(','), 0, 0).toInt() + 1));
    }

    // The file's values in their safe forms: markup and text cards as text,
    // a colour with alpha first in the browser's form, a path out of the
    // document not loaded, a comma in font_scale ignored, examples that are
    // not whole numbers or lack cards skipped, the header block shown, the
    // next button at its size with its picture or the common one.
    void safeForms()
    {
        CountingFile f;
        f.fontScale = QStringLiteral("0,5");
        f.fieldCount = 0;
        f.nextWidth = 200;
        f.nextHeight = 80;
        f.nextButton = QStringLiteral("../../../../../../../etc/passwd.png");
        f.header = QStringLiteral("<header-widget margin-bottom=\"10\">\n"
                                  "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" "
                                  "font-size=\"40\" color=\"#112233\">Počítej &amp; &lt;b&gt;hraj</header>\n"
                                  "  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" font=\"Arial\" "
                                  "font-size=\"30\" color=\"#000000\">Polož karty</todo>\n"
                                  "</header-widget>\n\n");
        f.cards = QStringList{QStringLiteral("image=\"card1.png\" background=\"#80ff0000\""),
                              QStringLiteral("text=\"&lt;img src=x onerror=alert(1)&gt;\" background=\"none\"")};
        // Only the last level can be played: the first has a dash that is not a minus sign, the
        // second needs three cards where the file has two, and the third holds markup. The last
        // one names a picture by an absolute path, which must not show.
        f.levels = {{QStringLiteral("2–1"), QString(), QString()},
                    {QStringLiteral("1+1+1"), QString(), QString()},
                    {QStringLiteral("&lt;b&gt;1&lt;/b&gt;+1"), QString(), QString()},
                    {QStringLiteral("1+1"), QStringLiteral("/etc/hosts"), QString()}};
        auto v = play(f);
        QVERIFY(v);
        QCOMPARE(stateOf(*v), QStringLiteral("playing"));
        QCOMPARE(v->js(QStringLiteral("ZtCounting.levels.length")).toInt(), 1);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-c21-example")), QStringLiteral("1+1"));
        QVERIFY(!v->shown(QStringLiteral(".zt-c21-picture")));
        // Pictures on this page are backgrounds, so an img element could only come from the card's
        // text being read as markup.
        QCOMPARE(v->count(QStringLiteral("img")), 0);
        QCOMPARE(test::elementText(*v, card(2)), QStringLiteral("<img src=x onerror=alert(1)>"));
        // The file puts alpha first: "#80ff0000" is alpha 0x80 = 128, and 128 / 255 gives the
        // 0.501961 that the browser reports last.
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-c21-card[data-card=\"1\"]'))"
                                      ".backgroundColor"))
                     .toString(),
                 QStringLiteral("rgba(255, 0, 0, 0.501961)"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-c21-card[data-card=\"2\"]'))"
                                      ".backgroundColor"))
                     .toString(),
                 QStringLiteral("rgba(0, 0, 0, 0)"));
        // The comma is ignored: the example line keeps its full size.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-c21-example').offsetHeight")).toInt(), 56);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hw-header")), QStringLiteral("Počítej & <b>hraj"));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-hw-header')).color")).toString(),
                 QStringLiteral("rgb(17, 34, 51)"));
        QVERIFY(rectOf(*v, QStringLiteral(".zt-c21-example")).top()
                >= rectOf(*v, QStringLiteral(".zt-hw-todo")).bottom());
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-c21-next').offsetWidth")).toInt(), 200);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-c21-next').offsetHeight")).toInt(), 80);
        const QString next =
            v->js(QStringLiteral("document.querySelector('.zt-c21-next').style.backgroundImage")).toString();
        // The path named in the file is dropped and the common picture takes its place.
        QVERIFY2(next.contains(QStringLiteral("/next.png")), qPrintable(next));
        QVERIFY(!next.contains(QStringLiteral("passwd")));
        // The common picture is served to the page.
        QCOMPARE(v->js(QStringLiteral("(function(){var x=new XMLHttpRequest();x.open('GET','next.png',false);"
                                      "x.send(null);return x.status+' '+x.getResponseHeader('Content-Type');})()"))
                     .toString(),
                 QStringLiteral("200 image/png"));
    }

    // A font_scale with a point scales the texts; the file's own next
    // button picture is used; a file without playable levels says so.
    void scaleButtonAndNoLevels()
    {
        CountingFile f;
        f.fontScale = QStringLiteral("0.5");
        f.nextButton = QStringLiteral("final.png");
        f.cards = pictureCards(1);
        f.levels = {{QStringLiteral("2"), QString(), QString()}};
        auto v = play(f);
        QVERIFY(v);
        // Half of the 56 pixels that safeForms() finds for the unscaled line.
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-c21-example').offsetHeight")).toInt(), 28);
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-c21-next').style.backgroundImage")).toString()
                    .contains(QStringLiteral("/final.png")));

        CountingFile none;
        none.cards = pictureCards(1);
        // Both examples have two operands and the file has one card, so no level is left to play.
        none.levels = {{QStringLiteral("1+1"), QString(), QString()}, {QStringLiteral("2-5"), QString(), QString()}};
        auto w = play(none);
        QVERIFY(w);
        // The page itself loads properly; it is the game that has nothing to play. The message
        // stands in the final panel, and the button is hidden.
        QCOMPARE(w->state(), QStringLiteral("ready"));
        QCOMPARE(stateOf(*w), QStringLiteral("none"));
        QVERIFY(w->shown(QStringLiteral(".zt-c21-final")));
        QVERIFY(!w->shown(QStringLiteral(".zt-c21-next")));
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// below it for the slots to be found.
QTEST_MAIN(TestCountingPlayer)
#include "tst_countingplayer.moc"
