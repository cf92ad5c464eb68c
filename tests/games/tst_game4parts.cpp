// The reading game's configuration as its widget reads it: the texts and
// pause markers from the source lines, the attributes and what a later reading
// keeps, the safe values, and the messages of a missing file or end tag.

#include "game4fixture.h"
#include "games/reading/game4itemfade.h"
#include "games/reading/game4itemtextwimages.h"
#include "games/reading/game4itemw.h"
#include "support/testenv.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

using zt::Game4ItemW;
using zt::test::ModalAnswerer;

namespace {

// Gives every text back behind the context it was looked up in.
class Game4ContextTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *text, const char *, int) const override
    {
        return text && *text ? QLatin1String(context) + QStringLiteral(" » ") + QString::fromUtf8(text) : QString();
    }
};

void rewrite(const QString &folder, const QByteArray &xml)
{
    QFile file(folder + QStringLiteral("/game4_config.xml"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml);
}

} // namespace

class TestGame4Parts : public QObject {
    Q_OBJECT

private slots:
    void markPauses_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("two blanks between") << QStringList{QStringLiteral("  A "), QString(), QStringLiteral("  "),
                                                           QStringLiteral("B")}
                                            << QStringList{QStringLiteral("A"), QStringLiteral("\\d2"),
                                                           QStringLiteral("B")};
        QTest::newRow("blank before") << QStringList{QString(), QStringLiteral("A")}
                                      << QStringList{QStringLiteral("A")};
        QTest::newRow("blanks after") << QStringList{QStringLiteral("A"), QString(), QString()}
                                      << QStringList{QStringLiteral("A"), QStringLiteral("\\d2")};
        QTest::newRow("empty source") << QStringList{QString()} << QStringList();
        QTest::newRow("an author's marker") << QStringList{QStringLiteral("\\d3"), QStringLiteral("A")}
                                            << QStringList{QStringLiteral("\\d3"), QStringLiteral("A")};
    }
    void markPauses()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, parts);
        zt::markPauses(lines);
        QCOMPARE(lines, parts);
    }

    // Attributes read at the first reading; a second reading keeps what the
    // file lacks, except the fonts; an empty speed keeps its time, an empty
    // shuffle switches it off, a capital TRUE does not switch it on.
    void attributes()
    {
        const QString folder = game4fixture::gameFolder(
            QStringLiteral("attrs"),
            game4fixture::sourceConfig("Kos &amp; &lt;pes&gt;\n\n\nB",
                                       "font=\"Courier\" header_font=\"Serif\" speed1=\"700\" speed3=\"\" "
                                       "alpha=\"128\" shuffle=\"true\""));
        Game4ItemW game(folder, nullptr);
        QCOMPARE(game.parts(), (QStringList{QStringLiteral("Kos & <pes>"), QStringLiteral("\\d2"),
                                            QStringLiteral("B")}));
        QCOMPARE(game.coverDuration(1), 700);
        QCOMPARE(game.coverDuration(2), 4000);
        QCOMPARE(game.coverDuration(3), 2600);
        QCOMPARE(game.coverDuration(0), 1000);
        QCOMPARE(game.screen()->alphaSetting(), 128);
        QVERIFY(game.shuffles());
        QCOMPARE(game.textFont().family(), QStringLiteral("Courier"));
        QCOMPARE(game.font().family(), QStringLiteral("Serif"));

        rewrite(folder, game4fixture::sourceConfig("C", "speed2=\"900\" shuffle=\"TRUE\""));
        game.loadConfig();
        QCOMPARE(game.parts(), QStringList{QStringLiteral("C")});
        QCOMPARE(game.coverDuration(1), 700);
        QCOMPARE(game.coverDuration(2), 900);
        QCOMPARE(game.screen()->alphaSetting(), 128);
        QVERIFY(!game.shuffles());
        QCOMPARE(game.textFont().family(), QFont().family());

        rewrite(folder, game4fixture::sourceConfig("C", "shuffle=\"true\""));
        game.loadConfig();
        QVERIFY(game.shuffles());
        rewrite(folder, game4fixture::sourceConfig("C", "shuffle=\"\""));
        game.loadConfig();
        QVERIFY(!game.shuffles());
    }

    // Any time is taken as written and no number as 0 (the covering then
    // keeps a quick pace); alpha stays 0 to 255.
    void safeValues_data()
    {
        QTest::addColumn<QByteArray>("attributes");
        QTest::addColumn<int>("speed3");
        QTest::addColumn<int>("alpha");
        QTest::newRow("zero") << QByteArray("speed3=\"0\"") << 0 << 255;
        QTest::newRow("negative") << QByteArray("speed3=\"-40\" alpha=\"-1\"") << -40 << 0;
        QTest::newRow("no number") << QByteArray("speed3=\"fast\" alpha=\"much\"") << 0 << 0;
        QTest::newRow("too opaque") << QByteArray("speed3=\"300\" alpha=\"999\"") << 300 << 255;
    }
    void safeValues()
    {
        QFETCH(QByteArray, attributes);
        QFETCH(int, speed3);
        QFETCH(int, alpha);
        Game4ItemW game(game4fixture::gameFolder(QStringLiteral("safe"), game4fixture::sourceConfig("A", attributes)),
                        nullptr);
        QCOMPARE(game.coverDuration(3), speed3);
        QCOMPARE(game.screen()->alphaSetting(), alpha);
    }

    // Only the root's source is read; an element inside the source ends the
    // reading with the text before it.
    void whichSource()
    {
        Game4ItemW nested(game4fixture::gameFolder(
                              QStringLiteral("nested"),
                              game4fixture::config("", "<other><source>X</source></other>\n<source>Y</source>")),
                          nullptr);
        QCOMPARE(nested.parts(), QStringList{QStringLiteral("Y")});
        Game4ItemW child(game4fixture::gameFolder(QStringLiteral("child"),
                                                  game4fixture::config("", "<source>A\nB<b/>C</source>")),
                         nullptr);
        QCOMPARE(child.parts(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
    }

    // A missing file: the message, and the speed screen with nothing to read.
    // A missing end tag names the element.
    void failures()
    {
        {
        ModalAnswerer answer([](QWidget *modal) { modal->close(); });
        Game4ItemW missing(game4fixture::gameFolder(QStringLiteral("missing"), QByteArray()), nullptr);
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Konfiguraci se nepodařilo načí\u00adst.")});
        QVERIFY(missing.isSpeedScreen());
        QVERIFY(missing.parts().isEmpty());
        QVERIFY(!missing.speedButton(0)->isHidden());
        missing.speedButton(1)->click();
        QVERIFY(game4fixture::ticksUntil(missing.screen(), "hidden") > 0);
        QVERIFY(!missing.isSpeedScreen());
        QCOMPARE(missing.textWidget()->lineCount(), 0);
        }

        ModalAnswerer unclosed([](QWidget *modal) { modal->close(); });
        Game4ItemW open(game4fixture::gameFolder(QStringLiteral("unclosed"),
                                                 "<game><source>A</source><extra><x/>"),
                        nullptr);
        QCOMPARE(unclosed.texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /extra.")});
        QCOMPARE(open.parts(), QStringList{QStringLiteral("A")});
    }

    // Both messages translate under the widget's own name.
    void messageContext()
    {
        Game4ContextTranslator translator;
        QCoreApplication::installTranslator(&translator);
        ModalAnswerer answer([](QWidget *modal) { modal->close(); });
        Game4ItemW missing(game4fixture::gameFolder(QStringLiteral("ctxmissing"), QByteArray()), nullptr);
        Game4ItemW open(game4fixture::gameFolder(QStringLiteral("ctxunclosed"), "<game><extra><x/>"), nullptr);
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(answer.titles(), (QStringList{QStringLiteral("Game4ItemW » Chyba"), QStringLiteral("Game4ItemW » Chyba")}));
        QCOMPARE(answer.texts(), (QStringList{QStringLiteral("Game4ItemW » Konfiguraci se nepodařilo načí\u00adst."),
                                              QStringLiteral("Game4ItemW » Nenalezen ukončovací tag /extra.")}));
    }
};

ZT_TEST_MAIN(TestGame4Parts)
#include "tst_game4parts.moc"
