// Text on the page: the HTML text item with the document's style sheet kept to
// the rules its HTML can use, the choice between the written and the
// word-positioned HTML, clicks, size changes, splitting into word items, the
// context menu made when first asked and the web pages of text items gone that
// serve later ones; the in-place text with its default style from the pen
// colour, its pictures only from the document's media (a note of the web
// service as plain text), and the write when editing ends; the answer field sized from its
// height at each zoom, whose answers go to the window and never into the
// document.

#include "scenefixture.h"

#include "common/parsing/xmldepth.h"
#include "config/prefs.h"
#include "scene/loading/pageitemfactory.h"
#include "scene/items/text/editabletextitem.h"
#include "scene/items/text/textfielditem.h"
#include "scene/items/text/textitem.h"
#include "scene/items/text/textpagepool.h"
#include "scene/items/text/textpictures.h"
#include "scene/selection/itemresizer.h"
#include "common/widgets/lineeditbg.h"
#include "support/countinglistener.h"
#include "support/recordingscenehost.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/fontaliases.h"
#include "common/webviews/itemnetworkaccess.h"
#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagereads.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QImage>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <QWebElement>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebPage>
#include <QWebSettings>
#include <memory>

using namespace zt;

namespace {

// A scene host of a window that keeps answers and may show word-positioned text.
class TextHost : public test::RecordingSceneHost {
public:
    // Tests flip this between two items: the item factory asks it through isAbsPosText when it
    // makes a text, so the same row can show its written HTML once and its word-positioned HTML
    // the next time.
    bool absPos = false;
    // Tells whether a text got as far as the editor. For a text refused as too deep the count has
    // to stay 0, for an ordinary one it becomes 1.
    int editorOpened = 0;
    bool hasRichTextEditor() override { return true; }
    bool editRichText(QString &, bool) override
    {
        // The call is only counted. The HTML comes in by reference and is left untouched, and the
        // false returned reports no edit, so editHtml can be tried without a real editor window.
        ++editorOpened;
        return false;
    }
    // Answers under the id of their field's row. They live in the host and not in the field, so a
    // field deleted and made again from the same row finds its answer here.
    QHash<int, QString> answers;
    QList<QUrl> links;
    bool isAbsPosText() override { return absPos; }
    void openLink(const QUrl &url) override { links << url; }
    // value() gives an empty string for a field without an answer and adds no entry, so asking
    // does not change what the tests count or read later.
    QString textFieldAnswer(int itemId) override { return answers.value(itemId); }
    void setTextFieldAnswer(int itemId, const QString &text) override { answers.insert(itemId, text); }
};

// A page of a document with its own style sheet.
struct TextPage {
    // The order of these three matters: the view and the scene work on the current document, so it
    // is made first and goes last. The destructor below keeps that order explicitly.
    std::unique_ptr<ScrivoFile> doc;
    std::unique_ptr<ScrivoView> view;
    std::unique_ptr<FreeHandScene> scene;
    int pageId = -1;

    // Sets up process-wide state (settings, user, current document) as well as its own objects, so
    // two pages must not live at once. A test that needs a second document puts the first page
    // into a block of its own and lets it end before the second is made.
    TextPage(const QString &name, const QString &styles = QString())
    {
        test::TestEnv::clearSettings();
        prefs().load();
        // Set after load(), which would otherwise put the loaded value over it. With no period, no
        // automatic save can come between a test's change and its check of the document's state.
        prefs().autoSavePeriod = 0;
        // The user has to be known before rows are written or changed. Rows created by "teacher"
        // accept writes here; the tests of refused writes use "someone" instead.
        setCurrentUser(CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        DocumentRecord record;
        record.styles = styles;
        doc.reset(new ScrivoFile(test::TestEnv::freshDir(name) + QStringLiteral("/t.zt"), record));
        doc->silentOwnerChecks = true;
        // The row functions used by the tests, such as selectItemsById, are static and take no
        // document, so the document must be the current one before the scene or an item asks for
        // anything.
        setCurrentDocument(doc.get());
        pageId = doc->actPageId();
        view.reset(new ScrivoView);
        scene.reset(new FreeHandScene(view.get(), true));
        scene->setSceneRect(0, 0, 1000, 800);
        view->setScene(scene.get());
        view->resize(600, 500);
    }
    // Takes the page down from the outside in. The scene goes while the view and the document
    // still exist, and with it go the items a test left on it. The current document is cleared
    // before its object is deleted, so that the global pointer does not point at a dead document.
    ~TextPage()
    {
        view->setScene(nullptr);
        scene.reset();
        view.reset();
        setCurrentDocument(nullptr);
        doc.reset();
        setCurrentUser(CurrentLogin());
    }
    int row(const QVariantMap &columns) { return scenefixture::insertRow(pageId, columns); }
    // Makes the item from its stored row, as it stands at the time of the call, and puts it on the
    // scene, which then owns it. A test may delete the item earlier; otherwise it lives until the
    // page is taken down.
    template <class T> T *make(int id)
    {
        // The cast gives null when the factory makes an item of another class, so a wrong row type
        // shows up in the caller's check and not as a crash.
        return dynamic_cast<T *>(createSceneItem(scene.get(), ScrivoFile::selectItemsById(id)));
    }
};

// A text row at (40, 30) on layer 65, numbers that later checks repeat. The height of 20 is less
// than most of the texts need, which lets a test see that the item takes its height from the text
// and not from the row.
QVariantMap textRow(const QString &src, int width = 300, const QString &src2 = QString())
{
    return {{QStringLiteral("type"), QStringLiteral("text")}, {QStringLiteral("src"), src},
            {QStringLiteral("src2"), src2},           {QStringLiteral("left"), 40},
            {QStringLiteral("top"), 30},              {QStringLiteral("width"), width},
            {QStringLiteral("height"), 20},           {QStringLiteral("layer"), 65},
            {QStringLiteral("created_by"), QStringLiteral("teacher")}};
}

// The scene drawn at the scale, on white, into a picture of the size (as a
// view at that zoom shows it).
QImage sceneShot(QGraphicsScene *scene, const QSize &size, double scale = 1)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // Source and target are the same rectangle, so render() adds no scaling of its own and the
    // painter's scale is the only one. A picture of 400 x 300 at 0.75 thus covers about 533 x 400
    // units of the page.
    const QRectF area(0, 0, size.width() / scale, size.height() / scale);
    scene->render(&painter, area, area);
    return image;
}

QString plain(TextItem *item)
{
    // An item shown from a kept picture may not have put its HTML into its page yet. Without this
    // call the frame could still be empty, or hold what it had before.
    item->prepareContent();
    return item->page()->mainFrame()->toPlainText().trimmed();
}

} // namespace

// Qt Test runs the private slots in the order written, and a slot ending in _data fills the rows
// for the slot of the same name. All share one process, so the pool of pages, the kept pictures,
// the preferences and the current media folder carry over from test to test; tests that depend on
// them clear them first.
class TestTextItems : public QObject {
    Q_OBJECT
private slots:
    // The HTML in the rows has only the class "note". A rule is dropped only where its selector is
    // a single plain class that the HTML does not have. Anything the filter does not judge that
    // simply (elements, ids, lists, child and pseudo selectors) stays, since a rule kept in vain
    // costs little and one dropped wrongly changes the text.
    void styleSheetKeepsTheRulesTheHtmlCanUse_data()
    {
        QTest::addColumn<QString>("styles");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("kept");
        const QString html = QStringLiteral("<div class=\"note\">x</div>");
        QTest::newRow("class that occurs") << QStringLiteral(".note p { color: red }") << html
                                           << QStringLiteral(".note p { color: red }");
        // The cut runs from the start of the rule through its closing brace. The line break after
        // it belongs to the next rule, so the result begins with it: "\n.note{b:1}".
        QTest::newRow("class that does not occur")
            << QStringLiteral(".title { color: red }\n.note{b:1}") << html << QStringLiteral("\n.note{b:1}");
        QTest::newRow("element before the class")
            << QStringLiteral("p.gone{a:1}") << html << QStringLiteral("p.gone{a:1}");
        QTest::newRow("id") << QStringLiteral("#x{a:1}") << html << QStringLiteral("#x{a:1}");
        // Neither .a nor .b occurs in the HTML, yet the rule stays: a list is not taken apart to
        // test its members.
        QTest::newRow("list of classes") << QStringLiteral(".a, .b{a:1}") << html << QStringLiteral(".a, .b{a:1}");
        QTest::newRow("child") << QStringLiteral(".a > p{a:1}") << html << QStringLiteral(".a > p{a:1}");
        QTest::newRow("pseudo class") << QStringLiteral(".gone:hover{a:1}") << html
                                      << QStringLiteral(".gone:hover{a:1}");
        // The class does not occur here either. The name begins outside ASCII, and such a name
        // counts as one the filter does not judge, so the rule is kept.
        QTest::newRow("letter outside ASCII") << QStringLiteral(".čára{a:1}") << html << QStringLiteral(".čára{a:1}");
        QTest::newRow("text after the last rule")
            << QStringLiteral(".gone{a:1} /* end */") << html << QStringLiteral(" /* end */");
        // Braces are counted, so the whole @media block, with the .gone rule inside it, is one
        // rule and stays. Only the .gone rule after the block's outer brace is dropped.
        QTest::newRow("nested braces")
            << QStringLiteral("@media print { .gone { a:1 } }.gone{b:2}") << html
            << QStringLiteral("@media print { .gone { a:1 } }");
        // With a brace too many, the borders of the rules are no longer certain, and the sheet
        // comes back whole. Even .gone{a:1}, which alone would be dropped, stays.
        QTest::newRow("stray closing brace")
            << QStringLiteral(".gone{a:1} } .also{b:2}") << html << QStringLiteral(".gone{a:1} } .also{b:2}");
    }
    void styleSheetKeepsTheRulesTheHtmlCanUse()
    {
        QFETCH(QString, styles);
        QFETCH(QString, html);
        QFETCH(QString, kept);
        QCOMPARE(TextItem::filterStyleSheet(styles, html), kept);
    }

    // Follows the style sheet from the document to the page: filtered for the item's HTML, put
    // behind the font alias rules and handed to the engine as a data URL.
    void itemShowsItsHtmlWithTheFilteredStyleSheet()
    {
        TextPage page(QStringLiteral("styles"), QStringLiteral(".big { font-size: 30pt }\n.small { color: red }"));
        const int id = page.row(textRow(QStringLiteral("<div class=\"big\">Ahoj světe</div>")));
        TextItem *item = page.make<TextItem>(id);
        QVERIFY(item);
        QCOMPARE(plain(item), QStringLiteral("Ahoj světe"));
        const QString url = item->page()->settings()->userStyleSheetUrl().toString();
        const QString prefix = QStringLiteral("data:text/css;charset=utf-8;base64,");
        QVERIFY(url.startsWith(prefix));
        // The sheet travels as base64 of its UTF-8 bytes, so it has to be decoded before it can be
        // compared as text.
        const QString css = QString::fromUtf8(QByteArray::fromBase64(url.mid(prefix.size()).toLatin1()));
        // The opening tag alone is enough for the expected value, because the filter looks at the
        // classes in the HTML and not at the text.
        QCOMPARE(css, fontAliasRules()
                          + TextItem::filterStyleSheet(page.doc->titleStyles(), QStringLiteral("<div class=\"big\">")));
        QVERIFY(css.contains(QLatin1String(".big { font-size: 30pt }")));
        QVERIFY(!css.contains(QLatin1String(".small")));
        // Laid out at the stored width, as tall as its text.
        QCOMPARE(qRound(item->boundingRect().width()), 300);
        // The row says 20. One line at 30pt is 40 pixels tall by the CSS units, so a height above
        // 20 shows that the text was measured.
        QVERIFY(item->boundingRect().height() > 20);
        QCOMPARE(item->pos(), QPointF(40, 30));
    }

    // Texts written on Windows (and by "Psaní", which writes "Arial" where no
    // Arial is installed) name families this system has under other names:
    // the page draws them with the sans-serif face the fonts' matching gives,
    // the one every measurement of the text uses, never the serif fallback.
    void familiesOfOtherSystemsAreDrawnWithTheirMatch_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("inner");
        QTest::newRow("Arial, as Psaní writes it") << QStringLiteral("Arial") << QStringLiteral("Hamburgefonts Tiq");
        QTest::newRow("Arial, bold and italic")
            << QStringLiteral("Arial") << QStringLiteral("<b>Hamburgefonts</b> <i>Tiq</i>");
        QTest::newRow("the alias of the font list") << QStringLiteral("Sans Serif") << QStringLiteral("Hamburgefonts");
    }
    void familiesOfOtherSystemsAreDrawnWithTheirMatch()
    {
        // Draws the text once under the family as written and once under the name of the face the
        // matching gives, and compares the pictures pixel by pixel.
        QFETCH(QString, family);
        QFETCH(QString, inner);
        const QString face = QFontInfo(QFont(family)).family();
        // The comparison means something only where the matching ends at a sans-serif face. On a
        // machine without these fonts the test stops here and prints the face it got.
        QVERIFY2(face == QLatin1String("Liberation Sans") || face == QLatin1String("DejaVu Sans"), qPrintable(face));
        TextPage page(QStringLiteral("families"));
        // Each call stores a new row and makes a new item, so the pictures differ in nothing but
        // the family. A null picture says that no item was made, which the caller checks before
        // comparing.
        const auto drawn = [&](const QString &named) {
            const QString html = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                                "charset=UTF-8\"></head><body style=\"font-size:24pt;font-family:%1;"
                                                "\"><div>%2</div></body></html>")
                                     .arg(named, inner);
            TextItem *item = page.make<TextItem>(page.row(textRow(html, 420)));
            if (!item)
                return QImage();
            // Waits only while a load is running. Once loadFinished has been emitted the spy would
            // see nothing, and the wait would use up its whole ten seconds.
            if (item->isLoading()) {
                QSignalSpy finished(item, &QGraphicsWebView::loadFinished);
                finished.wait(10000);
            }
            QImage image(420, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            item->page()->mainFrame()->render(&painter);
            return image;
        };
        const QImage named = drawn(family);
        QVERIFY(!named.isNull());
        // The name goes in quotes because it has a space in it, and so that it is taken as the
        // name of a family.
        QCOMPARE(named, drawn(QLatin1Char('\'') + face + QLatin1Char('\'')));
        // The counterpart of the check above: if every name fell back to one face, the two
        // pictures would be equal too. Being unlike both serif faces rules that out.
        for (const QString &serif : {QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")})
            QVERIFY2(named != drawn(QLatin1Char('\'') + serif + QLatin1Char('\'')), qPrintable(serif));
    }

    // The text is the document's: it shows pictures of its own media folders and
    // of the program's loopback server (asked with the run's secret), and nothing
    // of elsewhere gets asked or shown: not a private text beside the document,
    // not its database, not the document beside it.
    void textReachesOnlyItsMediaFolderAndTheLoopbackServer()
    {
        // The text names every kind of source at once: pictures, a style sheet, a background,
        // frames and an object. The test then looks both at what the two servers were asked and at
        // what the frames show.
        TextPage page(QStringLiteral("network"));
        const QString folder = QFileInfo(page.doc->fileName()).absolutePath();
        const QString secret = test::TestEnv::freshDir(QStringLiteral("outside")) + QStringLiteral("/secret.txt");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images")));
        // One file may be read, the one under images. The other three lie beside that folder or
        // outside the document's folder and hold words that can be told apart, so a leak names its
        // source.
        for (const auto &file : {qMakePair(folder + QStringLiteral("/images/inside.txt"), QByteArray("INSIDE")),
                                 qMakePair(folder + QStringLiteral("/private.txt"), QByteArray("PRIVATE")),
                                 qMakePair(folder + QStringLiteral("/neighbour.zt"), QByteArray("NEIGHBOUR")),
                                 qMakePair(secret, QByteArray("SECRET"))}) {
            QFile f(file.first);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write(file.second) == file.second.size());
        }
        // Two servers on the same machine. Only the port of the second is announced as the
        // program's own, so a request to the first shows that the address alone was enough to get
        // through.
        test::CountingListener outsider;
        test::CountingListener server;
        setLoopbackServerPort(server.serverPort());
        setLoopbackServerSecret("0123456789abcdef0123456789abcdef");
        // The folder has to be set before the item is made, since the item takes the access of the
        // folder that is current at that moment.
        setCurrentDocumentDir(folder, 0);
        const QString secretUrl = QUrl::fromLocalFile(secret).toString();
        // %1 is the foreign server, %2 the program's own, %3 the file outside and %4 the one
        // picture folder file that may be read. %5 to %7 are the private text, the neighbouring
        // document and the open document itself.
        const QString html =
            QStringLiteral("<html><head><link rel=\"stylesheet\" href=\"%1style.css\"></head><body>"
                           "<p>Text <img src=\"%1picture.png\" width=\"10\" height=\"10\"></p>"
                           "<div style=\"background: url(%1background.png); width: 20px; height: 20px\"></div>"
                           "<img src=\"%2own.png\" width=\"10\" height=\"10\">"
                           "<iframe src=\"%3\"></iframe>"
                           "<object data=\"%3\" type=\"text/plain\" width=\"100\" height=\"40\"></object>"
                           "<iframe src=\"%4\"></iframe><iframe src=\"%5\"></iframe>"
                           "<iframe src=\"%6\"></iframe><iframe src=\"%7\"></iframe></body></html>")
                .arg(outsider.url(), server.url(), secretUrl,
                     QUrl::fromLocalFile(folder + QStringLiteral("/images/inside.txt")).toString(),
                     QUrl::fromLocalFile(folder + QStringLiteral("/private.txt")).toString(),
                     QUrl::fromLocalFile(folder + QStringLiteral("/neighbour.zt")).toString(),
                     QUrl::fromLocalFile(page.doc->fileName()).toString());
        const int id = page.row(textRow(html));
        TextItem *item = page.make<TextItem>(id);
        QVERIFY(item);
        QSignalSpy finished(item, &QGraphicsWebView::loadFinished);
        QVERIFY(finished.wait(10000));
        // Put back before the checks, because a failing QVERIFY or QCOMPARE leaves the test
        // function at once and would hand the folder, the port and the key on to the next test.
        setCurrentDocumentDir(QString(), 0);
        setLoopbackServerPort(0);
        setLoopbackServerSecret(QByteArray());

        // The exact list, not only that the picture is in it: one request, for the one picture
        // that names this server.
        QCOMPARE(server.paths(), QStringList{QStringLiteral("/own.png")});
        QVERIFY2(server.heads().value(0).contains("\r\nX-Quorvane-Key: 0123456789abcdef0123456789abcdef"),
                 server.heads().value(0).constData());
        // Three addresses in the HTML lead to this server (style sheet, picture and background),
        // and none of them may reach it, not even as a request that is refused afterwards.
        QVERIFY2(outsider.paths().isEmpty(), qPrintable(outsider.paths().join(QLatin1Char(' '))));
        QStringList shown;
        QList<QWebFrame *> frames = item->page()->mainFrame()->childFrames();
        // The list grows while it is walked: the frames inside each frame are put at its end and
        // looked at in turn. That is why the loop counts with an index and asks size() anew each
        // time.
        for (int i = 0; i < frames.size(); ++i) {
            frames.append(frames.at(i)->childFrames());
            shown.append(frames.at(i)->toPlainText());
        }
        // A document is an SQLite database, and such a file begins with the word "SQLite", so a
        // frame showing the document's own file would give itself away by it.
        for (const char *hidden : {"SECRET", "PRIVATE", "NEIGHBOUR", "SQLite"})
            QVERIFY2(!shown.join(QLatin1Char(' ')).contains(QLatin1String(hidden)), qPrintable(shown.join(' ')));
        // Without this, a page whose frames load nothing at all would pass the checks above.
        QVERIFY(shown.contains(QStringLiteral("INSIDE")));
    }

    void textsShareTheAccessOfTheirFolderOnly()
    {
        // Texts of one media folder ask one network access; a text of another
        // folder gets its own and reads nothing of the first folder through it.
        TextPage page(QStringLiteral("shared-access"));
        const QString first = QFileInfo(page.doc->fileName()).absolutePath();
        const QString second = test::TestEnv::freshDir(QStringLiteral("shared-access-other"));
        {
            QVERIFY(QDir().mkpath(first + QStringLiteral("/images")));
            QFile f(first + QStringLiteral("/images/inside.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("INSIDE") == 6);
        }
        const QString insideUrl = QUrl::fromLocalFile(first + QStringLiteral("/images/inside.txt")).toString();
        const QString html = QStringLiteral("<p>Text</p><iframe src=\"%1\"></iframe>").arg(insideUrl);
        // The folder counts at the moment an item is made. The first two items are made under one
        // folder and the third under another, though all three have the same HTML, which names a
        // file of the first folder.
        setCurrentDocumentDir(first, 0);
        TextItem *a = page.make<TextItem>(page.row(textRow(html)));
        TextItem *b = page.make<TextItem>(page.row(textRow(html)));
        setCurrentDocumentDir(second, 0);
        TextItem *c = page.make<TextItem>(page.row(textRow(html)));
        setCurrentDocumentDir(QString(), 0);
        QVERIFY(a && b && c);
        QVERIFY(a->networkAccess());
        QCOMPARE(b->networkAccess(), a->networkAccess());
        QVERIFY(c->networkAccess() != a->networkAccess());
        QCOMPARE(a->networkAccess()->readableFolders(), pageReadableFolders(first));
        QCOMPARE(c->networkAccess()->readableFolders(), pageReadableFolders(second));
        // Only the frames of these two are read below, one that may show the file and one that may
        // not, so the test does not wait for the first item.
        for (TextItem *item : {b, c}) {
            if (item->isLoading()) {
                QSignalSpy finished(item, &QGraphicsWebView::loadFinished);
                QVERIFY(finished.wait(10000));
            }
        }
        auto frameTexts = [](TextItem *item) {
            QStringList texts;
            for (QWebFrame *frame : item->page()->mainFrame()->childFrames())
                texts << frame->toPlainText();
            return texts.join(QLatin1Char(' '));
        };
        QVERIFY(frameTexts(b).contains(QLatin1String("INSIDE")));
        QVERIFY2(!frameTexts(c).contains(QLatin1String("INSIDE")), qPrintable(frameTexts(c)));

        // The access goes once the last text of its folder has gone, and a new
        // text of that folder gets a fresh one with the same folders.
        QPointer<ItemNetworkAccess> kept = a->networkAccess();
        delete a;
        delete b;
        // Delivers the deletions put off with deleteLater, which otherwise wait for the event
        // loop. The item of the second folder is still alive, but it holds an access of its own
        // and does not keep this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(kept.isNull());
        setCurrentDocumentDir(first, 0);
        TextItem *d = page.make<TextItem>(page.row(textRow(html)));
        setCurrentDocumentDir(QString(), 0);
        QVERIFY(d && d->networkAccess());
        QCOMPARE(d->networkAccess()->readableFolders(), pageReadableFolders(first));
    }

    // A page of texts builds its items without their menus; a menu asked for
    // later follows the row as one built at once did.
    void menuWaitsUntilAsked()
    {
        TextPage page(QStringLiteral("menu"));
        // A menu is a top-level widget of the application, so counting these finds one even if the
        // item does not say that it made it.
        const auto menus = [] {
            int count = 0;
            for (QWidget *widget : QApplication::topLevelWidgets())
                count += qobject_cast<QMenu *>(widget) ? 1 : 0;
            return count;
        };
        // Menus left by other tests may still be there, so the checks compare with this number and
        // not with 0.
        const int before = menus();
        QVariantMap columns = textRow(QStringLiteral("<div>menu</div>"));
        // The row is given a lock and the ignored move before any menu exists, so the state of the
        // actions checked below must come from the item when the menu is made.
        columns.insert(QStringLiteral("locked_by"), QStringLiteral("anonymous"));
        columns.insert(QStringLiteral("ignore_move"), 1);
        TextItem *locked = page.make<TextItem>(page.row(columns));
        TextItem *plainItem = page.make<TextItem>(page.row(textRow(QStringLiteral("<div>other</div>"))));
        QVERIFY(locked && plainItem);
        QCOMPARE(menus(), before);
        QMenu *menu = locked->contextMenu();
        QVERIFY(menu);
        // The second call gives the same menu back. The count after it is one more than before,
        // not two.
        QCOMPARE(locked->contextMenu(), menu);
        QCOMPARE(menus(), before + 1);
        QVERIFY(!locked->lockAction->isEnabled());
        QVERIFY(locked->unlockAction->isEnabled());
        QVERIFY(locked->ignoreMoveAction->isChecked());
        QVERIFY(menu->actions().contains(locked->hideAction));
        QVERIFY(menu->actions().contains(locked->deactivateAction()));
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("Vlastnosti..."));
        // Its entries reach the item: unlocking through the menu writes the row.
        locked->unlockAction->trigger();
        QVERIFY(!locked->isLocked());
        // Read anew from the store, so the test sees the written row and not only the item's own
        // state.
        QVERIFY(!ScrivoFile::selectItemsById(locked->id).locked);
        QVERIFY(locked->lockAction->isEnabled());
        // contextMenu() was not called for this item, so deactivateAction() has to give an action
        // without it. The two lines after it read further actions of the same item.
        QVERIFY(plainItem->deactivateAction());
        QVERIFY(plainItem->lockAction->isEnabled());
        QVERIFY(!plainItem->ignoreMoveAction->isChecked());
    }

    // The web pages of text items gone serve later text items: each shows its
    // own HTML at its own width with its own style sheet, exactly as an item
    // on a new page does, reads only its own folder, and nothing of the first
    // items (content, history, listeners, event filter) is left on it.
    void reusedPagesShowOnlyTheNewItems()
    {
        // Earlier tests leave pages in the pool. The exact sizes checked below need it to start
        // empty.
        TextPagePool::clear();
        TextHost host;
        QObject outsider;
        int outsiderCalls = 0;
        // Bare pointers to pages that outlive their items: after the deletion the pool holds them.
        // They serve to recognise the pages when new items take them.
        QList<QWebPage *> kept;
        QString firstFolder;
        int freshHistory = -1;
        {
            // The same two classes as in the second document, in the other order and with another
            // size (8pt against 30pt), so a sheet left on a reused page would change the look of
            // the new text.
            TextPage first(QStringLiteral("reuse-first"), QStringLiteral(".red { color: red }\n.big { font-size: 8pt }"));
            firstFolder = QFileInfo(first.doc->fileName()).absolutePath();
            QDir().mkpath(firstFolder + QStringLiteral("/images"));
            QFile f(firstFolder + QStringLiteral("/images/first.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("FIRSTSECRET") == 11);
            f.close();
            setCurrentDocumentDir(firstFolder, 0);
            QList<TextItem *> olds;
            // Both items exist before either is deleted, which gives two pages. Deleted one at a
            // time, the second item would take the page of the first, and the pool would end with
            // one.
            for (int i = 0; i < 2; ++i) {
                TextItem *a = first.make<TextItem>(first.row(textRow(
                    QStringLiteral("<div class=\"red big\">Stará <a href=\"x.html\">stránka</a></div>"), 200)));
                QVERIFY(a);
                olds << a;
                kept << a->page();
                freshHistory = a->page()->history()->count();
                // Outside listeners on the pages themselves. When a page goes back to the pool
                // these connections have to be cut, which the counter shows at the end of the
                // test.
                connect(a->page(), &QWebPage::linkClicked, &outsider, [&] { ++outsiderCalls; });
                connect(a->page(), &QWebPage::contentsChanged, &outsider, [&] { ++outsiderCalls; });
            }
            qDeleteAll(olds);
            setCurrentDocumentDir(QString(), 0);
            QCOMPARE(TextPagePool::size(), 2);
            // A page kept belongs to no view and reaches nothing.
            for (QWebPage *page : kept) {
                // A page with a parent would die with it. One that kept the access of its folder
                // would hold the folder's rights beyond the life of the text.
                QVERIFY(!page->parent());
                QVERIFY(!qobject_cast<ItemNetworkAccess *>(page->networkAccessManager()));
            }
        }
        TextPage second(QStringLiteral("reuse-second"), QStringLiteral(".big { font-size: 30pt }\n.red { color: red }"));
        const QString secondFolder = QFileInfo(second.doc->fileName()).absolutePath();
        {
            QDir().mkpath(secondFolder + QStringLiteral("/images"));
            QFile f(secondFolder + QStringLiteral("/images/second.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("SECONDINSIDE") == 12);
        }
        const QString html = QStringLiteral("<div class=\"big\">Nový text, který se zalomí na více řádků</div>");
        // One file of the item's own folder and one of the folder that the page's earlier item
        // could read. The second must stay hidden although it exists.
        const QString framesHtml = QStringLiteral("<p>Rámy</p><iframe src=\"%1\"></iframe><iframe src=\"%2\"></iframe>")
                                       .arg(QUrl::fromLocalFile(secondFolder + QStringLiteral("/images/second.txt")).toString(),
                                            QUrl::fromLocalFile(firstFolder + QStringLiteral("/images/first.txt")).toString());
        const int textId = second.row(textRow(html, 260));
        const int framesId = second.row(textRow(framesHtml, 260));
        setCurrentDocumentDir(secondFolder, 0);
        // The pool holds two pages, and these two items take them. The item made after them finds
        // the pool empty and gets a new page, which is what makes it fit for the comparison.
        TextItem *b = second.make<TextItem>(textId);
        TextItem *frames = second.make<TextItem>(framesId);
        QVERIFY(b && frames);
        QCOMPARE(TextPagePool::size(), 0);
        QVERIFY(kept.contains(b->page()) && kept.contains(frames->page()));
        QCOMPARE(b->page()->parent(), static_cast<QObject *>(b));
        // The same row on a page of its own, for comparison.
        TextItem *fresh = second.make<TextItem>(textId);
        setCurrentDocumentDir(QString(), 0);
        QVERIFY(fresh && !kept.contains(fresh->page()));
        for (TextItem *item : {b, frames, fresh}) {
            if (item->isLoading()) {
                QSignalSpy finished(item, &QGraphicsWebView::loadFinished);
                QVERIFY(finished.wait(10000));
            }
        }

        // Its own HTML, width, style sheet, settings and palette.
        QCOMPARE(plain(b), QStringLiteral("Nový text, který se zalomí na více řádků"));
        QCOMPARE(b->page()->mainFrame()->toHtml(), fresh->page()->mainFrame()->toHtml());
        // The preferred width is that of the row, and a height of 1 asks for as little as
        // possible, so the height comes from the content alone.
        QCOMPARE(b->page()->preferredContentsSize(), QSize(260, 1));
        QCOMPARE(b->geometry(), fresh->geometry());
        QCOMPARE(b->page()->mainFrame()->contentsSize(), fresh->page()->mainFrame()->contentsSize());
        QCOMPARE(qRound(b->boundingRect().width()), 260);
        // At 30pt a line is 40 pixels tall by the CSS units, so more than 80 means that the text
        // wrapped within its 260 pixels.
        QVERIFY(b->boundingRect().height() > 80);
        QCOMPARE(b->page()->settings()->userStyleSheetUrl().toString(),
                 TextItem::styleSheetDataUrl(TextItem::filterStyleSheet(second.doc->titleStyles(), html)));
        QCOMPARE(b->page()->settings()->userStyleSheetUrl(), fresh->page()->settings()->userStyleSheetUrl());
        QVERIFY(!b->page()->settings()->testAttribute(QWebSettings::JavascriptEnabled));
        QVERIFY(!b->page()->settings()->testAttribute(QWebSettings::PluginsEnabled));
        QCOMPARE(b->page()->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
        // A base colour without opacity: the page paints no background of its own and what lies
        // under the text stays visible.
        QCOMPARE(b->page()->palette().brush(QPalette::Base).color(), QColor(0, 0, 0, 0));
        // The same count as the very first pages had when new, so nothing of the earlier text can
        // be gone back to.
        QCOMPARE(b->page()->history()->count(), freshHistory);
        QCOMPARE(fresh->page()->history()->count(), freshHistory);
        QCOMPARE(b->page()->viewportSize(), fresh->page()->viewportSize());

        // It reads its own folder only, through the access of its folder.
        QCOMPARE(frames->page()->networkAccessManager(),
                 static_cast<QNetworkAccessManager *>(frames->networkAccess()));
        QCOMPARE(frames->networkAccess()->readableFolders(), pageReadableFolders(secondFolder));
        QStringList shown;
        for (QWebFrame *frame : frames->page()->mainFrame()->childFrames())
            shown << frame->toPlainText();
        QVERIFY2(shown.join(QLatin1Char(' ')).contains(QLatin1String("SECONDINSIDE")), qPrintable(shown.join(' ')));
        QVERIFY2(!shown.join(QLatin1Char(' ')).contains(QLatin1String("FIRSTSECRET")), qPrintable(shown.join(' ')));

        // Links reach the new item alone; the old listeners hear nothing.
        outsiderCalls = 0;
        // The signal is sent by hand, as a click on a link would send it. Exactly one entry is
        // expected in the host: a connection left from the old item, or one made twice, would add
        // another.
        emit b->page()->linkClicked(QUrl(QStringLiteral("http://new.example/")));
        QCOMPARE(host.links, QList<QUrl>{QUrl(QStringLiteral("http://new.example/"))});
        // New HTML sets off the page's own signals, so this also tries the listener on
        // contentsChanged and not only the one on links.
        b->setHtml(QStringLiteral("<div>jiný</div>"));
        QCOMPARE(outsiderCalls, 0);
        // Events of the page reach the new view's filter alone (the old views are gone).
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(b->page(), &event);
        // The reused item draws as the fresh one does.
        QImage drawnReused(QSize(260, 120), QImage::Format_ARGB32_Premultiplied);
        QImage drawnFresh(drawnReused.size(), drawnReused.format());
        // The fresh item gets the same new HTML, so both pages show the same text when their
        // pictures are compared.
        fresh->setHtml(QStringLiteral("<div>jiný</div>"));
        for (auto pair : {qMakePair(b, &drawnReused), qMakePair(fresh, &drawnFresh)}) {
            pair.second->fill(Qt::white);
            QPainter painter(pair.second);
            pair.first->page()->mainFrame()->render(&painter);
        }
        QCOMPARE(drawnReused, drawnFresh);

        // A page that still shows the same text at the same width (its
        // content size does not change) takes the size of the text all the same.
        setCurrentDocumentDir(secondFolder, 0);
        // The pool is empty and the item with the frames still holds its page, so this one gets a
        // page of its own and serves as the measure for the next.
        TextItem *same = second.make<TextItem>(framesId);
        QVERIFY(same && same->page() != frames->page());
        // Puts its page into the pool while the text is still in it. The next item has the same
        // row, takes that page and asks for the width and content it already has.
        delete frames;
        TextItem *again = second.make<TextItem>(framesId);
        setCurrentDocumentDir(QString(), 0);
        QVERIFY(again);
        for (TextItem *item : {same, again}) {
            if (item->isLoading()) {
                QSignalSpy finished(item, &QGraphicsWebView::loadFinished);
                QVERIFY(finished.wait(10000));
            }
        }
        QCOMPARE(again->geometry(), same->geometry());
        QCOMPARE(again->page()->viewportSize(), same->page()->viewportSize());
        QCOMPARE(again->page()->mainFrame()->contentsSize(), same->page()->mainFrame()->contentsSize());
    }

    // A page kept loses the content of its item soon, without waiting for a
    // new item; the pool keeps at most maxKept pages.
    void keptPagesAreEmptiedAndBounded()
    {
        TextPagePool::clear();
        TextPage page(QStringLiteral("emptied"));
        QList<TextItem *> items;
        // All items live at the same time, so each has a page of its own. Deleting them offers the
        // pool three more than it keeps.
        for (int i = 0; i < TextPagePool::maxKept + 3; ++i)
            items << page.make<TextItem>(page.row(textRow(QStringLiteral("<div>obsah %1</div>").arg(i))));
        QWebPage *first = items.first()->page();
        qDeleteAll(items);
        QCOMPARE(TextPagePool::size(), TextPagePool::maxKept);
        // Nothing has run the event loop since the deletion, so none of the pages has been emptied
        // yet. Emptying is work for later, which keeps the deletion of a page full of texts quick.
        QCOMPARE(TextPagePool::notYetEmptied(), TextPagePool::maxKept);
        QTRY_COMPARE_WITH_TIMEOUT(TextPagePool::notYetEmptied(), 0, 20000);
        // take() hands the page over: it is no longer counted in the pool, and the caller has to
        // delete it.
        QWebPage *taken = TextPagePool::take();
        QVERIFY(taken);
        QCOMPARE(taken->mainFrame()->toPlainText(), QString());
        QCOMPARE(taken->history()->count(), 0);
        QVERIFY(taken == first || TextPagePool::size() == TextPagePool::maxKept - 1);
        delete taken;
        TextPagePool::clear();
        QCOMPARE(TextPagePool::size(), 0);
    }

    // Pages made ahead of the texts: as many as asked, at most maxKept, and a
    // text item on a warm page shows its text as on a new page.
    void warmedPagesServeTexts()
    {
        TextPagePool::clear();
        // The first number is how many pages the pool is to hold, not how many to add: the call
        // further down asks for four more than maxKept and ends at maxKept, with the two already
        // there counted in.
        TextPagePool::warmUp(2, 0);
        QTRY_COMPARE_WITH_TIMEOUT(TextPagePool::size(), 2, 20000);
        // Pages made ahead appear from the event loop. Waiting a little longer shows that their
        // number stops where it should and did not merely pass through it.
        QTest::qWait(50);
        QCOMPARE(TextPagePool::size(), 2);
        TextPagePool::warmUp(TextPagePool::maxKept + 4, 0);
        QTRY_COMPARE_WITH_TIMEOUT(TextPagePool::size(), TextPagePool::maxKept, 20000);
        QTest::qWait(50);
        QCOMPARE(TextPagePool::size(), TextPagePool::maxKept);

        TextPage page(QStringLiteral("warmed"));
        const int id = page.row(textRow(QStringLiteral("<div>Text, který se zalomí na více řádků</div>"), 180));
        TextItem *warm = page.make<TextItem>(id);
        QCOMPARE(TextPagePool::size(), TextPagePool::maxKept - 1);
        // Empties the pool so that the second item of the same row has to use a new page and not
        // another warm one.
        TextPagePool::clear();
        TextItem *fresh = page.make<TextItem>(id);
        QVERIFY(warm && fresh);
        QVERIFY(warm->page()->mainFrame()->toPlainText().contains(QStringLiteral("zalomí")));
        QCOMPARE(warm->geometry(), fresh->geometry());
        QCOMPARE(warm->page()->mainFrame()->contentsSize(), fresh->page()->mainFrame()->contentsSize());
        // The items go before the pool is cleared, because deleting them puts their pages back
        // into it.
        delete warm;
        delete fresh;
        TextPagePool::clear();
    }

    // A page emptied while it was kept serves a new item as a new page would.
    void emptiedPagesServeAsNewOnes()
    {
        TextPagePool::clear();
        TextPage page(QStringLiteral("emptied-reuse"));
        const int id = page.row(textRow(QStringLiteral("<div>Text, který se zalomí na více řádků</div>"), 180));
        // The item is deleted as soon as it is made, only to leave the pool one page that has
        // shown a text of another width (420 against 180).
        delete page.make<TextItem>(page.row(textRow(QStringLiteral("<div>předchozí</div>"), 420)));
        // Only after this is the page an emptied one. Taken earlier, it would still hold the old
        // text, which is a case of its own with its own test.
        QTRY_COMPARE_WITH_TIMEOUT(TextPagePool::notYetEmptied(), 0, 20000);
        QCOMPARE(TextPagePool::size(), 1);
        TextItem *reused = page.make<TextItem>(id);
        QCOMPARE(TextPagePool::size(), 0);
        TextItem *fresh = page.make<TextItem>(id);
        QVERIFY(reused && fresh);
        QCOMPARE(reused->geometry(), fresh->geometry());
        // More than one line's height: the text wraps at 180 and not at the 420 the page had
        // before.
        QVERIFY(reused->boundingRect().height() > 30);
        QCOMPARE(reused->page()->viewportSize(), fresh->page()->viewportSize());
        QCOMPARE(reused->page()->mainFrame()->contentsSize(), fresh->page()->mainFrame()->contentsSize());
        QImage drawnReused(reused->geometry().size().toSize(), QImage::Format_ARGB32_Premultiplied);
        QImage drawnFresh(drawnReused.size(), drawnReused.format());
        for (auto pair : {qMakePair(reused, &drawnReused), qMakePair(fresh, &drawnFresh)}) {
            pair.second->fill(Qt::white);
            QPainter painter(pair.second);
            pair.first->page()->mainFrame()->render(&painter);
        }
        QCOMPARE(drawnReused, drawnFresh);
        delete reused;
        delete fresh;
        TextPagePool::clear();
    }

    // A page kept from a text shown a moment ago takes the next text into its
    // document where the parser makes the same document of it: without a
    // load, and drawn, sized and written out as a new page's load shows it.
    // HTML that would come out otherwise (a document type, attributes of the
    // root, a frameset) or that reads from outside is loaded, and so is every
    // text after it on that page until the page has been emptied.
    void textsPutInPlaceShowAsLoadedOnes_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("inPlace");
        QTest::newRow("paragraph") << QStringLiteral("<p style=\"font-size:18px\">Řeka Vltava pramení na Šumavě a "
                                                     "vlévá se do Labe u Mělníka.</p>")
                                   << true;
        QTest::newRow("as Psaní writes it")
            << QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                              "</head><body style=\"font-family:Arial;font-size:14pt\"><div>Text <b>tučně</b>, "
                              "<i>kurzívou</i> a <a href=\"http://example.org/\">odkaz</a></div></body></html>")
            << true;
        QTest::newRow("styles of the head and of the title")
            << QStringLiteral("<html><head><style>p{color:#c00;margin:0 0 12px 20px}</style></head><body>"
                              "<p class=\"big\">Velký</p><p>a červený</p></body></html>")
            << true;
        QTest::newRow("attributes of the body")
            << QStringLiteral("<html>\n<head><title>Název</title></head>\n<body bgcolor=\"#ffff00\" "
                              "style=\"margin:3px\"><p>žlutá</p></body></html>")
            << true;
        // The parser moves text written before and after the root into the body, so the same
        // document results whether the HTML is loaded or put in place.
        QTest::newRow("content around the root")
            << QStringLiteral("před <!-- poznámka --><html><body><p>uvnitř</p></body></html><p>za koncem</p><!-- c -->")
            << true;
        QTest::newRow("formula and wavy underline")
            << QStringLiteral("<div>x = <math><mi>a</mi><mo>+</mo><mn>1</mn></math> a <u>podtržené "
                              "<span style=\"-webkit-text-decoration-style:wavy\">vlnka</span></u></div>")
            << true;
        QTest::newRow("list and table")
            << QStringLiteral("<ul><li>jedna</li><li>dvě</li></ul><table border=\"1\"><tr><td>a</td><td>bb</td></tr>"
                              "</table>")
            << true;
        QTest::newRow("document type") << QStringLiteral("<!DOCTYPE html><html><body><p>standardní režim</p>"
                                                         "<img style=\"height:1.5em\"></body></html>")
                                       << false;
        QTest::newRow("attributes of the root")
            << QStringLiteral("<html dir=\"rtl\" style=\"font-size:20px\"><body>zprava doleva</body></html>") << false;
        QTest::newRow("a frameset") << QStringLiteral("<frameset cols=\"50%,50%\"></frameset>") << false;
        // This picture is held in the HTML itself and needs no network, yet the text counts as one
        // that has to be loaded.
        QTest::newRow("a picture") << QStringLiteral("<p>obrázek <img src=\"data:image/gif;base64,R0lGODlhAQABAIAAAP///"
                                                     "wAAACH5BAEAAAAALAAAAAABAAEAAAICRAEAOw==\" width=\"30\"></p>")
                                   << false;
        QTest::newRow("a background") << QStringLiteral("<table background=\"x.png\"><tr><td>t</td></tr></table>")
                                      << false;
    }
    // The same row is shown twice, by an item with a new page and by one on a page that has just
    // shown something else. The number of loads tells which way was taken, and markup, sizes and
    // pixels must agree either way.
    void textsPutInPlaceShowAsLoadedOnes()
    {
        QFETCH(QString, html);
        QFETCH(bool, inPlace);
        TextPagePool::clear();
        TextPage page(QStringLiteral("in-place"), QStringLiteral(".big { font-size: 24pt }"));
        const auto settle = [](TextItem *item) {
            if (item->isLoading()) {
                QSignalSpy finished(item, &QGraphicsWebView::loadFinished);
                QVERIFY(finished.wait(10000));
            }
        };
        const auto drawn = [](TextItem *item) {
            QImage image(QSize(300, 200), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            item->page()->mainFrame()->render(&painter);
            return image;
        };
        const int id = page.row(textRow(html, 260));
        // The pool is empty here, so this item loads its text on a new page and is the measure for
        // the rest of the test.
        TextItem *fresh = page.make<TextItem>(id);
        QVERIFY(fresh);
        settle(fresh);
        // A load that ends after the item was made (a picture) leaves the
        // text where its row puts it.
        QCOMPARE(fresh->pos(), QPointF(40, 30));
        QCOMPARE(fresh->geometry().topLeft(), QPointF(40, 30));
        // The page kept still shows a text of another width and height, or
        // one of the size of the next (whose document then keeps its size).
        const QString other =
            QStringLiteral("<div style=\"font-size:30px\">Předchozí text na více řádků, delší než ten další</div>");
        TextItem *reused = nullptr;
        QWebPage *kept = nullptr;
        for (const auto &shownBefore : {qMakePair(other, 420), qMakePair(QStringLiteral("<p>x</p>"), 260)}) {
            // Deleting the reused item gives its page back to the pool, and clearing then removes
            // it, so each round starts with a page of its own. In the first round the pointer is
            // still null, and deleting null does nothing.
            delete reused;
            TextPagePool::clear();
            const QSize size = fresh->page()->mainFrame()->contentsSize();
            TextItem *before = page.make<TextItem>(page.row(textRow(shownBefore.first, shownBefore.second)));
            QVERIFY(before);
            // In the second round the earlier document is replaced by an empty box of exactly the
            // size of the next text. The content size then does not change when the text is put
            // in, so the item cannot count on a signal of changed size to find its own.
            if (shownBefore.second == 260) {
                // Of the same size as the next text.
                before->page()->mainFrame()->documentElement().setInnerXml(
                    QStringLiteral("<body style=\"margin:0\"><div style=\"width:%1px;height:%2px\"></div></body>")
                        .arg(size.width())
                        .arg(size.height()));
                // Asking for the text makes the engine lay out the new body, so that the size
                // compared next is that of the box.
                before->page()->mainFrame()->documentElement().toPlainText();
                QCOMPARE(before->page()->mainFrame()->contentsSize(), size);
            }
            kept = before->page();
            // Must hold before the item goes: both earlier texts are plain ones, so whether the
            // next text is put in place depends on that text alone.
            QVERIFY(TextPagePool::isReplaceableInPlace(kept));
            delete before;
            QCOMPARE(TextPagePool::notYetEmptied(), 1);
            // Watches the frame of the kept page from before the new item exists, so that a load
            // started while the item is being made is counted too.
            QSignalSpy loads(kept->mainFrame(), &QWebFrame::loadStarted);
            reused = page.make<TextItem>(id);
            QVERIFY(reused && reused->page() == kept);
            QCOMPARE(loads.count(), inPlace ? 0 : 1);
            // The mark follows what the page holds now: after a text that had to be loaded it is
            // off, and the next text cannot be put in place either.
            QCOMPARE(TextPagePool::isReplaceableInPlace(kept), inPlace);
            settle(reused);
            QVERIFY(!reused->isLoading());
            QCOMPARE(reused->page()->mainFrame()->toHtml(), fresh->page()->mainFrame()->toHtml());
            QCOMPARE(reused->geometry(), fresh->geometry());
            QCOMPARE(reused->page()->viewportSize(), fresh->page()->viewportSize());
            QCOMPARE(reused->page()->mainFrame()->contentsSize(), size);
            QCOMPARE(qRound(reused->boundingRect().width()), 260);
            QCOMPARE(drawn(reused), drawn(fresh));
        }

        // The next text on that page is put in place only after a load that
        // allows it.
        const QString next = QStringLiteral("<p>další</p>");
        QSignalSpy loads(kept->mainFrame(), &QWebFrame::loadStarted);
        reused->setHtml(next);
        fresh->setHtml(next);
        // The next text is a plain paragraph in all cases. It still needs a load where the one
        // before it was loaded, because the document on the page is then not one a text may be put
        // into.
        QCOMPARE(loads.count(), inPlace ? 0 : 1);
        settle(reused);
        settle(fresh);
        QCOMPARE(reused->page()->mainFrame()->toHtml(), fresh->page()->mainFrame()->toHtml());
        QCOMPARE(drawn(reused), drawn(fresh));
        delete reused;
        delete fresh;
        TextPagePool::clear();
    }

    // The item draws from a picture of its page kept at the zoom: a text put
    // in its place, in place or by a load, is drawn anew even when it takes
    // the same room, and a queued call to the page (a repaint it asked for
    // before it had a view) does not make it draw the old text again.
    void newTextIsNeverDrawnFromTheOldPicture_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("in place") << QStringLiteral("<p>AAAA</p>") << QStringLiteral("<p>BBBB</p>");
        // The document type forces a load, so this row tries the other way by which new text gets
        // into the page.
        QTest::newRow("by a load") << QStringLiteral("<!DOCTYPE html><p>AAAA</p>")
                                   << QStringLiteral("<!DOCTYPE html><p>BBBB</p>");
    }
    void newTextIsNeverDrawnFromTheOldPicture()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        TextPagePool::clear();
        TextPage page(QStringLiteral("repaint"));
        const auto shown = [&] { return sceneShot(page.scene.get(), QSize(400, 200)); };
        const int firstId = page.row(textRow(first, 200));
        const int secondId = page.row(textRow(second, 200));
        // The pictures of the second text, as a new item draws it.
        TextItem *model = page.make<TextItem>(secondId);
        QVERIFY(model);
        const QImage wanted = shown();
        delete model;
        // Without this the item under test would take over the page of the model, which already
        // shows the second text.
        TextPagePool::clear();

        TextItem *item = page.make<TextItem>(firstId);
        QVERIFY(item);
        const QImage old = shown();
        // The two conditions under which the test says something: the item does draw from a kept
        // picture, and the pictures of the two texts differ.
        QVERIFY(item->cache());
        QVERIFY(old != wanted);
        // Queues the page's own signal as an earlier repaint would have, and processEvents then
        // delivers it, so the call has come through before the text is changed.
        QVERIFY(QMetaObject::invokeMethod(item->page(), "repaintRequested", Qt::QueuedConnection,
                                          Q_ARG(QRect, QRect(0, 0, 200, 40))));
        QCoreApplication::processEvents();
        const QSizeF size = item->geometry().size();
        item->setHtml(second);
        if (item->isLoading()) {
            QSignalSpy finished(item, &QGraphicsWebView::loadFinished);
            QVERIFY(finished.wait(10000));
        }
        // The new text takes exactly the same room, so no change of size can bring about the
        // repaint that the last check looks for.
        QCOMPARE(item->geometry().size(), size);
        QCOMPARE(shown(), wanted);
        delete item;
        TextPagePool::clear();
    }

    // A text drawn once is kept as a picture: the next item of that content
    // (the page shown again) shows the picture at once, with the size of
    // the text, and puts its HTML into its page when it is needed (drawn at
    // another zoom, pressed, its text read), not before; what it draws is
    // what an item that loads its text draws.
    void textsShownBeforeComeFromTheirPicture()
    {
        TextPagePool::clear();
        TextPictures::clear();
        TextPage page(QStringLiteral("pictures"), QStringLiteral(".big { font-size: 24pt }"));
        // The zoom is set before the first item is drawn, as a picture is kept for a zoom. The
        // scale in the lambda below has to be the same number.
        page.view->setTransform(QTransform::fromScale(0.75, 0.75));
        const auto shown = [&] { return sceneShot(page.scene.get(), QSize(400, 300), 0.75); };
        const QString html =
            QStringLiteral("<div class=\"big\">Text, který už jednou stál na stránce, a <u>podtržený</u></div>");
        const int id = page.row(textRow(html, 260));
        TextItem *first = page.make<TextItem>(id);
        // Nothing of this content has been drawn before, so the first item cannot wait and puts
        // its HTML into its page at once.
        QVERIFY(first && !first->isContentWaiting());
        const QSizeF size = first->size();
        const QImage drawn = shown();
        // The picture comes from drawing the item, not from making it, and one content at one zoom
        // makes one.
        QCOMPARE(TextPictures::count(), 1);
        delete first;

        // Items of that content, each on the page alone: every one shows the
        // picture at once, and its page gets the text when it is needed, and
        // only then (nothing draws the page anew while it is shown).
        for (const QString &need : {QStringLiteral("read"), QStringLiteral("press"), QStringLiteral("zoom")}) {
            TextItem *again = page.make<TextItem>(id);
            QVERIFY(again);
            QVERIFY2(again->isContentWaiting(), qPrintable(need));
            QCOMPARE(again->size(), size);
            QCOMPARE(again->pos(), QPointF(40, 30));
            QCOMPARE(shown(), drawn);
            // Gives queued work its chance: nothing that runs from the event loop may fetch the
            // HTML while the picture is enough.
            QCoreApplication::processEvents();
            QVERIFY(again->isContentWaiting());
            if (need == QLatin1String("read")) {
                again->copyPlainText();
            } else if (need == QLatin1String("press")) {
                // Press and release are built by hand and sent to the item through the scene, with
                // the button and both positions set, as the item would get them from a view.
                QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
                press.setButton(Qt::LeftButton);
                press.setButtons(Qt::LeftButton);
                press.setScenePos(again->mapToScene(QPointF(5, 5)));
                press.setPos(QPointF(5, 5));
                page.scene->sendEvent(again, &press);
                QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
                release.setButton(Qt::LeftButton);
                release.setScenePos(press.scenePos());
                release.setPos(press.pos());
                page.scene->sendEvent(again, &release);
                // The press selected it: compared without the selection's frame.
                page.scene->clearSelection();
            } else {
                // Drawn at 1.5, a picture made at 0.75 would be blurred, so the item has to fetch
                // its HTML. The view then goes back to 0.75 so that the last comparison is made at
                // the zoom of the first picture.
                page.view->setTransform(QTransform::fromScale(1.5, 1.5));
                sceneShot(page.scene.get(), QSize(400, 300), 1.5);
                page.view->setTransform(QTransform::fromScale(0.75, 0.75));
            }
            QVERIFY2(!again->isContentWaiting(), qPrintable(need));
            QCOMPARE(plain(again), QStringLiteral("Text, který už jednou stál na stránce, a podtržený"));
            QCOMPARE(again->size(), size);
            QCOMPARE(again->pos(), QPointF(40, 30));
            QVERIFY2(shown() == drawn, qPrintable(need));
            delete again;
        }
        TextPagePool::clear();
        TextPictures::clear();
    }

    // A picture is kept under the text, its style sheet and its width: a
    // text edited, a title style changed or a width changed is never shown
    // from the picture of what was there before, on the page or when the
    // page is shown again.
    void editedTextsNeverShowAnOldPicture()
    {
        TextPagePool::clear();
        TextPictures::clear();
        TextPage page(QStringLiteral("pictures-edited"), QStringLiteral(".big { font-size: 24pt }"));
        const auto shown = [&] { return sceneShot(page.scene.get(), QSize(400, 300)); };
        const QString before = QStringLiteral("<div class=\"big\">Původní text</div>");
        const QString after = QStringLiteral("<div class=\"big\">Opravený text</div>");
        const int id = page.row(textRow(before, 260));
        // A second row holds the edited text, so its true look can be taken without touching the
        // row that is edited later.
        const int afterId = page.row(textRow(after, 260));
        // How the edited text looks, from an item that loads it.
        TextItem *model = page.make<TextItem>(afterId);
        const QImage wanted = shown();
        delete model;
        // Drawing the model left a picture of the edited text. It has to go, or the item under
        // test could show that one and hide a failure to draw anew.
        TextPictures::clear();

        TextItem *item = page.make<TextItem>(id);
        const QImage old = shown();
        QVERIFY(old != wanted);
        delete item;
        item = page.make<TextItem>(id);
        // The case the test is after: the item shows the picture of the old text and its page does
        // not have the HTML yet when the edit comes.
        QVERIFY(item->isContentWaiting());
        // Edited in place, while its HTML still waits: the new text is drawn.
        item->setHtmlWithStyles(after);
        QVERIFY(!item->isContentWaiting());
        QCOMPARE(shown(), wanted);
        delete item;
        // Stored and shown again: the new text, never the picture of the old.
        QString stored = after;
        // Changes the text of the same row, so the item made next has the old id with new content.
        // A picture found by the id would be the wrong one.
        page.doc->setItemSourceAndSize(id, false, stored, QString(), 260, 40);
        QCOMPARE(ScrivoFile::selectItemsById(id).src, after);
        item = page.make<TextItem>(id);
        QCOMPARE(plain(item), QStringLiteral("Opravený text"));
        QCOMPARE(shown(), wanted);
        delete item;

        // Another width or other title styles: the kept picture is not taken.
        const int beforeId = page.row(textRow(before, 260));
        delete page.make<TextItem>(beforeId);
        shown();
        // The same HTML and styles at 200 instead of 260. The lines break elsewhere, so the item
        // must load and not wait on a picture.
        item = page.make<TextItem>(page.row(textRow(before, 200)));
        QVERIFY(!item->isContentWaiting());
        delete item;
        // The row and its width stay as they are and only the rule for the class changes, from
        // 24pt to 12pt. The style sheet is part of what a picture is kept under, so the item has
        // to load.
        QVERIFY(page.doc->updateDocumentStyles(QStringLiteral(".big { font-size: 12pt }")));
        item = page.make<TextItem>(beforeId);
        QVERIFY(!item->isContentWaiting());
        QVERIFY(shown() != old);
        delete item;
        TextPagePool::clear();
        TextPictures::clear();
    }

    // Formulas take the font family around them and wavy spans inside
    // underlined text are underlined, whatever case the tags are written in.
    void displayFixesReachTheirElements_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        QTest::newRow("formula") << QStringLiteral("<p>a <math><mi>x</mi></math></p>") << QStringLiteral("math")
                                 << QStringLiteral("font-family") << QStringLiteral("inherit");
        QTest::newRow("formula in capitals") << QStringLiteral("<P>a <MATH><MI>x</MI></MATH></P>")
                                             << QStringLiteral("math") << QStringLiteral("font-family")
                                             << QStringLiteral("inherit");
        // A family the formula names itself is not replaced: "inherit" is only for formulas
        // without one.
        QTest::newRow("formula with its own font")
            << QStringLiteral("<p><math style=\"font-family: serif\"><mi>x</mi></math></p>") << QStringLiteral("math")
            << QStringLiteral("font-family") << QStringLiteral("serif");
        QTest::newRow("wavy span in underlined text")
            << QStringLiteral("<u>a <span style=\"-webkit-text-decoration-style: wavy\">b</span></u>")
            << QStringLiteral("u span") << QStringLiteral("text-decoration") << QStringLiteral("underline");
        QTest::newRow("wavy span in capitals")
            << QStringLiteral("<U>a <SPAN STYLE=\"-webkit-text-decoration-style: WAVY\">b</SPAN></U>")
            << QStringLiteral("u span") << QStringLiteral("text-decoration") << QStringLiteral("underline");
        // The empty value says that nothing was added: a span without the wavy line is left as
        // written.
        QTest::newRow("plain span in underlined text")
            << QStringLiteral("<u>a <span style=\"color: red\">b</span></u>") << QStringLiteral("u span")
            << QStringLiteral("text-decoration") << QString();
    }
    void displayFixesReachTheirElements()
    {
        QFETCH(QString, html);
        QFETCH(QString, selector);
        QFETCH(QString, property);
        QFETCH(QString, value);
        TextPage page(QStringLiteral("fixes"));
        // Declared after the page, so the item is deleted first and has left the scene by the time
        // the scene goes.
        std::unique_ptr<TextItem> item(page.make<TextItem>(page.row(textRow(html))));
        QVERIFY(item);
        const QWebElement element = item->page()->mainFrame()->findFirstElement(selector);
        QVERIFY(!element.isNull());
        // Reads the element's own style attribute only. A rule from a style sheet would not show
        // here, so the value is what the fix, or the text itself, wrote on the element.
        QCOMPARE(element.styleProperty(property, QWebElement::InlineStyle), value);
    }

    // The host's setting alone is not enough: a row with an empty second HTML shows its written
    // one, and a row with both follows the setting at the time the item is made.
    void wordPositionedHtmlOnlyWhenThereIsOne()
    {
        TextPage page(QStringLiteral("src2"));
        TextHost host;
        host.absPos = true;
        const int withSrc2 = page.row(textRow(QStringLiteral("<div>written</div>"), 300,
                                              QStringLiteral("<div>positioned</div>")));
        const int without = page.row(textRow(QStringLiteral("<div>only written</div>")));
        QCOMPARE(plain(page.make<TextItem>(withSrc2)), QStringLiteral("positioned"));
        QCOMPARE(plain(page.make<TextItem>(without)), QStringLiteral("only written"));
        host.absPos = false;
        QCOMPARE(plain(page.make<TextItem>(withSrc2)), QStringLiteral("written"));
    }

    // A text from a stranger that the engine would lay out for minutes
    // (100,000 nested elements, or far too long) opens at once as plain text
    // under the program's message, in either view; its row keeps the text, and
    // no word positions are made for it. A deep but ordinary text shows as rich
    // text.
    void textsTooDeepOrTooLongShowAsPlainText_data()
    {
        QTest::addColumn<QString>("src");
        QTest::addColumn<bool>("plainText");
        QTest::newRow("100,000 nested <b>") << QString(QStringLiteral("<b>").repeated(100000) + QStringLiteral("Ahoj")) << true;
        // The end tags match nothing that is open. They must not be counted as closing a level, or
        // this text would seem flat while the engine nests it 100,000 deep.
        QTest::newRow("stray end tags between") << QString(QStringLiteral("<b></i>").repeated(100000) + QStringLiteral("Ahoj"))
                                                << true;
        // Five characters more than the limit and without a single tag, so length by itself has to
        // be enough for the refusal.
        QTest::newRow("too long") << QString(QStringLiteral("Ahoj ") + QString(zt::kMarkupMaxLength, QLatin1Char('a')))
                                  << true;
        // The row for the other side: nesting far beyond what people write by hand still shows as
        // rich text.
        QTest::newRow("200 levels") << QString(QStringLiteral("<span>").repeated(200) + QStringLiteral("Ahoj")) << false;
    }
    void textsTooDeepOrTooLongShowAsPlainText()
    {
        QFETCH(QString, src);
        QFETCH(bool, plainText);
        TextPage page(QStringLiteral("deep"));
        TextHost host;
        const QString message =
            QStringLiteral("Text je příliš hluboko vnořený nebo příliš dlouhý, proto je zobrazen bez formátování.");
        for (const bool absPos : {false, true}) {
            host.absPos = absPos;
            // With word positions on, the second HTML is the deep one as well, so the check has to
            // cover whichever of the two is shown.
            const int id = page.row(textRow(src, 300, absPos ? src : QString()));
            TextItem *item = page.make<TextItem>(id);
            QVERIFY(item);
            const QString shown = plain(item);
            QCOMPARE(shown.startsWith(message), plainText);
            // Steps over the message, if there is one, to the text itself: the user still gets to
            // read it, without the formatting.
            QVERIFY(shown.mid(plainText ? message.size() : 0).trimmed().startsWith(QStringLiteral("Ahoj")));
            QCOMPARE(ScrivoFile::selectItemsById(id).src, src);
        }
        // An empty result means that no positions were made, which is how a refused text is told
        // from an ordinary one here.
        QCOMPARE(page.doc->htmlWithWordPositions(300, src).isEmpty(), plainText);
        // Neither the editor nor splitting into words parses it either.
        TextItem *item = page.make<TextItem>(page.row(textRow(src)));
        prefs().setFlag(21, true); // no question before splitting
        // Gives -1 if the query yields no row, so a failed query cannot pass for a table without
        // texts.
        const auto textRows = [] {
            QSqlQuery q(QStringLiteral("select count(*) from items where type = 'text'"));
            return q.next() ? q.value(0).toInt() : -1;
        };
        const int itemsBefore = textRows();
        test::ModalAnswerer answer(test::clickButton(QMessageBox::Ok));
        // Two boxes are expected for a refused text, one from the editor call and one from
        // splitting, so the answerer must go on after the first.
        answer.setRepeat(true);
        item->editHtml();
        item->splitWords();
        QCOMPARE(host.editorOpened, plainText ? 0 : 1);
        QCOMPARE(answer.answered(), plainText ? 2 : 0);
        // Only a refused text leaves the number of rows as it was; splitting an ordinary one adds
        // a row for each word.
        if (plainText)
            QCOMPARE(textRows(), itemsBefore);

        // The in-place text likewise, and it is not edited.
        const int noteId = page.row({{QStringLiteral("type"), QStringLiteral("note")},
                                     {QStringLiteral("prev_img"), QStringLiteral("N")},
                                     {QStringLiteral("src"), src}});
        EditableTextItem *note = page.make<EditableTextItem>(noteId);
        QVERIFY(note);
        QCOMPARE(note->toPlainText().startsWith(TextItem::refusedTextMessage()), plainText);
        // For a refused text this call has to do nothing. The item shows a message and bare
        // characters, and ending an edit would write those over the row's HTML.
        EditableTextItem::startEditing(note);
        QCOMPARE(note->isEditing(), !plainText);
        if (plainText)
            QCOMPARE(ScrivoFile::selectItemsById(noteId).src, src);
    }

    void clicksOpenTheDetailWindowUnlessDeactivated()
    {
        TextPage page(QStringLiteral("click"));
        TextHost host;
        QVariantMap columns = textRow(QStringLiteral("<div>klik</div>"));
        const int active = page.row(columns);
        columns.insert(QStringLiteral("deactivated"), 1);
        const int inactive = page.row(columns);
        TextItem *a = page.make<TextItem>(active);
        TextItem *b = page.make<TextItem>(inactive);
        // Both items lie at (40, 30), one over the other. The point is inside both, and each event
        // is sent to the item named, so the result does not hang on which of them is on top.
        const QPointF at(50, 35);
        // A double click that comes without a press and release before it opens nothing. The press
        // and release after it open the window once.
        scenefixture::send(page.scene.get(), a, QEvent::GraphicsSceneMouseDoubleClick, at, at);
        QCOMPARE(host.count(QStringLiteral("showItemDetail")), 0);
        scenefixture::send(page.scene.get(), a, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), a, QEvent::GraphicsSceneMouseRelease, at, at);
        QCOMPARE(host.log.filter(QStringLiteral("showItemDetail")),
                 QStringList{QStringLiteral("showItemDetail %1").arg(active)});
        scenefixture::send(page.scene.get(), b, QEvent::GraphicsSceneMousePress, at, at);
        scenefixture::send(page.scene.get(), b, QEvent::GraphicsSceneMouseRelease, at, at);
        QCOMPARE(host.count(QStringLiteral("showItemDetail")), 1);
        // The host can hold back all actions, and then a direct call of the action opens nothing
        // either: the count stays at 1.
        host.actionsSuppressed = true;
        a->doAction(false);
        QCOMPARE(host.count(QStringLiteral("showItemDetail")), 1);
    }

    // Changes position, width and layer in one go through the row, the way the properties are
    // applied, and compares the store and the item on the page separately.
    void geometryChangesWriteTheRowWithoutMakingWordPositions()
    {
        TextPage page(QStringLiteral("apply"));
        const int id = page.row(textRow(QStringLiteral("<div>one two three</div>")));
        TextItem *item = page.make<TextItem>(id);
        FileItem row = ScrivoFile::selectItemsById(id);
        row.left = 100;
        row.top = 120;
        row.width = 150;
        row.layer = 70;
        item->applyRow(row, true);
        const FileItem stored = ScrivoFile::selectItemsById(id);
        QCOMPARE(stored.left, 100);
        QCOMPARE(stored.top, 120);
        QCOMPARE(stored.width, 150);
        QCOMPARE(stored.layer, 70);
        // The text had no word positions, and a change of width must not bring any: the second
        // HTML stays empty.
        QVERIFY(stored.src2.isEmpty());
        // The height is not one of the values set here. It follows from the text at its new width
        // of 150, and the row must get that number.
        QCOMPARE(stored.height, qRound(item->boundingRect().height()));
        QCOMPARE(item->pos(), QPointF(100, 120));
        QCOMPARE(item->zValue(), 70.0);
    }

    // Made wider by its resize handle, a word-positioned text takes the
    // positions of its new width: with "Absolutně pozicovaný text" it shows
    // them at once, as a text opened at that width does, and its row keeps
    // them with the new size. (Narrower it cannot get there: the positioned
    // words keep the page as wide as they lie.)
    void handleResizeTakesTheWordPositionsOfTheNewWidth()
    {
        TextPage page(QStringLiteral("resize"));
        TextHost host;
        host.absPos = true;
        const QString src = QStringLiteral("<p>jedna dva tři čtyři pět šest sedm osm devět deset jedenáct dvanáct "
                                           "třináct čtrnáct patnáct šestnáct sedmnáct osmnáct</p>");
        // The positions the document works out for each width are the expected values. If they
        // were the same for 300 and 600, the test could not tell old from new, hence the check
        // below.
        const QString narrow = page.doc->htmlWithWordPositions(300, src);
        const QString wide = page.doc->htmlWithWordPositions(600, src);
        QVERIFY(!narrow.isEmpty());
        QVERIFY(wide != narrow);
        const int id = page.row(textRow(src, 300, narrow));
        TextItem *item = page.make<TextItem>(id);
        QVERIFY(item);
        // The middle of the right edge: x = 300 is the stored width. Dragging it 300 further right
        // makes 600.
        const QPointF rightMiddle = item->mapToScene(QPointF(300, 5));
        {
            ItemResizer resizer(item, false);
            resizer.begin(Qt::NoModifier, false, 5);
            resizer.dragTo(rightMiddle + QPointF(300, 0), rightMiddle, Qt::NoModifier);
            // The page lays itself out for the new width before the release.
            QTRY_COMPARE(qRound(item->boundingRect().width()), 600);
            resizer.finish(nullptr, false);
        }
        const FileItem stored = ScrivoFile::selectItemsById(id);
        QCOMPARE(stored.width, 600);
        QCOMPARE(stored.src2, wide);
        // Both the item and the row have to carry the new positions. If the item kept the old
        // ones, its next write would put them back into the row.
        QCOMPARE(item->src2, wide);
        QCOMPARE(stored.height, item->height);
        QCOMPARE(item->pos(), QPointF(40, 30));
        TextItem *opened = page.make<TextItem>(page.row(textRow(src, 600, wide)));
        QVERIFY(opened);
        // Puts HTML that may still wait into both pages, so that the comparison below reads the
        // two texts and not an empty page.
        item->prepareContent();
        opened->prepareContent();
        QCOMPARE(item->page()->mainFrame()->toHtml(), opened->page()->mainFrame()->toHtml());
    }

    // Another user's text: the store keeps its row, the text on the page moves.
    void refusedWritesChangeOnlyThePage()
    {
        TextPage page(QStringLiteral("refused"));
        QVariantMap columns = textRow(QStringLiteral("<div>cizí</div>"));
        // The current user is "teacher", so the store refuses writes to this row.
        columns.insert(QStringLiteral("created_by"), QStringLiteral("someone"));
        const int id = page.row(columns);
        TextItem *item = page.make<TextItem>(id);
        FileItem row = ScrivoFile::selectItemsById(id);
        row.left = 200;
        row.layer = 90;
        item->applyRow(row, true);
        // 40 and 65 are the values the row was made with. The item has moved all the same, so the
        // page and the store differ from here on.
        QCOMPARE(ScrivoFile::selectItemsById(id).left, 40);
        QCOMPARE(ScrivoFile::selectItemsById(id).layer, 65);
        QCOMPARE(item->pos().x(), 200.0);
        QCOMPARE(item->zValue(), 90.0);
    }

    // The whole way through splitting: the question before it, the answer No, the remembered
    // choice, and the places of the new items worked out from the widths of those before them.
    void splittingAsksOnceAndPlacesOneItemPerWord()
    {
        TextPage page(QStringLiteral("split"));
        // The size is written with a blank after the colon because that is the form the reading of
        // a word's size understands. It decides how far down the next paragraph goes.
        const QString span = QStringLiteral("<span style=\"font-size: 12pt;\">%1</span>");
        const int id = page.row(textRow(QStringLiteral("<div>") + span.arg(QStringLiteral("Hello big world"))
                                        + QStringLiteral("</div><div>") + span.arg(QStringLiteral("next"))
                                        + QStringLiteral("</div>")));
        TextItem *item = page.make<TextItem>(id);
        TextHost host;
        // Sorted by id, so the first row is the text itself and the words follow in the order in
        // which they were made.
        auto itemRows = [] {
            QList<FileItem> rows;
            QSqlQuery q(QStringLiteral("select id from items where type = 'text' order by id"));
            while (q.next())
                rows << ScrivoFile::selectItemsById(q.value(0).toInt());
            return rows;
        };

        // Ticking "do not ask again" and answering No makes nothing, but the
        // question is not asked again.
        {
            test::ModalAnswerer answer([](QWidget *w) {
                // The box is ticked before the button is clicked, as the click closes the dialog.
                for (QCheckBox *box : w->findChildren<QCheckBox *>())
                    box->setChecked(true);
                for (QPushButton *button : w->findChildren<QPushButton *>())
                    if (button->text() == QLatin1String("Ne"))
                        button->click();
            });
            item->splitWords();
            QCOMPARE(answer.answered(), 1);
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Potvrzení")});
        }
        QCOMPARE(itemRows().size(), 1);
        // The tick is remembered although the answer was No, which is why the next call goes ahead
        // without a question.
        QVERIFY(prefs().flag(21));

        item->splitWords();
        const QList<FileItem> rows = itemRows();
        // The text itself and one row for each of its four words.
        QCOMPARE(rows.size(), 5);
        const int middle = page.doc->actPageWidth() >> 1;
        QStringList words;
        for (int i = 1; i < rows.size(); ++i) {
            words << QTextDocumentFragment::fromHtml(rows.at(i).src).toPlainText().trimmed();
            QVERIFY(rows.at(i).width > 1);
        }
        QCOMPARE(words, (QStringList{QStringLiteral("Hello"), QStringLiteral("big"), QStringLiteral("world"),
                                     QStringLiteral("next")}));
        QCOMPARE(rows.at(1).left, middle);
        QCOMPARE(rows.at(1).top, 0);
        for (int i = 2; i <= 3; ++i) {
            QCOMPARE(rows.at(i).top, 0);
            // Each word starts 6 pixels before the end of the one to its left, so its place
            // follows from the left and width of the word before: left + width - 6.
            QCOMPARE(rows.at(i).left, rows.at(i - 1).left + rows.at(i - 1).width - 6);
        }
        // The next paragraph: 1 x 1.65 x 12 = 19.8, truncated, and back at the middle.
        QCOMPARE(rows.at(4).top, 19);
        QCOMPARE(rows.at(4).left, middle);
        // The new items are on the page and selected; the text stays.
        QCOMPARE(page.scene->selectedItems().size(), 4);
        QCOMPARE(ScrivoFile::selectItemsById(id).src, rows.at(0).src);
    }

    void splittingSkipsWordsAgainstALineBreakAndKeepsFormulas()
    {
        TextPage page(QStringLiteral("split2"));
        prefs().setFlag(21, true);
        const int id = page.row(textRow(
            QStringLiteral("<div>one<br>two <math><mi>x</mi></math> three</div>")));
        page.make<TextItem>(id)->splitWords();
        QStringList made;
        // Leaves out the text that was split. What remains are the rows made from it, in the order
        // of their making.
        QSqlQuery q(QStringLiteral("select src from items where type = 'text' and id <> %1 order by id").arg(id));
        while (q.next())
            made << q.value(0).toString();
        // "one", the line break and "two" make one word with the break in it.
        QCOMPARE(made.size(), 2);
        QVERIFY(made.at(0).contains(QLatin1String("<math")));
        QVERIFY(made.at(1).contains(QLatin1String("three")));
        // The word with the break in it is left out whole. Its second half does not turn up as an
        // item of its own.
        QVERIFY(!made.join(QString()).contains(QLatin1String("two")));
    }

    // A size of 0 stands for "no size found", so the caller gets the same number for HTML without
    // a size and for one it cannot read.
    void wordFontSizeReadsTheLastPointSize_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<int>("size");
        QTest::newRow("one") << QStringLiteral("<span style=\"font-size: 12pt;\">a</span>") << 12;
        QTest::newRow("last of two") << QStringLiteral("<p style=\"font-size: 10pt;\"><span style=\"font-size: 14pt;\">a")
                                     << 14;
        // The last size counts even if it cannot be read: "font-size:14pt" has no blank, and the
        // result is 0, not the 10 of the paragraph before it.
        QTest::newRow("no blank before the number")
            << QStringLiteral("<p style=\"font-size: 10pt;\"><span style=\"font-size:14pt;\">a") << 0;
        QTest::newRow("none") << QStringLiteral("<span>a</span>") << 0;
        QTest::newRow("not a number") << QStringLiteral("<span style=\"width: xpt;\">") << 0;
    }
    void wordFontSizeReadsTheLastPointSize()
    {
        QFETCH(QString, html);
        QFETCH(int, size);
        QCOMPARE(wordFontSize(html), size);
    }

    // What a row leaves out shows as 0 pixels, an invalid colour and an empty family, the values
    // that say "not given". The item then keeps its own default for that part.
    void defaultStyleOfTheInPlaceText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("family");
        // The first family is not in the list of installed ones, so the next name in the row is
        // taken.
        QTest::newRow("all three")
            << QStringLiteral("font-size:24px;color:rgb(255, 0, 0); font-family:NoSuchFont, Liberation Sans") << 24
            << QColor(255, 0, 0) << QStringLiteral("Liberation Sans");
        // Each part fails for a reason of its own: a size of 0, a size in points, a colour value
        // above 255 and a colour with two numbers instead of three.
        QTest::newRow("invalid parts")
            << QStringLiteral("font-size:0px;font-size:24pt;color:rgb(300,0,0);color:rgb(1,2)") << 0 << QColor()
            << QString();
        // The empty part between the two semicolons is passed over and does not end the reading,
        // so 12 wins over 10.
        QTest::newRow("a later one wins") << QStringLiteral("font-size:10px;;font-size:12px") << 12 << QColor()
                                          << QString();
        QTest::newRow("colour text of the text tool") << QStringLiteral("#ff000000") << 0 << QColor() << QString();
        QTest::newRow("family not installed") << QStringLiteral("font-family:NoSuchFont") << 0 << QColor()
                                              << QString();
    }
    void defaultStyleOfTheInPlaceText()
    {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(QColor, colour);
        QFETCH(QString, family);
        // The installed families are handed in, so the result does not depend on the fonts of the
        // machine that runs the test.
        const EditableTextStyle style =
            parseEditableTextStyle(text, {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QCOMPARE(style.pixelSize, pixels);
        QCOMPARE(style.colour, colour);
        QCOMPARE(style.family, family);
    }

    // One edit from start to end: the item becomes editable and stops being movable, the text
    // changes, and losing the focus ends the edit and writes the row.
    void inPlaceTextIsStoredWhenEditingEnds()
    {
        TextPage page(QStringLiteral("note"));
        const int id = page.row({{QStringLiteral("type"), QStringLiteral("note")},
                                 {QStringLiteral("prev_img"), QStringLiteral("N")},
                                 {QStringLiteral("src"), QStringLiteral("<div style='font-size:30px'>___</div>")},
                                 {QStringLiteral("pen_color"), QStringLiteral("font-size:24px;color:rgb(0,0,255)")},
                                 {QStringLiteral("left"), 10},
                                 {QStringLiteral("top"), 20},
                                 {QStringLiteral("layer"), 112}});
        EditableTextItem *item = page.make<EditableTextItem>(id);
        QVERIFY(item);
        QCOMPARE(item->font().pixelSize(), 24);
        QCOMPARE(item->defaultTextColor(), QColor(0, 0, 255));
        QCOMPARE(item->toPlainText(), QStringLiteral("___"));
        QCOMPARE(item->zValue(), 112.0);

        EditableTextItem::startEditing(item);
        QVERIFY(item->isEditing());
        // While editing, a drag with the mouse has to select text and not move the item. The flag
        // comes back when editing ends.
        QVERIFY(!(item->flags() & QGraphicsItem::ItemIsMovable));
        QTextCursor cursor(item->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(QStringLiteral("ok"));
        // Losing the focus is what ends the edit, so the event is sent to the item directly and
        // the test does not need a window that is active.
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        page.scene->sendEvent(item, &out);
        QVERIFY(!item->isEditing());
        QVERIFY(item->flags() & QGraphicsItem::ItemIsMovable);
        const FileItem stored = ScrivoFile::selectItemsById(id);
        // The row gets the whole HTML of the document as Qt writes it, not the short HTML that was
        // loaded. The last check therefore compares the text without its markup.
        QCOMPARE(stored.src, item->toHtml());
        QCOMPARE(stored.type, QStringLiteral("note"));
        QVERIFY(QTextDocumentFragment::fromHtml(stored.src).toPlainText().contains(QLatin1String("___ok")));
    }

    void inPlaceTextOfAnotherUserStaysAsItsRow()
    {
        TextPage page(QStringLiteral("note2"));
        const QString src = QStringLiteral("<div>cizí</div>");
        const int id = page.row({{QStringLiteral("type"), QStringLiteral("note")},
                                 {QStringLiteral("prev_img"), QStringLiteral("N")},
                                 {QStringLiteral("src"), src},
                                 {QStringLiteral("created_by"), QStringLiteral("someone")}});
        EditableTextItem *item = page.make<EditableTextItem>(id);
        EditableTextItem::startEditing(item);
        QTextCursor cursor(item->document());
        // A new cursor stands at the start of the document, so the word goes in front of the text.
        cursor.insertText(QStringLiteral("změna "));
        QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
        page.scene->sendEvent(item, &out);
        QCOMPARE(ScrivoFile::selectItemsById(id).src, src);
        // After the refused write the item goes back to the text of its row, so the page does not
        // go on showing a change that was not stored.
        QCOMPARE(item->toPlainText().trimmed(), QStringLiteral("cizí"));
    }

    // A note names a picture of the user's own outside the document
    // ("file:"): the web service's note shows its markup as the characters it
    // is, the document's note draws only the picture of its own media folder.
    void inPlaceTextShowsNoPictureFromOutside()
    {
        TextPage page(QStringLiteral("notepictures"));
        const QString outside = test::TestEnv::freshDir(QStringLiteral("private")) + QStringLiteral("/own.png");
        // 60 x 60 pixels of one colour that nothing else on the page has, so counting the pixels
        // of that colour shows whether the picture was drawn and how much of it.
        QImage red(60, 60, QImage::Format_RGB32);
        red.fill(QColor(220, 0, 0));
        QVERIFY(red.save(outside));
        const QString folder = QFileInfo(page.doc->fileName()).absolutePath();
        // Must be set before the notes are made, as a picture named by a relative path is looked
        // for in the current document's folder.
        setCurrentDocumentDir(folder, 0);
        const QString media = folder + QStringLiteral("/images");
        QVERIFY(QDir().mkpath(media));
        QImage blue(60, 60, QImage::Format_RGB32);
        blue.fill(QColor(0, 0, 220));
        QVERIFY(blue.save(media + QStringLiteral("/own.png")));
        const QString markup = QStringLiteral("<img src=\"%1\">").arg(QUrl::fromLocalFile(outside).toString());
        const auto count = [](const QImage &shot, const QColor &colour) {
            int n = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x)
                    n += QColor(shot.pixel(x, y)) == colour;
            return n;
        };

        // A note that no row stands for: the item is filled in by hand and has a negative id, as
        // opposed to the second note, which is read from the document.
        FileItem note;
        note.id = -7;
        note.type = QStringLiteral("note");
        note.prevImg = QStringLiteral("N");
        note.src = markup;
        note.pgId = page.pageId;
        note.left = 10;
        note.top = 10;
        note.visible = true;
        note.locked = true;
        auto *server = dynamic_cast<EditableTextItem *>(createSceneItem(page.scene.get(), note));
        QVERIFY(server);
        QCOMPARE(server->toPlainText(), markup);
        QImage shot = sceneShot(page.scene.get(), QSize(1000, 300));
        QCOMPARE(count(shot, QColor(220, 0, 0)), 0);
        // The markup is there as text: dark letters on the white page.
        QVERIFY(shot.width() * shot.height() - count(shot, Qt::white) > 200);
        delete server;

        const int id = page.row({{QStringLiteral("type"), QStringLiteral("note")},
                                 {QStringLiteral("prev_img"), QStringLiteral("N")},
                                 {QStringLiteral("src"), markup + QStringLiteral("<img src=\"images/own.png\">")},
                                 {QStringLiteral("left"), 10},
                                 {QStringLiteral("top"), 10}});
        EditableTextItem *own = page.make<EditableTextItem>(id);
        QVERIFY(own);
        shot = sceneShot(page.scene.get(), QSize(1000, 300));
        QCOMPARE(count(shot, QColor(220, 0, 0)), 0);
        // 3600 is 60 x 60: the whole picture at its own size, at scale 1.
        QCOMPARE(count(shot, QColor(0, 0, 220)), 3600);
        setCurrentDocumentDir(QString(), 0);
    }

    // The height on the device is the height times the zoom: 30 x 2 = 60 and 30 x 0.5 = 15. The
    // font is not in proportion to it, since 30 gives 19 and 60 gives 42 and not 38, so each size
    // has its own expected number.
    void fieldIsSizedForTheZoom_data()
    {
        QTest::addColumn<int>("height");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("font");
        QTest::newRow("30 at 1") << 30 << 1.0 << 30 << 19;
        QTest::newRow("10 at 1") << 10 << 1.0 << 10 << 4;
        QTest::newRow("30 at 2") << 30 << 2.0 << 60 << 42;
        QTest::newRow("30 at 0.5") << 30 << 0.5 << 15 << 7;
    }
    void fieldIsSizedForTheZoom()
    {
        QFETCH(int, height);
        QFETCH(double, zoom);
        QFETCH(int, device);
        QFETCH(int, font);
        TextPage page(QStringLiteral("field"));
        // The zoom is set before the field is made, because the field takes its size from the
        // view's zoom at that moment.
        page.view->setTransform(QTransform::fromScale(zoom, zoom));
        const int id = page.row({{QStringLiteral("type"), QStringLiteral("textfield")},
                                 {QStringLiteral("left"), 50},
                                 {QStringLiteral("top"), 60},
                                 {QStringLiteral("width"), 200},
                                 {QStringLiteral("height"), height}});
        TextFieldItem *field = page.make<TextFieldItem>(id);
        QVERIFY(field);
        QCOMPARE(field->lineEdit()->height(), device);
        QCOMPARE(field->lineEdit()->font().pixelSize(), font);
        // Scaled back to the page's units.
        const QRectF onPage = field->mapRectToScene(field->boundingRect());
        QCOMPARE(qRound(onPage.height()), height);
        QCOMPARE(qRound(onPage.width()), 200);
        QCOMPARE(onPage.topLeft().toPoint(), QPoint(50, 60));
    }

    // A field zoomed after it was shown (the window fitted the page again
    // after a window manager maximised it) looks as one made at that zoom.
    void zoomedFieldLooksAsOneMadeAtTheZoom()
    {
        // The first picture is of a field made at 0.52 and then zoomed to 0.85, the second of one
        // made at 0.85 straight away.
        QImage pictures[2];
        for (int made = 0; made < 2; ++made) {
            TextPage page(QStringLiteral("fieldlook%1").arg(made));
            page.view->resize(700, 500);
            page.view->show();
            QVERIFY(QTest::qWaitForWindowExposed(page.view.get()));
            page.view->setTransform(QTransform::fromScale(made ? 0.85 : 0.52, made ? 0.85 : 0.52));
            const int id = page.row({{QStringLiteral("type"), QStringLiteral("textfield")},
                                     {QStringLiteral("left"), 100},
                                     {QStringLiteral("top"), 100},
                                     {QStringLiteral("width"), 600},
                                     {QStringLiteral("height"), 60},
                                     {QStringLiteral("brush_color"), QStringLiteral("#fff0e68c")}});
            TextFieldItem *field = page.make<TextFieldItem>(id);
            QVERIFY(field);
            page.view->centerOn(400, 130);
            QTest::qWait(150);
            if (!made) {
                page.view->setTransform(QTransform::fromScale(0.85, 0.85));
                // The view is centred on the same point again after the zoom. Otherwise the field
                // would lie elsewhere in the window and the two pictures could differ by that
                // alone.
                page.view->centerOn(400, 130);
                // The field does not follow a changed transform of the view by itself in this
                // test: it is told here to take its size from the new zoom.
                field->adaptToZoom();
                QTest::qWait(150);
            }
            const QRect onView = page.view->mapFromScene(field->sceneBoundingRect()).boundingRect();
            // Three pixels more on each side, so that the edge of the field and anything drawn
            // beyond it are compared as well.
            pictures[made] = page.view->viewport()->grab(onView.adjusted(-3, -3, 3, 3)).toImage();
        }
        // Has to come before the loop, which walks both pictures by the size of the first.
        QCOMPARE(pictures[0].size(), pictures[1].size());
        int differing = 0;
        for (int y = 0; y < pictures[0].height(); ++y)
            for (int x = 0; x < pictures[0].width(); ++x)
                differing += pictures[0].pixel(x, y) != pictures[1].pixel(x, y) ? 1 : 0;
        QCOMPARE(differing, 0);
    }

    // A field of no height could not be seen or clicked, so the item takes 1. That is the item's
    // own matter: making it writes nothing, and the row still says 0.
    void fieldOfNoHeightGetsOne()
    {
        TextPage page(QStringLiteral("field0"));
        const int id = page.row({{QStringLiteral("type"), QStringLiteral("textfield")},
                                 {QStringLiteral("width"), 100},
                                 {QStringLiteral("height"), 0}});
        TextFieldItem *field = page.make<TextFieldItem>(id);
        QCOMPARE(field->height, 1);
        QCOMPARE(ScrivoFile::selectItemsById(id).height, 0);
    }

    void answersGoToTheWindowAndNeverIntoTheDocument()
    {
        TextPage page(QStringLiteral("answer"));
        TextHost host;
        const int id = page.row({{QStringLiteral("type"), QStringLiteral("textfield")},
                                 {QStringLiteral("width"), 200},
                                 {QStringLiteral("height"), 30},
                                 {QStringLiteral("brush_color"), QStringLiteral("#ffffff80")},
                                 {QStringLiteral("pen_color"), QStringLiteral("#ffc00000")}});
        const FileItem before = ScrivoFile::selectItemsById(id);
        // Storing the row is a change itself. After the commit the document has none, so one found
        // at the end of the test would come from the answers.
        page.doc->commit();
        TextFieldItem *field = page.make<TextFieldItem>(id);
        // The colours are written as alpha, red, green, blue: ffffff80 is opaque with 255, 255,
        // 128, and ffc00000 is opaque with 192, 0, 0.
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 128));
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Text), QColor(192, 0, 0));
        // Typed key by key into the line edit, so the answer travels the same way as a user's
        // does. Setting the text from code, further down, has to reach the window too.
        QTest::keyClicks(field->lineEdit(), QStringLiteral("Praha"));
        QCOMPARE(host.answers.value(id), QStringLiteral("Praha"));
        delete field;
        // The page built again shows the answer.
        TextFieldItem *again = page.make<TextFieldItem>(id);
        QCOMPARE(again->text(), QStringLiteral("Praha"));
        again->setText(QStringLiteral("Brno"));
        QCOMPARE(host.answers.value(id), QStringLiteral("Brno"));
        QVERIFY(!page.doc->hasUnsavedChanges());
        QCOMPARE(ScrivoFile::selectItemsById(id).src, before.src);
    }

    // Filling compares with the present colour first. Without that, a click that changes nothing
    // would leave the document with unsaved changes.
    void fillingWithTheSameColourWritesNothing()
    {
        TextPage page(QStringLiteral("fill"));
        const int id = page.row({{QStringLiteral("type"), QStringLiteral("textfield")},
                                 {QStringLiteral("width"), 200},
                                 {QStringLiteral("height"), 30},
                                 {QStringLiteral("brush_color"), QStringLiteral("#ffffff80")}});
        page.doc->commit();
        TextFieldItem *field = page.make<TextFieldItem>(id);
        field->fillAt(0, 0, QColor(255, 255, 128));
        QVERIFY(!page.doc->hasUnsavedChanges());
        field->fillAt(0, 0, QColor(0, 128, 255));
        // Written back in the form of the row, with the alpha first: 0, 128, 255 becomes ff, 00,
        // 80, ff.
        QCOMPARE(ScrivoFile::selectItemsById(id).brushColor, QStringLiteral("#ff0080ff"));
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Base), QColor(0, 128, 255));
    }

    // Applies a changed row to a field and checks the row in the store as well as the line edit,
    // which has to follow in colour and in height.
    void fieldPropertiesAreWrittenAndApplied()
    {
        TextPage page(QStringLiteral("fieldrow"));
        const int id = page.row({{QStringLiteral("type"), QStringLiteral("textfield")},
                                 {QStringLiteral("left"), 10},
                                 {QStringLiteral("top"), 10},
                                 {QStringLiteral("width"), 200},
                                 {QStringLiteral("height"), 30},
                                 {QStringLiteral("brush_color"), QStringLiteral("#ffffff80")}});
        TextFieldItem *field = page.make<TextFieldItem>(id);
        FileItem row = ScrivoFile::selectItemsById(id);
        row.left = 80;
        row.height = 40;
        row.penColor = QStringLiteral("#ff0000ff");
        // An empty colour in the row gives nothing to set, so the palette keeps the colour it had.
        row.brushColor = QString();
        field->applyRow(row, true);
        const FileItem stored = ScrivoFile::selectItemsById(id);
        QCOMPARE(stored.left, 80);
        QCOMPARE(stored.height, 40);
        QCOMPARE(stored.penColor, QStringLiteral("#ff0000ff"));
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Text), QColor(0, 0, 255));
        // An emptied colour leaves the background as it was.
        QCOMPARE(field->lineEdit()->palette().color(QPalette::Base), QColor(255, 255, 128));
        // The view has no zoom here, so the height in pixels is the 40 of the row.
        QCOMPARE(field->lineEdit()->height(), 40);
    }
};

// Makes the QApplication that the web views, widgets and fonts need before the first test runs.
// The include after it brings in the code moc makes for the Q_OBJECT class declared in a source
// file, without which the test would not link.
QTEST_MAIN(TestTextItems)
#include "tst_textitems.moc"
