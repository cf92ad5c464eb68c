// One text of the reading game: lines at "#", words at single blanks, pictures
// after "\image" scaled down to the line height and drawn only from inside the
// game folder, the block centred in its area and the width estimate.

#include "game4fixture.h"
#include "games/reading/game4itemtextwimages.h"
#include "games/reading/game4itemw.h"
#include "support/testenv.h"

#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <sys/stat.h>

using zt::Game4ItemTextWImages;
using zt::TextToken;

namespace {

// The words and picture names of each line, pictures in brackets.
QStringList lineTexts(const Game4ItemTextWImages &text)
{
    QStringList lines;
    for (const QList<TextToken> &line : text.lines()) {
        QStringList tokens;
        for (const TextToken &token : line)
            tokens << (token.isImage ? QLatin1Char('[') + token.text + QLatin1Char(']') : token.text);
        lines << tokens.join(QLatin1Char('|'));
    }
    return lines;
}

// A font with an even line height of about height pixels.
QFont fontOfHeight(int height)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    for (int size = height; size > 1; --size) {
        font.setPixelSize(size);
        const int line = QFontMetrics(font).height();
        if (line <= height && line % 2 == 0)
            return font;
    }
    return font;
}

} // namespace

class TestGame4Text : public QObject {
    Q_OBJECT

    QString folder;
    zt::Game4PictureResolver resolve;
    std::unique_ptr<zt::Game4ItemW> game;

private slots:
    void initTestCase()
    {
        folder = game4fixture::gameFolder(QStringLiteral("text"), game4fixture::sourceConfig("A"));
        // Twice and half the line height of the tests' font.
        const int line = QFontMetrics(fontOfHeight(20)).height();
        game4fixture::writePicture(folder + QStringLiteral("/tall.png"), 2 * line, 2 * line);
        game4fixture::writePicture(folder + QStringLiteral("/small.png"), line / 2, line / 2);
        game4fixture::writePicture(folder + QStringLiteral("/../outside.png"), 40, 40);
        // A pipe by a picture's name, which opening would wait on for ever.
        QCOMPARE(::mkfifo(QFile::encodeName(folder + QStringLiteral("/pipe.png")).constData(), 0600), 0);
        // The game's own resolver: inside the game folder only.
        game = std::make_unique<zt::Game4ItemW>(folder, nullptr);
        resolve = [this](const QString &name) { return game->picturePath(name); };
    }

    void lines_data()
    {
        QTest::addColumn<QString>("part");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("joined by #") << QStringLiteral("Kos#pes") << QStringList{"Kos", "pes"};
        QTest::newRow("# with blanks") << QStringLiteral("Kos # pes") << QStringList{"Kos|", "|pes"};
        QTest::newRow("picture") << QStringLiteral("a \\image tall.png b") << QStringList{"a|[tall.png]|b"};
        QTest::newRow("marker without name") << QStringLiteral("a \\image") << QStringList{"a"};
        QTest::newRow("empty") << QString() << QStringList{""};
        QTest::newRow("two blanks") << QStringLiteral("a  b") << QStringList{"a||b"};
    }
    void lines()
    {
        QFETCH(QString, part);
        QFETCH(QStringList, lines);
        Game4ItemTextWImages text(part, resolve, nullptr);
        QCOMPARE(lineTexts(text), lines);
    }

    // A picture twice the line height is drawn as high as the line, one of
    // half its height keeps its size a quarter below the line's top; one from
    // outside the game folder, a pipe by a picture's name and a marker without
    // name draw nothing (and the pipe is not opened).
    void pictures()
    {
        Game4ItemTextWImages text(nullptr);
        text.setTextFont(fontOfHeight(20));
        const int line = QFontMetrics(text.textFont()).height();
        QCOMPARE(line % 2, 0);
        text.setText(QStringLiteral("\\image tall.png"), resolve);
        QCOMPARE(text.widestLineWidth(), line);
        text.setText(QStringLiteral("\\image small.png"), resolve);
        QCOMPARE(text.widestLineWidth(), line / 2);
        for (const QString &nothing : {QStringLiteral("\\image ../outside.png"), QStringLiteral("\\image"),
                                       QStringLiteral("\\image missing.png"), QStringLiteral("\\image pipe.png")}) {
            text.setText(nothing, resolve);
            QCOMPARE(text.widestLineWidth(), 0);
        }
        const QFontMetrics metrics(text.textFont());
        QCOMPARE(zt::measurePartWidth(QStringLiteral("\\image pipe.png"), text.textFont(), resolve),
                 metrics.width(QLatin1Char(' ')));
        QCOMPARE(game->picturePath(QStringLiteral("../outside.png")), QString());
        QVERIFY(!game->picturePath(QStringLiteral("tall.png")).isEmpty());

        text.setText(QStringLiteral("\\image small.png"), resolve);
        text.setArea(0, 0, 99, 99);
        QImage image(text.size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        text.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const int half = line / 2;
        const int below = half / 2;
        QCOMPARE(image.size(), QSize(half, line + 2));
        QCOMPARE(image.pixelColor(1, below - 1), QColor(Qt::black));
        QCOMPARE(image.pixelColor(1, below), QColor(200, 30, 30));
        QCOMPARE(image.pixelColor(1, below + half - 1), QColor(200, 30, 30));
        QCOMPARE(image.pixelColor(1, below + half), QColor(Qt::black));
    }

    // The block centred in the area, F + 2 per line; a block too wide
    // overhangs both sides.
    void block()
    {
        Game4ItemTextWImages text(nullptr);
        text.setTextFont(fontOfHeight(20));
        const QFontMetrics metrics(text.textFont());
        text.setText(QStringLiteral("ab#c"), resolve);
        const int e = metrics.width(QStringLiteral("ab"));
        text.setArea(10, 20, 209, 119);
        const int h = 2 * (metrics.height() + 2);
        QCOMPARE(text.blockRect(), QRect(10 + (200 - e) / 2, 20 + (100 - h) / 2, e, h));
        QCOMPARE(text.geometry(), text.blockRect());
        text.setArea(10, 20, 10 + e - 11, 119);
        QCOMPARE(text.blockRect().left(), 5);
        text.setText(QString(), resolve);
        text.setArea(0, 0, 99, 99);
        QCOMPARE(text.blockRect().size(), QSize(0, metrics.height() + 2));
    }

    // The estimate counts the blanks around "#" and "\image" and scales every
    // picture to the line height.
    void measure()
    {
        const QFont font = fontOfHeight(20);
        const QFontMetrics metrics(font);
        const int s = metrics.width(QLatin1Char(' '));
        QCOMPARE(zt::measurePartWidth(QStringLiteral("ab"), font, resolve), metrics.width(QStringLiteral("ab")));
        QCOMPARE(zt::measurePartWidth(QStringLiteral("a#b"), font, resolve),
                 std::max(metrics.width(QLatin1Char('a')) + s, s + metrics.width(QLatin1Char('b'))));
        QCOMPARE(zt::measurePartWidth(QStringLiteral("x \\image small.png"), font, resolve),
                 metrics.width(QLatin1Char('x')) + 2 * s + metrics.height());
        QCOMPARE(zt::measurePartWidth(QStringLiteral("\\image ../outside.png"), font, resolve), s);
    }
};

ZT_TEST_MAIN(TestGame4Text)
#include "tst_game4text.moc"
