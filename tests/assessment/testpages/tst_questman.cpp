// The test page generator: the text wrapper and the test_quest rule, the size
// of a specifying picture, the line height measured in a web page, and
// questions laid out on a page of a real document and scene: the page-bottom
// checks, the block heights, the answer list of the choice mode, the undo of
// a refused row, and the chapter choice of "Hotovo".
#include "assessment/submit/submittest.h"
#include "assessment/submit/submittestviews.h"
#include "assessment/testpages/questman.h"
#include "common/paths/documentpaths.h"
#include "common/widgets/datatablemodel.h"
#include "dialogs/exercises/exercisehost.h"
#include "scene/items/choice/singlechoiceitem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/items/text/textitem.h"
#include "scene/scenefixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlError>

using namespace zt;
using zt::test::ModalAnswerer;

namespace {

// Inserts questions through the generator of a QuestMan dialog and reads the outcome back from the
// item rows, the scene and the dialog. GeneratorFixture supplies the page, the media folder and
// this host, which hands the generator the scene for as long as it is registered. A test first
// adds questions to the document, often replaces the line measurement by a fixed number, then
// calls insert(), which collects refusals in said. Positions build up from one insert to the next
// within a dialog, so the order of the inserts matters. The first tests need no page and check the
// helper functions alone.
struct PageSceneHost : ExerciseHost {
    FreeHandScene *scene;
    explicit PageSceneHost(FreeHandScene *s) : scene(s) { setExerciseHost(this); }
    ~PageSceneHost() override { setExerciseHost(nullptr); }
    FreeHandScene *pageScene() override { return scene; }
    int insertScriptItem(const QString &, bool) override { return -1; }
    void showCurrentPage() override {}
    bool gotoPageById(int) override { return false; }
};

// A page with its document and scene from the base, plus the dialog under test. The base is built
// first, so the scene already exists when the host takes its pointer.
struct GeneratorFixture : scenefixture::Page {
    PageSceneHost host;
    std::unique_ptr<QuestMan> dialog;
    QStringList said;

    explicit GeneratorFixture(const QString &name, int pageHeight = 800)
        : Page(name), host(scene.get())
    {
        // The width of 600 is what the expected widths such as 600 - 128 rest on; only the height
        // varies between tests.
        doc->setPageSize(pageId, 600, pageHeight, 0);
        // The media folder is the document's path plus ".files". It has to exist before a test
        // saves a picture under images.
        const QString media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/images"));
        setCurrentDocumentDir(media, 0);
    }
    // The dialog goes first, while the host is still registered and the base's document and scene
    // are alive.
    ~GeneratorFixture() { dialog.reset(); }
    // A question with answers, the one of the index right (-1: none, a list
    // of several: each of them right).
    int question(const QString &text, const QList<int> &right, int answers = 3, int itemId = 0,
                 const QString &chapter = QString())
    {
        const int id = doc->insertQuestion(text, itemId, chapter);
        // Answers are numbered from 1 in the store, but their texts and the right list count from
        // 0: question("Q", {1}) stores "Q 0", "Q 1" and "Q 2", with "Q 1" right.
        for (int i = 0; i < answers; ++i)
            doc->insertAnswer(id, i + 1, QStringLiteral("%1 %2").arg(text).arg(i), 0, right.contains(i) ? 1 : 0);
        return id;
    }
    // The dialog is made on first use, so a test can prepare the document beforehand. After
    // dialog.reset() the next call makes a fresh one, which done() relies on.
    GenTestInsert *generator()
    {
        if (!dialog)
            dialog.reset(new QuestMan);
        return dialog->generator();
    }
    // "Vložit" of the question; the refusal said, if any, is kept.
    void insert(int questionId)
    {
        // A message box would block detailExec(), so it is answered from within: its title and
        // text are noted as "title: text" and it is accepted.
        ModalAnswerer answer([this](QWidget *m) {
            auto *box = qobject_cast<QMessageBox *>(m);
            said << box->windowTitle() + ": " + box->text();
            box->accept();
        });
        // One insert may bring up more than one box, as when the store reports a failure before
        // the generator does.
        answer.setRepeat(true);
        // The question has to be set before detailExec(), which does the inserting.
        generator()->setDetail(questionId, 0, 0);
        generator()->detailExec();
    }
    // Rows of this page by type. Tests pass an empty type to look at the page's items as a whole.
    QList<FileItem> rows(const QString &type) const
    {
        return ScrivoFile::findItems(-1, pageId, type, QString(), QString());
    }
};

} // namespace

class TestQuestMan : public QObject {
    Q_OBJECT
private slots:
    void wrapperAndRule_data();
    void wrapperAndRule();
    void pictureSize_data();
    void pictureSize();
    void rightAnswers_data();
    void rightAnswers();
    void lineHeight();
    void pageBottom_data();
    void pageBottom();
    void blockHeight_data();
    void blockHeight();
    void specifyingItem_data();
    void specifyingItem();
    void choiceMode();
    void refusedRowUndone();
    void done();
};

void TestQuestMan::wrapperAndRule_data()
{
    QTest::addColumn<QString>("styles");
    QTest::addColumn<QString>("ruled");
    // The appended rule starts with a line break, so a second pass recognises it and adds nothing.
    const QString added = QStringLiteral("\n.test_quest {}");
    QTest::newRow("none") << "" << added;
    // A rule with no line break before it is not recognised, so another one is appended even
    // though the class is already there.
    QTest::newRow("at the very start") << ".test_quest {}" << ".test_quest {}" + added;
    QTest::newRow("after a line break") << "p {}\n.test_quest { color: red }" << "p {}\n.test_quest { color: red }";
    QTest::newRow("after a return") << "p {}\r.test_quest{}" << "p {}\r.test_quest{}";
    // A longer class name that merely begins with test_quest does not count as the rule.
    QTest::newRow("other class") << "p {}\n.test_questx {}" << "p {}\n.test_questx {}" + added;
}

void TestQuestMan::wrapperAndRule()
{
    QFETCH(QString, styles);
    QFETCH(QString, ruled);
    QCOMPARE(withTestQuestRule(styles), ruled);
    // Once added, the rule is found.
    QCOMPARE(withTestQuestRule(ruled), ruled);
    // The text goes into the page as it is: the "<" is not escaped, so markup in a question stays
    // markup.
    QCOMPARE(testTextHtml("a < b"),
             QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                            "</head><body style=\"font-size: 8pt; font-family: Arial\"><DIV class=\"test_quest\">"
                            "a < b</DIV></body></html>"));
}

void TestQuestMan::pictureSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("beside");
    // Pictures are fitted into 128 by 150 with their shape kept. Here the width decides: 200 * 128
    // / 400 = 64.
    QTest::newRow("wide") << QSize(400, 200) << QSize(128, 64);
    // Here the height decides: 100 * 150 / 300 = 50.
    QTest::newRow("tall") << QSize(100, 300) << QSize(50, 150);
    QTest::newRow("no size") << QSize(0, 0) << QSize(128, 128);
    // One missing side is enough to make the shape unknown, and the result is the same 128 square
    // as with no size at all.
    QTest::newRow("no height") << QSize(50, 0) << QSize(128, 128);
    // 1 * 128 / 256 is 0.5, which becomes 1, so a very flat picture keeps a visible height.
    QTest::newRow("half rounds up") << QSize(256, 1) << QSize(128, 1);
    QTest::newRow("the box's shape") << QSize(128, 150) << QSize(128, 150);
}

void TestQuestMan::pictureSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, beside);
    QCOMPARE(specifyingPictureSize(picture.width(), picture.height()), beside);
}

void TestQuestMan::rightAnswers_data()
{
    QTest::addColumn<QList<int>>("right");
    QTest::addColumn<int>("answers");
    QTest::addColumn<int>("index");
    // The index is that of the single right answer, counted from 0; -1 stands for none right and
    // -2 for several.
    QTest::newRow("second of three") << QList<int>{1} << 3 << 1;
    QTest::newRow("none right") << QList<int>{} << 3 << -1;
    QTest::newRow("two right") << QList<int>{0, 2} << 3 << -2;
    QTest::newRow("no answers") << QList<int>{} << 0 << -1;
}

void TestQuestMan::rightAnswers()
{
    QFETCH(QList<int>, right);
    QFETCH(int, answers);
    QFETCH(int, index);
    GeneratorFixture f("rightanswers");
    const int id = f.question("Q", right, answers);
    QStringList texts;
    QCOMPARE(f.generator()->collectAnswers(texts, id), index);
    // With several right answers only the code -2 is checked, not how many texts were collected.
    if (index != -2)
        QCOMPARE(texts.size(), answers);
    QCOMPARE(f.generator()->detailButtonEnabled(0, 0), index >= 0);
    QCOMPARE(f.generator()->detailButtonText(0, 0), QStringLiteral("Vložit"));
    // insert() calls detailExec() directly, past the disabled button, so the refusal has to come
    // from the insertion itself.
    f.insert(id);
    if (index < 0) {
        QCOMPARE(f.said, QStringList{"Nelze vložit: Otázka nemá jednu správnou odpověď."});
        // A refused question leaves no item of any type behind.
        QVERIFY(f.rows(QString()).isEmpty());
    } else {
        QVERIFY(f.said.isEmpty());
        QCOMPARE(f.rows("textfield").size(), 1);
    }
}

void TestQuestMan::lineHeight()
{
    // Read once the page has loaded and its onload script has run.
    const int plain = measuredTestLineHeight(QString());
    // The bounds are wide because the default height depends on the fonts of the machine.
    QVERIFY2(plain > 5 && plain < 40, qPrintable(QString::number(plain)));
    // A line height fixed by the style does not depend on fonts, so it can be compared exactly.
    const int large = measuredTestLineHeight(".test_quest { font-size: 40px; line-height: 60px }");
    QCOMPARE(large, 60);
    // A text the style hides measures 0, which is a measure all the same.
    QCOMPARE(measuredTestLineHeight(".test_quest { display: none }"), 0);
}

void TestQuestMan::pageBottom_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("accepted");
    // A block takes at least 150, and the first one starts at 0: a page of 149 has no room for it,
    // a page of 150 just has.
    QTest::newRow("149") << 149 << false;
    QTest::newRow("150") << 150 << true;
}

void TestQuestMan::pageBottom()
{
    QFETCH(int, height);
    QFETCH(bool, accepted);
    GeneratorFixture f("pagebottom", height);
    const int id = f.question("Q", {0});
    // A fixed number replaces the measuring, so the layout does not depend on a web page or on
    // fonts.
    f.generator()->lineHeight = [](const QString &) { return 10; };
    f.insert(id);
    QCOMPARE(f.said.isEmpty(), accepted);
    QCOMPARE(f.rows("text").size(), accepted ? 1 : 0);
    if (!accepted)
        QCOMPARE(f.said, QStringList{"Nelze vložit: Další otázka se už na stránku nevejde."});
}

void TestQuestMan::blockHeight_data()
{
    QTest::addColumn<int>("lineHeight");
    QTest::addColumn<bool>("atLeast150");
    // The rows pair the line height with whether the first block stays within 150. A line of 200
    // makes the field 208 high, which alone is more than that.
    QTest::newRow("short block") << 10 << true;
    QTest::newRow("tall block") << 200 << false;
    QTest::newRow("zero line") << 0 << true;
    // A negative height means that no measure was had, unlike 0, which is used as a number.
    QTest::newRow("no measure") << -1 << true;
}

void TestQuestMan::blockHeight()
{
    QFETCH(int, lineHeight);
    QFETCH(bool, atLeast150);
    GeneratorFixture f("blockheight");
    // Only the first question has a chapter, and its right answer is the second one, "První 1".
    const int first = f.question("První", {1}, 3, 0, "Zvířata");
    const int second = f.question("Druhá", {0}, 2);
    f.generator()->lineHeight = [lineHeight](const QString &) { return lineHeight; };
    f.insert(first);
    f.insert(second);
    QVERIFY(f.said.isEmpty());
    const QList<FileItem> texts = f.rows("text");
    const QList<FileItem> fields = f.rows("textfield");
    QCOMPARE(texts.size(), 2);
    QCOMPARE(fields.size(), 2);
    const FileItem &text = texts.first();
    const FileItem &field = fields.first();
    QCOMPARE(text.src, testTextHtml("První"));
    // The left 128 are kept free for a specifying item even though this question has none. The
    // text gets the remaining 472 and a stored height of 150.
    QCOMPARE(QRect(text.left, text.top, text.width, text.height), QRect(128, 0, 600 - 128, 150));
    QCOMPARE(text.layer, 112);
    QVERIFY(text.visible);
    // The field under the laid-out question text, a measured line plus 8.
    const auto *item = qobject_cast<TextItem *>(f.scene->itemById(text.id)->toGraphicsObject());
    QVERIFY(item);
    // The field is placed by the height the scene item really takes, not by the 150 stored in the
    // row.
    QCOMPARE(field.top, int(item->size().height()));
    QVERIFY(field.top > 5);
    // A line of 10 gives 18, 200 gives 208 and 0 gives 8; without a measure the field is 22 high.
    QCOMPARE(field.height, lineHeight >= 0 ? lineHeight + 8 : 22);
    QCOMPARE(QRect(field.left, 0, field.width, 0), QRect(128, 0, 600 - 128, 0));
    auto *fieldItem = dynamic_cast<TextFieldItem *>(f.scene->itemById(field.id));
    QVERIFY(fieldItem);
    QCOMPARE(fieldItem->text(), QStringLiteral("První 1"));
    // The next block starts 150 lower, or under a taller block.
    const int end = field.top + field.height;
    QCOMPARE(end <= 150, atLeast150);
    // With a line of 10 the field ends within 150, so the next block starts at 150. With 200 it
    // ends at its top plus 208, and the next block starts there.
    const int block = qMax(end, 150);
    QCOMPARE(texts.at(1).top, block);
    // The second block follows the same rule measured from its own start: its height is the end of
    // its field less block, but at least 150.
    QCOMPARE(f.generator()->nextTop(), block + qMax(fields.at(1).top + fields.at(1).height - block, 150));
    // The style sheet gained its test_quest rule once.
    QCOMPARE(f.doc->titleStyles().count(".test_quest"), 1);
    // The second question has no chapter and adds no empty entry to the list.
    QCOMPARE(f.generator()->chapters(), QStringList{"Zvířata"});
}

void TestQuestMan::specifyingItem_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QSize>("stored");
    // An empty QSize() here means that no picture file is written, so the item's src leads to
    // nothing.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QString>("madeType");
    QTest::addColumn<QSize>("made");
    // When the picture loads, its own size counts: the stored 10 by 10 is ignored.
    QTest::newRow("wide picture") << "image" << QSize(10, 10) << QSize(400, 200) << "image" << QSize(128, 64);
    QTest::newRow("tall picture") << "image" << QSize(10, 10) << QSize(100, 300) << "image" << QSize(50, 150);
    QTest::newRow("picture not loading, no size") << "image" << QSize(0, 0) << QSize() << "image" << QSize(128, 128);
    // Without a picture the stored size is fitted instead: 300 * 150 / 600 = 75.
    QTest::newRow("picture not loading, stored size") << "image" << QSize(300, 600) << QSize() << "image" << QSize(75, 150);
    // A specifying text is not scaled; it goes in as a note of a fixed 32 by 32.
    QTest::newRow("text") << "text" << QSize(200, 40) << QSize() << "note" << QSize(32, 32);
}

void TestQuestMan::specifyingItem()
{
    QFETCH(QString, type);
    QFETCH(QSize, stored);
    QFETCH(QSize, picture);
    QFETCH(QString, madeType);
    QFETCH(QSize, made);
    GeneratorFixture f("specifying");
    if (picture.isValid()) {
        QImage image(picture, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(mediaBaseDir(false) + "images/clue.png"));
    }
    // The source item lies at 300, 300, so a copy found at 0, 0 was placed by the generator and
    // did not take over the position.
    const int specifying = scenefixture::insertRow(f.pageId, {{"type", type}, {"src", "images/clue.png"},
                                                        {"left", 300}, {"top", 300},
                                                        {"width", stored.width()}, {"height", stored.height()}});
    const int id = f.question("Q", {0}, 1, specifying);
    const int missing = f.question("Bez", {0}, 1, 99999);
    f.generator()->lineHeight = [](const QString &) { return 10; };
    f.insert(id);
    f.insert(missing);
    QVERIFY(f.said.isEmpty());
    const QList<FileItem> copies = f.rows(madeType);
    // For a picture the source row has the same type and is listed as well, so the last row is
    // taken and its id compared with the source's.
    const FileItem copy = copies.last();
    QVERIFY(copy.id != specifying);
    QCOMPARE(QRect(copy.left, copy.top, copy.width, copy.height), QRect(QPoint(0, 0), made));
    QCOMPARE(copy.layer, 112);
    QCOMPARE(copy.src, QStringLiteral("images/clue.png"));
    QVERIFY(f.scene->itemById(copy.id));
    // An item id naming no item: the question goes in without one.
    QCOMPARE(f.rows("textfield").size(), 2);
}

void TestQuestMan::choiceMode()
{
    GeneratorFixture f("choices");
    const int id = f.question("Kolik?", {1});
    // Called only to create the dialog; without it f.dialog would be null on the next line.
    f.generator();
    f.dialog->useChoicesBox()->setChecked(true);
    f.insert(id);
    QVERIFY(f.said.isEmpty());
    QList<FileItem> texts = f.rows("text");
    // The question and its three answers each become a text item.
    QCOMPARE(texts.size(), 4);
    // Sorted by id the texts stand in the order of their making: the question first, then the
    // answers.
    std::sort(texts.begin(), texts.end(), [](const FileItem &a, const FileItem &b) { return a.id < b.id; });
    const FileItem &answer = texts.at(1);
    QCOMPARE(answer.src, testTextHtml("Kolik? 0"));
    // The answers are indented past the question's left edge of 128 but still end at the page's
    // right edge.
    QVERIFY(answer.left > 128);
    QCOMPARE(answer.width, 600 - answer.left);
    // Answers stacked under the question, each under the one before.
    QVERIFY(texts.at(2).top > answer.top && texts.at(3).top > texts.at(2).top);
    const QList<FileItem> choices = f.rows("singlechoice");
    QCOMPARE(choices.size(), 1);
    // The choice item names its answers by item id, each with Y or N, joined by "#". With index 1
    // right the marks read N, Y, N.
    QCOMPARE(choices.first().script, QString("%1:N#%2:Y#%3:N").arg(texts.at(1).id).arg(texts.at(2).id).arg(texts.at(3).id));
    QVERIFY(dynamic_cast<SingleChoiceItem *>(f.scene->itemById(choices.first().id)));
    // "Odeslání testu" counts the question with its right answer's text.
    SubmitTest send(false);
    // A choice question is listed under the negated id of its choice item.
    QCOMPARE(send.rowIds(), QList<int>{-choices.first().id});
    QVERIFY(send.useBox(0)->isChecked());
    QCOMPARE(send.editor(0)->text(), QStringLiteral("Kolik? 1"));
    // The answer's text is shown there but cannot be edited.
    QVERIFY(!send.editor(0)->isEnabled());
}

void TestQuestMan::refusedRowUndone()
{
    GeneratorFixture f("refused");
    const int first = f.question("První", {0}, 1, 0, "A");
    const int second = f.question("Druhá", {0}, 1, 0, "B");
    const int specifying = scenefixture::insertRow(f.pageId, {{"type", "text"}, {"src", "x"}, {"width", 20}, {"height", 20}});
    QSqlQuery q(f.doc->connection());
    f.generator()->lineHeight = [](const QString &) { return 10; };
    f.insert(first);
    // The state after the first, successful question is what the refused one has to return to.
    const int top = f.generator()->nextTop();
    const int itemsBefore = f.rows(QString()).size();
    // With a specifying item the second question needs a note as well, so there is more to undo
    // than its text.
    QVERIFY(f.doc->updateQuestion(second, "Druhá", specifying, "B"));
    // The store refuses the answer field; what was made for the question goes.
    QVERIFY2(q.exec("create trigger refuse before insert on items when new.type = 'textfield' "
                    "begin select raise(abort, 'refused'); end"),
             qPrintable(q.lastError().text()));
    f.insert(second);
    // The store may report its failure first; the generator says its own.
    QCOMPARE(f.said.last(), QStringLiteral("Nelze vložit: Nepodařilo se vytvořit políčko s odpovědí."));
    QCOMPARE(f.rows(QString()).size(), itemsBefore);
    QCOMPARE(f.rows("note").size(), 0);
    int onScene = 0;
    for (QGraphicsItem *item : f.scene->items())
        onScene += dynamic_cast<TextItem *>(item->toGraphicsObject()) ? 1 : 0;
    // Only the first question's text is left: the undo takes the items off the scene as well as
    // out of the store.
    QCOMPARE(onScene, 1);
    // The refused question uses up no room, and its chapter "B" is not noted either.
    QCOMPARE(f.generator()->nextTop(), top);
    QCOMPARE(f.generator()->chapters(), QStringList{"A"});
}

void TestQuestMan::done()
{
    GeneratorFixture f("done");
    const int a = f.question("A", {0}, 1, 0, "Zvířata");
    const int b = f.question("B", {0}, 1, 0, "Auta");
    f.generator()->lineHeight = [](const QString &) { return 10; };
    f.insert(a);
    f.insert(b);
    // The chapters come sorted, not in the order of the inserts: "Zvířata" went in first.
    QCOMPARE(f.generator()->chapters(), (QStringList{"Auta", "Zvířata"}));
    QPushButton *done = f.dialog->findChild<QPushButton *>("doneButton");
    QStringList offered;
    // open() returns at once, unlike exec(), so the test can go on to click buttons and check
    // visibility.
    f.dialog->open();
    {
        // Cancelled: the generator stays open.
        ModalAnswerer answer([&offered](QWidget *m) {
            auto *box = m->findChild<QComboBox *>("comboBox");
            for (int i = 0; i < box->count(); ++i)
                offered << box->itemText(i);
            m->findChild<QPushButton *>("butCancel")->click();
        });
        done->click();
    }
    // An empty entry stands before the chapters, which is why index 2 below means "Zvířata".
    QCOMPARE(offered, (QStringList{"", "Auta", "Zvířata"}));
    QVERIFY(f.dialog->isVisible());
    {
        // The empty entry chosen: an empty chapter.
        ModalAnswerer answer([](QWidget *m) { m->findChild<QPushButton *>("butOK")->click(); });
        done->click();
    }
    QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(f.dialog->chosenChapter(), QString());
    {
        QuestMoreChaps choice({"Auta", "Zvířata"});
        choice.comboBox()->setCurrentIndex(2);
        QCOMPARE(choice.chapter(), QStringLiteral("Zvířata"));
    }
    // One chapter: no choice asked.
    f.dialog.reset();
    // insert() builds a new dialog, which knows only the chapter of this one question.
    f.insert(a);
    // No answerer is set up here, because with a single chapter no further dialog is expected.
    f.dialog->findChild<QPushButton *>("doneButton")->click();
    QCOMPARE(f.dialog->chosenChapter(), QStringLiteral("Zvířata"));
}

ZT_TEST_MAIN(TestQuestMan)
#include "tst_questman.moc"
