// The header strip of a game and the start screen of its speeds: what the
// header reads from its element, and where the speed buttons and the legend go.

#include "games/widgets/gameheaderwidget.h"
#include "games/widgets/gamespeedselectmenu.h"
#include "support/testenv.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QXmlStreamReader>

using zt::GameHeaderWidget;
using zt::GameSpeedSelectMenu;

namespace {

// A reader standing on the first start element of the text.
struct ReaderOn {
    explicit ReaderOn(const QByteArray &xml) : reader(xml) { reader.readNextStartElement(); }
    QXmlStreamReader reader;
};

} // namespace

class TestGameWidgets : public QObject {
    Q_OBJECT

private slots:
    // Sizes, the icon at nine tenths, the style sheet; sounds show buttons.
    void headerLines()
    {
        GameHeaderWidget header(nullptr);
        ReaderOn on("<header-widget><header sound=\"a.mp3\" sound-width=\"40\" sound-height=\"30\" font=\"Arial\" "
                    "font-size=\"24\" color=\"#ff0000\">Nadpis &amp; &lt;b&gt;</header>"
                    "<todo sound=\"b.mp3\" sound-width=\"25\" sound-height=\"10\" font=\"Arial\" color=\"blue\"></todo>"
                    "<other><header>x</header></other></header-widget><after/>");
        QVERIFY(header.readHeaderWidget(on.reader));
        QCOMPARE(on.reader.name().toString(), QStringLiteral("header-widget"));
        QVERIFY(on.reader.isEndElement());
        QCOMPARE(header.headerSoundButton()->size(), QSize(40, 30));
        QCOMPARE(header.headerSoundButton()->iconSize(), QSize(36, 27));
        QCOMPARE(header.taskSoundButton()->iconSize(), QSize(22, 9));
        QCOMPARE(header.headerLabel()->styleSheet(), QStringLiteral("font-family:Arial;font-size:24px;color:#ff0000;"));
        QCOMPARE(header.taskLabel()->styleSheet(), QStringLiteral("font-family:Arial;font-size:0px;color:blue;"));
        QCOMPARE(header.headerLabel()->text(), QStringLiteral("Nadpis & <b>"));
        QVERIFY(!header.headerLabel()->isHidden());
        // A task with a sound and no text: the button without the label.
        QVERIFY(header.taskLabel()->isHidden());
        QVERIFY(!header.taskSoundButton()->isHidden());
        QCOMPARE(header.taskSound(), QStringLiteral("b.mp3"));
        // No margin-bottom, no spacer.
        QVERIFY(!header.bottomSpacer());
    }

    // The spacer: made by the first margin, resized by later readings; a
    // margin that is no number gives 0.
    void bottomSpacer()
    {
        GameHeaderWidget header(nullptr);
        ReaderOn first("<header-widget margin-bottom=\"abc\"></header-widget>");
        header.readHeaderWidget(first.reader);
        QSpacerItem *spacer = header.bottomSpacer();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), QSize(0, 0));
        ReaderOn second("<header-widget margin-bottom=\"12\"><header>x</header></header-widget>");
        header.readHeaderWidget(second.reader);
        QCOMPARE(header.bottomSpacer(), spacer);
        QCOMPARE(spacer->sizeHint(), QSize(0, 12));
    }

    // Another element: widget and reader stay.
    void otherElement()
    {
        GameHeaderWidget header(nullptr);
        ReaderOn on("<game margin-bottom=\"5\"><header>x</header></game>");
        QVERIFY(!header.readHeaderWidget(on.reader));
        QCOMPARE(on.reader.name().toString(), QStringLiteral("game"));
        QVERIFY(on.reader.isStartElement());
        QVERIFY(!header.bottomSpacer());
        QVERIFY(header.headerLabel()->text().isEmpty());
    }

    // Three speeds on 700 x 400.
    void speedLayout()
    {
        QWidget owner;
        owner.resize(700, 400);
        GameSpeedSelectMenu menu(&owner);
        for (int speed = 0; speed < 3; ++speed)
            menu.addButton(QString::number(speed), speed);
        QVERIFY(menu.buttons().at(0)->isHidden());
        menu.showMenu();
        const int xs[] = {100, 300, 500};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(menu.buttons().at(i)->geometry(), QRect(xs[i], 150, 100, 100));
            QCOMPARE(menu.buttons().at(i)->font().pixelSize(), 80);
            QVERIFY(!menu.buttons().at(i)->isHidden());
        }
        QCOMPARE(menu.legendRect(), QRect(70, 250, 630, 250));
        QVERIFY(menu.legendFont().pixelSize() <= 55);
        QCOMPARE(menu.legendText(),
                 QStringLiteral("0: čeká se na kliknutí\n1\u20132: rychlosti automatického přepínání"));
        // A fourth button while shown: shown at once, all laid out again.
        menu.addButton(QStringLiteral("3"), -1);
        QVERIFY(!menu.buttons().at(3)->isHidden());
        QCOMPARE(menu.buttons().at(0)->geometry(), QRect(77, 161, 77, 77));
        QSignalSpy selected(&menu, &GameSpeedSelectMenu::selected);
        menu.buttons().at(3)->click();
        QCOMPARE(selected.value(0).value(0).toInt(), -1);
        menu.hideMenu();
        QVERIFY(menu.buttons().at(0)->isHidden());
        menu.clear();
        QVERIFY(menu.buttons().isEmpty());
    }
};

ZT_TEST_MAIN(TestGameWidgets)
#include "tst_gamewidgets.moc"
