// The window's insert commands for picture strips, SVG pictures and HTML5
// animations on a real document: the rows they store, the files they copy,
// and the refusals that store nothing.

#include "common/paths/documentpaths.h"
#include "common/parsing/html5animimport.h"
#include "document/scrivofile.h"
#include "mainwindow/insert/insertcommands.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/items/media/svgitem.h"
#include "scene/scrivoscene.h"
#include "support/currentitemrows.h"
#include "support/emptydocument.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSqlQuery>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::currentItemCount;
using zt::test::currentItemRow;
using zt::test::TestEnv;

namespace {

// Answers file dialogs with the file and every box with the button of that
// caption ("Ano", "Ne", "OK"); the copy progress is left to run.
std::unique_ptr<ModalAnswerer> media2Answer(const QString &file, const QString &button)
{
    // The file name and caption are captured by value, because the lambda runs later, from the
    // modal loops the tests open, when this function has long returned.
    auto answerer = std::make_unique<ModalAnswerer>([file, button](QWidget *modal) {
        // The file dialog is tested first since QFileDialog is a QDialog too, with buttons of its
        // own; further down it would be clicked or rejected instead of being given the file.
        if (auto *files = qobject_cast<QFileDialog *>(modal)) {
            zt::test::chooseFile(files, file);
            return;
        }
        // A progress dialog is a QDialog as well, so without this return the last step below would
        // reject it while the files are still being copied.
        if (qobject_cast<QProgressDialog *>(modal))
            return;
        // Qt keeps the mnemonic mark in a button's text, so "&Ano" is compared as "Ano". text()
        // returns a copy, which means the removal leaves the button itself unchanged. Hidden
        // buttons are passed over.
        for (QAbstractButton *b : modal->findChildren<QAbstractButton *>())
            if (b->text().remove(QLatin1Char('&')) == button && b->isVisible()) {
                // The click may close the dialog, so the loop is left at once and neither the
                // modal nor its list of buttons is touched afterwards.
                b->click();
                return;
            }
        // A dialog without the wanted button is rejected, so that its modal loop ends and the test
        // goes on to its checks instead of hanging.
        if (auto *d = qobject_cast<QDialog *>(modal))
            d->reject();
    });
    // One insert command can open several dialogs in a row, such as the file choice, a warning and
    // the copy question, so the answerer must stay in place after the first.
    answerer->setRepeat(true);
    return answerer;
}

// A failed QVERIFY here leaves only this helper; the calling test runs on with the failure
// recorded. The file is closed when the QFile goes out of scope, so its bytes are on disk once the
// helper returns.
void media2Write(const QString &path, const QByteArray &bytes)
{
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), qint64(bytes.size()));
}

// A file that cannot be opened gives an empty array and no failure of its own; a check that the
// content contains something then fails at the caller.
QByteArray media2Read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The tests share the window, made anew by init(), and the document's folder, set by
// openDocument(). That call has to come before any insert: paths in the stored rows are relative
// to the folder and are joined to it to find the copied files.
class TestMainWindowInsertMedia2 : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;
    QString folder;

    // An empty document of 1600 x 1200 pages.
    void openDocument()
    {
        folder = TestEnv::freshDir(QStringLiteral("doc"));
        const QString path = folder + QStringLiteral("/vlozeni.zt");
        zt::test::writeEmptyDocument(path, QStringLiteral("Vložení"), QSize(1600, 1200));
        QString p = path;
        QVERIFY(zt::test::openFile(window.get(), p));
        QVERIFY(zt::test::pageScene(window.get()));
        // The page size is checked here because the sizes expected for the strips follow from it:
        // 1600 and 1200 are the limits they are cut or fitted to.
        QCOMPARE(zt::currentDocument()->pageSize(zt::currentDocument()->actPageId()), QSize(1600, 1200));
    }

    // An exported animation: the page, a script, an Edge runtime it loads
    // locally and a folder of pictures.
    QString writeAnimation(const QByteArray &extraScript)
    {
        const QString anim = TestEnv::freshDir(QStringLiteral("animace"));
        // The BODY tag is in capitals and carries an attribute, so the import test also shows that
        // the rewriting finds the tag in that case and keeps the attribute. extraScript goes in
        // between the remote script and the local ones.
        media2Write(anim + QStringLiteral("/kolo.html"),
                    "<!DOCTYPE html>\n<html><head>\n"
                    "<script src=\"https://code.createjs.com/1.0.0/createjs.min.js\"></script>\n"
                    + extraScript
                    + "<script type=\"text/javascript\" src=\"edge.5.0.1.min.js\"></script>\n"
                      "<script src=\"kolo.js\"></script>\n"
                      "</head>\n<BODY class=\"stage\"><canvas id=\"c\"></canvas></BODY></html>\n");
        media2Write(anim + QStringLiteral("/kolo.js"), "var kolo = 1;\n");
        media2Write(anim + QStringLiteral("/edge.5.0.1.min.js"), "/* runtime */\n");
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The picture lies in a folder below the page, which lets the import test see whether
        // subfolders are copied and not only the files beside the page.
        QDir().mkpath(anim + QStringLiteral("/images"));
        picture.save(anim + QStringLiteral("/images/kolo.png"));
        return anim;
    }

private slots:
    void initTestCase() { zt::setElevationOverrideForTest(0); }

    void init()
    {
        // The values are reset before the window is built, so the window starts from them. Qt Test
        // calls init() before every data row, so no row sees a window that an earlier one has
        // used.
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup() { window.reset(); }

    // Long strips within the pixel limit keep their height; too many pixels
    // and files that are no pictures are refused.
    void timelineSizes_data()
    {
        // A row uses either stored or refusal: with an empty refusal the item's size is checked,
        // otherwise only the message and the missing row, and stored stays an invalid size. An
        // invalid picture asks for a file that is no picture.
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSize>("stored");
        QTest::addColumn<QString>("refusal");
        // Only the width is brought down to the page's 1600; the height of 500 is kept, so the
        // item does not have the picture's proportions.
        QTest::newRow("long strip keeps its height") << QSize(10000, 500) << QSize(1600, 500) << QString();
        // Here the proportions are kept: 1600 / 10000 is 0.16, and 1000 * 0.16 gives 160. The
        // strip 500 high above is not treated so, which puts the change between these two heights.
        QTest::newRow("both sides large: fitted") << QSize(10000, 1000) << QSize(1600, 160) << QString();
        // The height is cut to the page's 1200 and the width stays 300; fitting in proportion
        // would have made it 72.
        QTest::newRow("narrow and too high") << QSize(300, 5000) << QSize(300, 1200) << QString();
        QTest::newRow("small: unchanged") << QSize(400, 300) << QSize(400, 300) << QString();
        // This is 32 million pixels, while the accepted 10000 x 1000 above is 10 million, so the
        // two rows enclose the limit. The number of pixels decides, not the longer side: 8000 is
        // less than 10000.
        QTest::newRow("too many pixels") << QSize(8000, 4000) << QSize() << QStringLiteral("Příliš velký obrázek");
        QTest::newRow("no picture") << QSize() << QSize() << QStringLiteral("Neplatný obrázek");
    }
    void timelineSizes()
    {
        QFETCH(QSize, picture);
        QFETCH(QSize, stored);
        QFETCH(QString, refusal);
        openDocument();
        const QString file = TestEnv::freshDir(QStringLiteral("strip")) + QStringLiteral("/pas.png");
        // A default QSize is -1 x -1 and so not valid; that row gets plain text under a .png name,
        // which shows that the content is examined and not only the suffix.
        if (picture.isValid()) {
            QImage image(picture, QImage::Format_RGB32);
            image.fill(Qt::darkGreen);
            QVERIFY(image.save(file));
        } else {
            media2Write(file, "no picture at all");
        }
        // The answerer must exist before the slot is invoked, because the slot opens its dialogs
        // modally and returns only after they have been closed.
        const auto answers = media2Answer(file, QStringLiteral("OK"));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionInsTimeLine_triggered"));
        // The file dialog's title comes first in the list in this case as well, so the refusal is
        // looked for as the last title.
        if (!refusal.isEmpty()) {
            QCOMPARE(currentItemCount(QStringLiteral("type = 'timeline'")), 0);
            QCOMPARE(answers->titles().last(), refusal);
            return;
        }
        // One dialog, the file choice, is all a stored strip may show; any message box would raise
        // the count.
        QCOMPARE(answers->answered(), 1);
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'timeline'"));
        QCOMPARE(QSize(row.value(QStringLiteral("width")).toInt(), row.value(QStringLiteral("height")).toInt()), stored);
        QCOMPARE(row.value(QStringLiteral("prev_img")).toString(), QStringLiteral("N"));
        QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
        // Centred on the view: left + width / 2 is the view's centre.
        const QPointF centre = zt::test::panels(window.get()).viewCenterInScene();
        // The row holds whole numbers while the view's centre may be a fraction. With a centre at
        // 812.5 and a width of 300 the exact left is 662.5, stored as 662 or 663, hence the
        // tolerance of 1.
        QVERIFY(qAbs(row.value(QStringLiteral("left")).toInt() + stored.width() / 2.0 - centre.x()) <= 1);
        QVERIFY(qAbs(row.value(QStringLiteral("top")).toInt() + stored.height() / 2.0 - centre.y()) <= 1);
        const QString src = row.value(QStringLiteral("src")).toString();
        QCOMPARE(src, QStringLiteral("images/user_images/pas.png"));
        // Stored whole, never scaled down.
        QCOMPARE(QImage(folder + QLatin1Char('/') + src).size(), picture);
    }

    // The row takes the drawing's own size, measured before it is stored.
    void svgTakesTheDrawingsSize()
    {
        openDocument();
        const QString file = TestEnv::freshDir(QStringLiteral("kresba")) + QStringLiteral("/domek.svg");
        // Width and height differ, so a row with the two swapped would be noticed.
        media2Write(file, "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"240\" "
                          "height=\"130\"><rect x=\"0\" y=\"0\" width=\"240\" height=\"130\" fill=\"red\"/></svg>\n");
        const auto answers = media2Answer(file, QStringLiteral("OK"));
        // The method is called directly and not through the window's slot, because the item it
        // returns is checked below.
        QGraphicsItem *item = zt::test::inserts(window.get()).insertSvgFromDialog();
        QCOMPARE(answers->titles().value(0), QStringLiteral("Zvol SVG soubor"));
        // A dynamic_cast of a null pointer is null, so this also fails when the insert returned no
        // item.
        QVERIFY(dynamic_cast<zt::SVGItem *>(item));
        QVERIFY(zt::test::pageScene(window.get())->items().contains(item));
        const QVariantMap row = currentItemRow(QStringLiteral("type = 'svg'"));
        QCOMPARE(row.value(QStringLiteral("src")).toString(), QStringLiteral("images/user_images/domek.svg"));
        // Unlike the picture strip, the drawing is placed at the page's top left corner and not at
        // the centre of the view.
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 240);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 130);
        QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
        QCOMPARE(media2Read(folder + QStringLiteral("/images/user_images/domek.svg")), media2Read(file));
        // What is remembered is the folder the file was chosen in, not the document's folder that
        // received the copy.
        QCOMPARE(zt::lastImageFolder(), QFileInfo(file).absolutePath());
    }

    void svgCancelledStoresNothing()
    {
        openDocument();
        const auto answers = media2Answer(QString(), QString());
        // A cancelled choice is reported as a null item, and no row may be left behind.
        QVERIFY(!zt::test::inserts(window.get()).insertSvgFromDialog());
        QCOMPARE(currentItemCount(QStringLiteral("type = 'svg'")), 0);
    }

    // The page goes rewritten into a new exercise folder; the companion files
    // follow it on Yes, with the Edge runtime it loads locally (the program
    // holds none); No still inserts the item.
    void html5Import_data()
    {
        // titles lists the expected dialogs in order, without the copy progress; libraries is the
        // text expected in the row's script column.
        QTest::addColumn<QByteArray>("extraScript");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("copied");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QString>("libraries");
        QTest::newRow("companions copied")
            << QByteArray() << QStringLiteral("Ano") << true
            << QStringList{QStringLiteral("Zvol HTML soubor"), QStringLiteral("Kopírovat")}
            << QStringLiteral("createjs.min.js");
        QTest::newRow("companions declined")
            << QByteArray() << QStringLiteral("Ne") << false
            << QStringList{QStringLiteral("Zvol HTML soubor"), QStringLiteral("Kopírovat")}
            << QStringLiteral("createjs.min.js");
        // The added script names a library that is not available: the warning comes between the
        // file choice and the copy question, the import still goes on, and the script column lists
        // only createjs.min.js.
        QTest::newRow("runtime the program lacks: warned, inserted")
            << QByteArray("<script src=\"http://code.createjs.com/movieclip-0.7.1.min.js\"></script>\n")
            << QStringLiteral("Ano") << true
            << QStringList{QStringLiteral("Zvol HTML soubor"), QStringLiteral("Varování"), QStringLiteral("Kopírovat")}
            << QStringLiteral("createjs.min.js");
    }
    void html5Import()
    {
        QFETCH(QByteArray, extraScript);
        QFETCH(QString, button);
        QFETCH(bool, copied);
        QFETCH(QStringList, titles);
        QFETCH(QString, libraries);
        openDocument();
        const QString anim = writeAnimation(extraScript);
        const auto answers = media2Answer(anim + QStringLiteral("/kolo.html"), button);
        zt::test::inserts(window.get()).insertHtml5Animation(window.get());
        // Every dialog but the copy progress, in order.
        const QStringList shown = {QStringLiteral("Zvol HTML soubor"), QStringLiteral("Varování"),
                                   QStringLiteral("Kopírovat"), QStringLiteral("Chyba"),
                                   QStringLiteral("Chyba kopírování")};
        // The progress dialog's title is not in the shown list and drops out. The two error titles
        // are in it although no data row expects them, so an error box makes the comparison fail.
        QStringList seen;
        for (const QString &title : answers->titles())
            if (shown.contains(title))
                seen << title;
        QCOMPARE(seen, titles);

        const QVariantMap row = currentItemRow(QStringLiteral("type = 'web'"));
        const QString src = row.value(QStringLiteral("src")).toString();
        // The folder's number is matched by pattern only, as in swf/user_swf/exc0001/kolo.html,
        // while the page must keep its own file name.
        QVERIFY2(QRegularExpression(QStringLiteral("^swf/user_swf/exc\\d{4}/kolo\\.html$")).match(src).hasMatch(),
                 qPrintable(src));
        QCOMPARE(row.value(QStringLiteral("left")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("top")).toInt(), 0);
        // The canvas of the test page states no size, and the row gets 1024 x 768.
        QCOMPARE(row.value(QStringLiteral("width")).toInt(), 1024);
        QCOMPARE(row.value(QStringLiteral("height")).toInt(), 768);
        QCOMPARE(row.value(QStringLiteral("layer")).toInt(), 112);
        QVERIFY(!row.value(QStringLiteral("locked_by")).toString().isEmpty());
        QCOMPARE(row.value(QStringLiteral("script")).toString(), libraries);
        QCOMPARE(zt::dialogFolder(QStringLiteral("swf")), anim);

        // path() drops the page's name from src, so this is the exercise folder in which the
        // companion files are looked for.
        const QString exercise = folder + QLatin1Char('/') + QFileInfo(src).path();
        const QByteArray page = media2Read(folder + QLatin1Char('/') + src);
        // The view script has to stand directly behind the opening tag, ahead of the page's own
        // content, with the tag itself unchanged.
        QVERIFY(page.contains("<BODY class=\"stage\">" + zt::html5AnimViewScript() + "<canvas"));
        QVERIFY(page.contains("<script src=\"createjs.min.js\"></script>"));
        QVERIFY(page.contains("<script src=\"kolo.js\"></script>"));
        // This covers the library the program lacks too: its remote address must be gone from the
        // page although a warning was shown.
        QVERIFY(!page.contains("://code.createjs.com"));
        // The checks of the row and the page above hold for both answers; only these companion
        // files depend on the button, so with "Ne" they have to be absent.
        QCOMPARE(QFile::exists(exercise + QStringLiteral("/edge.5.0.1.min.js")), copied);
        QCOMPARE(QFile::exists(exercise + QStringLiteral("/kolo.js")), copied);
        QCOMPARE(QFile::exists(exercise + QStringLiteral("/images/kolo.png")), copied);
        if (copied)
            QCOMPARE(media2Read(exercise + QStringLiteral("/kolo.js")), QByteArray("var kolo = 1;\n"));
    }

    // Two imports of one page get two exercise folders.
    void html5ImportFolders()
    {
        openDocument();
        const QString anim = writeAnimation(QByteArray());
        for (int i = 0; i < 2; ++i) {
            // Each pass has an answerer of its own, destroyed before the next is made, so the two
            // never compete for a dialog.
            const auto answers = media2Answer(anim + QStringLiteral("/kolo.html"), QStringLiteral("Ne"));
            zt::test::inserts(window.get()).insertHtml5Animation(window.get());
        }
        // The query runs on the document's own connection and so sees rows that are not committed
        // yet. The page's name is the same in both imports, so two distinct paths mean two
        // folders.
        QSqlQuery q(zt::currentDocument()->connection());
        QVERIFY(q.exec(QStringLiteral("select count(distinct src) from items where type = 'web'")));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
    }
};

ZT_TEST_MAIN(TestMainWindowInsertMedia2)
#include "tst_mainwindowinsertmedia2.moc"
