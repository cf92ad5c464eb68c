// The fill-in game's option picker: its size from the options, the row under
// the pointer, the text a press reports, and the game taking the pressed
// option into the gap (or leaving the gap as it was for a press below the rows).

#include "game6fixture.h"

#include <QCursor>
#include <QSignalSpy>

using game6fixture::Config;
using zt::Game6ItemSelect;
using zt::Game6ItemOption;

namespace {

QList<Game6ItemOption> game6pickerOptions(const QStringList &texts)
{
    QList<Game6ItemOption> options;
    for (const QString &text : texts)
        options << Game6ItemOption{text, false};
    return options;
}

// Puts the pointer on a point of the widget and lets the widget see it.
void game6pickerHover(Game6ItemSelect *picker, const QPoint &point)
{
    QCursor::setPos(picker->mapToGlobal(point));
    picker->on_update();
}

} // namespace

class TestGame6Picker : public QObject {
    Q_OBJECT

private slots:
    void sizeFromOptions()
    {
        Game6ItemSelect picker;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(14);
        picker.setTextFont(font);
        const QFontMetrics metrics(font);
        picker.setOptions(game6pickerOptions({QStringLiteral("byl"), QStringLiteral("mňouká")}));
        QCOMPARE(picker.width(), metrics.width(QStringLiteral("mňouká  ")));
        QVERIFY(picker.width() > metrics.width(QStringLiteral("mňouká")));
        QCOMPARE(picker.height(), int(1.2 * metrics.height() * 2));
        picker.setOptions({});
        QCOMPARE(picker.size(), QSize(0, 0));
    }

    // The row under the pointer is the one a press reports; the last pixel
    // row and a point below the rows report nothing.
    void pressReportsHoveredRow()
    {
        Game6ItemSelect picker;
        picker.setTextFont(QFont(QStringLiteral("DejaVu Sans")));
        picker.setOptions(game6pickerOptions({QStringLiteral("byl"), QString(), QStringLiteral("bil")}));
        picker.move(100, 100);
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QSignalSpy clicked(&picker, &Game6ItemSelect::signal_clicked);
        const int row = picker.rowHeight();

        game6pickerHover(&picker, QPoint(5, 2 * row + 1));
        QCOMPARE(picker.hovered(), 2);
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(5, 2 * row + 1));
        // The empty option gives a row of its own.
        game6pickerHover(&picker, QPoint(5, row + 1));
        QCOMPARE(picker.hovered(), 1);
        game6pickerHover(&picker, QPoint(5, picker.height() - 1));
        QCOMPARE(picker.hovered(), -1);
        game6pickerHover(&picker, QPoint(5, picker.height() + 10));
        QCOMPARE(picker.hovered(), -1);
        QTest::mouseClick(&picker, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.size(), 2);
        QCOMPARE(clicked.at(0).at(0).toString(), QStringLiteral("bil"));
        QCOMPARE(clicked.at(1).at(0).toString(), QString());
    }

    // The game's picker at a gap: the option pressed goes into the gap; a
    // press below the rows closes the picker and leaves the gap as it was.
    void gameTakesPressedOption()
    {
        Config config;
        config.texts = QStringLiteral("<text>Pes <option code=\"štěká;štěká|mňouká\">štěká</option>.\n</text>\n");
        auto game = game6fixture::openGame(config.xml());
        const int gap = game6fixture::wordIndex(game.get(), QStringLiteral("..."));
        game->pressAt(game6fixture::centreOf(game.get(), gap));
        Game6ItemSelect *picker = game->picker();
        QVERIFY(picker);
        QCOMPARE(picker->options().size(), 2);
        QCOMPARE(game->activeWord(), gap);
        QVERIFY(QTest::qWaitForWindowExposed(picker));

        game6pickerHover(picker, QPoint(3, picker->height() + 20));
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(3, picker->height() - 1));
        QVERIFY(!game->picker());
        QCOMPARE(game->currentWords().at(gap).text, QStringLiteral("..."));

        game->pressAt(game6fixture::centreOf(game.get(), gap));
        picker = game->picker();
        QVERIFY(picker);
        QVERIFY(QTest::qWaitForWindowExposed(picker));
        game6pickerHover(picker, QPoint(3, picker->rowHeight() + 2));
        QTest::mouseClick(picker, Qt::LeftButton, {}, QPoint(3, picker->rowHeight() + 2));
        QVERIFY(!game->picker());
        QCOMPARE(game->currentWords().at(gap).text, QStringLiteral("mňouká"));
    }
};

ZT_TEST_MAIN(TestGame6Picker)
#include "tst_game6picker.moc"
