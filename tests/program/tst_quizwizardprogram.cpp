// test-needs: xvfb
// The new quiz in the running program, made as a teacher makes it with the
// wizard preferred: "Nový kvíz..." of the page's menu opens "Průvodce
// kvízem"; the title page on with the categories A and B, then the questions
// A/100, A/200, B/100 and B/200, each with two answers in "Odpovědi", the
// first right and given a green background; Finish opens "Konfigurátor kvízu" in the new quiz's
// mode, OK, and "Cvičení" in "Nové cvičení". Played on the page as a pupil
// plays it: the board shows four cards, card A 100 opened and answered right
// (its right answer shown green) counts right and scores 100, the other three judged without an answer,
// and the evaluation shows the points and its words. Saved and opened again: the "web" row of
// tmpl24.html and tmpl24_sample.xml with both categories and four questions.
// Then "Kvíz..." with a title page: an empty question taken, and a question
// being typed kept with its category and points across "< Zpět" to the
// title page and "Ne" to letting the questions go.
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "colourdialog.h"
#include "dialoginput.h"
#include "quizscreen.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDomDocument>
#include <QFile>
#include <QProcess>
#include <X11/keysym.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

const QString quizwizardTitle = QStringLiteral("Průvodce kvízem");
const QString quizwizardColours = QStringLiteral("Zvol barvu pozadí odpovědi č. 1");
// The background typed for every first answer ("33aa33").
const QColor quizwizardAnswerBackground(0x33, 0xaa, 0x33);

// Where a question's answers lie on the shown stage.
QRect quizwizardAnswerArea(const zt::xtest::PlayerPageOnScreen &stage)
{
    return QRect(stage.at(300, 150), stage.at(800, 400));
}
// The board's cards without a picture of their own.
const QColor quizwizardCard(0xff, 0xd2, 0x4a);

} // namespace

class TestQuizWizardProgram : public zt::xtest::DialogInput<zt::xtest::PlayerProgramTest> {
    Q_OBJECT

    // One question on the Questions page: its category (A one up, B one down
    // from wherever the list stands), the points as the page shows them (a
    // lower one chosen where given),
    // the text, two answers with the first right and given a green
// background; then Next.
    void enterQuestion(unsigned long wizard, bool categoryB, const QString &points, const QString &text,
                       const QString &chosen = QString(), int ups = 0)
    {
        const QString category = categoryB ? QStringLiteral("B") : QStringLiteral("A");
        openList(QStringLiteral("cbCategory"));
        keys.press(wizard, categoryB ? XK_Down : XK_Up);
        keys.press(wizard, XK_Return);
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("combo:cbCategory=") + category);
        QCOMPARE(describedValue(front, QStringLiteral("combo:cbCategory=")), category);
        // The points, untouched: the value set for the previous question
        // while it is free in this category, else the nearest free one; the
        // change of category does not move them.
        front = waitForDescribedFront(describedPath, QStringLiteral("combo:points=") + points);
        QVERIFY2(describedValue(front, QStringLiteral("combo:points=")) == points,
                 qPrintable(text + QLatin1Char(' ') + front.join(QLatin1Char('|'))));
        QVERIFY(front.contains(QStringLiteral("Zvuk:")));
        QVERIFY(!front.contains(QStringLiteral("Sound:")));
        // A lower value chosen that many entries up in the points list.
        if (!chosen.isEmpty())
            QVERIFY2(chooseInCombo(x, keys, describedPath, wizard, QStringLiteral("points"), -ups, chosen),
                     qPrintable(chosen));
        typeIntoShown(wizard, QStringLiteral("text"), text);

        click(QStringLiteral("btnAnswers"));
        const unsigned long answers = zt::xtest::waitForDialog(x, QStringLiteral("Odpovědi"));
        QVERIFY2(answers, "no answers editor");
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Nová odpověď")).isEmpty());
        click(QStringLiteral("newAnswerButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_0=")).isEmpty());
        click(QStringLiteral("newAnswerButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text_1=")).isEmpty());
        typeIntoShown(answers, QStringLiteral("text_0"), text + QStringLiteral(" ano"));
        typeIntoShown(answers, QStringLiteral("text_1"), text + QStringLiteral(" ne"));
        clickBox(QStringLiteral("right_0"));
        click(QStringLiteral("bgColor_0"));
        const unsigned long colours = zt::xtest::waitForDialog(x, quizwizardColours);
        QVERIFY2(colours, "no colour dialog");
        waitForDescribedFront(describedPath, quizwizardColours);
        zt::xtest::typeIntoColourDialog(keys, colours, QStringLiteral("33aa33"));
        QVERIFY(zt::xtest::waitUntilGone(x, quizwizardColours));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Odpovědi")));
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Další otázka")).isEmpty());
    }

private slots:
    void initTestCase()
    {
        zt::xtest::requireStageAndKeyboard();
        zt::xtest::preferForNewExercises(QStringLiteral("wizard"));
    }

    void wizardBoardAndReopening()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("novykviz"));
        const QString path = folder + QStringLiteral("/novykviz.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Kvíz"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - novykviz.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QString(), true);
        if (!window)
            return;

        const QRect view = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!view.isEmpty());
        QVERIFY2(chooseFromContextMenu(x, describedPath, view.center(),
                                       QStringList{QStringLiteral("Vložit"), QStringLiteral("Cvičení"),
                                                   QStringLiteral("Nový kvíz...")}),
                 "no \"Nový kvíz...\" in the page's menu");
        const unsigned long wizard = zt::xtest::waitForDialog(x, quizwizardTitle);
        QVERIFY2(wizard, "no wizard");
        clickBox(QStringLiteral("showAll"));
        click(QStringLiteral("nextButton"));
        typeIntoShown(wizard, QStringLiteral("name"), QStringLiteral("Tabule"));
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:cat0=")).isEmpty());
        clickBox(QStringLiteral("cbTitlePage"));
        typeIntoShown(wizard, QStringLiteral("cat0"), QStringLiteral("A"));
        typeIntoShown(wizard, QStringLiteral("cat1"), QStringLiteral("B"));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-title.png"));
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("combo:cbCategory=A")).isEmpty());

        const struct {
            bool categoryB;
            const char *points;
            const char *text;
            const char *chosen;
            int ups;
        } questions[] = {{false, "100", "Otazka A1", nullptr, 0},
                         {false, "200", "Otazka A2", nullptr, 0},
                         {true, "300", "Otazka B1", "100", 2},
                         {true, "300", "Otazka B2", "200", 1}};
        for (int i = 0; i < 4; ++i) {
            if (i > 0) {
                click(QStringLiteral("btnNew"));
                QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("edit:text=")).isEmpty());
            }
            enterQuestion(wizard, questions[i].categoryB, QLatin1String(questions[i].points),
                          QLatin1String(questions[i].text), QLatin1String(questions[i].chosen), questions[i].ups);
            if (QTest::currentTestFailed())
                return;
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-done.png"));
        click(QStringLiteral("nextButton"));
        QVERIFY(!waitForDescribedFront(describedPath, QStringLiteral("Losování")).isEmpty());
        click(QStringLiteral("nextButton"));
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Zobrazit v konfigurátoru"))
                    .contains(QStringLiteral("Zobrazit v konfigurátoru")));
        click(QStringLiteral("finishButton"));

        // The configurator in the new quiz's mode: its score switch reads "Panel".
        const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Konfigurátor kvízu"));
        QVERIFY2(dialog, "no configurator");
        QVERIFY(waitForDescribedFront(describedPath, QStringLiteral("Panel")).contains(QStringLiteral("Panel")));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-configurator.png"));
        click(QStringLiteral("saveButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Konfigurátor kvízu")));
        QVERIFY(zt::xtest::waitUntilGone(x, quizwizardTitle));

        newExercise(QStringLiteral("Tabule"));
        if (QTest::currentTestFailed())
            return;

        // The board on the page, the whole page in the view: four cards.
        fitPlayerPage(x, quizwizardCard);
        if (QTest::currentTestFailed())
            return;
        const QRect shownView = locateOnScreen(QStringLiteral("view"));
        QVERIFY(!shownView.isEmpty());
        const double scale = qMin(shownView.width() / 1024.0, shownView.height() / 768.0);
        const QSize shown(qRound(1024 * scale), qRound(768 * scale));
        const QRect page(shownView.center() - QPoint(shown.width() / 2, shown.height() / 2), shown);
        const zt::xtest::PlayerPageOnScreen stage(page, QRectF(0, 0, 1024, 768));
        const QRect area(stage.at(0, 100), stage.at(800, 700));
        QImage screen = zt::xtest::waitForStillScreen(x).convertToFormat(QImage::Format_RGB32);
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-board.png"));
        const QRect cards = zt::xtest::findColourIn(screen, quizwizardCard, area);
        QVERIFY2(cards.width() > 100 && cards.height() > 60, qPrintable(zt::xtest::screenRectText(cards)));
        // Two columns of two: each quarter of the cards' bounds holds a card,
        // and the middle between them none.
        const int halfW = cards.width() / 2, halfH = cards.height() / 2;
        for (int column = 0; column < 2; ++column)
            for (int row = 0; row < 2; ++row) {
                const QRect quarter(cards.left() + column * halfW, cards.top() + row * halfH, halfW, halfH);
                const QRect card = zt::xtest::findColourIn(screen, quizwizardCard, quarter);
                QVERIFY2(card.width() > halfW * 3 / 4 && card.height() > halfH * 3 / 4,
                         qPrintable(zt::xtest::screenRectText(card)));
            }
        QVERIFY(zt::xtest::findColourIn(screen, quizwizardCard,
                                        QRect(cards.center() - QPoint(1, 1), QSize(3, 3)), 6).isEmpty());

        // Card A 100 opened and answered right: counted right, 100 points.
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(cards.left() + halfW / 2, cards.top() + halfH / 2)));
        // The answers: the right one on top in the background the teacher
        // chose for it in the wizard's "Odpovědi", the other one white below.
        QRect answers, rightAnswer;
        zt::xtest::stillScreenWhen(x, [&](const QImage &now) {
            const QImage shown = now.convertToFormat(QImage::Format_RGB32);
            rightAnswer = zt::xtest::findColourIn(shown, quizwizardAnswerBackground, quizwizardAnswerArea(stage), 8);
            answers = zt::xtest::findColourIn(shown, Qt::white, quizwizardAnswerArea(stage), 8);
            return rightAnswer.height() > 20 && answers.top() > rightAnswer.center().y();
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-question.png"));
        QVERIFY2(rightAnswer.height() > 20 && answers.top() > rightAnswer.center().y(),
                 qPrintable(zt::xtest::screenRectText(rightAnswer) + QLatin1Char(' ')
                            + zt::xtest::screenRectText(answers)));
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(rightAnswer.left() + rightAnswer.width() / 4,
                                                   rightAnswer.center().y())));
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::quizResultButton(stage)));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &now) {
            return zt::xtest::quizCounterText(now, stage).contains(QStringLiteral("Správně:1"));
        });
        QString text = zt::xtest::quizCounterText(screen, stage);
        QVERIFY2(text.contains(QStringLiteral("Správně:1")) && text.contains(QStringLiteral("Chyba:0")),
                 qPrintable(text));
        // The score, the counter's third line.
        const QRect counter(stage.at(828, 104), stage.at(1020, 220));
        screen = zt::xtest::stillScreenWhen(x, [&](const QImage &now) {
            return zt::xtest::readScreenText(now, counter).contains(QStringLiteral("Skóre:100"));
        });
        text = zt::xtest::readScreenText(screen, counter);
        QVERIFY2(text.contains(QStringLiteral("Skóre:100")), qPrintable(text));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-played.png"));

        // The other three cards, each judged without an answer; after the
        // last one the evaluation shows the points and the words for them.
        QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::quizResultButton(stage)));
        for (int k = 1; k < 4; ++k) {
            const QRect quarter(cards.left() + (k / 2) * halfW, cards.top() + (k % 2) * halfH, halfW, halfH);
            zt::xtest::stillScreenWhen(x, [&](const QImage &now) {
                return zt::xtest::findColourIn(now, quizwizardCard, quarter).width() > halfW / 2;
            });
            QVERIFY(zt::xtest::clickOnScreen(x, quarter.center()));
            QRect shownRight, shownOther;
            zt::xtest::stillScreenWhen(x, [&](const QImage &now) {
                shownRight = zt::xtest::findColourIn(now, quizwizardAnswerBackground, quizwizardAnswerArea(stage), 8);
                shownOther = zt::xtest::findColourIn(now, Qt::white, quizwizardAnswerArea(stage), 8);
                return shownRight.height() > 20 && shownOther.height() > 20;
            });
            QVERIFY2(shownRight.height() > 20 && shownOther.height() > 20, qPrintable(QStringLiteral("card %1").arg(k)));
            QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::quizResultButton(stage)));
            QVERIFY(zt::xtest::clickOnScreen(x, zt::xtest::quizResultButton(stage)));
        }
        const QRect evaluation(stage.at(220, 200), stage.at(640, 400));
        QString said;
        zt::xtest::stillScreenWhen(x, [&](const QImage &now) {
            QImage inverted = now.copy();
            inverted.invertPixels();
            said = zt::xtest::readScreenText(inverted, evaluation);
            return said.contains(QStringLiteral("Vyhodnocení")) && said.contains(QStringLiteral("Mohlo"));
        });
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-evaluation.png"));
        QVERIFY2(said.contains(QStringLiteral("Body:100z600")) && said.contains(QStringLiteral("Mohlo")), qPrintable(said));

        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        // Opened again from the disk: the row and the file.
        const QVariantMap web = zt::xtest::readItemsByType(path).value(QStringLiteral("web"));
        QCOMPARE(web.value(QStringLiteral("src")).toString(), QStringLiteral("swf/user_swf/exc0001/tmpl24.html"));
        QCOMPARE(web.value(QStringLiteral("name")).toString(), QStringLiteral("Tabule"));
        const QString exercise = folder + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(!QFile::exists(exercise + QStringLiteral("/tmpl11_sample.xml")));
        QFile config(exercise + QStringLiteral("/tmpl24_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        QDomDocument doc;
        QVERIFY(doc.setContent(config.readAll()));
        const QDomElement workspace = doc.elementsByTagName(QStringLiteral("workspace")).item(0).toElement();
        QVERIFY(workspace.hasAttribute(QStringLiteral("mode_es5")));
        // Both evaluations on, as the wizard's file showed them.
        const QDomElement evaluationTag = doc.elementsByTagName(QStringLiteral("evaluation")).item(0).toElement();
        QCOMPARE(evaluationTag.attribute(QStringLiteral("score_evaluation")), QStringLiteral("on"));
        QCOMPARE(evaluationTag.attribute(QStringLiteral("text_evaluation")), QStringLiteral("on"));
        const QDomNodeList written = doc.elementsByTagName(QStringLiteral("question"));
        QCOMPARE(written.size(), 4);
        QStringList found;
        for (int i = 0; i < written.size(); ++i) {
            const QDomElement q = written.item(i).toElement();
            found << q.attribute(QStringLiteral("category")) + QLatin1Char('/') + q.attribute(QStringLiteral("value"))
                         + QLatin1Char('/') + q.firstChild().nodeValue().trimmed() + QLatin1Char('/')
                         + QString::number(q.elementsByTagName(QStringLiteral("answer")).size());
        }
        QCOMPARE(found, (QStringList{QStringLiteral("A/100/Otazka A1/2"), QStringLiteral("A/200/Otazka A2/2"),
                                     QStringLiteral("B/100/Otazka B1/2"), QStringLiteral("B/200/Otazka B2/2")}));
        const QDomElement right =
            written.item(0).toElement().elementsByTagName(QStringLiteral("answer")).item(0).toElement();
        QCOMPARE(right.attribute(QStringLiteral("type")).toLower(), QStringLiteral("ok"));
    }

    // "Kvíz..." with the wizard and a title page with "Zvirata" and "Mesta":
    // Next on the empty question takes it (Zvirata/100); "Pes" for Zvirata
    // with 200 points, then "Praha" typed for Mesta with 200 points; "< Zpět"
    // twice to the title page, "Další >" and "Ne" to "Zahodit dosud zadané
    // otázky?": "Praha" is back for Mesta with 200 points and Next stores it
    // so. With "Brno" for Mesta/100 the board is whole; saved, the quiz holds
    // the four questions as typed.
    void typedQuestionSurvivesTheTitlePage()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("kviz"));
        const QString path = folder + QStringLiteral("/kviz.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Kvíz"), QSize(1024, 768));
        const QString title = QStringLiteral("Quorvane - kviz.zt");
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, title, describedPath, QStringLiteral("kviz"), true);
        if (!window)
            return;
        const unsigned long wizard =
            insertFromPageMenu(x, describedPath, QStringLiteral("Cvičení"), QStringLiteral("Kvíz..."), quizwizardTitle);
        if (!wizard)
            return;
        click(QStringLiteral("nextButton"));
        typeIntoShown(wizard, QStringLiteral("name"), QStringLiteral("Pocty"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("edit:cat0="));
        expectDescribed(QStringLiteral("Titulní strana"));
        clickBox(QStringLiteral("cbTitlePage"));
        typeIntoShown(wizard, QStringLiteral("cat0"), QStringLiteral("Zvirata"));
        typeIntoShown(wizard, QStringLiteral("cat1"), QStringLiteral("Mesta"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("combo:cbCategory=Zvirata"));
        expectDescribed(QStringLiteral("Zvuk:"));
        if (QTest::currentTestFailed())
            return;

        // Nothing typed: Next takes the question as it is.
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Další otázka"));
        expectDescribed(QStringLiteral("Nenalezen žádný záznam s bodovou hodnotou 200."));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-empty-question.png"));
        if (QTest::currentTestFailed())
            return;

        // "Pes": Zvirata, the points moved on to the free 200.
        click(QStringLiteral("btnNew"));
        expectDescribed(QStringLiteral("combo:points=200"));
        typeIntoShown(wizard, QStringLiteral("text"), QStringLiteral("Pes"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Další otázka"));
        // "Praha": Mesta (the points stay on the 300 left free in Zvirata),
        // 200 points chosen one up.
        click(QStringLiteral("btnNew"));
        expectDescribed(QStringLiteral("edit:text="));
        openList(QStringLiteral("cbCategory"));
        keys.press(wizard, XK_Down);
        keys.press(wizard, XK_Return);
        expectDescribed(QStringLiteral("combo:cbCategory=Mesta"));
        expectDescribed(QStringLiteral("combo:points=300"));
        QVERIFY(chooseInCombo(x, keys, describedPath, wizard, QStringLiteral("points"), -1, QStringLiteral("200")));
        typeIntoShown(wizard, QStringLiteral("text"), QStringLiteral("Praha"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Další otázka"));
        if (QTest::currentTestFailed())
            return;

        // Back twice to the title page, on again, and "Ne" (the question's
        // escape answer) to letting the questions go.
        click(QStringLiteral("backButton"));
        expectDescribed(QStringLiteral("edit:text=Praha"));
        click(QStringLiteral("backButton"));
        expectDescribed(QStringLiteral("edit:cat0=Zvirata"));
        click(QStringLiteral("nextButton"));
        const unsigned long asked = zt::xtest::waitForDialog(x, QStringLiteral("Otázky"));
        QVERIFY2(asked, "no question before the questions go");
        expectDescribed(QStringLiteral("Zahodit dosud zadané otázky?"));
        keys.press(asked, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Otázky")));
        QStringList front = waitForDescribedFront(describedPath, QStringLiteral("edit:text=Praha"));
        zt::xtest::saveScreenshot(x, QStringLiteral("quizwizard-question-kept.png"));
        QVERIFY2(front.contains(QStringLiteral("edit:text=Praha")), qPrintable(front.join(QLatin1Char('|'))));
        QCOMPARE(describedValue(front, QStringLiteral("combo:cbCategory=")), QStringLiteral("Mesta"));
        QCOMPARE(describedValue(front, QStringLiteral("combo:points=")), QStringLiteral("200"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Pro každou kategorii musejí existovat záznamy se 100 a 200 body."));

        // "Brno": Mesta, 100 points (one up from the free 300 offered).
        click(QStringLiteral("btnNew"));
        expectDescribed(QStringLiteral("edit:text="));
        openList(QStringLiteral("cbCategory"));
        keys.press(wizard, XK_Down);
        keys.press(wizard, XK_Return);
        expectDescribed(QStringLiteral("combo:cbCategory=Mesta"));
        QVERIFY(chooseInCombo(x, keys, describedPath, wizard, QStringLiteral("points"), -1, QStringLiteral("100")));
        typeIntoShown(wizard, QStringLiteral("text"), QStringLiteral("Brno"));
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Další otázka"));
        if (QTest::currentTestFailed())
            return;
        click(QStringLiteral("nextButton"));
        expectDescribed(QStringLiteral("Zobrazit v konfigurátoru"));
        clickBox(QStringLiteral("showConf"));
        click(QStringLiteral("finishButton"));
        QVERIFY(zt::xtest::waitUntilGone(x, quizwizardTitle));
        newExercise(QStringLiteral("Pocty"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(saveNow().value(QStringLiteral("title")), title);
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end after its window was closed");

        QFile config(folder + QStringLiteral("/swf/user_swf/exc0001/tmpl11_sample.xml"));
        QVERIFY(config.open(QIODevice::ReadOnly));
        QDomDocument doc;
        QVERIFY(doc.setContent(config.readAll()));
        const QDomNodeList written = doc.elementsByTagName(QStringLiteral("question"));
        QStringList found;
        for (int i = 0; i < written.size(); ++i) {
            const QDomElement q = written.item(i).toElement();
            found << q.attribute(QStringLiteral("category")) + QLatin1Char('/') + q.attribute(QStringLiteral("value"))
                         + QLatin1Char('/') + q.firstChild().nodeValue().trimmed();
        }
        QCOMPARE(found, (QStringList{QStringLiteral("Zvirata/100/"), QStringLiteral("Zvirata/200/Pes"),
                                     QStringLiteral("Mesta/200/Praha"), QStringLiteral("Mesta/100/Brno")}));
    }
};

ZT_TEST_MAIN(TestQuizWizardProgram)
#include "tst_quizwizardprogram.moc"
