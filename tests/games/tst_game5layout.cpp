// The listening game's geometry: the play area beside the speaker, the
// feedback picture and the continue button; the card grid of a level (rows,
// the last row's alignment, the content rectangle in its cell); text lines;
// and what a resize does during a round.

#include "game5fixture.h"
#include "support/testenv.h"

#include <QMainWindow>
#include <QtTest>

using game5fixture::choice;
using game5fixture::Config;
using game5fixture::item;
using game5fixture::openGame;

namespace {

// A game whose speaker and feedback picture stand in the middle, so that the
// play area is the widget less its 5 % margins: (40, 30, 720 x 540) in 800 x 600.
Config centredConfig(int cards, const QString &style, const QString &align)
{
    Config config;
    config.speaker = QStringLiteral("src=\"\" halign=\"center\" valign=\"center\" width=\"40\" height=\"40\"");
    config.response = QStringLiteral("correct=\"\" wrong=\"\" halign=\"center\" valign=\"center\" width=\"40\" "
                                     "height=\"40\"");
    config.graphics = QStringLiteral("icon_size=\"0\" icon_align=\"top\" style=\"%1\" align=\"%2\" final_image=\"\" "
                                     "show_icons=\"false\"")
                          .arg(style, align);
    QString items;
    for (int i = 0; i < cards; ++i)
        items += item(QStringLiteral("K%1").arg(i), QStringLiteral("k%1.wav").arg(i), i == 0);
    config.game.replace(QStringLiteral("keep_cards=\"false\""), QStringLiteral("keep_cards=\"true\""));
    config.choices = choice(items);
    return config;
}

QList<QPoint> centres(const zt::Game5ItemW *w)
{
    QList<QPoint> points;
    for (const zt::Game5Box &box : w->boxes())
        points << box.rect.center();
    return points;
}

} // namespace

class TestGame5Layout : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
        qsrand(3);
    }
    void cleanup() { window.reset(); }

    // The cards in rows of the style's columns; a short last row stands in
    // the middle for "center", at the right for "right", else at the left.
    void grid_data()
    {
        QTest::addColumn<int>("cards");
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("align");
        QTest::addColumn<QList<int>>("centreX");
        QTest::addColumn<QList<int>>("row");
        // Four columns of 180 from x = 40; rows of 270 from y = 30.
        QTest::newRow("five horizontal center")
            << 5 << "horizontal" << "center" << QList<int>{130, 310, 490, 670, 400} << QList<int>{0, 0, 0, 0, 1};
        // At the right of their cells: 162 wide, ending one pixel inside.
        QTest::newRow("five horizontal right")
            << 5 << "horizontal" << "right" << QList<int>{137, 317, 497, 677, 677} << QList<int>{0, 0, 0, 0, 1};
        QTest::newRow("five horizontal top")
            << 5 << "horizontal" << "top" << QList<int>{130, 310, 490, 670, 130} << QList<int>{0, 0, 0, 0, 1};
        // Three columns of 240 in one row.
        QTest::newRow("three horizontal") << 3 << "horizontal" << "center" << QList<int>{160, 400, 640}
                                          << QList<int>{0, 0, 0};
        // One column; two columns for any other style.
        QTest::newRow("two vertical") << 2 << "vertical" << "center" << QList<int>{400, 400} << QList<int>{0, 1};
        QTest::newRow("three rectangle")
            << 3 << "rectangle" << "center" << QList<int>{220, 580, 400} << QList<int>{0, 0, 1};
    }
    void grid()
    {
        QFETCH(int, cards);
        QFETCH(QString, style);
        QFETCH(QString, align);
        QFETCH(QList<int>, centreX);
        QFETCH(QList<int>, row);
        auto game = openGame(centredConfig(cards, style, align).xml());
        auto *w = game.widget();
        QCOMPARE(w->playArea(), QRectF(40, 30, 720, 540));
        game5fixture::clickSpeaker(w);
        const QList<QPoint> points = centres(w);
        QCOMPARE(points.size(), cards);
        const int rows = row.last() + 1;
        const double rowHeight = 540.0 / rows;
        for (int i = 0; i < cards; ++i) {
            QVERIFY2(qAbs(points.at(i).x() - centreX.at(i)) <= 2,
                     qPrintable(QStringLiteral("card %1 at x %2").arg(i).arg(points.at(i).x())));
            QCOMPARE(int((points.at(i).y() - 30) / rowHeight), row.at(i));
            QCOMPARE(w->boxes().at(i).item.src, QStringLiteral("K%1").arg(i));
        }
        if (align == QLatin1String("right") && cards == 5)
            QCOMPARE(w->boxes().at(4).rect.right(), 758); // one pixel inside the cell's last column
    }

    // The content enlarged to its cell, kept in proportion, 90 % of it, and
    // placed by the alignment; an unknown alignment leaves it at (0, 0).
    void contentRect_data()
    {
        QTest::addColumn<QString>("align");
        QTest::addColumn<QRect>("expected");
        // Cell (100, 100, 200 x 100), content 50 x 20: 200 x 80 before the 90 %.
        QTest::newRow("center") << "center" << QRect(110, 114, 180, 72);
        QTest::newRow("left") << "left" << QRect(100, 114, 180, 72);
        QTest::newRow("right") << "right" << QRect(119, 114, 180, 72);
        QTest::newRow("top") << "top" << QRect(110, 100, 180, 72);
        QTest::newRow("bottom") << "bottom" << QRect(110, 127, 180, 72);
        QTest::newRow("empty") << "" << QRect(0, 0, 180, 72);
        QTest::newRow("other") << "middle" << QRect(0, 0, 180, 72);
    }
    void contentRect()
    {
        QFETCH(QString, align);
        QFETCH(QRect, expected);
        auto game = openGame(centredConfig(1, QStringLiteral("vertical"), align).xml());
        QCOMPARE(game.widget()->contentRect(QRect(100, 100, 200, 100), 50, 20), expected);
    }

    // The speaker at the left takes its strip from the play area; the
    // continue button takes the bottom; the speaker and the feedback picture
    // in one corner: the narrower goes below the other (the picture when both
    // are as wide).
    void areaBesideSpeaker_data()
    {
        QTest::addColumn<int>("speakerSize");
        QTest::addColumn<int>("responseSize");
        QTest::addColumn<QRect>("speaker");
        QTest::addColumn<QRect>("response");
        QTest::newRow("response narrower") << 100 << 60 << QRect(40, 30, 100, 100) << QRect(40, 130, 60, 60);
        QTest::newRow("equally wide") << 100 << 100 << QRect(40, 30, 100, 100) << QRect(40, 130, 100, 100);
        QTest::newRow("speaker narrower") << 60 << 100 << QRect(40, 130, 60, 60) << QRect(40, 30, 100, 100);
    }
    void areaBesideSpeaker()
    {
        QFETCH(int, speakerSize);
        QFETCH(int, responseSize);
        QFETCH(QRect, speaker);
        QFETCH(QRect, response);
        game5fixture::writePicture(QStringLiteral("repro.png"), 200, 200);
        game5fixture::writePicture(QStringLiteral("dalsi.png"), 100, 50);
        Config config;
        config.speaker = QStringLiteral("src=\"repro.png\" halign=\"left\" valign=\"top\" width=\"%1\" height=\"%1\"")
                             .arg(speakerSize);
        config.response = QStringLiteral("correct=\"\" wrong=\"\" halign=\"left\" valign=\"top\" width=\"%1\" "
                                         "height=\"%1\"")
                              .arg(responseSize);
        config.continueButton = QStringLiteral("src=\"dalsi.png\" width=\"100\" height=\"100\"");
        auto game = openGame(config.xml());
        auto *w = game.widget();
        QCOMPARE(w->speaker().rect, speaker);
        QCOMPARE(w->responseRect(), response);
        QCOMPARE(w->continueRect(), QRect(660, 520, 100, 50));
        const double strip = std::max(speakerSize, responseSize);
        QCOMPARE(w->playArea(), QRectF(40 + strip, 30, 720 - strip, 540 - 50 - 30));
    }

    // A continue button of size 0 is empty: nothing to click.
    void emptyContinueButton()
    {
        game5fixture::writePicture(QStringLiteral("dalsi.png"), 100, 50);
        Config config = centredConfig(2, QStringLiteral("vertical"), QStringLiteral("center"));
        config.continueButton = QStringLiteral("src=\"dalsi.png\" width=\"0\" height=\"0\"");
        config.choices += choice(item(QStringLiteral("D"), QString(), true));
        auto game = openGame(config.xml());
        auto *w = game.widget();
        QVERIFY(w->continueRect().isEmpty());
        game5fixture::clickSpeaker(w);
        const int levelsLeft = w->choices().size();
        game5fixture::click(w, QPoint(w->continueRect().left(), w->continueRect().top()));
        QCOMPARE(w->choices().size(), levelsLeft);
        QCOMPARE(w->currentChoice().items.value(0).src, QStringLiteral("K0"));
    }

    // "#" breaks a card text into lines; the font is fitted to the text
    // measured as one line, and every card gets the smallest size.
    void textLines()
    {
        Config config = centredConfig(1, QStringLiteral("vertical"), QStringLiteral("center"));
        config.choices = choice(item(QStringLiteral("abc#def"), QStringLiteral("a.wav"), true)
                                + item(QStringLiteral("x"), QStringLiteral("x.wav"), false));
        auto game = openGame(config.xml());
        auto *w = game.widget();
        game5fixture::clickSpeaker(w);
        const QList<zt::Game5Box> boxes = w->boxes();
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.at(0).lines, 2);
        QCOMPARE(boxes.at(1).lines, 1);
        QCOMPARE(boxes.at(0).text, QStringLiteral("abc#def"));
        QCOMPARE(boxes.at(0).fontSize, boxes.at(1).fontSize);
        QFont font = w->gameFont();
        font.setPixelSize(int(boxes.at(0).fontSize));
        QVERIFY(QFontMetrics(font).width(QStringLiteral("abc#def")) <= 0.8 * boxes.at(0).rect.width());
        QCOMPARE(game.item->gameFont().pixelSize(), int(boxes.at(0).fontSize));
    }

    // A resize lays the cards out anew in their first state; a size of 0
    // lays out nothing.
    void resizeDuringRound()
    {
        auto game = openGame(centredConfig(3, QStringLiteral("horizontal"), QStringLiteral("center")).xml());
        auto *w = game.widget();
        game5fixture::clickSpeaker(w);
        game5fixture::clickCard(w, QStringLiteral("K1"));
        QVERIFY(w->boxes().at(1).used);
        const QList<zt::Game5Box> before = w->boxes();
        const QRectF area = w->playArea();
        game.item->resizeTo(0, 600);
        QCOMPARE(w->playArea(), area);
        QCOMPARE(w->boxes().size(), 3);
        QCOMPARE(w->boxes().at(2).rect, before.at(2).rect);
        game.item->resizeTo(400, 300);
        QCOMPARE(w->playArea(), QRectF(20, 15, 360, 270));
        QCOMPARE(w->boxes().size(), 3);
        for (const zt::Game5Box &box : w->boxes()) {
            QVERIFY(!box.used);
            QVERIFY(box.rect.right() < 400);
            QVERIFY(box.color != QColor(225, 225, 225));
        }
    }
};

ZT_TEST_MAIN(TestGame5Layout)
#include "tst_game5layout.moc"
