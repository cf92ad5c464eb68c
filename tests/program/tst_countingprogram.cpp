// test-needs: xvfb
// The counting exercise in the running program, made as a teacher makes it:
// "Počítání..." of the page's menu opens "Konfigurátor hry Počítej" on
// "Grafika"; on "Zadání" the levels "2+1" and "3" are typed, on "Grafika" the two card
// rows that the longer example asks for get their pictures and the final
// picture its own, each chosen in "Zvol obrázek"; OK, and "Cvičení" in
// "Nové cvičení". On the page the pupil works it with the mouse: in level 1
// three copies of card 1 and "next" (wrong: the fields are marked), one copy
// taken back (the mark goes) and "next" (right: its copies edged green), one
// copy of card 2 and "next"; in
// level 2 three copies of card 1 and "next"; then the final picture. The
// state of the fields is read from the screen each time. Saved, closed and
// opened again: the "web" row of ".../tmpl21.html", tmpl21_config.xml with
// the two levels and the cards, and "Upravit cvičení..." showing them (the
// cards read back captioned from 1, those added at first from 0).
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "countingscreen.h"
#include "dialoginput.h"
#include "playerscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::CountingPage;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QString countingprogramTitle = QStringLiteral("Konfigurátor hry Počítej");

// The fixture pictures: the two cards and the final picture.
const QColor countingprogramCard1(0x20, 0x60, 0xe0);
const QColor countingprogramCard2(0xe8, 0x90, 0x10);
const QColor countingprogramFinal(0x90, 0x20, 0xa0);

bool countingprogramNear(QRgb p, const QColor &c, int tolerance = 10)
{
    return qAbs(qRed(p) - c.red()) <= tolerance && qAbs(qGreen(p) - c.green()) <= tolerance
        && qAbs(qBlue(p) - c.blue()) <= tolerance;
}

// Whether the screen shows the colour in the middle part of the rectangle
// (most of a field's inside).
bool countingprogramShows(const QImage &screen, const QRect &rect, const QColor &colour)
{
    const QRect inner = rect.adjusted(rect.width() / 3, rect.height() / 3, -rect.width() / 3, -rect.height() / 3);
    int hits = 0, all = 0;
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x, ++all)
            hits += screen.rect().contains(x, y) && countingprogramNear(screen.pixel(x, y), colour) ? 1 : 0;
    return all > 0 && hits * 10 >= all * 9;
}

bool countingprogramWritePicture(const QString &path, const QSize &size, const QColor &colour)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    return picture.save(path);
}

} // namespace

class TestCountingProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // One of the two tabs, clicked on the tab bar; shown once the named widget
    // of its page is described.
    void showTab(bool second, const QString &pageWidgetLine)
    {
        const QRect tabs = locateOnScreen(QStringLiteral("qt_tabwidget_tabbar"));
        QVERIFY(!tabs.isEmpty());
        const QPoint at(tabs.left() + tabs.width() * (second ? 3 : 1) / 4, tabs.center().y());
        QVERIFY(zt::xtest::clickOnScreen(x, at));
        const QStringList front = waitForDescribedFront(describedPath, pageWidgetLine);
        QVERIFY2(front.contains(pageWidgetLine), qPrintable(front.join(QLatin1Char('|'))));
    }

    // The picture chosen through the button in "Zvol obrázek", shown in the field.
    void choosePicture(const QString &button, const QString &field, const QString &file)
    {
        click(button);
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zvol obrázek"), file), "no picture chooser");
        const QString line = QStringLiteral("edit:") + field + QLatin1Char('=') + QFileInfo(file).fileName();
        const QStringList front = waitForDescribedFront(describedPath, line);
        QVERIFY2(front.contains(line), qPrintable(front.join(QLatin1Char('|'))));
    }

    // What the configurator shows of the levels and the cards, as entered.
    void checkFilled(const QStringList &front)
    {
        QCOMPARE(describedValue(front, QStringLiteral("edit:cardImage_0=")), QStringLiteral("karta1.png"));
        QCOMPARE(describedValue(front, QStringLiteral("edit:cardImage_1=")), QStringLiteral("karta2.png"));
        QVERIFY2(front.filter(QStringLiteral("edit:cardImage_")).size() == 2,
                 qPrintable(front.join(QLatin1Char('|'))));
        QCOMPARE(describedValue(front, QStringLiteral("edit:leFinalImage=")), QStringLiteral("konec.png"));
    }

    // The page's state read from the screen: the card each of the level's
    // ten fields shows ("1", "2", "." for none), whether the fields are
    // marked wrong, whether the final picture covers the page.
    struct Shown {
        QString fields;
        bool marked = false;
        bool final = false;
    };
    static Shown read(const QImage &screen, const zt::xtest::PlayerPageOnScreen &page)
    {
        Shown shown;
        const QRect area = CountingPage::fieldsArea(true, false);
        for (int i = 0; i < 10; ++i) {
            const QRect f = CountingPage::field(i, 10, area);
            const QRect onScreen(page.at(f.left(), f.top()), page.at(f.right(), f.bottom()));
            shown.fields += countingprogramShows(screen, onScreen, countingprogramCard1)   ? QLatin1Char('1')
                            : countingprogramShows(screen, onScreen, countingprogramCard2) ? QLatin1Char('2')
                                                                                           : QLatin1Char('.');
        }
        const QRect areaOnScreen(page.at(area.left(), area.top()), page.at(area.right(), area.bottom()));
        shown.marked = !zt::xtest::findColourIn(screen, zt::xtest::countingWrong, areaOnScreen, 8).isEmpty();
        shown.final = countingprogramShows(screen, QRect(page.at(0, 0), page.at(1023, 767)), countingprogramFinal);
        return shown;
    }
    static QString text(const Shown &s)
    {
        return s.fields + (s.marked ? QStringLiteral(" marked") : QString())
             + (s.final ? QStringLiteral(" final") : QString());
    }

    // Waits until the page shows the fields (and mark) wanted; fails the
    // test with what it showed when that did not come.
    void expect(const zt::xtest::PlayerPageOnScreen &page, const QString &fields, bool marked,
                const QString &shot = QString())
    {
        const QImage screen = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            const Shown now = read(s, page);
            return now.fields == fields && now.marked == marked && !now.final;
        });
        const Shown now = read(screen, page);
        QVERIFY2(now.fields == fields && now.marked == marked && !now.final,
                 qPrintable(text(now) + QStringLiteral(" instead of ") + fields
                            + (marked ? QStringLiteral(" marked") : QString())));
        if (!shot.isEmpty())
            zt::xtest::saveScreenshot(x, shot);
    }

    // A copy of card k (from 1) put by a click, seen in the first empty field.
    void putCards(const zt::xtest::PlayerPageOnScreen &page, int k, QString &fields)
    {
        const QRect card = CountingPage::card(k, 2);
        const QPoint at = page.at(card.center().x(), card.center().y());
        QVERIFY(zt::xtest::clickOnScreen(x, at));
        fields[fields.indexOf(QLatin1Char('.'))] = QChar(QLatin1Char('0' + k));
        expect(page, fields, false);
    }

    void pressNext(const zt::xtest::PlayerPageOnScreen &page)
    {
        const QRect next = CountingPage::nextButton();
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(next.center().x(), next.center().y())));
    }

    // A step of a level with empty fields: that many copies of card k, then "next".
    void freshStep(const zt::xtest::PlayerPageOnScreen &page, int k, int copies, const QString &shot)
    {
        QString fields = QStringLiteral("..........");
        expect(page, fields, false, shot);
        for (int i = 0; i < copies && !QTest::currentTestFailed(); ++i)
            putCards(page, k, fields);
        if (!QTest::currentTestFailed())
            pressNext(page);
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::requireStageAndPointer(x);
    }

    void configuratorPlayAndReopen()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("pocitani"));
        const QString path = folder + QStringLiteral("/pocitani.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Počítání"), QSize(1024, 768));
        const QString pictures = TestEnv::freshDir(QStringLiteral("obrazky"));
        QVERIFY(countingprogramWritePicture(pictures + QStringLiteral("/karta1.png"), QSize(120, 120), countingprogramCard1));
        QVERIFY(countingprogramWritePicture(pictures + QStringLiteral("/karta2.png"), QSize(120, 120), countingprogramCard2));
        QVERIFY(countingprogramWritePicture(pictures + QStringLiteral("/konec.png"), QSize(400, 300), countingprogramFinal));

        const QString title = QStringLiteral("Quorvane - pocitani.zt");
        QProcess program;
        unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        if (!window)
            return;

        // "Počítání..." of the page's menu.
        const unsigned long dialog =
            insertFromPageMenu(x, describedPath, QStringLiteral("Hru"), QStringLiteral("Počítání..."), countingprogramTitle);
        if (!dialog)
            return;
        QVERIFY(!waitForDescribedFront(describedPath, countingprogramTitle).isEmpty());

        // It opens on "Grafika", without card rows yet.
        QStringList opened = waitForDescribedFront(describedPath, QStringLiteral("tab:tabWidget=Grafika"));
        QVERIFY2(opened.contains(QStringLiteral("tab:tabWidget=Grafika"))
                     && opened.contains(QStringLiteral("edit:leFinalImage="))
                     && opened.filter(QStringLiteral("edit:cardImage_")).isEmpty(),
                 qPrintable(opened.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("counting-opened.png"));

        // "Zadání": the two levels, each typed and taken with Return.
        showTab(false, QStringLiteral("table:tableWidget=0x3 pictures=0"));
        QVERIFY(typeIntoNamed(x, keys, describedPath, dialog, QStringLiteral("leQuestion"), QStringLiteral("2+1")));
        keys.press(dialog, XK_Return);
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("cells:tableWidget=2+1;;")).isEmpty());
        keys.type(dialog, QStringLiteral("3"));
        keys.press(dialog, XK_Return);
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("cells:tableWidget=2+1;;|3;;"));
        QVERIFY2(front.contains(QStringLiteral("cells:tableWidget=2+1;;|3;;")), qPrintable(front.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("counting-levels.png"));

        // "Grafika": one card row per operand of "2+1", each with its picture.
        showTab(true, QStringLiteral("edit:cardImage_1="));
        front = waitForDescribedFront(describedPath, QStringLiteral("edit:cardImage_1="));
        QVERIFY2(!front.contains(QStringLiteral("edit:cardImage_2=")), qPrintable(front.join(QLatin1Char('|'))));
        // Rows added for the levels are captioned from 0.
        QVERIFY2(front.contains(QStringLiteral("0")) && front.contains(QStringLiteral("1")),
                 qPrintable(front.join(QLatin1Char('|'))));
        choosePicture(QStringLiteral("cardAdd_0"), QStringLiteral("cardImage_0"), pictures + QStringLiteral("/karta1.png"));
        choosePicture(QStringLiteral("cardAdd_1"), QStringLiteral("cardImage_1"), pictures + QStringLiteral("/karta2.png"));
        choosePicture(QStringLiteral("btnFinalImageAdd"), QStringLiteral("leFinalImage"),
                      pictures + QStringLiteral("/konec.png"));
        if (QTest::currentTestFailed())
            return;
        checkFilled(waitForDescribedFront(describedPath, QStringLiteral("edit:leFinalImage=konec.png")));
        zt::xtest::saveScreenshot(x, QStringLiteral("counting-configurator.png"));
        click(QStringLiteral("btnOk"));
        QVERIFY(zt::xtest::waitUntilGone(x, countingprogramTitle));

        // "Nové cvičení": over the page.
        newExercise(QStringLiteral("Pocitani"));
        if (QTest::currentTestFailed())
            return;

        // The page, found from its two cards: from the left edge of card 1's
        // picture to the right edge of card 2's (2 pixels inside their frames),
        // once the whole page fills the view in one of its directions.
        fitPlayerPage(x, countingprogramCard1);
        if (QTest::currentTestFailed())
            return;
        const QRect shownView = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!shownView.isEmpty());
        const QRect card1 = CountingPage::card(1, 2), card2 = CountingPage::card(2, 2);
        const double cardsWidth = card2.right() - 1 - (card1.left() + 2);
        QRect cards;
        const auto fitted = [&] {
            const double w = CountingPage::Width * cards.width() / cardsWidth;
            const double h = CountingPage::Height * cards.width() / cardsWidth;
            return w <= shownView.width() + 2 && h <= shownView.height() + 2
                && (w >= 0.9 * shownView.width() || h >= 0.9 * shownView.height());
        };
        zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
            const QRect one = zt::xtest::findColourIn(s, countingprogramCard1, shownView, 8);
            const QRect two = zt::xtest::findColourIn(s, countingprogramCard2, shownView, 8);
            cards = one | two;
            return !one.isEmpty() && !two.isEmpty() && one.right() < two.left() && fitted();
        });
        QVERIFY2(fitted(), qPrintable(zt::xtest::screenRectText(cards) + QStringLiteral(" in the view ")
                                      + zt::xtest::screenRectText(shownView)));
        const zt::xtest::PlayerPageOnScreen page(cards,
                                                 QRectF(card1.left() + 2, card1.top() + 2, cardsWidth, card1.height() - 4));

        // Level 1, "2+1", step 1: three copies of card 1 are wrong and marked.
        freshStep(page, 1, 3, QStringLiteral("counting-start.png"));
        if (QTest::currentTestFailed())
            return;
        expect(page, QStringLiteral("111......."), true, QStringLiteral("counting-wrong.png"));
        if (QTest::currentTestFailed())
            return;
        // One copy taken back: two are right, and the mark goes.
        const QRect third = CountingPage::field(2, 10, CountingPage::fieldsArea(true, false));
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(third.center().x(), third.center().y())));
        QString fields = QStringLiteral("11........");
        expect(page, fields, false, QStringLiteral("counting-corrected.png"));
        if (QTest::currentTestFailed())
            return;
        pressNext(page);
        // The right step shows: its two copies keep a green edge.
        {
            const QRect area = CountingPage::fieldsArea(true, false);
            const QRect first = CountingPage::field(0, 10, area);
            const QRect firstOnScreen(page.at(first.left(), first.top()), page.at(first.right(), first.bottom()));
            const QImage shown = zt::xtest::stillScreenWhen(x, [&](const QImage &s) {
                return !zt::xtest::findColourIn(s, zt::xtest::countingRight, firstOnScreen, 8).isEmpty();
            });
            zt::xtest::saveScreenshot(x, QStringLiteral("counting-step-right.png"));
            QVERIFY2(!zt::xtest::findColourIn(shown, zt::xtest::countingRight, firstOnScreen, 8).isEmpty(),
                     "nothing shows the right step");
            expect(page, fields, false);
            if (QTest::currentTestFailed())
                return;
        }
        // Step 2: one copy of card 2.
        putCards(page, 2, fields);
        if (QTest::currentTestFailed())
            return;
        pressNext(page);

        // Level 2, "3": the fields empty again, three copies of card 1.
        freshStep(page, 1, 3, QStringLiteral("counting-level2.png"));
        if (QTest::currentTestFailed())
            return;

        // The final picture over the page.
        const QImage end = zt::xtest::stillScreenWhen(x, [&](const QImage &s) { return read(s, page).final; });
        QVERIFY2(read(end, page).final, qPrintable(text(read(end, page))));
        zt::xtest::saveScreenshot(x, QStringLiteral("counting-final.png"));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // The saved page: the exercise's row and its file.
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl21.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Pocitani"));
        QFile config(exercise + QStringLiteral("/tmpl21_config.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(config.readAll()).split(QLatin1Char('\n'));
        QCOMPARE(lines.filter(QStringLiteral("<level ")),
                 (QStringList{QStringLiteral("<level image=\"\" sound=\"\">2+1</level>"),
                              QStringLiteral("<level image=\"\" sound=\"\">3</level>")}));
        QCOMPARE(lines.filter(QStringLiteral("<card ")),
                 (QStringList{QStringLiteral("<card image=\"karta1.png\" background=\"white\"/>"),
                              QStringLiteral("<card image=\"karta2.png\" background=\"white\"/>")}));
        const QString graphics = lines.filter(QStringLiteral("<graphics ")).value(0);
        QVERIFY2(graphics.startsWith(QStringLiteral("<graphics final_image=\"konec.png\" ")), qPrintable(graphics));
        for (const QString &picture :
             {QStringLiteral("karta1.png"), QStringLiteral("karta2.png"), QStringLiteral("konec.png")})
            QVERIFY2(QFileInfo::exists(exercise + QLatin1Char('/') + picture), qPrintable(picture));

        // Opened again: "Upravit cvičení..." shows the levels and the cards.
        window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("2"), false);
        if (!window)
            return;
        const unsigned long again = editPageExercise(x, describedPath, countingprogramTitle);
        if (!again)
            return;
        // On "Grafika" again, with the cards; the levels on "Zadání".
        opened = waitForDescribedFront(describedPath, QStringLiteral("edit:leFinalImage=konec.png"));
        QVERIFY2(opened.contains(QStringLiteral("tab:tabWidget=Grafika")), qPrintable(opened.join(QLatin1Char('|'))));
        checkFilled(opened);
        // The cards read from the file are captioned from 1.
        QVERIFY2(opened.contains(QStringLiteral("1")) && opened.contains(QStringLiteral("2"))
                     && !opened.contains(QStringLiteral("0")),
                 qPrintable(opened.join(QLatin1Char('|'))));
        zt::xtest::saveScreenshot(x, QStringLiteral("counting-edit.png"));
        showTab(false, QStringLiteral("cells:tableWidget=2+1;;|3;;"));
        // The configurator takes no Escape: "Zrušit".
        click(QStringLiteral("btnCancel"));
        QVERIFY(zt::xtest::waitUntilGone(x, countingprogramTitle));
        // Left without OK, the configurator changed nothing: closing asks nothing.
        QVERIFY2(closeUnchanged(x, program, window), "the closing asked about saving, or the program did not end");
    }
};

ZT_TEST_MAIN(TestCountingProgram)
#include "tst_countingprogram.moc"
