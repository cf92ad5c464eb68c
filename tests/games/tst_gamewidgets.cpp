// The header strip of a game and the start screen of its speeds: what the
// header reads from its element, and where the speed buttons and the legend go.

#include "games/widgets/gameheaderwidget.h"
#include "games/widgets/gamespeedselectmenu.h"
#include "support/testenv.h"

#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QRegion>
#include <QTextDocument>
#include <QUrl>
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
        // The family as the font list has it, the colour as parsed.
        const QString arial = QFontInfo(QFont(QStringLiteral("Arial"))).family();
        QCOMPARE(header.headerLabel()->styleSheet(),
                 QStringLiteral("font-family:\"%1\";font-size:24px;color:#ff0000;").arg(arial));
        QCOMPARE(header.taskLabel()->styleSheet(),
                 QStringLiteral("font-family:\"%1\";font-size:0px;color:#0000ff;").arg(arial));
        // Markup shows as rich text (through the document rich text).
        QCOMPARE(header.headerLabel()->textFormat(), Qt::RichText);
        QTextDocument shown;
        shown.setHtml(header.headerLabel()->text());
        QCOMPARE(shown.toPlainText().trimmed(), QStringLiteral("Nadpis &"));
        QVERIFY(!header.headerLabel()->isHidden());
        // A task with a sound and no text: the button without the label.
        QVERIFY(header.taskLabel()->isHidden());
        QVERIFY(!header.taskSoundButton()->isHidden());
        QCOMPARE(header.taskSound(), QStringLiteral("b.mp3"));
        // No margin-bottom, no spacer.
        QVERIFY(!header.bottomSpacer());
    }

    // A header from a stranger's game names pictures of the home folder in its
    // text and in its font and colour attributes: none of them is on screen,
    // and the style sheet holds no attribute text.
    void hostileHeaderShowsNoOutsidePicture()
    {
        const QString secret = zt::test::TestEnv::freshDir(QStringLiteral("home")) + QStringLiteral("/secret.png");
        QImage picture(80, 80, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 255));
        QVERIFY(picture.save(secret));
        const QString url = QUrl::fromLocalFile(secret).toString();
        const QString attribute = QStringLiteral("x;background-image:url(%1)").arg(secret);
        QString text = QStringLiteral("<img src=\"%1\"><img src=\"%2\">Nadpis"
                                      "<table background=\"%1\"><tr><td>buňka</td></tr></table>"
                                      "<p style=\"background-image:url(%1)\">odstavec</p>")
                           .arg(secret, url);
        const QByteArray xml = "<header-widget><header font=\"" + attribute.toHtmlEscaped().toUtf8()
            + "\" font-size=\"20\" color=\"red;background-image:url(" + secret.toUtf8() + ")\">"
            + text.toHtmlEscaped().toUtf8() + "</header><todo font=\"" + attribute.toHtmlEscaped().toUtf8()
            + "\" color=\"#000000\">Úkol</todo></header-widget>";
        GameHeaderWidget header(nullptr);
        ReaderOn on(xml);
        QVERIFY(header.readHeaderWidget(on.reader));
        for (QLabel *label : {header.headerLabel(), header.taskLabel()}) {
            QVERIFY2(!label->styleSheet().contains(QLatin1String("url")), qPrintable(label->styleSheet()));
            QVERIFY2(!label->styleSheet().contains(secret), qPrintable(label->styleSheet()));
        }
        QVERIFY(!header.headerLabel()->text().contains(secret));
        header.resize(500, 400);
        header.show();
        QVERIFY(QTest::qWaitForWindowExposed(&header));
        const QImage screen = header.grab().toImage();
        int secretPixels = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x)
                secretPixels += screen.pixelColor(x, y) == QColor(255, 0, 255) ? 1 : 0;
        }
        QCOMPARE(secretPixels, 0);
        // The text itself is there.
        QTextDocument shown;
        shown.setHtml(header.headerLabel()->text());
        QVERIFY2(shown.toPlainText().contains(QLatin1String("Nadpis")), qPrintable(shown.toPlainText()));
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
        // Without buttons the legend is still laid out (b = 700, t = -150 + 700).
        menu.showMenu();
        QCOMPARE(menu.legendRect(), QRect(70, 550, 630, 550));
    }

    // The owner draws the legend while the menu shows and its game after:
    // showing or hiding the menu repaints the whole owner, not only the
    // strip of the buttons.
    void speedMenuRepaintsOwner()
    {
        struct Owner : QWidget {
            QRegion painted;
            void paintEvent(QPaintEvent *event) override { painted += event->region(); }
        } owner;
        owner.resize(700, 400);
        GameSpeedSelectMenu menu(&owner);
        menu.addButton(QStringLiteral("0"), -1);
        menu.addButton(QStringLiteral("1"), 0);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        for (const bool shown : {true, false}) {
            QTRY_VERIFY(!owner.painted.isEmpty());
            QCoreApplication::processEvents();
            owner.painted = QRegion();
            if (shown)
                menu.showMenu();
            else
                menu.hideMenu();
            QTRY_VERIFY(!owner.painted.isEmpty());
            QCOMPARE(QRegion(owner.rect()) - owner.painted, QRegion());
        }
    }
};

ZT_TEST_MAIN(TestGameWidgets)
#include "tst_gamewidgets.moc"
