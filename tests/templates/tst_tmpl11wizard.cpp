// "Průvodce kvízem": the points still free in a category of the title page,
// the board check on the QuestionDone page with Next held back, a single
// category refused on the Title page, Back from QuestionDone taking the last
// question back with its answers, the question being typed kept across the
// Title page with its category and points, an empty one taken, the sizes its
// pictures are taken at, and the file Finish writes for templates 11 and 24.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/widgets/fileselect.h"
#include "templates/quiz/tmpl11wizard.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest/QtTest>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

// Page ids used throughout: 2 is the Title page, 3 Questions, 4 QuestionDone, 5 the page with the
// allotment and 6 the last one with Finish. Each test builds its own wizard; m_folder is the only
// state they share, and init() sets it anew.
class TestTmpl11Wizard : public QObject {
    Q_OBJECT

    QString m_folder;

    // Looks a widget up by type and object name in the whole wizard, whichever page is current.
    // Q_ASSERT is compiled out of release builds, so there a wrong name would give a null pointer.
    template <typename T>
    T *part(QWidget &wizard, const char *name)
    {
        T *widget = wizard.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    // click() does nothing on a disabled button, and a page may refuse to be left, so callers
    // compare currentId() after it.
    void next(zt::Tmpl11Wizard &wizard) { wizard.button(QWizard::NextButton)->click(); }
    void back(zt::Tmpl11Wizard &wizard) { wizard.button(QWizard::BackButton)->click(); }

    // A copy of the list as it stands now; it has to be read again after a change of category.
    QStringList points(zt::Tmpl11Wizard &wizard)
    {
        QComboBox *box = part<QComboBox>(wizard, "points");
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    }

    // From the start to the Questions page, with all settings; categories
    // empty: no title page.
    void toQuestions(zt::Tmpl11Wizard &wizard, const QStringList &categories)
    {
        // QWizard enters its first page when it is shown, so this comes before the first Next.
        wizard.show();
        part<QRadioButton>(wizard, "showAll")->setChecked(true);
        next(wizard);
        part<QLineEdit>(wizard, "name")->setText(QStringLiteral("Kvíz"));
        next(wizard);
        // A failed QCOMPARE returns from this helper only and the calling test runs on, which is
        // why tests check the page id again where it matters.
        QCOMPARE(wizard.currentId(), 2);
        // The names go to cat0, cat1 and so on in list order, so the list can't be longer than the
        // rows of the page.
        if (!categories.isEmpty()) {
            part<QCheckBox>(wizard, "cbTitlePage")->setChecked(true);
            for (int i = 0; i < categories.size(); ++i)
                wizard.findChild<QLineEdit *>(QStringLiteral("cat%1").arg(i))->setText(categories[i]);
        }
        // The title page checks its categories here. If it refuses them the wizard stays on page
        // 2, and no page id is compared after this Next so that a test can expect just that.
        next(wizard);
    }

    // One question on the Questions page, then Next to QuestionDone.
    void confirm(zt::Tmpl11Wizard &wizard, const QString &text, int category, const QString &value)
    {
        // The wizard has to be on the Questions page already; after an earlier question that means
        // clicking btnNew first.
        QCOMPARE(wizard.currentId(), 3);
        part<QLineEdit>(wizard, "text")->setText(text);
        // A negative category leaves the box alone, for a wizard without a title page. The
        // category is set before the points, because changing it rebuilds the list of points still
        // free.
        if (category >= 0)
            part<QComboBox>(wizard, "cbCategory")->setCurrentIndex(category);
        part<QComboBox>(wizard, "points")->setCurrentText(value);
        // This Next stores the question and opens QuestionDone, so questionCount() has grown by
        // one when confirm() returns.
        next(wizard);
        QCOMPARE(wizard.currentId(), 4);
    }

    QString written(const QString &name) const
    {
        // If the file is missing the result is an empty string, which then fails the caller's
        // parsing or contains() check.
        QFile file(m_folder + QLatin1Char('/') + name);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

private slots:
    // Qt Test runs this before every test function and every data row, so no test sees files
    // written by another.
    void init()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        // The wizards get the exercise folder as a path relative to the document, so the document
        // directory must be set before one is built.
        zt::setCurrentDocumentDir(document, 0);
        // Has to match the "swf/user_swf/exc0001" passed to the wizards, since written() looks for
        // their files here.
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
    }

    void boardOfCategoriesAndPoints()
    {
        zt::Tmpl11Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl11.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce kvízem"));
        toQuestions(wizard, {QStringLiteral("A"), QStringLiteral("B")});
        QCOMPARE(wizard.currentId(), 3);
        // With a title page the questions form a board, and an unused category offers its five
        // values in hundreds.
        QCOMPARE(points(wizard), (QStringList{"100", "200", "300", "400", "500"}));
        QCOMPARE(part<QComboBox>(wizard, "points")->currentText(), QStringLiteral("100"));
        confirm(wizard, QStringLiteral("A1"), 0, QStringLiteral("100"));
        part<QPushButton>(wizard, "btnNew")->click();
        QCOMPARE(wizard.currentId(), 3);
        // A1 took 100 in category A, so that value has left the list and 200, the lowest one free,
        // is preselected.
        QCOMPARE(points(wizard), (QStringList{"200", "300", "400", "500"}));
        QCOMPARE(part<QComboBox>(wizard, "points")->currentText(), QStringLiteral("200"));
        // Free points are counted per category: B still has all five although A has used 100.
        part<QComboBox>(wizard, "cbCategory")->setCurrentIndex(1);
        QCOMPARE(points(wizard).size(), 5);
        // Back to A, so that the next question starts from the category whose list was shortened.
        part<QComboBox>(wizard, "cbCategory")->setCurrentIndex(0);
        confirm(wizard, QStringLiteral("A2"), 0, QStringLiteral("200"));
        part<QPushButton>(wizard, "btnNew")->click();
        confirm(wizard, QStringLiteral("B1"), 1, QStringLiteral("100"));
        // Stored so far are A 100, A 200 and B 100. B lacks its 200, so the message appears and
        // Next is disabled.
        QCOMPARE(part<QLabel>(wizard, "message")->text(),
                 QStringLiteral("Pro každou kategorii musejí existovat záznamy se 100 a 200 body."));
        QVERIFY(!wizard.button(QWizard::NextButton)->isEnabled());
        part<QPushButton>(wizard, "btnNew")->click();
        confirm(wizard, QStringLiteral("B2"), 1, QStringLiteral("200"));
        // The check is made again for each stored question: with B 200 in place the message goes
        // and Next is released.
        QVERIFY(part<QLabel>(wizard, "message")->text().isEmpty());
        QVERIFY(wizard.button(QWizard::NextButton)->isEnabled());
        QCOMPARE(wizard.questionCount(), 4);
        next(wizard);
        QCOMPARE(wizard.currentId(), 5);
        next(wizard);
        QCOMPARE(wizard.currentId(), 6);
        // Unticked, so that Finish doesn't open the configurator, a modal window that would wait
        // for an answer here.
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QDomDocument doc;
        QVERIFY(doc.setContent(written(QStringLiteral("tmpl11_sample.xml"))));
        // The file keeps the order of entry, so item 3 is the last question, B2. Its category is
        // written by name, not by index.
        const QDomNodeList questions = doc.elementsByTagName(QStringLiteral("question"));
        QCOMPARE(questions.size(), 4);
        QCOMPARE(questions.item(3).toElement().attribute(QStringLiteral("category")), QStringLiteral("B"));
        QCOMPARE(questions.item(3).toElement().attribute(QStringLiteral("value")), QStringLiteral("200"));
    }

    void oneCategoryStaysOnTheTitlePage()
    {
        zt::Tmpl11Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl11.html"));
        // Created before toQuestions(), because the box opens during the last Next inside that
        // helper.
        ModalAnswerer ok(zt::test::clickButton(QMessageBox::Ok));
        toQuestions(wizard, {QStringLiteral("Fyzika")});
        QCOMPARE(ok.texts(), QStringList{QStringLiteral("Zadejte prosím nejméně 2 kategorie.")});
        // The refusal keeps the wizard on the Title page, with the category still to be completed.
        QCOMPARE(wizard.currentId(), 2);
    }

    void backTakesTheLastQuestionBackWithItsAnswers()
    {
        zt::Tmpl11Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl11.html"));
        toQuestions(wizard, {});
        // Without a title page the points come from a plain list of 21 values starting at 1, not
        // from the board's hundreds.
        QCOMPARE(points(wizard).size(), 21);
        QCOMPARE(part<QComboBox>(wizard, "points")->currentText(), QStringLiteral("1"));
        QVERIFY(!part<QComboBox>(wizard, "cbCategory")->isVisible());
        zt::Tmpl11AnswerData answer;
        answer.text = QStringLiteral("ano");
        answer.right = true;
        // The answer is put straight into the question being edited, without the answers editor.
        // That has to happen before confirm(), whose Next moves the question to the stored ones.
        wizard.questionsPage()->currentQuestion()->answers << answer;
        // -1 skips the category box, which is hidden without a title page.
        confirm(wizard, QStringLiteral("Q1"), -1, QStringLiteral("3"));
        QCOMPARE(wizard.questionCount(), 1);
        // Without a title page the board check says nothing.
        QVERIFY(wizard.button(QWizard::NextButton)->isEnabled());
        // Back from QuestionDone removes the last stored question and makes it the one being
        // edited, so the count falls from 1 to 0 while its answer and text stay.
        back(wizard);
        QCOMPARE(wizard.currentId(), 3);
        QCOMPARE(wizard.questionCount(), 0);
        QCOMPARE(wizard.questionsPage()->currentQuestion()->answers.size(), 1);
        QCOMPARE(part<QLineEdit>(wizard, "text")->text(), QStringLiteral("Q1"));
        // Going on again without typing stores the same question once, with its answer and its 3
        // points, and no second copy.
        next(wizard);
        QCOMPARE(wizard.questionCount(), 1);
        QCOMPARE(wizard.questionsPage()->questions().first()->answers.size(), 1);
        QCOMPARE(wizard.questionsPage()->questions().first()->value, 3);
    }

    // Back to the Title page and on again: the question being typed stays,
    // and its points while the title page is as it was (a board counts by
    // hundreds). Next takes any entry, also a question with nothing to ask.
    void questionBeingTypedSurvivesTheTitlePage()
    {
        zt::Tmpl11Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl11.html"));
        toQuestions(wizard, {});
        QLineEdit *text = part<QLineEdit>(wizard, "text");
        text->setText(QStringLiteral("Kolik je 2+2?"));
        part<QComboBox>(wizard, "points")->setCurrentText(QStringLiteral("3"));
        // One trip to the Title page and back. -1 leaves the cbTitlePage box untouched, 0 clears
        // it and 1 ticks it.
        const auto backAndOn = [&](int titlePage) {
            back(wizard);
            QCOMPARE(wizard.currentId(), 2);
            if (titlePage >= 0)
                part<QCheckBox>(wizard, "cbTitlePage")->setChecked(titlePage == 1);
            next(wizard);
            QCOMPARE(wizard.currentId(), 3);
        };
        // Nothing changes on the Title page, so text and points come through.
        backAndOn(-1);
        QCOMPARE(text->text(), QStringLiteral("Kolik je 2+2?"));
        QCOMPARE(part<QComboBox>(wizard, "points")->currentText(), QStringLiteral("3"));
        // Clearing a box that is already clear isn't a change of mode either, so the 3 points
        // stay.
        backAndOn(0);
        QCOMPARE(part<QComboBox>(wizard, "points")->currentText(), QStringLiteral("3"));
        // The names are set while the Questions page is current. The line edits exist on the other
        // page all the same, and the trip below only has to tick the box.
        wizard.findChild<QLineEdit *>(QStringLiteral("cat0"))->setText(QStringLiteral("A"));
        wizard.findChild<QLineEdit *>(QStringLiteral("cat1"))->setText(QStringLiteral("B"));
        backAndOn(1);
        QCOMPARE(text->text(), QStringLiteral("Kolik je 2+2?"));
        // Now it is a board and 3 is not among its values, so the selection falls to the first
        // free one, 100. The text isn't affected.
        QCOMPARE(part<QComboBox>(wizard, "points")->currentText(), QStringLiteral("100"));
        QVERIFY(part<QComboBox>(wizard, "cbCategory")->isVisible());
        backAndOn(0);
        QCOMPARE(text->text(), QStringLiteral("Kolik je 2+2?"));
        // Leaving the board rebuilds the plain list and selects its first value; the 3 chosen
        // earlier is not brought back.
        QCOMPARE(part<QComboBox>(wizard, "points")->currentText(), QStringLiteral("1"));

        // Blanks only, nothing chosen, no answers: taken as it is.
        text->setText(QStringLiteral("  "));
        {
            // Limited to this block, so it covers the one Next. Without it an unexpected box would
            // hold up the test instead of failing the check below.
            ModalAnswerer none(zt::test::clickButton(QMessageBox::Ok));
            next(wizard);
            QVERIFY(none.texts().isEmpty());
        }
        QCOMPARE(wizard.currentId(), 4);
        QCOMPARE(wizard.currentPage()->subTitle(), QStringLiteral("Otázka byla vložena."));
        QCOMPARE(wizard.questionCount(), 1);
        // The text is stored as typed and not trimmed.
        QCOMPARE(wizard.questionsPage()->questions().first()->text, QStringLiteral("  "));
        QVERIFY(wizard.questionsPage()->questions().first()->answers.isEmpty());
        // An empty one after it too.
        part<QPushButton>(wizard, "btnNew")->click();
        QCOMPARE(wizard.currentId(), 3);
        // btnNew starts from a blank question; the blanks of the previous one don't carry over.
        QVERIFY(text->text().isEmpty());
        next(wizard);
        QCOMPARE(wizard.currentId(), 4);
        QCOMPARE(wizard.questionCount(), 2);
        back(wizard);
        QCOMPARE(wizard.currentId(), 3);
        // Only the last of the two stored questions is taken back.
        QCOMPARE(wizard.questionCount(), 1);
    }

    // A question typed on a board ("Mesta", 200 points), Back from
    // QuestionDone and from the question to the Title page, Next: asked
    // whether to let the questions go, the question being typed keeps its
    // category and points whatever the answer, and Next stores it so.
    void categoryAndPointsSurviveTheTitlePage_data()
    {
        // "answer" is the button clicked in the box, and "stored" lists the questions expected at
        // the end as category index/points/text.
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("stored");
        // Praha is in both lists because it is being edited, not stored, when the box opens. The
        // answer decides only about Pes.
        QTest::newRow("kept") << int(QMessageBox::No) << QStringList{"0/200/Pes", "1/200/Praha"};
        QTest::newRow("let go") << int(QMessageBox::Yes) << QStringList{"1/200/Praha"};
    }
    void categoryAndPointsSurviveTheTitlePage()
    {
        QFETCH(int, answer);
        QFETCH(QStringList, stored);
        zt::Tmpl11Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl11.html"));
        toQuestions(wizard, {QStringLiteral("Zvirata"), QStringLiteral("Mesta")});
        confirm(wizard, QStringLiteral("Pes"), 0, QStringLiteral("200"));
        part<QPushButton>(wizard, "btnNew")->click();
        confirm(wizard, QStringLiteral("Praha"), 1, QStringLiteral("200"));
        // This Back takes Praha out of the stored questions and into the editor; the next one goes
        // on to the Title page and leaves Pes stored.
        back(wizard);
        QCOMPARE(wizard.currentId(), 3);
        back(wizard);
        QCOMPARE(wizard.currentId(), 2);
        {
            // Alive only for this Next, so the texts compared below belong to this step alone.
            ModalAnswerer asked(zt::test::clickButton(QMessageBox::StandardButton(answer)));
            next(wizard);
            // The question is put although the title page wasn't altered in between.
            QCOMPARE(asked.texts(), QStringList{QStringLiteral("Zahodit dosud zadané otázky?")});
        }
        QCOMPARE(wizard.currentId(), 3);
        QCOMPARE(part<QLineEdit>(wizard, "text")->text(), QStringLiteral("Praha"));
        // Mesta is the second category, so a box merely reset to its start would show Zvirata and
        // fail here.
        QCOMPARE(part<QComboBox>(wizard, "cbCategory")->currentText(), QStringLiteral("Mesta"));
        QCOMPARE(part<QComboBox>(wizard, "points")->currentText(), QStringLiteral("200"));
        // Stores Praha again. After "let go" it is the only question, after "kept" it follows Pes.
        next(wizard);
        QStringList found;
        for (const zt::Tmpl11QuestionData *q : wizard.questionsPage()->questions())
            found << QStringLiteral("%1/%2/%3").arg(q->category).arg(q->value).arg(q->text);
        QCOMPARE(found, stored);
        // The next question starts on the first category.
        part<QPushButton>(wizard, "btnNew")->click();
        // The category of the question before, Mesta, is not carried over to a new one.
        QCOMPARE(part<QComboBox>(wizard, "cbCategory")->currentText(), QStringLiteral("Zvirata"));
    }

    // A background colour chosen for an answer in the answers editor reaches
    // the file, as from the configurator; answers without one write none.
    void answerBackgroundReachesTheFile()
    {
        zt::Tmpl11Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl11.html"));
        toQuestions(wizard, {});
        zt::Tmpl11AnswerData coloured;
        coloured.text = QStringLiteral("ano");
        coloured.right = true;
        // In the file this becomes #faf0c8: 250 is fa, 240 is f0 and 200 is c8.
        coloured.bgColor = QColor(250, 240, 200);
        zt::Tmpl11AnswerData plain;
        plain.text = QStringLiteral("ne");
        // The coloured answer goes first, and the checks on items 0 and 1 below rely on that
        // order.
        wizard.questionsPage()->currentQuestion()->answers << coloured << plain;
        confirm(wizard, QStringLiteral("Q1"), -1, QStringLiteral("2"));
        // From QuestionDone over page 5 to page 6, the one that has Finish.
        next(wizard);
        next(wizard);
        QCOMPARE(wizard.currentId(), 6);
        part<QCheckBox>(wizard, "showConf")->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        QDomDocument doc;
        QVERIFY(doc.setContent(written(QStringLiteral("tmpl11_sample.xml"))));
        const QDomNodeList answers = doc.elementsByTagName(QStringLiteral("answer"));
        QCOMPARE(answers.size(), 2);
        QCOMPARE(answers.item(0).toElement().attribute(QStringLiteral("background_color")), QStringLiteral("#faf0c8"));
        // The attribute has to be missing altogether; an empty one would fail here too.
        QVERIFY(!answers.item(1).toElement().hasAttribute(QStringLiteral("background_color")));
    }

    // A picture chosen for a question is taken as the configurator takes it
    // (its second picture fills a 400 x 400 area on the stage), a card picture
    // of the title page cut down to 120 x 80.
    void picturesTakenAtTheirSizes()
    {
        // Static, so that the lambda below can use it without a capture.
        static QString picture;
        picture = TestEnv::freshDir(QStringLiteral("pictures")) + QStringLiteral("/photo.png");
        // Larger than the 120 x 80 of a card on both sides, yet inside 400 x 400, so one file
        // shows both the shrinking and the leaving alone.
        QImage image(400, 300, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QVERIFY(image.save(picture));
        // Replaces the file dialog for all FileSelect widgets, so a click on "select" gets this
        // path at once. It stays in force until it is reset with nullptr.
        zt::FileSelect::setOpenFileDialog(
            [](QWidget *, const QString &, const QString &, const QString &) { return picture; });
        zt::Tmpl11Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl11.html"));
        // The way is walked by hand instead of with toQuestions(), because the card picture must
        // be chosen while the Title page is still current.
        wizard.show();
        part<QRadioButton>(wizard, "showAll")->setChecked(true);
        next(wizard);
        next(wizard);
        part<QCheckBox>(wizard, "cbTitlePage")->setChecked(true);
        part<QLineEdit>(wizard, "cat0")->setText(QStringLiteral("A"));
        part<QLineEdit>(wizard, "cat1")->setText(QStringLiteral("B"));
        // The first category's card picture: the first chooser of the grid.
        QList<zt::FileSelect *> cards = wizard.currentPage()->findChildren<zt::FileSelect *>();
        // first() must not be called on an empty list, so this check comes before it.
        QVERIFY(!cards.isEmpty());
        cards.first()->findChild<QToolButton *>(QStringLiteral("select"))->click();
        next(wizard);
        QCOMPARE(wizard.currentId(), 3);
        // Needs the Questions page: this is the second picture of the question being edited.
        part<zt::FileSelect>(wizard, "image2")->findChild<QToolButton *>(QStringLiteral("select"))->click();
        // Puts the normal dialog back for whatever runs later in this process.
        zt::FileSelect::setOpenFileDialog(nullptr);
        // Stores the question, without any text, so that the XML below contains it.
        next(wizard);

        QDomDocument doc;
        // The XML is taken from the wizard without Finish. The picture files are nevertheless in
        // the exercise folder by now, as the sizes read from there show.
        QVERIFY(doc.setContent(wizard.configXml()));
        const QDomElement question = doc.elementsByTagName(QStringLiteral("question")).item(0).toElement();
        // The question was left in the first category, A, and carries the card picture chosen for
        // that category.
        const QString card = question.attribute(QStringLiteral("card_bg"));
        const QString second =
            question.elementsByTagName(QStringLiteral("opt_img_area")).item(0).toElement().attribute(QStringLiteral("src"));
        QVERIFY2(!card.isEmpty() && !second.isEmpty(), qPrintable(card + QLatin1Char('|') + second));
        const QSize cardSize = QImage(m_folder + QLatin1Char('/') + card).size();
        // Cut down in proportion, 400 x 300 would come to about 106 x 80; only the limits are
        // checked. isEmpty() rules out a picture that failed to load, whose size would otherwise
        // pass both limits.
        QVERIFY2(cardSize.width() <= 120 && cardSize.height() <= 80 && !cardSize.isEmpty(),
                 qPrintable(QStringLiteral("%1 x %2").arg(cardSize.width()).arg(cardSize.height())));
        // 400 x 300 fits the area already, so the picture must be neither shrunk nor enlarged.
        QCOMPARE(QImage(m_folder + QLatin1Char('/') + second).size(), QSize(400, 300));
    }

    void fileOfTheWizard_data()
    {
        // The page name given to the wizard decides which sample file Finish writes.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("file");
        QTest::newRow("quiz") << "tmpl11.html" << "tmpl11_sample.xml";
        QTest::newRow("new quiz") << "tmpl24.html" << "tmpl24_sample.xml";
    }
    void fileOfTheWizard()
    {
        QFETCH(QString, page);
        QFETCH(QString, file);
        zt::Tmpl11Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), page);
        toQuestions(wizard, {});
        // All three questions take 2 points. Without a board a value isn't used up, so confirm()
        // finds it each time.
        for (int i = 0; i < 3; ++i) {
            // The first question has its page open already; only the later ones need btnNew.
            if (i > 0)
                part<QPushButton>(wizard, "btnNew")->click();
            confirm(wizard, QStringLiteral("Q%1").arg(i + 1), -1, QStringLiteral("2"));
        }
        next(wizard);
        QCOMPARE(wizard.currentId(), 5);
        part<QCheckBox>(wizard, "cbAllot")->setChecked(true);
        // As many choices as there are questions, here 3.
        QCOMPARE(part<QComboBox>(wizard, "allotCount")->count(), 3);
        next(wizard);
        // "Zobrazit v konfigurátoru": the configurator in the wizard's template mode.
        bool modeShown = false;
        QString shownTitle;
        // showConf is left ticked in this test, so Finish opens the configurator. What it shows
        // has to be noted inside the callback, because the window is closed before click()
        // returns.
        ModalAnswerer configurator([&modeShown, &shownTitle](QWidget *modal) {
            shownTitle = modal->windowTitle();
            modeShown = modal->findChild<QSpinBox *>(QStringLiteral("modeES5SpinBox"))->isEnabled();
            modal->close();
        });
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(shownTitle, QStringLiteral("Konfigurátor kvízu"));
        // The mode box is enabled for tmpl24 and disabled for tmpl11, which tells the two template
        // modes apart.
        QCOMPARE(modeShown, file == QLatin1String("tmpl24_sample.xml"));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = written(file);
        // Checked on the raw text, because a parsed document would no longer show the line break
        // directly after the opening tag.
        QVERIFY(text.contains(QStringLiteral("background=\"#555555\">\n<score")));
        // Names that must not turn up anywhere in the file, for template 24 no more than for 11.
        QVERIFY(!text.contains(QStringLiteral("question_layout")));
        QVERIFY(!text.contains(QStringLiteral("mode_es5")));
        QVERIFY(!text.contains(QStringLiteral("background_color")));
        QDomDocument doc;
        QVERIFY(doc.setContent(text));
        QCOMPARE(doc.elementsByTagName(QStringLiteral("header")).item(0).toElement().attribute(QStringLiteral("top")),
                 QStringLiteral("0"));
        // cbAllot was ticked but no number chosen in allotCount, and the file gets 1.
        QCOMPARE(doc.elementsByTagName(QStringLiteral("question_area")).item(0).toElement().attribute(
                     QStringLiteral("count")),
                 QStringLiteral("1"));
        QCOMPARE(doc.elementsByTagName(QStringLiteral("question")).size(), 3);
        // Without a title page a question has no category attribute at all, not even an empty one.
        QVERIFY(!doc.elementsByTagName(QStringLiteral("question")).item(0).toElement().hasAttribute(
            QStringLiteral("category")));
    }
};

ZT_TEST_MAIN(TestTmpl11Wizard)
#include "tst_tmpl11wizard.moc"
