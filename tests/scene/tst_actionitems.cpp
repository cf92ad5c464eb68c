// Icon items that navigate or act: the owner-tinted icons, clicks told from
// drags and the guard every action passes, jumps to pages and through the
// history, script runs and their re-timing, links with their confirmation and
// title links, linked documents opened in place or beside, and external files
// that open only from the document's "ext" folder.

#include "common/parsing/richtextmarkup.h"
#include "scenefixture.h"

#include "common/paths/documentpaths.h"
#include "common/paths/itemmediafiles.h"
#include "common/webviews/openfiles.h"
#include "common/parsing/packedtext.h"
#include "document/content/qrlinks.h"
#include "scene/items/action/extappitem.h"
#include "scene/items/action/jumpitem.h"
#include "scene/items/action/linkitem.h"
#include "scene/items/action/noteitem.h"
#include "scene/items/action/scriptitem.h"
#include "scene/items/action/ztitem.h"
#include "scene/items/itemimages.h"
#include "scene/items/itempostprocessing.h"
#include "scene/loading/pageitemfactory.h"
#include "support/messageboxrecorder.h"
#include "support/recordingscenehost.h"

#include <QApplication>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneHoverEvent>
#include <QImage>
#include <QInputDialog>
#include <QPointer>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

using namespace zt;
using scenefixture::Page;

namespace {

// Gives a test a document whose media folder exists on disk and is set as the current document
// folder. That setting is shared by the whole process, so two of these pages must not be alive at
// once: the second would redirect the first, and the destructor of either clears the folder for
// both.
struct ActionPage : Page {
    QString media;
    explicit ActionPage(const QString &name) : Page(name)
    {
        // The folder is the document's full file name with ".files" appended, so it lies beside
        // the document. A file placed next to the document is therefore outside it, which
        // externalFiles() relies on.
        media = QFileInfo(doc->fileName()).absoluteFilePath() + QStringLiteral(".files");
        QDir().mkpath(media + QStringLiteral("/ext"));
        setCurrentDocumentDir(media, 0);
    }
    ~ActionPage() { setCurrentDocumentDir(QString(), 0); }

    // Takes an item the way of stored ones: the columns go into a database row, the row is read
    // back by its id, and the factory builds the item from what was read. Post-processing runs
    // before the return, so a test sees the finished item and not a half-prepared one.
    QGraphicsItem *item(const QVariantMap &columns)
    {
        QVariantMap c = columns;
        // The size is filled in only where the caller gave none, so a test that names a width
        // keeps it and still gets the height of 32.
        for (const char *key : {"width", "height"})
            if (!c.contains(QLatin1String(key)))
                c.insert(QLatin1String(key), 32);
        const int id = scenefixture::insertRow(pageId, c);
        QGraphicsItem *made = createSceneItem(scene.get(), ScrivoFile::selectItemsById(id));
        runPostprocessing();
        return made;
    }
    // Builds an item of one type and casts it to the expected class. The result is null when the
    // factory made another class, so check it before use where that is in question. The map is
    // taken by value and its "type" and "src" are overwritten, so the same keys in the extra
    // columns have no effect.
    template <class T> T *make(const QString &type, const QString &src, QVariantMap more = QVariantMap())
    {
        more.insert(QStringLiteral("type"), type);
        more.insert(QStringLiteral("src"), src);
        return dynamic_cast<T *>(item(more));
    }
};

// A click: press, release offset by (dx, dy) pixels on the screen.
void click(QGraphicsScene *scene, QGraphicsItem *item, int dx = 0, int dy = 0)
{
    // The press lands on the middle of the item, mapped to the scene. The last argument of all
    // three events stays this press point while the position before it moves by the offset; the
    // difference between the two is the length of the drag.
    const QPointF at = item->mapToScene(item->boundingRect().center());
    scenefixture::send(scene, item, QEvent::GraphicsSceneMousePress, at, at);
    // A move is sent only when there is an offset. A plain click(scene, item) is thus a press and
    // a release at the same point.
    if (dx || dy)
        scenefixture::send(scene, item, QEvent::GraphicsSceneMouseMove, at + QPointF(dx, dy), at);
    scenefixture::send(scene, item, QEvent::GraphicsSceneMouseRelease, at + QPointF(dx, dy), at);
}

// The page object of script runs: records what the script calls.
class ScriptProbe : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // Points to the test's own list, which the probe does not own. It has to be set before a
    // script runs, because both methods write through it unchecked, and the list must outlive the
    // runs.
    QStringList *calls = nullptr;
    Q_INVOKABLE void mark(const QString &what) { *calls << what; }
    Q_INVOKABLE void resetActPage() { *calls << QStringLiteral("resetActPage"); }
};

// The window's answer for solution buttons, counted.
class ActionitemsSolutionHost : public test::RecordingSceneHost {
public:
    // What the next check returns. In the rows of solutionButtons_data() 0 lets the script run, 1
    // is a cancelled wait that ends without a box, and 2 is switched off and shows the box.
    int answer = 0;
    // Counts the checks, so a test can tell a button that asked and was allowed from an item that
    // never asked; in both cases the script runs.
    int asked = 0;
    int solutionButtonCheck() override
    {
        ++asked;
        return answer;
    }
};

} // namespace

// Each test builds its own page and, where it watches the window, its own host. Slots ending in
// "_data" supply the rows for the slot of the same name, which Qt Test then runs once for each
// row, with cleanup() after every run.
class TestActionItems : public QObject {
    Q_OBJECT

private slots:
    // Some of the symbols are pictures of the window's resources.
    void initTestCase() { Q_INIT_RESOURCE(mainwindowicons); }

    // Qt Test calls this after a failed test too. The URL handler and the media hooks are global
    // and capture lists local to a test by reference, so leaving them installed would let the next
    // test write into lists that are gone.
    void cleanup()
    {
        setSystemUrlHandlerForTest({});
        setItemMediaHooks(ItemMediaHooks());
    }

    // Every kind shows its symbol tinted by who made the item.
    void ownerIcons_data()
    {
        // The source matters as well as the type: the two "link" rows have the same type, and it
        // is the address that picks the exercise picture for one and the web picture for the
        // other.
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("resource");
        QTest::newRow("note") << "note" << "ahoj" << ":/general/resources/images/note.png";
        QTest::newRow("jump") << "jump" << "1" << ":/general/resources/images/jump.png";
        QTest::newRow("script") << "script" << "1" << ":/general/resources/images/script.png";
        QTest::newRow("web link") << "link" << "https://example.test/" << ":/general/resources/images/weblink_gray.png";
        QTest::newRow("exercise link") << "link" << "swf/exc1/tmpl3.html" << ":/general/resources/images/exc.png";
        QTest::newRow("linked document") << "zt" << "documents/a/b.zt" << ":/general/resources/images/jump_zt.png";
        QTest::newRow("external file") << "extapp" << "ext/a.ods" << ":/general/resources/images/extapp.png";
    }
    void ownerIcons()
    {
        QFETCH(QString, type);
        QFETCH(QString, src);
        QFETCH(QString, resource);
        ActionPage page(QStringLiteral("icons"));
        QImage red, green, blue;
        QVERIFY(loadImageWithTints(resource, &red, &green, &blue));
        const QImage plain = QPixmap(resource).toImage();
        // An item without an author is expected in blue, one by "teacher" in green, and one by
        // another user, here "pupil", in red. The document's own author is a fourth case, tested
        // after the loop.
        const struct {
            const char *author;
            QImage expected;
        } cases[] = {{"", blue}, {"teacher", green}, {"pupil", red}};
        for (const auto &c : cases) {
            auto *item = page.make<ActionIconItem>(type, src, {{QStringLiteral("created_by"), QLatin1String(c.author)}});
            QVERIFY2(item, c.author);
            // The expected picture takes the same way through QPixmap as the icon did. QImage's
            // comparison also looks at the pixel format, so comparing with the untouched image
            // could fail although the pixels look alike.
            QCOMPARE(item->defaultIcon().toImage(), QPixmap::fromImage(c.expected).toImage());
        }
        // The document's own author sees the plain symbol.
        QSqlQuery q;
        // The author is changed directly in the table, behind the back of the loaded document. The
        // reload after it is needed for the document to know "autor" as its own author, and both
        // must come before the item is made.
        QVERIFY(q.exec(QStringLiteral("update documents set created_by='autor'")));
        page.doc->reloadDocumentRecord();
        auto *own = page.make<ActionIconItem>(type, src, {{QStringLiteral("created_by"), QStringLiteral("autor")}});
        QCOMPARE(own->defaultIcon().toImage(), plain);
    }

    // Within 9 pixels a click acts once, from 10 it is a drag; a double click
    // adds nothing; deactivated items and suppressed actions do nothing unless
    // forced.
    void clickRules()
    {
        ActionPage page(QStringLiteral("click"));
        // The host is handed to nobody: constructing it is enough for the items to report to it.
        // It must therefore exist before the first action that is to be counted.
        test::RecordingSceneHost host;
        // The two insertions give the document a page 3, the target of the jump below.
        page.doc->insertPageAfter(1);
        page.doc->insertPageAfter(2);
        auto *jump = page.make<JumpItem>(QStringLiteral("jump"), QStringLiteral("3"));
        QVERIFY(jump);
        // Nine pixels to the right and nine pixels up are both still clicks, so the switch to page
        // 3 is queued twice. The sign of the offset makes no difference.
        click(page.scene.get(), jump, 9, 0);
        click(page.scene.get(), jump, 0, -9);
        QCOMPARE(host.count(QStringLiteral("queuePageSwitch 3")), 2);
        // One pixel more makes it a drag, and the count stays at 2. The host counts entries by a
        // part of their text: "queuePageSwitch" also finds "queuePageSwitch 3".
        click(page.scene.get(), jump, 10, 0);
        QCOMPARE(host.count(QStringLiteral("queuePageSwitch")), 2);

        // Press, release, double-click event, release: one action.
        host.log.clear();
        // The events are sent one by one because click() cannot produce this order: in a double
        // click Qt delivers the double-click event in place of the second press. The first release
        // acts, and the second must add nothing.
        const QPointF at = jump->mapToScene(jump->boundingRect().center());
        scenefixture::send(page.scene.get(), jump, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), jump, QEvent::GraphicsSceneMouseRelease, at, at);
        scenefixture::send(page.scene.get(), jump, QEvent::GraphicsSceneMouseDoubleClick, at, at);
        scenefixture::send(page.scene.get(), jump, QEvent::GraphicsSceneMouseRelease, at, at);
        QCOMPARE(host.count(QStringLiteral("queuePageSwitch")), 1);

        host.log.clear();
        // A deactivated item ignores the click, but doAction(true) forces the action and brings
        // the count to 1.
        jump->deactivated = true;
        click(page.scene.get(), jump);
        QCOMPARE(host.count(QStringLiteral("queuePageSwitch")), 0);
        jump->doAction(true);
        QCOMPARE(host.count(QStringLiteral("queuePageSwitch")), 1);
        // Suppression by the host is stronger than force: with it on, neither doAction(true) nor a
        // click on the reactivated item queues a switch, so the count is still the 1 from before.
        host.actionsSuppressed = true;
        jump->doAction(true);
        jump->deactivated = false;
        click(page.scene.get(), jump);
        QCOMPARE(host.count(QStringLiteral("queuePageSwitch")), 1);
    }

    // The type's menu entries come once, behind the shared ones.
    void menuEntriesOnce()
    {
        ActionPage page(QStringLiteral("menu"));
        auto *script = page.make<ScriptItem>(QStringLiteral("script"), QStringLiteral("setTimeout(f, 500);"),
                                             {{QStringLiteral("created_by"), QStringLiteral("teacher")}});
        // The menu is prepared twice on purpose, and the entries are then read through the pointer
        // from the first call. If each preparation added its entries again, both counts below
        // would be 2.
        QMenu *menu = script->prepareContextMenu();
        script->prepareContextMenu();
        QStringList texts;
        for (QAction *a : menu->actions())
            texts << a->text();
        QCOMPARE(texts.count(QStringLiteral("Přečasovat...")), 1);
        QCOMPARE(texts.count(QStringLiteral("Vlastnosti...")), 1);
        QVERIFY(script->retimeAction()->isVisible());
        // Visibility follows the script each time the menu opens.
        script->src = QStringLiteral("setTimeout(f, 500/2); setTimeout(g, 300/3);");
        script->prepareContextMenu();
        QVERIFY(!script->retimeAction()->isVisible());
    }

    void jumpToolTip_data()
    {
        // The tool tip names the page only when the source is the number of a page that exists and
        // is visible. Other numbers, the special negative ones included, get the general text, and
        // a source that is not a number falls back to the item's name.
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("hideThird");
        QTest::addColumn<QString>("expected");
        QTest::newRow("visible page") << "3" << false << "Skok na stranu 3";
        QTest::newRow("hidden page") << "3" << true << "Skok na jinou stranu";
        QTest::newRow("no such page") << "9" << false << "Skok na jinou stranu";
        QTest::newRow("previous page") << "-1" << false << "Skok na jinou stranu";
        QTest::newRow("history") << "-999" << false << "Skok na jinou stranu";
        QTest::newRow("not a number") << "tři" << false << "jmeno";
    }
    void jumpToolTip()
    {
        QFETCH(QString, src);
        QFETCH(bool, hideThird);
        QFETCH(QString, expected);
        ActionPage page(QStringLiteral("tooltip"));
        page.doc->insertPageAfter(1);
        // The insertion returns the id of the new page, which setPageHidden() needs; the jump's
        // source, in contrast, holds the page's number. The page is hidden before the item is
        // made, so the item meets it in its final state.
        const int third = page.doc->insertPageAfter(2);
        if (hideThird)
            page.doc->setPageHidden(third, true);
        auto *jump = page.make<JumpItem>(QStringLiteral("jump"), src, {{QStringLiteral("name"), QStringLiteral("jmeno")}});
        QCOMPARE(jump->toolTip(), expected);
    }

    // Resting on a jump shows the stored preview of its target page beside the
    // pointer; leaving the jump takes it away. A target without a preview keeps
    // the normal tool tip.
    void jumpShowsTargetPagePreview()
    {
        ActionPage page(QStringLiteral("hoverpreview"));
        const int second = page.doc->insertPageAfter(1);
        page.doc->insertPageAfter(2);
        // The preview has one plain colour, so that a single pixel is enough to recognise it in
        // the popup. Its size of 200 by 150 is larger than the popup, which makes the scaling
        // visible.
        QImage preview(200, 150, QImage::Format_RGB32);
        preview.fill(QColor(20, 120, 220));
        page.doc->setPagePreview(second, preview);
        auto *jump = page.make<JumpItem>(QStringLiteral("jump"), QStringLiteral("2"));
        auto *plain = page.make<JumpItem>(QStringLiteral("jump"), QStringLiteral("3"));
        QVERIFY(jump && plain);
        // Hover events go straight to the item, without a real pointer that would have to move
        // over a visible window.
        const auto hover = [&](QGraphicsItem *item, QEvent::Type type) {
            QGraphicsSceneHoverEvent event(type);
            event.setScenePos(item->scenePos());
            page.scene->sendEvent(item, &event);
        };
        // The help event is sent to the scene and not to the item, because it is the scene that
        // owns the popup. The screen position of (100, 100) fixes where the popup has to appear.
        const auto help = [&](QGraphicsItem *item) {
            QGraphicsSceneHelpEvent event(QEvent::GraphicsSceneHelp);
            event.setScenePos(item->scenePos());
            event.setScreenPos(QPoint(100, 100));
            QApplication::sendEvent(page.scene.get(), &event);
        };
        hover(jump, QEvent::GraphicsSceneHoverEnter);
        help(jump);
        QLabel *popup = page.scene->pagePreviewPopup();
        // The popup is checked for null first, since the lines below read its picture and
        // position.
        QVERIFY(popup && popup->isVisible());
        // 200 by 150 is shown at 120 by 90, that is at 0.6 of its size with the proportions kept.
        QCOMPARE(popup->pixmap()->size(), QSize(120, 90));
        // The pixel is the middle of the 120 by 90 picture, away from its edges. The colour may be
        // off by less than 12 in blue and red, which leaves room for changes made by storing and
        // scaling.
        const QColor shown = popup->pixmap()->toImage().pixelColor(60, 45);
        QVERIFY2(qAbs(shown.blue() - 220) < 12 && qAbs(shown.red() - 20) < 12, qPrintable(shown.name()));
        // The popup keeps the pointer's x and lies 16 pixels below it: 100 + 16 = 116.
        QCOMPARE(popup->pos(), QPoint(100, 116));
        hover(jump, QEvent::GraphicsSceneHoverLeave);
        QVERIFY(!page.scene->pagePreviewPopup());

        // Page 3 was given no preview, so the same two events must leave the scene without a
        // popup.
        hover(plain, QEvent::GraphicsSceneHoverEnter);
        help(plain);
        QVERIFY(!page.scene->pagePreviewPopup());
        hover(plain, QEvent::GraphicsSceneHoverLeave);
    }

    // -999 asks the page history; at its start nothing is switched. -1 without
    // a page shown before does nothing.
    void jumpTargets()
    {
        ActionPage page(QStringLiteral("targets"));
        test::RecordingSceneHost host;
        auto *back = page.make<JumpItem>(QStringLiteral("jump"), QStringLiteral("-999"));
        // At the start of the history the host is asked but has no page to offer, so its log holds
        // the question and no switch.
        back->doAction(false);
        QCOMPARE(host.log, QStringList{QStringLiteral("pageHistoryBack")});
        // Now the history answers with page 2. Only the last entry is compared, because the
        // question to the history is in the log as well.
        host.historyBackOrd = 2;
        back->doAction(false);
        QCOMPARE(host.log.last(), QStringLiteral("queuePageSwitch 2"));
        host.log.clear();
        // Neither source leads anywhere: no page was shown before, and "x" is not a number. The
        // log was cleared above, so an empty log proves that both did nothing.
        page.make<JumpItem>(QStringLiteral("jump"), QStringLiteral("-1"))->doAction(false);
        page.make<JumpItem>(QStringLiteral("jump"), QStringLiteral("x"))->doAction(false);
        QVERIFY(host.log.isEmpty());
    }

    // Kind icons replace the picture: another user's exercise jump is red.
    void jumpKindIcon()
    {
        ActionPage page(QStringLiteral("kind"));
        QImage red, green, blue;
        QVERIFY(loadImageWithTints(QStringLiteral(":/general/resources/images/exc.png"), &red, &green, &blue));
        // The kind icon arrives in the "prev_img" column like a picture, but the item must take it
        // as its symbol: prevImg ends up empty and the icon is tinted by the author. "pupil" is
        // neither the document's author nor the teacher, hence red.
        auto *jump = page.make<JumpItem>(QStringLiteral("jump"), QStringLiteral("1"),
                                         {{QStringLiteral("prev_img"), QStringLiteral(":/general/resources/images/exc.png")},
                                          {QStringLiteral("created_by"), QStringLiteral("pupil")}});
        QVERIFY(jump->prevImg.isEmpty());
        QCOMPARE(jump->defaultIcon().toImage(), QPixmap::fromImage(red).toImage());
    }

    void speedFactor_data()
    {
        // The result is the one divisor shared by the delays. 1 means that there are only plain
        // delays, and 0 that there is no numeric delay or that the divisors differ, so 0 is never
        // a usable speed.
        QTest::addColumn<QString>("script");
        QTest::addColumn<double>("factor");
        QTest::newRow("plain delays") << "setTimeout(a, 500); setTimeout(b, 1000);" << 1.0;
        QTest::newRow("common factor") << "setTimeout(a, 500 / 2); setTimeout(b,1000/2)" << 2.0;
        QTest::newRow("factors differ") << "setTimeout(a, 500/2); setTimeout(b, 300/3);" << 0.0;
        // Plain delays count until the first factor; after it they are left out.
        QTest::newRow("plain after a factor") << "setTimeout(a, 500/2); setTimeout(b, 300);" << 2.0;
        QTest::newRow("factor after a plain one") << "setTimeout(a, 300); setTimeout(b, 500/2);" << 2.0;
        // If the comment were read, its divisor would make the result 2. It is skipped, only the
        // plain 300 is left, and the result is 1.
        QTest::newRow("in a comment") << "/* setTimeout(a, 500/2) */ setTimeout(b, 300);" << 1.0;
        QTest::newRow("line comment only") << "// setTimeout(a, 500)\nx();" << 0.0;
        QTest::newRow("one argument") << "setTimeout(a);" << 0.0;
        QTest::newRow("variable delay") << "setTimeout(a, d); setTimeout(b, 40);" << 1.0;
        // The delay is found behind the outer comma. The commas and brackets inside the function
        // body belong to the nested call, so the 2 of f(1, 2) must not be taken for a delay.
        QTest::newRow("nested call") << "setTimeout(function(){ f(1, 2); }, 250 / 4);" << 4.0;
        QTest::newRow("no delays") << "q.next();" << 0.0;
    }
    void speedFactor()
    {
        QFETCH(QString, script);
        QFETCH(double, factor);
        // QCOMPARE compares doubles with a relative tolerance, so 0.0 is matched by nothing but an
        // exact 0. The rows that expect "no common speed" are therefore as strict as they look.
        QCOMPARE(ScriptItem::scriptSpeedFactor(script), factor);
    }

    void retime_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<double>("factor");
        QTest::addColumn<QString>("expected");
        // For a plain delay " / 2" is written right behind the number, and the text after it
        // stays: "1000 )" becomes "1000 / 2 )" with its space.
        QTest::newRow("to 2") << "setTimeout(a, 500); setTimeout(b, 1000 );" << 2.0
                              << "setTimeout(a, 500 / 2); setTimeout(b, 1000 / 2 );";
        // A factor of 1 removes the division together with the spaces around it, so re-timing to 2
        // and back gives the plain delays again.
        QTest::newRow("back to 1") << "setTimeout(a, 500 / 2); setTimeout(b, 1000 / 2);" << 1.0
                                   << "setTimeout(a, 500); setTimeout(b, 1000);";
        // Only the divisor is exchanged, with a space in front, and the old slash stays where it
        // was. That is why "500/2" becomes "500/ 1.5" and not "500 / 1.5".
        QTest::newRow("new factor") << "setTimeout(a, 500/2)" << 1.5 << "setTimeout(a, 500/ 1.5)";
        QTest::newRow("comment untouched") << "// setTimeout(a, 9)\nsetTimeout(b, 10);" << 3.0
                                           << "// setTimeout(a, 9)\nsetTimeout(b, 10 / 3);";
        QTest::newRow("variable untouched") << "setTimeout(a, d); setTimeout(b, 40);" << 2.0
                                            << "setTimeout(a, d); setTimeout(b, 40 / 2);";
        // This follows scriptSpeedFactor(), which leaves plain delays out once there is a factor.
        // The script's speed is 2, so only the 500/2 that carries it changes to 4, while 300 and
        // 700 stay as written.
        QTest::newRow("plain delays beside a factor untouched")
            << "setTimeout(a, 300); setTimeout(b, 500/2); setTimeout(c, 700);" << 4.0
            << "setTimeout(a, 300); setTimeout(b, 500/ 4); setTimeout(c, 700);";
    }
    void retime()
    {
        QFETCH(QString, script);
        QFETCH(double, factor);
        QFETCH(QString, expected);
        // The script is changed in place and the result tells whether the change was made, so the
        // fetched variable is both the input and the text compared below.
        QVERIFY(ScriptItem::retimeScript(script, factor));
        QCOMPARE(script, expected);
    }

    void retimeRefused()
    {
        // The divisors 2 and 3 have no common factor to replace. The call has to report this and
        // leave the text untouched, because a partial change would upset the timing between the
        // delays.
        QString script = QStringLiteral("setTimeout(a, 500/2); setTimeout(b, 300/3);");
        const QString before = script;
        QVERIFY(!ScriptItem::retimeScript(script, 2));
        QCOMPARE(script, before);
        ActionPage page(QStringLiteral("refused"));
        auto *item = page.make<ScriptItem>(QStringLiteral("script"), before);
        // The answerer must be in place before chngSpeed() is called: the box is modal, and the
        // call returns only after it is closed.
        test::ModalAnswerer answer([](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal))
                box->accept();
        });
        item->chngSpeed();
        // The list holds this one text and no other, so the user is told at once and is not asked
        // for a factor first.
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("V tomto skriptu nelze změnu provést.")});
        // The row is read again from the database, since the item's own copy would not show that
        // something had been stored.
        QCOMPARE(ScrivoFile::selectItemsById(item->id).src, before);
    }

    // Re-timing writes the new delays and closes the item's open script
    // editor and shutter configurator, whose old text would undo it on save.
    void retimeClosesOpenEditors()
    {
        ActionPage page(QStringLiteral("retime-editors"));
        auto *item = page.make<ScriptItem>(QStringLiteral("script"), QStringLiteral("setTimeout(a, 500);"));
        // A bare widget is enough as an editor, for the test looks only at whether it is
        // destroyed. QPointer turns null at that moment, whereas a plain pointer would dangle.
        QPointer<QWidget> editor = new QWidget;
        item->setScriptEditor(editor);
        test::ModalAnswerer answer([](QWidget *modal) {
            if (auto *ask = qobject_cast<QInputDialog *>(modal)) {
                QCOMPARE(ask->windowTitle(), QStringLiteral("Zrychlení skriptu"));
                // The dialog is answered with 2, so 500 must become "500 / 2" by the rule tested
                // in retime().
                ask->setDoubleValue(2);
                ask->accept();
            }
        });
        item->chngSpeed();
        // Both copies are checked, the stored row and the source held by the item. If one were
        // left behind, a later run or save could bring the old delay back.
        QCOMPARE(ScrivoFile::selectItemsById(item->id).src, QStringLiteral("setTimeout(a, 500 / 2);"));
        QCOMPARE(item->src, QStringLiteral("setTimeout(a, 500 / 2);"));
        QVERIFY(editor.isNull());
    }

    // A click runs the stored script with the include script in front; an
    // "onPageLoad" run leaves out the page reset but the row keeps it.
    void scriptRuns()
    {
        ActionPage page(QStringLiteral("run"));
        test::RecordingSceneHost host;
        QStringList calls;
        // The host asks this factory for the object that scripts know as "q". Each probe becomes a
        // child of the given parent, which frees it, while its calls go into the test's list and
        // so survive the run.
        host.scriptObjectFactory = [&calls](int, QObject *parent) {
            auto *probe = new ScriptProbe(parent);
            probe->calls = &calls;
            return probe;
        };
        // The function inc() is defined in this item alone. The script below can call it only if
        // the item named "include" was put in front, so "include" in the list proves the joining.
        page.make<ScriptItem>(QStringLiteral("script"), QStringLiteral("function inc(){ q.mark('include'); }"),
                              {{QStringLiteral("name"), QStringLiteral("include")}});
        const QString text = QStringLiteral("inc(); q.resetActPage(); q.mark('done');");
        auto *load = page.make<ScriptItem>(QStringLiteral("script"), text, {{QStringLiteral("name"), QStringLiteral("onPageLoad")}});
        load->doAction(false);
        // The script calls resetActPage() between the two marks, and the name "onPageLoad" takes
        // that call out of the run. The next check shows that it is taken out of the text being
        // run and not out of the stored row.
        QCOMPARE(calls, (QStringList{QStringLiteral("include"), QStringLiteral("done")}));
        QCOMPARE(ScrivoFile::selectItemsById(load->id).src, text);

        calls.clear();
        auto *button = page.make<ScriptItem>(QStringLiteral("script"), QStringLiteral("q.mark('old');"));
        QString changed = QStringLiteral("q.resetActPage(); q.mark('new');");
        // The source is changed in the document after the item was made with 'old'. That the click
        // runs 'new' shows that the script is fetched at the time of the click. The item has no
        // special name, so its page reset is run as well.
        page.doc->setItemSource(button->id, false, changed);
        click(page.scene.get(), button);
        QCOMPARE(calls, (QStringList{QStringLiteral("resetActPage"), QStringLiteral("new")}));
    }

    // Solution buttons ask the window first: switched off shows the box and
    // runs nothing, a cancelled wait runs nothing silently; other script items
    // never ask.
    void solutionButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("box");
        // A script counts as a solution button by its name "result_but" or by a word in its
        // picture's name: "key", "reseni" or "kontrola". One of the two is enough, as the rows
        // with an empty name or an empty picture show.
        QTest::newRow("result_but, allowed") << "result_but" << "" << 0 << true << true << false;
        QTest::newRow("result_but, switched off") << "result_but" << "" << 2 << true << false << true;
        QTest::newRow("key picture, wait cancelled") << "tlacitko" << "img/key1.png" << 1 << true << false << false;
        QTest::newRow("reseni picture, switched off") << "" << "img/reseni.png" << 2 << true << false << true;
        QTest::newRow("kontrola picture, allowed") << "" << "kontrola.png" << 0 << true << true << false;
        // The answer would be 2, switched off, but different capitals mean that the window is not
        // asked, and the script runs. The last row does the same for a name and a picture that
        // match nothing.
        QTest::newRow("the tests are case-sensitive") << "Result_but" << "img/Reseni-KEY.png" << 2 << false << true
                                                      << false;
        QTest::newRow("an ordinary script") << "onPageLoad" << "img/obrazek.png" << 2 << false << true << false;
    }
    void solutionButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QFETCH(int, answer);
        QFETCH(bool, asks);
        QFETCH(bool, runs);
        QFETCH(bool, box);
        ActionPage page(QStringLiteral("solution"));
        // The picture is written under the media folder before the item is made, so the path in
        // "prev_img" leads to a real file. Unlike the kind icon in jumpKindIcon(), it must stay in
        // prevImg, because the item is recognised by it.
        if (!picture.isEmpty()) {
            const QString file = page.media + QLatin1Char('/') + picture;
            QDir().mkpath(QFileInfo(file).absolutePath());
            QImage image(8, 8, QImage::Format_ARGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(file));
        }
        ActionitemsSolutionHost host;
        host.answer = answer;
        QStringList calls;
        host.scriptObjectFactory = [&calls](int, QObject *parent) {
            auto *probe = new ScriptProbe(parent);
            probe->calls = &calls;
            return probe;
        };
        auto *button = page.make<ScriptItem>(QStringLiteral("script"), QStringLiteral("q.mark('solution');"),
                                             {{QStringLiteral("name"), name}, {QStringLiteral("prev_img"), picture}});
        QVERIFY(button);
        QCOMPARE(button->prevImg, picture);
        // The recorder is set up before the action, as the box for a switched-off solution appears
        // during doAction(). Its empty lists also prove that a cancelled wait stays silent.
        test::MessageBoxRecorder boxes;
        button->doAction(false);
        QCOMPARE(host.asked, asks ? 1 : 0);
        QCOMPARE(calls, runs ? QStringList{QStringLiteral("solution")} : QStringList());
        QCOMPARE(boxes.titles, box ? QStringList{QStringLiteral("Řešení vypnuto")} : QStringList());
        QCOMPARE(boxes.texts, box ? QStringList{QStringLiteral("Řešení učitel dočasně vypnul.")} : QStringList());
    }

    void linkConfirmation_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("shown");
        const QString a36 = QStringLiteral("https://example.test/") + QString(15, QLatin1Char('a'));
        const QString a37 = a36 + QLatin1Char('b');
        QTest::newRow("36 characters") << a36 << a36;
        QTest::newRow("37 characters") << a37 << a37.left(32) + QStringLiteral("...");
    }
    void linkConfirmation()
    {
        QFETCH(QString, address);
        QFETCH(QString, shown);
        // Guards the rows themselves: if the sample address were edited to another length, the
        // limit would no longer be tested, and this line would say so.
        QCOMPARE(address.size() == 36 || address.size() == 37, true);
        QCOMPARE(LinkItem::confirmationText(QStringLiteral("Titul"), QStringLiteral("Popis"), address),
                 QStringLiteral("<h2>Titul</h2><div>Popis</div><br/><div><b>Odkaz:</b>&nbsp;") + shown
                     + QStringLiteral("</div><br/>Spustit www prohlížeč?<br/>"));
        // Without a title and a description their elements are left out along with the line break
        // behind them, so the question does not begin with an empty heading.
        QCOMPARE(LinkItem::confirmationText(QString(), QString(), address),
                 QStringLiteral("<div><b>Odkaz:</b>&nbsp;") + shown + QStringLiteral("</div><br/>Spustit www prohlížeč?<br/>"));
    }

    // The name and the address are the document's: the question shows them as
    // written and loads nothing they name.
    void linkConfirmationShowsNameAndAddressAsText()
    {
        const QString title = QStringLiteral("<img src=\"file:///tmp/outside.png\">Výlet");
        const QString description = QStringLiteral("<span style=\"font-size:40pt\">Důležité</span> & víc");
        const QString address = QStringLiteral("https://a.test/?q=<b>x</b>&r=1");
        const QString text = LinkItem::confirmationText(title, description, address);
        QCOMPARE(text, QStringLiteral("<h2>&lt;img src=&quot;file:///tmp/outside.png&quot;&gt;Výlet</h2>"
                                      "<div>&lt;span style=&quot;font-size:40pt&quot;&gt;Důležité&lt;/span&gt; "
                                      "&amp; víc</div><br/><div><b>Odkaz:</b>&nbsp;https://a.test/?q=&lt;b&gt;x&lt;/b&gt;"
                                      "&amp;r=1</div><br/>Spustit www prohlížeč?<br/>"));
        // The text is also read by Qt's own rich text parser. What comes out as plain text must be
        // the original strings with their brackets, so the escaping is neither missing nor done
        // twice.
        QTextDocument shownText;
        shownText.setHtml(text);
        QVERIFY(shownText.toPlainText().contains(title));
        QVERIFY(shownText.toPlainText().contains(description));
        QVERIFY(shownText.toPlainText().contains(address));
        // An image would appear as a fragment with an image format. Walking through every fragment
        // of every block proves that the tag in the title has become characters.
        for (QTextBlock block = shownText.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it)
                QVERIFY(!it.fragment().charFormat().isImageFormat());
        }
        // A long address is cut before it is escaped: the cut falls between
        // characters, never inside an entity.
        const QString longAddress = QStringLiteral("https://a.test/aaaaaaaaaa&bbbbbbbbbbbbbbbbbb");
        QVERIFY(LinkItem::confirmationText(QString(), QString(), longAddress)
                    .contains(QStringLiteral("https://a.test/aaaaaaaaaa&amp;bbbbbb...")));
    }

    void titleLinks_data()
    {
        // The prefixes are asked from the class and not written out here. The first is the long
        // form and the second the short one, so their order matters to these rows.
        const QString site = LinkItem::titleLinkPrefixes().value(0);
        const QString shortSite = LinkItem::titleLinkPrefixes().value(1);
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("isTitle");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("pageId");
        QTest::newRow("title and page") << site + "opentitle=fyz/f6.zt&pageid=12" << true << "fyz/f6.zt" << 12;
        QTest::newRow("short prefix, capitals") << shortSite + "opentitle=fyz/F6.ZT" << true << "fyz/F6.ZT" << 0;
        // An address on the right site with "opentitle" is a title link even when its path is
        // refused. The path is then empty, and by that linkClicks() tells that the browser
        // question has to be asked.
        QTest::newRow("no .zt") << site + "opentitle=fyz/f6.pdf" << true << "" << 0;
        QTest::newRow("slash first only") << site + "opentitle=/f6.zt" << true << "" << 0;
        QTest::newRow("page 0") << site + "opentitle=a/b.zt&pageid=0" << true << "a/b.zt" << 0;
        QTest::newRow("page not a number") << site + "opentitle=a/b.zt&pageid=x1" << true << "a/b.zt" << 0;
        // With several titles the last valid one wins: "a/b.zt" is replaced by "c/d.zt", and "e",
        // which does not end in ".zt", does not replace that.
        QTest::newRow("last valid title") << site + "opentitle=a/b.zt&opentitle=c/d.zt&opentitle=e" << true << "c/d.zt"
                                          << 0;
        QTest::newRow("other site") << "https://example.test/tavik/?opentitle=a/b.zt" << false << "" << 0;
    }
    void titleLinks()
    {
        QFETCH(QString, src);
        QFETCH(bool, isTitle);
        QFETCH(QString, path);
        QFETCH(int, pageId);
        const TitleLink link = LinkItem::parseTitleLink(src);
        QCOMPARE(link.isTitleLink, isTitle);
        QCOMPARE(link.titlePath, path);
        QCOMPARE(link.pageId, pageId);
    }

    // A title link opens its title in the window; one without a valid title
    // asks as a web link does; No opens nothing, Yes hands the address over.
    void linkClicks()
    {
        ActionPage page(QStringLiteral("links"));
        test::RecordingSceneHost host;
        QList<QUrl> handed;
        // The handler takes the place of the system's and records the address, so no browser
        // starts during the test. It returns true to report that the address was opened.
        setSystemUrlHandlerForTest([&handed](const QUrl &url) {
            handed << url;
            return true;
        });
        const QString site = LinkItem::titleLinkPrefixes().value(0);
        // The link carries the page key in packed form. The log below shows "K1" in the brackets,
        // so the key was unpacked on the way to the host.
        const QByteArray key = packText6("K1");
        auto *title = page.make<LinkItem>(QStringLiteral("link"), site + QStringLiteral("opentitle=fyz/f6.zt&pagesyncid=")
                                                                      + QString::fromLatin1(key) + QStringLiteral("&pageid=5"));
        title->doAction(false);
        QCOMPARE(host.log, QStringList{QStringLiteral("openLinkItemTitle %1 fyz/f6.zt [K1] 5").arg(title->id)});

        // "fyz" has no ".zt", so this link has no valid title and is asked about like a web link.
        // In the name the part before "#" is the title of the question and the tool tip, and the
        // part after it is the description.
        auto *web = page.make<LinkItem>(QStringLiteral("link"), site + QStringLiteral("opentitle=fyz"),
                                        {{QStringLiteral("name"), QStringLiteral("Fyzika#Učebnice")}});
        {
            // The block ends the life of this answerer before the one that clicks Yes is made, so
            // each dialog meets exactly one answer.
            test::ModalAnswerer no([](QWidget *modal) {
                auto *box = qobject_cast<QMessageBox *>(modal);
                box->button(QMessageBox::No)->click();
            });
            web->doAction(false);
            QCOMPARE(no.answered(), 1);
            QCOMPARE(no.titles(), QStringList{QStringLiteral("Spuštění www prohlížeče")});
            QVERIFY(no.texts().value(0).startsWith(QStringLiteral("<h2>Fyzika</h2><div>Učebnice</div>")));
        }
        QVERIFY(handed.isEmpty());
        {
            test::ModalAnswerer yes([](QWidget *modal) {
                qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
            });
            web->doAction(false);
        }
        QCOMPARE(handed, QList<QUrl>{QUrl(web->src)});
        QCOMPARE(web->toolTip(), QStringLiteral("Fyzika"));
    }

    // A link of the QR link service opens the address the service gave it,
    // under the service's texts for this document; a code the service has not
    // described opens as written, under the item's name.
    void qrLinkOpensTheServiceAddress()
    {
        ActionPage page(QStringLiteral("qr"));
        // The table is a single instance for the whole process. It is emptied here so that codes
        // from elsewhere do not count, and again at the end so that "AB12" is not left for other
        // tests.
        QrLinkTable::instance().clearForTests();
        QList<QUrl> handed;
        setSystemUrlHandlerForTest([&handed](const QUrl &url) {
            handed << url;
            return true;
        });
        // Both items are made before the service's answer is stored. The texts expected below
        // therefore have to be looked up in the table at the click and not when the item is
        // created.
        auto *known = page.make<LinkItem>(QStringLiteral("link"), QString::fromLatin1(qrLinkPrefix() + "AB12"),
                                          {{QStringLiteral("name"), QStringLiteral("Jméno#Text položky")}});
        auto *unknown = page.make<LinkItem>(QStringLiteral("link"), QString::fromLatin1(qrLinkPrefix() + "ZZ9"),
                                            {{QStringLiteral("name"), QStringLiteral("Jiný#popis")}});
        // One record is stored for one code: the address, the title and the description, quoted
        // and separated by commas. It is filed under the path of the current document, which
        // ActionPage has set. "ZZ9" gets no record and so remains unknown.
        QVERIFY(updateQrLinks({"AB12"}, {QStringLiteral("\"https://kniha.test/ucebnice\",\"Učebnice\",\"Kapitola 3\"")},
                              currentDocumentRelativePath()));
        test::ModalAnswerer yes([](QWidget *modal) {
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Yes)->click();
        });
        // Two questions follow, one for each link, and the same answerer has to click Yes in both.
        yes.setRepeat(true);
        known->doAction(false);
        unknown->doAction(false);
        QCOMPARE(yes.answered(), 2);
        QVERIFY2(yes.texts().value(0).startsWith(QStringLiteral("<h2>Učebnice</h2><div>Kapitola 3</div>")),
                 qPrintable(yes.texts().value(0)));
        QVERIFY(yes.texts().value(0).contains(QStringLiteral("https://kniha.test/ucebnice")));
        QVERIFY2(yes.texts().value(1).startsWith(QStringLiteral("<h2>Jiný</h2><div>popis</div>")),
                 qPrintable(yes.texts().value(1)));
        // The order is that of the two clicks. The known code hands over the service's address,
        // the unknown one its own source unchanged.
        QCOMPARE(handed, (QList<QUrl>{QUrl(QStringLiteral("https://kniha.test/ucebnice")), QUrl(unknown->src)}));
        QrLinkTable::instance().clearForTests();
    }

    // Local pages open only from inside the document's folder.
    void fileAddresses()
    {
        ActionPage page(QStringLiteral("files"));
        QList<QUrl> handed;
        setSystemUrlHandlerForTest([&handed](const QUrl &url) {
            handed << url;
            return true;
        });
        {
            test::ModalAnswerer refused([](QWidget *modal) { qobject_cast<QMessageBox *>(modal)->accept(); });
            // The refusal has three signs: the result is false, one box is shown, and the handler
            // receives nothing.
            QVERIFY(!LinkItem::openAddress(QStringLiteral("file:///etc/passwd")));
            QCOMPARE(refused.answered(), 1);
            QVERIFY(handed.isEmpty());
        }

        // A path that is markup naming a picture of the user's: the box shows
        // the characters, and none of the picture.
        const QString picture = test::TestEnv::freshDir(QStringLiteral("own")) + QStringLiteral("/own.png");
        QImage red(80, 80, QImage::Format_RGB32);
        red.fill(QColor(230, 0, 0));
        QVERIFY(red.save(picture));
        const QString markup = QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(picture).toString());
        QString shown;
        // Starts at -1, so that the 0 expected at the end can come only from a box that was really
        // looked at.
        int redPixels = -1;
        test::ModalAnswerer looked([&](QWidget *modal) {
            for (QLabel *label : modal->findChildren<QLabel *>()) {
                // The text is taken only from a label set to plain text. A label that would
                // interpret the markup leaves "shown" empty and makes the check below fail.
                if (label->text().contains(QLatin1String("own.png")) && label->textFormat() == Qt::PlainText)
                    shown = label->text();
            }
            // The box is painted into an image and searched pixel by pixel, which catches the
            // picture whichever widget draws it. This has to happen before accept(), while the box
            // is still open.
            const QImage shot = modal->grab().toImage();
            redPixels = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    redPixels += QColor(shot.pixel(x, y)) == QColor(230, 0, 0);
            qobject_cast<QMessageBox *>(modal)->accept();
        });
        QVERIFY(!LinkItem::openAddress(QUrl::fromLocalFile(QStringLiteral("/tmp/") + markup).toString()));
        QCOMPARE(looked.answered(), 1);
        QVERIFY2(shown.contains(QLatin1String("<img src=")), qPrintable(shown));
        QCOMPARE(redPixels, 0);
    }

    void openReplaceTokens_data()
    {
        QTest::addColumn<QString>("tokens");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QString>("expected");
        // Tokens are separated by "|". Switching on rewrites an existing token where it stands or
        // appends a new one, and switching off removes it rather than writing 0. Both drop empty
        // tokens and repeated ones on the way, so "A||B|" becomes "A|B".
        QTest::newRow("0 then other, on") << "OpenReplace:0|X:1" << true << "OpenReplace:1|X:1";
        QTest::newRow("0 then other, off") << "OpenReplace:0|X:1" << false << "X:1";
        QTest::newRow("empty list, on") << "" << true << "OpenReplace:1";
        QTest::newRow("empty tokens go") << "A||B|" << false << "A|B";
        QTest::newRow("appended") << "A||B" << true << "A|B|OpenReplace:1";
        QTest::newRow("duplicates go") << "OpenReplace:1|A|OpenReplace:1" << true << "OpenReplace:1|A";
    }
    void openReplaceTokens()
    {
        QFETCH(QString, tokens);
        QFETCH(bool, on);
        QFETCH(QString, expected);
        ZTItem::setOpenReplace(tokens, on);
        QCOMPARE(tokens, expected);
        QCOMPARE(ZTItem::isOpenReplace(tokens), on);
    }

    void pageSyncTokens()
    {
        QString tokens = QStringLiteral("OpenPageSyncId:aa|OpenReplace:1|OpenPageSyncId:bb");
        // The first token is rewritten in place and the later "bb" is dropped, so one id is left
        // and the other settings keep their order.
        ZTItem::setOpenPageSyncId(tokens, QStringLiteral("cc"));
        QCOMPARE(tokens, QStringLiteral("OpenPageSyncId:cc|OpenReplace:1"));
        QCOMPARE(ZTItem::openPageSyncId(tokens), QStringLiteral("cc"));
        // A null id removes the token altogether, and reading it afterwards gives a null string
        // again.
        ZTItem::setOpenPageSyncId(tokens, QString());
        QCOMPARE(tokens, QStringLiteral("OpenReplace:1"));
        QVERIFY(ZTItem::openPageSyncId(tokens).isNull());
        // The first token alone decides.
        QVERIFY(ZTItem::isOpenReplace(QStringLiteral("OpenReplace:1|OpenReplace:0")));
        QVERIFY(!ZTItem::isOpenReplace(QStringLiteral("OpenReplace:0|OpenReplace:1")));
    }

    void linkedDocumentClicks_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QString>("expected");
        const QString key = QString::fromLatin1(packText6("P7"));
        // The region holds the page key in packed form, and the host receives it unpacked in the
        // brackets. The number behind "#" is passed on separately and is no longer part of the
        // path.
        QTest::newRow("in place at printed page") << "documents/fyz/f6.zt#12" << "OpenReplace:1|OpenPageSyncId:" + key
                                                  << "openTitleInPlace fyz/f6.zt [P7] 12 -1";
        QTest::newRow("backslashes") << "documents\\fyz\\f6.zt" << "OpenReplace:1"
                                     << "openTitleInPlace fyz/f6.zt [] 0 0";
        // A "#" counts as the start of a page number only when a number follows. In "f#6.zt" what
        // follows is "6.zt", so the "#" stays part of the file name.
        QTest::newRow("no number after #") << "documents/fyz/f#6.zt" << "OpenReplace:1"
                                           << "openTitleInPlace fyz/f#6.zt [] 0 0";
        QTest::newRow("separate process") << "documents/fyz/f6.zt#12" << "OpenReplace:0"
                                          << "openDocumentInSeparateProcess %1fyz/f6.zt#12 0 []";
        // From here on nothing may be opened: the path leaves the documents folder, has another
        // ending, does not start in "documents", or is empty. An empty expectation means that the
        // host was not called at all.
        QTest::newRow("climbing out") << "documents/../../etc/x.zt" << "" << "";
        QTest::newRow("not a document") << "documents/fyz/f6.pdf" << "" << "";
        QTest::newRow("outside documents") << "other/f6.zt" << "OpenReplace:1"
                                           << "";
        QTest::newRow("empty source") << "" << "OpenReplace:1" << "";
    }
    void linkedDocumentClicks()
    {
        QFETCH(QString, src);
        QFETCH(QString, region);
        QFETCH(QString, expected);
        ActionPage page(QStringLiteral("zt"));
        test::RecordingSceneHost host;
        auto *item = page.make<ZTItem>(QStringLiteral("zt"), src, {{QStringLiteral("region"), region}});
        QVERIFY(item);
        click(page.scene.get(), item);
        // The documents folder is known only at run time, so it is filled in here. Rows without
        // "%1" are left alone, because arg() on a text without a place marker prints a warning.
        QString want = expected.contains(QLatin1String("%1")) ? expected.arg(dataDocumentsPath()) : expected;
        QCOMPARE(host.log.join(QLatin1Char('\n')), want);
    }

    // A missing title file is fetched and the user told to wait; a present one
    // opens; nothing outside "ext", no programs, scripts or desktop entries.
    void externalFiles()
    {
        ActionPage page(QStringLiteral("ext"));
        QList<QUrl> handed;
        setSystemUrlHandlerForTest([&handed](const QUrl &url) {
            handed << url;
            return true;
        });
        QList<QString> fetched;
        ItemMediaHooks hooks;
        // In place of a real download the hook records the path with the flags in hexadecimal and
        // answers that a download has started. The item must then tell the user to wait and not
        // try to open the file.
        hooks.ensureDocFile = [&fetched](const QString &path, const QString &, unsigned flags, int, const QList<int> &) {
            fetched << path + QStringLiteral(" %1").arg(flags, 0, 16);
            return int(ItemFileDownloadStarted);
        };
        setItemMediaHooks(hooks);
        // The source is written with a backslash. The box and the hook both show "ext/tab.ods", so
        // the path is normalised before it is used.
        auto *missing = page.make<ExtAppItem>(QStringLiteral("extapp"), QStringLiteral("ext\\tab.ods"));
        {
            test::ModalAnswerer warned([](QWidget *modal) { qobject_cast<QMessageBox *>(modal)->accept(); });
            missing->doAction(false);
            QCOMPARE(warned.titles(), QStringList{QStringLiteral("Nyní ještě nelze")});
            QCOMPARE(warned.texts(), QStringList{QStringLiteral("Soubor ext/tab.ods ještě není stažen. Zkuste to později.")});
        }
        QCOMPARE(fetched, QStringList{QStringLiteral("ext/tab.ods 4000000")});

        // Puts a one-byte file into "ext". The executable flag is for "prog", which has no ending,
        // so its permission is the one thing that marks it as a program.
        auto write = [&page](const QString &name, bool executable) {
            QFile f(page.media + QStringLiteral("/ext/") + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
            f.close();
            if (executable)
                f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        };
        write(QStringLiteral("tab.ods"), false);
        // The same item is used again after the file has appeared. It now hands the file over, so
        // its presence is checked at each action and the earlier failure is not remembered.
        missing->doAction(false);
        QCOMPARE(handed.size(), 1);
        QCOMPARE(QFileInfo(handed.first().toLocalFile()).fileName(), QStringLiteral("tab.ods"));

        // Each of these is refused with a message and never handed over.
        write(QStringLiteral("run.sh"), false);
        write(QStringLiteral("prog"), true);
        write(QStringLiteral("spust.desktop"), false);
        // The link itself lies in "ext" and has a harmless ending, but its target is elsewhere. It
        // is refused, so the place is judged by where the link leads and not by its name.
        QVERIFY(QFile::link(QStringLiteral("/etc/hostname"), page.media + QStringLiteral("/ext/escape.txt")));
        // This file really exists, next to the document but outside its media folder. The refusal
        // is thus due to its place and not to a missing file.
        const QString outside = QFileInfo(page.doc->fileName()).absolutePath() + QStringLiteral("/venku.txt");
        QFile o(outside);
        QVERIFY(o.open(QIODevice::WriteOnly));
        o.close();
        for (const QString &src : {QStringLiteral("ext/run.sh"), QStringLiteral("ext/prog"),
                                   QStringLiteral("ext/spust.desktop"), QStringLiteral("ext/escape.txt"), outside}) {
            // A fresh answerer for each source keeps the counts apart: each of them must bring
            // exactly one box, and the message names the source that did not.
            test::ModalAnswerer refused([](QWidget *modal) { qobject_cast<QMessageBox *>(modal)->accept(); });
            page.make<ExtAppItem>(QStringLiteral("extapp"), src)->doAction(false);
            QVERIFY2(refused.answered() == 1, qPrintable(src));
        }
        // The one address is still that of "tab.ods" from above, so none of the five refused
        // sources reached the handler.
        QCOMPARE(handed.size(), 1);
    }

    // A note click opens its detail window; plain text has no tag brackets.
    void notes()
    {
        ActionPage page(QStringLiteral("note"));
        test::RecordingSceneHost host;
        // The note's text contains tags, but the click passes on the item's id and the detail
        // window is opened for that.
        auto *note = page.make<NoteItem>(QStringLiteral("note"), QStringLiteral("<b>ahoj</b>"));
        click(page.scene.get(), note);
        QCOMPARE(host.count(QStringLiteral("showItemDetail %1").arg(note->id)), 1);
        // A single "<" between words is no tag, so the text still counts as plain; "<p>" and
        // "</p>" are tags and make it rich text.
        QVERIFY(isPlainText(QStringLiteral("a < b")));
        QVERIFY(!isPlainText(QStringLiteral("<p>a</p>")));
    }
};

// Supplies main() with the application object that the widgets and pixmaps here need. The moc file
// has to be included below because classes with Q_OBJECT are declared in a source file and not in
// a header.
QTEST_MAIN(TestActionItems)
#include "tst_actionitems.moc"
