// The generator dialogs on a fixture page: the ids read from their fields, the
// scripts they write (checked against the worked examples), the rows and
// regions a run leaves, and runs that fail leaving the document as it was.

#include "../scene/scenefixture.h"
#include "common/parsing/scriptids.h"
#include "common/paths/documentpaths.h"
#include "document/regions/imagemapregion.h"
#include "scene/items/graphicsfileitem.h"
#include "scene/items/graphicsfileproxyimageitem.h"
#include "scene/items/media/imageitem.h"
#include "scene/loading/pageitemfactory.h"
#include "scripting/generators/cyclicitems.h"
#include "scripting/generators/dropfield.h"
#include "scripting/generators/generatorids.h"
#include "scripting/generators/generatorwindowhost.h"
#include "scripting/generators/randomvisible.h"
#include "scripting/generators/selectone.h"
#include "scene/scenestate.h"
#include "support/recordingscenehost.h"
#include "support/testenv.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QWebFrame>
#include <QWebPage>

using namespace zt;
using zt::test::ModalAnswerer;

namespace {

// The window as the dialogs see it: inserts rows into the fixture document
// and builds their page items on the fixture scene.
struct RecordingGeneratorHost : GeneratorWindowHost {
    // Set by the GeneratorPage constructor. insertImageItemAtCenter dereferences it without a
    // check, so it must point at a live page before a generator inserts a picture.
    scenefixture::Page *page = nullptr;
    // Counts the calls of showCurrentPage, so that a test can tell that a run asked for the page
    // to be shown again.
    int shown = 0;
    bool failScripts = false;
    QWidget *window() override { return nullptr; }
    // Works in the order row, id, page item, because the page item is built from the stored row
    // read back by its id. Despite the name the place is fixed, which lets the tests compute drop
    // positions: an 80 by 30 picture covers x 300 to 380 and y 200 to 230.
    QGraphicsItem *insertImageItemAtCenter(QWidget *, int, const QImage &image, const QString &src,
                                           const QString &script, const QString &name) override
    {
        FileItem row = FileItem::newRow(QStringLiteral("image"), QRect(300, 200, image.width(), image.height()), src);
        row.script = script;
        row.name = name;
        row.visible = true;
        row.prevImg = QStringLiteral("N");
        const int id = currentDocument()->insertItem(row, -1);
        // An id below 1 means that no row was stored. Null goes back to the dialog and no page
        // item is built.
        if (id < 1)
            return nullptr;
        // As the window does: the page item shows the picture it was given.
        auto *item = new ImageItem(page->scene->view(), ScrivoFile::selectItemsById(id), image, 0);
        // The scene takes ownership of the item here, so the plain new needs no delete. The item
        // goes when GeneratorPage clears the scene.
        page->scene->addItem(item);
        return item;
    }
    int insertScriptItem(const QString &script, bool visible) override
    {
        // Tested before a row is built, so a refused script adds nothing itself. Rows still found
        // after such a run would come from the dialog's earlier steps.
        if (failScripts)
            return -1;
        FileItem row = FileItem::newRow(QStringLiteral("script"), QRect(10, 10, 32, 32), script);
        // Visibility is the dialog's choice and is stored as given: the random script is expected
        // to be visible, the drop script hidden.
        row.visible = visible;
        return currentDocument()->insertItem(row, -1);
    }
    void showCurrentPage() override { ++shown; }
    bool setupFloatKeybButton(QToolButton *, bool) override { return false; }
};

// Keeps the window host and the document folder registered for as long as the page lives. Both are
// set through global functions, so two of these pages must not be alive at the same time.
struct GeneratorPage : scenefixture::Page {
    RecordingGeneratorHost host;
    QString media;
    // The base Page is built first, so its document already has a file name when the media folder
    // is derived from it.
    explicit GeneratorPage(const QString &name) : Page(name)
    {
        host.page = this;
        setGeneratorWindowHost(&host);
        // The trailing slash matters: tests append a row's src, such as
        // images/user_images/drop_field.png, straight to this string.
        media = QFileInfo(doc->fileName()).absolutePath() + QStringLiteral("/media/");
        QDir().mkpath(media);
        setCurrentDocumentDir(media, 0);
    }
    // Runs before the base destructor, while the scene still exists. The items go first, with the
    // host still registered, and then the host is taken out because it is a member and dies with
    // this object.
    ~GeneratorPage()
    {
        scene->clear();
        setGeneratorWindowHost(nullptr);
        setCurrentDocumentDir(QString(), 0);
    }
    // Returns the id of the new row. The layer 112 is what the drop box is measured against, as
    // its expected layer 111 lies one below. Sizes are stored unchecked, and a test passes 0 by 0
    // to provoke a refusal.
    int text(const QString &body, int left, int top, int width, int height)
    {
        return scenefixture::insertRow(pageId, {{QStringLiteral("type"), QStringLiteral("text")},
                                                {QStringLiteral("src"), QStringLiteral("<html><body><p>") + body
                                                                            + QStringLiteral("</p></body></html>")},
                                                {QStringLiteral("left"), left},
                                                {QStringLiteral("top"), top},
                                                {QStringLiteral("width"), width},
                                                {QStringLiteral("height"), height},
                                                {QStringLiteral("layer"), 112}});
    }
    // Counts the rows of the whole table and not just those of one page, so tests compare it with
    // a count taken before the run.
    static int itemCount() { return scenefixture::value(QStringLiteral("select count(*) from items")).toInt(); }
};

// Closes every message box, keeping what it said.
ModalAnswerer *closingAnswerer()
{
    // The caller owns the result. The tests hold it in a unique_ptr, and it has to exist before
    // the click that raises a message, since a modal box blocks the test until something closes
    // it.
    auto *answerer = new ModalAnswerer([](QWidget *modal) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->accept();
    });
    // Without repeating, a second message in the same test would not be answered. The failing drop
    // field run raises two from one dialog.
    answerer->setRepeat(true);
    return answerer;
}

// The page script object as the drop field's script sees it: which answer was
// dropped, and what the script then shows, hides and moves.
class DropScriptRecorder : public QObject {
    Q_OBJECT
public:
    // Filled in call order, so a comparison with a list checks the sequence of the script's
    // actions as well as their ids.
    QStringList calls;
    // Reads the global at the moment of the call, so the branch the script takes depends on the
    // drop that has just happened.
    Q_INVOKABLE bool isLastDropId(int id) { return id == zt::lastDropId; }
    Q_INVOKABLE void show(int id) { calls << QStringLiteral("show %1").arg(id); }
    Q_INVOKABLE void hide(int id) { calls << QStringLiteral("hide %1").arg(id); }
    // The position is a constant and pos records the id alone, so the recorded calls say which
    // item was moved but not where to.
    Q_INVOKABLE int getX(int) { return 0; }
    Q_INVOKABLE int getY(int) { return 0; }
    Q_INVOKABLE void pos(int id, int, int) { calls << QStringLiteral("pos %1").arg(id); }
};

// The script's indent is four characters: a no-break space and a plain space, twice over. Four
// plain spaces look the same in an editor but would fail the exact comparison.
QString ind()
{
    return QString(QChar(0x00A0)) + QLatin1Char(' ') + QChar(0x00A0) + QLatin1Char(' ');
}

} // namespace

class TestGenerators : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row. The column names must match the QFETCH variables.
    void idsAreReadByWordBoundaries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("blank") << "5 7 9" << QList<int>{5, 7, 9};
        QTest::newRow("comma and line") << "12,13\n14" << QList<int>{12, 13, 14};
        // A number that touches a letter is dropped whole and not cut down to its digits: "12a 13"
        // gives 13 alone, not 12 and 13.
        QTest::newRow("glued to letters") << "12a 13" << QList<int>{13};
        // Repeated ids are kept, so the reader's result can hold duplicates and is not a set.
        QTest::newRow("repeated") << "4 4" << QList<int>{4, 4};
        QTest::newRow("no digits") << "abc" << QList<int>{};
    }
    void idsAreReadByWordBoundaries()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, ids);
        QCOMPARE(readGeneratorIds(text), ids);
    }

    void randomScriptHoldsItsIds()
    {
        const QString three = RandomVisible::scriptText({5, 7, 9});
        QVERIFY(three.startsWith(QStringLiteral("/** Vygenerovany skript (Verze 2)")));
        QVERIFY(three.contains(QStringLiteral(" * \n * Pro funkcnost")));
        QVERIFY(three.contains(QStringLiteral(" */\nvar idMap = new Array(5, 7, 9);\n\n/** Zobrazi nahodnou")));
        QVERIFY(three.endsWith(QStringLiteral("    return 1;\n}\nshow_random(idMap);\n")));

        // One id: the list really holds it, and the id rewriting still finds it.
        const QString one = RandomVisible::scriptText({5});
        // In JavaScript new Array(5) makes an array of length five with no elements, while new
        // Array(5, 7, 9) holds the three numbers. A single id therefore has to be written in
        // another form.
        QVERIFY(!one.contains(QStringLiteral("new Array(5)")));
        QCOMPARE(itemIdPositions(one).size(), 1);
        QCOMPARE(itemIdPositions(three).size(), 3);
    }

    // The script run against a stand-in for q: one hidden item shown per run,
    // nothing once all are shown; a single id is shown too.
    void randomScriptUncoversOnePerRun_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("two") << QList<int>{5, 7};
        QTest::newRow("one") << QList<int>{5};
    }
    void randomScriptUncoversOnePerRun()
    {
        QFETCH(QList<int>, ids);
        QWebPage page;
        page.settings()->setAttribute(QWebSettings::JavascriptEnabled, true);
        QWebFrame *frame = page.mainFrame();
        // The object q is a global of this frame and outlives each evaluation. That is how a later
        // run of the script sees what the earlier ones have shown.
        frame->evaluateJavaScript(QStringLiteral(
            "var q = { shown: [], visible: {}, itemId: function(i) { return i; },"
            " isVisible: function(i) { return this.visible[i] === true; },"
            " show: function(i) { this.visible[i] = true; this.shown.push(i); } };"));
        const QString script = RandomVisible::scriptText(ids);
        // Runs once more than there are ids. With 5 and 7 the expected lengths are 1, 2 and again
        // 2, the last proving that a run with nothing hidden shows nothing twice.
        for (int run = 0; run < ids.size() + 1; ++run) {
            frame->evaluateJavaScript(script);
            QCOMPARE(frame->evaluateJavaScript(QStringLiteral("q.shown.length")).toInt(), std::min(run + 1, int(ids.size())));
        }
        // The order of showing is random, so the ids are sorted before comparing. JavaScript's
        // default sort compares as text, which agrees with number order for these one-digit ids.
        QStringList shown = frame->evaluateJavaScript(QStringLiteral("q.shown.sort().join(',')")).toString().split(',');
        QStringList expected;
        for (int id : ids)
            expected.append(QString::number(id));
        QCOMPARE(shown, expected);
    }

    void randomVisibleInsertsOneVisibleScript()
    {
        GeneratorPage page(QStringLiteral("random"));
        const int a = page.text(QStringLiteral("A"), 10, 10, 50, 20);
        const int b = page.text(QStringLiteral("B"), 100, 10, 50, 20);
        RandomVisible dialog;
        QVERIFY(!dialog.generateButton()->isEnabled());
        // One id is enough here, unlike the cyclic dialog, which needs two.
        dialog.idTextEdit()->setPlainText(QString::number(a));
        QVERIFY(dialog.generateButton()->isEnabled());
        dialog.idTextEdit()->setPlainText(QStringLiteral("%1 %2").arg(a).arg(b));
        dialog.generateButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<FileItem> scripts = ScrivoFile::findItems(-1, page.pageId, QStringLiteral("script"), QString(), QString());
        QCOMPARE(scripts.size(), 1);
        QVERIFY(scripts.first().visible);
        // The ids must stand in the script in the order they were typed.
        QCOMPARE(scripts.first().src, RandomVisible::scriptText({a, b}));
    }

    // Ids that name no item are left out with a word; a text without a number
    // never enables Generate, and ids naming nothing at all write nothing.
    void randomVisibleLeavesOutMissingIds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("warned");
        // Generate is enabled by the mere presence of a number. Whether 999 names an item is found
        // out on the click, which then warns and does not accept the dialog.
        QTest::newRow("only a missing id") << "abc 999 ;;" << true << false << true;
        QTest::newRow("no number") << "abc ;;" << false << false << false;
        QTest::newRow("real and missing") << "A 999" << true << true << true;
        QTest::newRow("real only") << "A" << true << true << false;
    }
    void randomVisibleLeavesOutMissingIds()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);
        QFETCH(bool, accepted);
        QFETCH(bool, warned);
        GeneratorPage page(QStringLiteral("randommissing"));
        const int a = page.text(QStringLiteral("A"), 10, 10, 50, 20);
        // Taken after the text item is inserted, so the expected difference is the script row
        // alone.
        const int before = GeneratorPage::itemCount();
        std::unique_ptr<ModalAnswerer> answerer(closingAnswerer());
        RandomVisible dialog;
        // The capital A in a row's text becomes the real id, which isn't known when the rows are
        // declared. The match is case sensitive, so "abc" stays as it is.
        dialog.idTextEdit()->setPlainText(QString(text).replace(QLatin1Char('A'), QString::number(a)));
        QCOMPARE(dialog.generateButton()->isEnabled(), enabled);
        if (enabled)
            dialog.generateButton()->click();
        QCOMPARE(dialog.result() == int(QDialog::Accepted), accepted);
        // Compares the whole list, so a warned run must give exactly this one message and the
        // other runs none.
        QCOMPARE(answerer->texts(), warned ? QStringList{QStringLiteral("Byly zadány ID neexistujících objektů a budou ignorovány.")}
                                           : QStringList());
        const QList<FileItem> scripts = ScrivoFile::findItems(-1, page.pageId, QStringLiteral("script"), QString(), QString());
        QCOMPARE(GeneratorPage::itemCount(), before + (accepted ? 1 : 0));
        if (accepted)
            QCOMPARE(scripts.first().src, RandomVisible::scriptText({a}));
    }

    void dropScriptFollowsTheExample()
    {
        // Each answer is its id, its home position and the id of its copy; 30 is the box and 0 the
        // index of the correct answer. Dropping 11 shows copy 21 on the box, hides 22 and sends 11
        // home to 100, 50. Dropping the wrong 12 does the reverse and also hides its copy again
        // after 2000 ms.
        const QString expected = QStringLiteral("if (q.isLastDropId(11)) {\n") + ind() + "q.show(21);\n" + ind()
                                 + "q.hide(22);\n" + ind() + "q.pos(21, q.getX(30), q.getY(30));\n" + ind()
                                 + "q.pos(11, 100, 50);\n} else if (q.isLastDropId(12)) {\n" + ind() + "q.hide(21);\n"
                                 + ind() + "q.show(22);\n" + ind() + "q.pos(22, q.getX(30), q.getY(30));\n" + ind()
                                 + "q.pos(12, 200, 60);\n" + ind() + "setTimeout(\"f_reset_wrong(22)\", 2000);\n"
                                 + "}\n\n\nfunction f_reset_wrong(i)\n{\nq.hide(i);\n}\n";
        QCOMPARE(DropField::scriptText({{11, QPoint(100, 50), 21}, {12, QPoint(200, 60), 22}}, 30, 0), expected);
        // One correct answer alone: one branch, no timeout.
        QVERIFY(!DropField::scriptText({{11, QPoint(1, 2), 21}}, 30, 0).contains(QStringLiteral("setTimeout")));
    }

    void dropFieldRowsShowTheirState()
    {
        GeneratorPage page(QStringLiteral("droprows"));
        const int a = page.text(QStringLiteral("Praha"), 10, 10, 80, 30);
        // This row exists but is no text, so its id must be marked blue just like the unknown 999.
        const int image = scenefixture::insertRow(page.pageId, {{QStringLiteral("type"), QStringLiteral("image")}});
        DropField dialog;
        dialog.show();
        // Taken from an untouched row, so the test does not depend on the colours of the desktop
        // theme.
        const QColor normal = dialog.rowId(0)->palette().color(QPalette::Text);
        struct Case { QString text; QColor colour; };
        // Red is for input that is no positive whole number, blue for a number that names no text
        // item. A found id, even with spaces around it, and an empty row keep the normal colour.
        const QList<Case> cases{{QStringLiteral("12a"), Qt::red},
                                {QStringLiteral("0"), Qt::red},
                                {QStringLiteral("-3"), Qt::red},
                                {QStringLiteral("999"), Qt::blue},
                                {QString::number(image), Qt::blue},
                                {QStringLiteral(" %1 ").arg(a), normal},
                                {QString(), normal}};
        // All cases go through the same row, so the last two also check that a marked row gets its
        // normal colour back.
        for (const Case &c : cases) {
            dialog.rowId(1)->setText(c.text);
            QCOMPARE(dialog.rowId(1)->palette().color(QPalette::Text), c.colour);
        }
        dialog.rowId(1)->setText(QString::number(a));
        QCOMPARE(dialog.rowPreview(1)->text().trimmed(), QStringLiteral("Praha"));
        // The checked row must be a found one, and no row may be wrong.
        QVERIFY(!dialog.generateButton()->isEnabled());
        // Row 0 is empty, so marking it as the correct answer must not enable Generate even though
        // row 1 holds a valid id.
        dialog.rowRadio(0)->setChecked(true);
        QVERIFY(!dialog.generateButton()->isEnabled());
        dialog.rowRadio(1)->setChecked(true);
        QVERIFY(dialog.generateButton()->isEnabled());
        // The marked row is still valid here. One unreadable row elsewhere is enough to block the
        // run.
        dialog.rowId(3)->setText(QStringLiteral("x"));
        QVERIFY(!dialog.generateButton()->isEnabled());
    }

    void dropFieldRunBuildsTheExercise()
    {
        GeneratorPage page(QStringLiteral("droprun"));
        const int a = page.text(QStringLiteral("ano"), 10, 20, 80, 30);
        const int b = page.text(QStringLiteral("ne"), 200, 20, 120, 25);
        DropField dialog;
        dialog.show();
        dialog.rowId(0)->setText(QString::number(a));
        // Row 1 stays empty on purpose. Answers are numbered among the filled rows, so the marked
        // row 2 becomes index 1 in the script expected below.
        dialog.rowId(2)->setText(QString::number(b));
        dialog.rowRadio(2)->setChecked(true);
        dialog.generateButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));

        const QList<FileItem> images = ScrivoFile::findItems(-1, page.pageId, QStringLiteral("image"), QString(), QString());
        QCOMPARE(images.size(), 1);
        const FileItem box = images.first();
        // The box takes the largest width and the largest height separately: 80 by 30 and 120 by
        // 25 give 120 by 30, a size that neither answer has.
        QCOMPARE(QSize(box.width, box.height), QSize(120, 30));
        QCOMPARE(box.layer, 111);
        QCOMPARE(box.src, QStringLiteral("images/user_images/drop_field.png"));
        QVERIFY(QFile::exists(page.media + box.src));

        QList<FileItem> copies;
        // The originals are texts on the same page too, so the copies are picked out as the texts
        // with any other id.
        for (const FileItem &t : ScrivoFile::findItems(-1, page.pageId, QStringLiteral("text"), QString(), QString()))
            if (t.id != a && t.id != b)
                copies.append(t);
        QCOMPARE(copies.size(), 2);
        for (const FileItem &c : copies) {
            QVERIFY(!c.visible);
            QCOMPARE(QPoint(c.left, c.top), QPoint(box.left, box.top));
        }
        // The first copy belongs to the wrong answer and is red, the second to the correct one and
        // is green. This and the script check rely on the copies coming back in the order of their
        // answers.
        QVERIFY(copies.at(0).src.contains(QStringLiteral("bgcolor=\"#FF0000\"")));
        QVERIFY(copies.at(1).src.contains(QStringLiteral("bgcolor=\"#00FF00\"")));

        const QList<FileItem> scripts = ScrivoFile::findItems(-1, page.pageId, QStringLiteral("script"), QString(), QString());
        QCOMPARE(scripts.size(), 1);
        QVERIFY(!scripts.first().visible);
        // The expected text is built from the ids the run really produced, so this checks the
        // wiring between answers, copies and box. The wording itself is checked in
        // dropScriptFollowsTheExample.
        QCOMPARE(scripts.first().src,
                 DropField::scriptText({{a, QPoint(10, 20), copies.at(0).id}, {b, QPoint(200, 20), copies.at(1).id}},
                                       box.id, 1));

        const QList<Region> maps = ScrivoFile::imageMapsOfImage(box.id);
        QCOMPARE(maps.size(), 1);
        QCOMPARE(maps.first().actionType, 1);
        // The region follows the four corners of the box, measured from the box's own corner and
        // not from the page's.
        QCOMPARE(maps.first().toString(), QStringLiteral("0,0;120,0;120,30;0,30"));
        QCOMPARE(maps.first().actions, (QList<RegionAction>{{scripts.first().id, 0}}));
        // The box on the page holds the region at once.
        auto *boxItem = page.scene->fileItemById(box.id);
        QVERIFY(boxItem);
        auto *picture = dynamic_cast<GraphicsFileProxyImageItem *>(boxItem);
        QVERIFY(picture);
        // Looks in the regions held by the page item and not in the database, so a region that was
        // stored but not handed to the item would fail here.
        const Region *hit = regionAt(picture->imageMaps, 1, QPointF(5, 5));
        QVERIFY(hit);
        QCOMPARE(hit->actions.first().targetId, scripts.first().id);

        // A second box of the same size shares the picture; another size gets its own.
        DropField again;
        again.show();
        // This run has the 120 by 25 answer alone, so its box differs from the earlier 120 by 30
        // one and a second picture file must appear.
        again.rowId(0)->setText(QString::number(b));
        again.rowRadio(0)->setChecked(true);
        again.generateButton()->click();
        QCOMPARE(ScrivoFile::findItems(-1, page.pageId, QStringLiteral("image"), QString(), QString()).size(), 2);
        QCOMPARE(QDir(page.media + QStringLiteral("images/user_images")).entryList(QDir::Files).size(), 2);
    }

    // A text dropped onto the box runs the box's drop script: the box lies
    // under the answers, and the dropped answer's copy is the one shown.
    void droppedAnswerRunsTheDropScript()
    {
        GeneratorPage page(QStringLiteral("dropplay"));
        zt::test::RecordingSceneHost sceneHost;
        DropScriptRecorder q;
        // Hands out the same recorder whatever item asks for it, so the calls of all scripts run
        // in this test gather in one list.
        sceneHost.scriptObjectFactory = [&q](int, QObject *) { return &q; };
        const int a = page.text(QStringLiteral("ano"), 10, 20, 80, 30);
        // Placed far to the right so that it starts clear of the box, which the host puts at 300,
        // 200.
        const int b = page.text(QStringLiteral("ne"), 600, 20, 80, 30);
        // The text helper writes just a database row. The dragged answer also needs an item on the
        // scene, and the other answer does without one because it is never dragged.
        QGraphicsItem *wrong = createSceneItem(page.scene.get(), ScrivoFile::selectItemsById(b));
        QVERIFY(wrong);
        DropField dialog;
        dialog.show();
        dialog.rowId(0)->setText(QString::number(a));
        dialog.rowId(1)->setText(QString::number(b));
        dialog.rowRadio(0)->setChecked(true);
        dialog.generateButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const FileItem box = ScrivoFile::findItems(-1, page.pageId, QStringLiteral("image"), QString(), QString()).first();
        QCOMPARE(box.layer, 111);
        QGraphicsItem *boxItem = page.scene->itemById(box.id);
        QVERIFY(boxItem);
        QVERIFY(boxItem->zValue() < wrong->zValue());
        QList<int> copies;
        for (const FileItem &t : ScrivoFile::findItems(-1, page.pageId, QStringLiteral("text"), QString(), QString()))
            if (t.id != a && t.id != b)
                copies.append(t.id);
        QCOMPARE(copies.size(), 2);

        // The global may still hold an id from earlier, so it is reset to make sure that the value
        // checked next comes from this drag.
        zt::lastDropId = -1;
        // The press point lies 20 right of and 10 below the answer's corner, and the release point
        // has the same offset from the box's corner.
        scenefixture::drag(page.scene.get(), wrong, QPointF(620, 30), QPointF(box.left + 20, box.top + 10));
        QCOMPARE(zt::lastDropId, b);
        // The second answer is the wrong one: the first copy is hidden, the second is shown and
        // moved onto the box, and then the dragged answer is sent home.
        QCOMPARE(q.calls, (QStringList{QStringLiteral("hide %1").arg(copies.at(0)), QStringLiteral("show %1").arg(copies.at(1)),
                                       QStringLiteral("pos %1").arg(copies.at(1)), QStringLiteral("pos %1").arg(b)}));
        // Dropped beside the box, nothing runs.
        q.calls.clear();
        // The recorder's pos moves nothing, so the answer still lies on the box after the first
        // drop. The second drag therefore starts there and not at the answer's home.
        scenefixture::drag(page.scene.get(), wrong, QPointF(box.left + 20, box.top + 10), QPointF(900, 700));
        QCOMPARE(q.calls, QStringList());
    }

    void failedDropFieldRunLeavesNothing()
    {
        GeneratorPage page(QStringLiteral("dropfail"));
        const int a = page.text(QStringLiteral("ano"), 10, 20, 80, 30);
        // A text without width and height gives no size for a box, which makes the first of the
        // two runs fail.
        const int zero = page.text(QStringLiteral("nic"), 10, 20, 0, 0);
        const int before = GeneratorPage::itemCount();
        std::unique_ptr<ModalAnswerer> answerer(closingAnswerer());
        DropField dialog;
        dialog.show();
        dialog.rowId(0)->setText(QString::number(zero));
        dialog.rowRadio(0)->setChecked(true);
        dialog.generateButton()->click();
        QCOMPARE(answerer->texts(), QStringList{QStringLiteral("Textové položky nemají platný rozměr.")});

        // The script item is refused after the box and the copies were made.
        page.host.failScripts = true;
        // The same dialog is used again with its mark still on row 0, so a refused run must leave
        // the dialog usable.
        dialog.rowId(0)->setText(QString::number(a));
        dialog.generateButton()->click();
        // The answerer keeps the messages of both runs, so two in all means one new message from
        // the second.
        QCOMPARE(answerer->texts().size(), 2);
        QVERIFY(dialog.isVisible());
        // The count is back where it began, so the box and the copies made before the refused
        // script must have been removed again.
        QCOMPARE(GeneratorPage::itemCount(), before);
        QVERIFY(scenefixture::value(QStringLiteral("select count(*) from image_maps")).toInt() == 0);
        // The window was asked to show the page again at least once during the failed runs.
        QVERIFY(page.host.shown >= 1);
    }

    void cyclicCopiesCycle()
    {
        GeneratorPage page(QStringLiteral("cyclic"));
        const int a = page.text(QStringLiteral("A"), 10, 10, 50, 20);
        const int b = page.text(QStringLiteral("B"), 100, 10, 60, 20);
        const int c = page.text(QStringLiteral("C"), 200, 10, 70, 20);
        std::unique_ptr<ModalAnswerer> answerer(closingAnswerer());
        CyclicItems dialog;
        dialog.idTextEdit()->setPlainText(QString::number(a));
        QVERIFY(!dialog.generateButton()->isEnabled());
        // Mixes blanks, a comma and a line break as separators and adds an id that does not exist.
        // Three real ids remain after it is left out, so the run warns but still finishes.
        dialog.idTextEdit()->setPlainText(QStringLiteral("%1 %2, 9999\n%3").arg(a).arg(b).arg(c));
        dialog.xSpinBox()->setValue(300);
        dialog.ySpinBox()->setValue(400);
        dialog.generateButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(answerer->titles(), QStringList{QStringLiteral("Neexistující ID")});

        QList<FileItem> copies;
        // New rows get higher ids than the three originals, and c was the last of those to be
        // inserted.
        for (const FileItem &t : ScrivoFile::findItems(-1, page.pageId, QStringLiteral("text"), QString(), QString()))
            if (t.id > c)
                copies.append(t);
        QCOMPARE(copies.size(), 3);
        QCOMPARE((QList<int>{copies[0].width, copies[1].width, copies[2].width}), (QList<int>{50, 60, 70}));
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(QPoint(copies[k].left, copies[k].top), QPoint(300, 400));
            // All copies lie on one spot. The first starts on layer 200 above the others on layer
            // 0, so one of them is on top at the start.
            QCOMPARE(copies[k].layer, k == 0 ? 200 : 0);
            // The scripts form a ring: copy 0 brings up copy 1, copy 1 brings up copy 2, and the
            // modulo leads copy 2 back to copy 0.
            QCOMPARE(copies[k].script, CyclicItems::cycleScript(copies[(k + 1) % 3].id));
        }
        QCOMPARE(CyclicItems::cycleScript(52), QStringLiteral("// Vygenerovano nastrojem Cyklicke zobrazeni.\n"
                                                              "q.setLayer(q.id(), 0);\nq.setLayer(52, 200);\n"));
    }

    void cyclicWithOneRealIdLeavesNothing()
    {
        GeneratorPage page(QStringLiteral("cyclicfew"));
        const int a = page.text(QStringLiteral("A"), 10, 10, 50, 20);
        const int before = GeneratorPage::itemCount();
        std::unique_ptr<ModalAnswerer> answerer(closingAnswerer());
        CyclicItems dialog;
        // Two numbers satisfy the button, but one of them names nothing. The minimum of two is
        // checked again on the click against the items that exist.
        dialog.idTextEdit()->setPlainText(QStringLiteral("%1 9999").arg(a));
        dialog.generateButton()->click();
        // The titles hold this one entry, so the missing id is not reported in a message of its
        // own when the run is refused.
        QCOMPARE(answerer->titles(), QStringList{QStringLiteral("Malý počet ID")});
        QCOMPARE(answerer->texts(), QStringList{QStringLiteral("Jsou vyžadovány alespoň dvě existující ID.")});
        QVERIFY(dialog.result() != int(QDialog::Accepted));
        QCOMPARE(GeneratorPage::itemCount(), before);
    }

    void selectOneTextsFollowTheExample()
    {
        SelectOne::Settings s;
        // Index 1 picks 52, which colours itself green first and then turns the other two grey,
        // leaving one item marked at a time.
        QCOMPARE(SelectOne::itemScript({51, 52, 53}, 1, s),
                 QStringLiteral("// Vygenerovano nastrojem Prepinac.\nq.setTextBgCol(52, \"#00ff00\");\n\n"
                                "q.setTextBgCol(51, \"#cccccc\");\nq.setTextBgCol(53, \"#cccccc\");\n"));
        s.font = QFont(QStringLiteral("DejaVu Sans"), 14);
        // Just below the demi-bold weight of 63 in Qt 5, so no font-weight may be written. The
        // same font at 63 further down must give bold.
        s.font.setWeight(57);
        QCOMPARE(SelectOne::itemHtml(QStringLiteral("<b>ano</b>"), false, s),
                 QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                                "</head><body><div style=\"text-align: center; background-color: #cccccc; "
                                "font-family: DejaVu Sans; font-size: 14pt; \" ><b>ano</b></div></body></html>"));
        s.font.setWeight(63);
        s.font.setItalic(true);
        QVERIFY(SelectOne::itemHtml(QStringLiteral("x"), true, s)
                    .contains(QStringLiteral("#00ff00; font-family: DejaVu Sans; font-size: 14pt; font-weight: bold; "
                                             "font-style: italic; \" >x<")));
    }

    // The first font of the process is the application's: the label names it
    // and the items write it (a font made before the application names neither
    // a family nor a size, which read ", -1pt").
    void selectOneStartsWithTheApplicationFont()
    {
        // The settings are shared by all dialogs of the process, and another test may have changed
        // them. They are reset before the dialog is built because it starts from them.
        SelectOne::settings() = SelectOne::Settings();
        const QFont app = QGuiApplication::font();
        QVERIFY(!app.family().isEmpty());
        QVERIFY(app.pointSize() > 0);
        SelectOne dialog;
        QCOMPARE(dialog.fontLabel()->text(), QStringLiteral("<i>%1, %2pt</i>").arg(app.family()).arg(app.pointSize()));
        QVERIFY(SelectOne::itemHtml(QStringLiteral("x"), true, SelectOne::settings())
                    .contains(QStringLiteral("font-family: %1; font-size: %2pt; ").arg(app.family()).arg(app.pointSize())));
    }

    void selectOneLaysOutItsItems_data()
    {
        QTest::addColumn<bool>("below");
        QTest::addColumn<QList<QPoint>>("places");
        // The step follows from the items' size: 20 down when stacked, and their width of 100
        // across when side by side.
        QTest::newRow("below") << true << QList<QPoint>{{0, 0}, {0, 20}, {0, 40}};
        QTest::newRow("next to") << false << QList<QPoint>{{0, 0}, {100, 0}, {200, 0}};
    }
    void selectOneLaysOutItsItems()
    {
        QFETCH(bool, below);
        QFETCH(QList<QPoint>, places);
        GeneratorPage page(QStringLiteral("selectone"));
        SelectOne::settings() = SelectOne::Settings();
        SelectOne dialog;
        (below ? dialog.belowRadio() : dialog.nextToRadio())->setChecked(true);
        dialog.choice(0)->setText(QStringLiteral("a"));
        // One filled choice is not enough to switch between, so Generate stays disabled until more
        // are filled.
        QVERIFY(!dialog.generateButton()->isEnabled());
        dialog.choice(2)->setText(QStringLiteral("c"));
        dialog.choice(3)->setText(QStringLiteral("d"));
        QVERIFY(dialog.generateButton()->isEnabled());
        // Choice 1 is left empty, so the marked choice 2 is the second filled one. That is why the
        // item with k equal to 1 is expected to be green.
        dialog.choiceRadio(2)->setChecked(true);
        dialog.generateButton()->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QList<FileItem> items = ScrivoFile::findItems(-1, page.pageId, QStringLiteral("text"), QString(), QString());
        QCOMPARE(items.size(), 3);
        QList<int> ids;
        for (const FileItem &i : items)
            ids.append(i.id);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(QPoint(items[k].left, items[k].top), places[k]);
            // Wide enough for its coloured background to be seen.
            QCOMPARE(items[k].width, 100);
            QCOMPARE(items[k].layer, 200);
            QCOMPARE(items[k].src.contains(QStringLiteral("#00ff00")), k == 1);
            // Each script gets the ids of all the items, so the items must all be stored before
            // any final script can be written.
            QCOMPARE(items[k].script, SelectOne::itemScript(ids, k, SelectOne::settings()));
        }
        // The placement stays for the next dialog of the process.
        SelectOne next;
        QCOMPARE(next.belowRadio()->isChecked(), below);
    }

    void selectOneRefusesAnEmptyMarkedChoice()
    {
        GeneratorPage page(QStringLiteral("selectempty"));
        const int before = GeneratorPage::itemCount();
        std::unique_ptr<ModalAnswerer> answerer(closingAnswerer());
        SelectOne dialog;
        dialog.choice(1)->setText(QStringLiteral("b"));
        dialog.choice(2)->setText(QStringLiteral("c"));
        // Two choices are filled, which enables the button, but no radio is touched. The mark the
        // dialog starts with is on neither of them, and the run is refused on the click without
        // writing anything.
        dialog.generateButton()->click();
        QCOMPARE(answerer->texts(), QStringList{QStringLiteral("Zvolte prosím vyplněnou položku.")});
        QCOMPARE(GeneratorPage::itemCount(), before);
    }
};

// The moc file is included below because classes with Q_OBJECT are declared in this source and not
// in a header. Without it their meta-object code would be missing at link time.
ZT_TEST_MAIN(TestGenerators)
#include "tst_generators.moc"
