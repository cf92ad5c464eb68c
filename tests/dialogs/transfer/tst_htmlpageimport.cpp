// The HTML page import: the page size of a page file, the folder scan and its
// name rule, the dialog's placement of the pages, each page's exercise folder,
// web item and locked pictures, the companion rule for pictures, the skip
// warning, and an import that fails half-way keeping the pages made before
// the failure (the one under way without the items it did not get).

#include "support/filetree.h"
#include "support/smalldisk.h"
#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "common/paths/documentpaths.h"
#include "dialogs/transfer/htmlpageimport.h"
#include "dialogs/transfer/importhtmldialog.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolButton>
#include <QtTest>
#include <memory>

using scrivofilefixture::documentValue;
using zt::test::filesBelow;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The one glyph of the test pages. glyphPage refers to it by its id "a", so a change of the id
// here needs the same change in the href there.
const QByteArray htmlSymbols =
    "<symbol id=\"a\" data-unicode=\"0041\"><path style=\"stroke:none\" d=\"M0 0 L10 0 L10 10 L0 10 Z\"></path></symbol>";

// One img element of a page's image layer. Both fields go into double-quoted attributes as they
// are, without escaping, so neither may contain a double quote.
struct Picture {
    QByteArray name;
    QByteArray style;
};

// A page of glyph text with its image layer.
QByteArray glyphPage(int width, int height, const QList<Picture> &pictures = {})
{
    // Without pictures this stays empty and the page has no image div at all, which gives the
    // tests a page of text alone. pageContents looks for the opening div in the imported file, so
    // its exact text matters.
    QByteArray layer;
    if (!pictures.isEmpty()) {
        layer = "<div style=\"position:absolute\">";
        for (const Picture &p : pictures)
            layer += "<img src=\"" + p.name + "\" style=\"" + p.style + "\">";
        layer += "</div>";
    }
    // The size stands in the width and height attributes with "px" and again in the viewBox, so
    // both have to come from the same arguments. hostilePagesAreRefused replaces the literal
    // "<body>" to put its nesting in, so that tag must stay free of attributes.
    return "<html><head></head><body>\n" + layer + "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
           + QByteArray::number(width) + "px\" height=\"" + QByteArray::number(height) + "px\" viewBox=\"0 0 "
           + QByteArray::number(width) + " " + QByteArray::number(height) + "\"><defs>" + htmlSymbols
           + "</defs><g style=\"fill:black\"><use xlink:href=\"#a\" x=\"5\" y=\"7\"></use></g></svg>\n</body></html>";
}

// A page with a size that the converter refuses (no body).
QByteArray refusedPage()
{
    // The svg tag has whole numbers for its size, so the folder scan lists this page. The refusal
    // comes later, during the import, which is what the skip tests need.
    return "<html><svg width=\"300\" height=\"200\"><g></g></svg></html>";
}

// Returns false when the file can't be written. Callers wrap it in QVERIFY, so that a missing
// picture isn't mistaken for a result of the import.
bool writePng(const QString &path, int width, int height)
{
    // A QImage made from a size holds uninitialised pixels, so it is filled before it is saved.
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image.save(path, "PNG");
}

} // namespace

// Each test function, and each row of a data table, runs between its own init() and cleanup(): a
// new five-page document, an empty source folder, and hooks that end the run if called. Most tests
// write page files into m_source, let the dialog scan that folder, run importSelectedPages() and
// then read the result from the database and the document's folder. An empty string from the
// import means success; otherwise it is the message for the user.
class TestHtmlPageImport : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    // The folder of the open document, with a trailing slash, so that relative paths such as
    // "swf/user_swf/exc0001" are appended directly.
    QString m_media;
    // The folder of the page files, without a trailing slash. Tests put the slash before the file
    // name.
    QString m_source;

    // The page of the ord.
    int pageAt(int ord)
    {
        // Places count from 1 and move when an import puts pages in front, so ids are looked up
        // after the import: in failures() place 1 is a new page and "cil 1" is found at place 3.
        return documentValue(QStringLiteral("select id from pages where ord = %1 and sub is null").arg(ord)).toInt();
    }
    QString pageName(int ord)
    {
        // A null name is read as an empty one. init() names all pages of the document, so an empty
        // name marks a page that the import made.
        return documentValue(QStringLiteral("select ifnull(name, '') from pages where ord = %1 and sub is null").arg(ord))
            .toString();
    }
    // A dialog over the source folder with the rows given selected.
    std::unique_ptr<zt::ImportHTML> dialogOver(const QString &folder)
    {
        // Setting the text of the folder field is enough to start the scan, and the rows found are
        // all selected. The files must therefore be written before this call, and a test that
        // expects an error box must have its ModalAnswerer ready by then.
        std::unique_ptr<zt::ImportHTML> dialog(new zt::ImportHTML);
        dialog->findChild<QLineEdit *>(QStringLiteral("leFolder"))->setText(folder);
        return dialog;
    }
    QListWidget *listOf(zt::ImportHTML &dialog) { return dialog.findChild<QListWidget *>(QStringLiteral("listWidget")); }

private slots:
    void init()
    {
        // The new document starts with one page. The four inserted below bring it to the five that
        // the later page counts build on, for example 5 + 2 = 7 in failures().
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("html-dst"), QStringLiteral("cil"));
        zt::setCurrentDocument(m_doc.get());
        m_media = QFileInfo(m_doc->fileName()).absolutePath() + QLatin1Char('/');
        // The current document and its folder are global state that the dialog works with, so both
        // are set again for each test.
        zt::setCurrentDocumentDir(QFileInfo(m_doc->fileName()).absolutePath(), 0);
        for (int i = 0; i < 4; ++i)
            QVERIFY(m_doc->insertPageAfter(i + 1) > 0);
        for (int ord = 1; ord <= 5; ++ord)
            m_doc->setPageName(pageAt(ord), QStringLiteral("cil %1").arg(ord));
        m_source = TestEnv::freshDir(QStringLiteral("html-src"));
        // The hooks are static members and outlive a test. Setting them here replaces lambdas of
        // an earlier test that hold references to its local variables. qFatal ends the run, so an
        // unplanned question can't pass unnoticed; the return only satisfies the signature.
        zt::ImportHTML::skipWarning = [](QWidget *, const QString &, const QString &, const QString &) {
            qFatal("unexpected skip warning");
            return false;
        };
        zt::ImportHTML::chooseFolder = [](QWidget *, const QString &, const QString &) {
            qFatal("unexpected folder chooser");
            return QString();
        };
    }
    void cleanup()
    {
        // The global pointer is cleared before the document is destroyed, so it never points to a
        // deleted object.
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
    }

    // The results have two kinds of failure: -1 for both numbers when no usable svg tag is found,
    // and 0 for a single dimension that is absent or not a whole number.
    void pageSize_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // The input is exactly ten bytes long. It has an svg tag with a blank after the name, and
        // still gives -1 for both numbers rather than 0.
        QTest::newRow("ten bytes") << QByteArray("<svg w=1 >") << -1 << -1;
        QTest::newRow("no svg tag") << QByteArray("<html><body><p>text</p></body></html>") << -1 << -1;
        // The tag name is followed directly by ">", so the tag doesn't count, and the width
        // written as text after it isn't read.
        QTest::newRow("svg without blank") << QByteArray("<html><svg>width=\"5\"</svg></html>") << -1 << -1;
        QTest::newRow("capitals and px") << QByteArray("<html><SVG width=\"800px\" height=\"600\"></SVG></html>") << 800 << 600;
        // A width of 0 isn't valid, so the search goes on within the tag and takes 700. The next
        // row shows that the search stops at a valid value: 700 stays, although 800 follows.
        QTest::newRow("first valid of repeated")
            << QByteArray("<p><svg width=\"0\" width=\"700\" height=\"500\"></svg>") << 700 << 500;
        QTest::newRow("first of two valid")
            << QByteArray("<p><svg width=\"700\" width=\"800\" height=\"500\"></svg>") << 700 << 500;
        // A tab ends the tag name as well as a blank does. The width 800.5 isn't cut to 800 but
        // gives 0, while the height is still read as 500.
        QTest::newRow("fraction") << QByteArray("<p><svg\twidth=\"800.5\" height=\"500\"></svg>") << 0 << 500;
        // The first tag that can be read decides, even when it is incomplete: it has no width, so
        // the width is 0 and the 9 of the inner tag isn't used.
        QTest::newRow("later tags unread")
            << QByteArray("<svg\nheight=\"5\"><svg width=\"9\" height=\"9\"></svg></svg>") << 0 << 5;
        // The open quote of the first tag runs into the second tag, so the first can't be read.
        // The search moves on to the second tag, which gives 4 and 3.
        QTest::newRow("unparsed tag skipped")
            << QByteArray("<svg width=\"1 <svg width=\"4\" height=\"3\">") << 4 << 3;
    }
    void pageSize()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(zt::htmlPageSize(data), qMakePair(width, height));
    }

    // An empty list of rows means that the whole folder is refused because of its names, not that
    // single files are left out.
    void folderScan_data()
    {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("rows");
        // Sorted as text, "10" would come before "2"; the rows follow the number.
        QTest::newRow("numeric order") << QStringList{"a_page_10.html", "a_page_2.html"} << QStringList{"2", "10"};
        QTest::newRow("two prefixes") << QStringList{"a_page_1.html", "a_page_2.html", "b_page_3.html"} << QStringList();
        // "1" and "01" are the same page number, so it would be unclear which file is page 1, and
        // nothing is listed.
        QTest::newRow("repeated number") << QStringList{"a_page_1.html", "a_page_01.html"} << QStringList();
        QTest::newRow("others ignored")
            << QStringList{"index.html", "a_page_x.html", "a_page_3.html", "a_page_3.png"} << QStringList{"3"};
        // The number is taken after the last "_page_"; what stands before it, here "x_page_y", is
        // the prefix.
        QTest::newRow("last marker") << QStringList{"x_page_y_page_4.html"} << QStringList{"4"};
        QTest::newRow("extension in capitals") << QStringList{"a_page_2.HTML", "a_page_1.html"} << QStringList{"1", "2"};
    }
    void folderScan()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, rows);
        // All the files get a page with a valid size, whatever their name. An empty list can then
        // come only from the name rule.
        for (const QString &name : files)
            QVERIFY(zt::test::writeTreeFile(m_source + QLatin1Char('/') + name, glyphPage(300, 200)));
        // Closes any message box, so that the test can't hang on one. The count of 0 checked below
        // shows that names which don't fit are refused silently, unlike a page without a size.
        ModalAnswerer none([](QWidget *modal) { modal->close(); }, 300);
        auto dialog = dialogOver(m_source);
        QListWidget *list = listOf(*dialog);
        QStringList shown, tips;
        for (int i = 0; i < list->count(); ++i) {
            shown << list->item(i)->text();
            tips << list->item(i)->toolTip();
            QVERIFY(list->item(i)->isSelected());
            // The mask picks out the horizontal flag, so a vertical alignment set on the row
            // doesn't disturb the comparison.
            QCOMPARE(list->item(i)->textAlignment() & Qt::AlignRight, int(Qt::AlignRight));
        }
        QCOMPARE(shown, rows);
        QCOMPARE(none.answered(), 0);
        QCOMPARE(dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->isEnabled(), !rows.isEmpty());
        // The tooltip shows the file name behind the number. An empty list has no first element,
        // hence the condition.
        if (!rows.isEmpty())
            QCOMPARE(tips.first(), dialog->pageFiles().first().fileName);
    }

    void sameFolderKeepsSelection()
    {
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"), glyphPage(300, 200)));
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_2.html"), glyphPage(300, 200)));
        auto dialog = dialogOver(m_source);
        QListWidget *list = listOf(*dialog);
        // This row serves as the mark: a new scan would select all rows again, so a row still
        // unselected later proves that the folder wasn't read again.
        list->item(0)->setSelected(false);
        // A third page appears; the same folder written differently is not read again.
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_3.html"), glyphPage(300, 200)));
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("leFolder"));
        edit->setText(m_source + QStringLiteral("/./"));
        const QString link = TestEnv::freshDir(QStringLiteral("html-link")) + QStringLiteral("/to-source");
        // The link has a different path but leads to the same folder. The list still has 2 rows
        // after it, although three page files exist by now, so the comparison must follow links.
        QVERIFY(QFile::link(m_source, link));
        edit->setText(link);
        QCOMPARE(list->count(), 2);
        QVERIFY(!list->item(0)->isSelected());
        QVERIFY(list->item(1)->isSelected());
        // Another folder and back: read again.
        dialog->findChild<QToolButton *>(QStringLiteral("butReset"))->click();
        QCOMPARE(list->count(), 0);
        // After the reset the same path counts as new, so the scan runs and finds all three files.
        edit->setText(m_source);
        QCOMPARE(list->count(), 3);
    }

    void folderChooser()
    {
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"), glyphPage(300, 200)));
        QStringList asked;
        QString answer = m_source;
        // The lambda refers to the locals, so the answer can be changed between two clicks. init()
        // replaces it before the next test could call it.
        zt::ImportHTML::chooseFolder = [&](QWidget *, const QString &caption, const QString &start) {
            asked << caption + QLatin1Char('|') + start;
            return answer;
        };
        zt::ImportHTML dialog;
        auto *select = dialog.findChild<QPushButton *>(QStringLiteral("butSelect"));
        select->click();
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("leFolder"))->text(), QDir::toNativeSeparators(m_source));
        QCOMPARE(listOf(dialog)->count(), 1);
        // Nothing chosen: the folder stays; the chooser opens in the listed folder.
        answer.clear();
        select->click();
        // With no folder listed yet, the chooser starts in the documents folder; the second time
        // it starts in the folder now listed. Two entries also show that each click asks once.
        QCOMPARE(asked, (QStringList{QStringLiteral("Zvolte adresář se soubory HTML|") + zt::dataDocumentsDir(),
                                     QStringLiteral("Zvolte adresář se soubory HTML|") + QDir(m_source).path()}));
        QCOMPARE(listOf(dialog)->count(), 1);
    }

    void scanRefusesPageWithoutSize()
    {
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"), glyphPage(300, 200)));
        // The width 80.5 reads as 0, which is no usable size. One such page makes the scan fail as
        // a whole, so the good first page isn't listed either.
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_2.html"), "<html><svg width=\"80.5\" height=\"60\"></svg></html>"));
        QList<zt::HtmlPageFile> pages;
        QString error;
        QVERIFY(!zt::scanHtmlPageFolder(QDir(m_source), pages, error));
        QCOMPARE(error, QStringLiteral("Ze souboru \"a_page_2.html\" se nepodařilo vyčíst rozměr stránky."));
        // The box opens while dialogOver() sets the folder, before that call returns, so the
        // answerer has to exist first.
        ModalAnswerer answer([](QWidget *modal) { modal->close(); });
        auto dialog = dialogOver(m_source);
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(listOf(*dialog)->count(), 0);
        QVERIFY(!dialog->findChild<QPushButton *>(QStringLiteral("butOK"))->isEnabled());
    }

    void placement_data()
    {
        // The object name of the radio button to check. afterPage is the page number for
        // "rbAddPage", and 0 leaves the page box alone.
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("afterPage");
        QTest::addColumn<QList<int>>("unselected");
        QTest::addColumn<QStringList>("order");
        // Stands for a new page without a name. Qt treats a null string and an empty one as equal,
        // so it matches what pageName() returns.
        const QString n;
        QTest::newRow("at the beginning") << "rbAddBegin" << 0 << QList<int>()
                                          << QStringList{n, n, n, "cil 1", "cil 2", "cil 3", "cil 4", "cil 5"};
        QTest::newRow("after page 4") << "rbAddPage" << 4 << QList<int>()
                                      << QStringList{"cil 1", "cil 2", "cil 3", "cil 4", n, n, n, "cil 5"};
        // Rows count from 0, so {1} leaves out page 2. Two pages are added and the document has 7.
        QTest::newRow("at the end, row 2 unselected")
            << "rbAddEnd" << 0 << QList<int>{1} << QStringList{"cil 1", "cil 2", "cil 3", "cil 4", "cil 5", n, n};
    }
    void placement()
    {
        QFETCH(QString, choice);
        QFETCH(int, afterPage);
        QFETCH(QList<int>, unselected);
        QFETCH(QStringList, order);
        // Page k is k * 100 wide, so the order of the new pages shows.
        for (int k = 1; k <= 3; ++k)
            QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_%1.html").arg(k), glyphPage(k * 100, 50)));
        auto dialog = dialogOver(m_source);
        dialog->findChild<QRadioButton *>(choice)->setChecked(true);
        // The index of the box counts from 0, so page 4 is index 3.
        if (afterPage)
            dialog->findChild<QComboBox *>(QStringLiteral("cbPage"))->setCurrentIndex(afterPage - 1);
        for (int row : unselected)
            listOf(*dialog)->item(row)->setSelected(false);
        QCOMPARE(dialog->importSelectedPages(), QString());
        QVERIFY(dialog->importStarted);
        QStringList names, widths;
        // The widths are collected in the order of the places, and only for unnamed pages. With
        // page 2 unselected they are 100 and 300, which shows both the choice and the order.
        for (int ord = 1; ord <= order.size(); ++ord) {
            names << pageName(ord);
            if (pageName(ord).isEmpty())
                widths << documentValue(QStringLiteral("select width from pages where ord = %1").arg(ord)).toString();
        }
        QCOMPARE(names, order);
        QCOMPARE(widths, unselected.isEmpty() ? (QStringList{"100", "200", "300"}) : (QStringList{"100", "300"}));
        // Only the places in the expected list were read above; the total rules out further pages
        // behind them.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages")).toInt(), order.size());
    }

    void documentWithoutPages()
    {
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"), glyphPage(300, 200)));
        zt::setCurrentDocument(nullptr);
        auto dialog = dialogOver(m_source);
        // The files are fine and listed, but without a current document the import stops before it
        // starts. importStarted stays false, whereas an import that fails half-way leaves it true.
        QCOMPARE(dialog->importSelectedPages(), QStringLiteral("V právě otevřeném dokumentu není žádná stránka."));
        QVERIFY(!dialog->importStarted);
    }

    void pageContents()
    {
        // The layer is written out of stacking order on purpose: z-index 5, 1, 5. The items must
        // come out by z-index, with the two equal ones in the order of the file.
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"),
                          glyphPage(800, 600,
                                    {{"a_page_1_top.png", "left:10.5px;top:-0.5px;width:20px;height:30px;z-index:5"},
                                     {"a_page_1_big.png", "left:0px;top:0px;width:400px;height:600px;z-index:1"},
                                     {"a_page_1-2.png", "left:3px;top:4px;width:5px;height:6px;z-index:5"}})));
        QVERIFY(writePng(m_source + QStringLiteral("/a_page_1_top.png"), 20, 30));
        // This picture is five times the 400 by 600 at which the page shows it, while the other
        // two match their shown size. Only this one gets a scaled copy.
        QVERIFY(writePng(m_source + QStringLiteral("/a_page_1_big.png"), 2000, 3000));
        QVERIFY(writePng(m_source + QStringLiteral("/a_page_1-2.png"), 5, 6));
        auto dialog = dialogOver(m_source);
        dialog->findChild<QRadioButton *>(QStringLiteral("rbAddEnd"))->setChecked(true);
        QCOMPARE(dialog->importSelectedPages(), QString());

        // The document had five pages and the new one was added at the end, so it is at place 6.
        const int page = pageAt(6);
        QCOMPARE(documentValue(QStringLiteral("select width || 'x' || height || ':' || fit_height from pages where id = %1").arg(page)).toString(),
                 QStringLiteral("800x600:0"));
        const QString folder = QStringLiteral("swf/user_swf/exc0001");
        QCOMPARE(filesBelow(m_media + folder),
                 (QStringList{"SVGTEXT", "a_page_1-2.png", "a_page_1_big.png", "a_page_1_big_400x600.png",
                              "a_page_1_top.png", "index.html"}));
        // The picture layer stays in the copied page only as a comment, since the pictures are now
        // items of their own.
        QVERIFY(zt::test::readTreeFile(m_media + folder + QStringLiteral("/index.html")).contains("<!--<div style=\"position:absolute\"><img "));

        QSqlQuery q(QSqlDatabase::database());
        // The order by id is the order in which the items were made. The loop below reads 13
        // columns by position, so a change of the select list needs the same change there.
        QVERIFY(q.exec(QStringLiteral("select type, left, top, width, height, src, ifnull(highres_img, ''), layer, "
                                      "ifnull(locked_by, ''), ifnull(region, ''), hidden, snap_accept, snap_revoke "
                                      "from items where pg_id = %1 order by id").arg(page)));
        QStringList rows;
        while (q.next()) {
            QStringList cols;
            for (int c = 0; c < 13; ++c)
                cols << q.value(c).toString();
            rows << cols.join(QLatin1Char('|'));
        }
        // Offsets round half away from zero: 10.5 becomes 11 and -0.5 becomes -1. The large
        // picture has its scaled copy as src and the original as highres_img. The pictures are on
        // layer 0 and the page text on layer 1. The web row seems to have one column more because
        // its region value, "hsbOff|vsbOff", contains the separator itself.
        QCOMPARE(rows, (QStringList{
            "image|0|0|400|600|swf/user_swf/exc0001/a_page_1_big_400x600.png|swf/user_swf/exc0001/a_page_1_big.png|0|anonymous||0|2|1",
            "image|11|-1|20|30|swf/user_swf/exc0001/a_page_1_top.png||0|anonymous||0|2|1",
            "image|3|4|5|6|swf/user_swf/exc0001/a_page_1-2.png||0|anonymous||0|2|1",
            "web|0|0|800|600|swf/user_swf/exc0001/index.html||1|anonymous|hsbOff|vsbOff|0|2|1"}));
    }

    // A companion's name is the page's base name followed by "_", "-" or ".". In "a_page_10.png" a
    // digit follows "a_page_1", so it belongs to page 10. The page file and the bare base name are
    // no companions of the page.
    void companions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("companion");
        QTest::newRow("underscore") << "a_page_1_img.png" << true;
        QTest::newRow("dash") << "a_page_1-2.jpg" << true;
        QTest::newRow("dot") << "a_page_1.png" << true;
        QTest::newRow("other page") << "a_page_10.png" << false;
        QTest::newRow("unrelated") << "b.png" << false;
        QTest::newRow("the page itself") << "a_page_1.html" << false;
        QTest::newRow("base name only") << "a_page_1" << false;
    }
    void companions()
    {
        QFETCH(QString, name);
        QFETCH(bool, companion);
        QCOMPARE(zt::isHtmlPageCompanion(QStringLiteral("a_page_1.html"), name), companion);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("picture");
        QTest::addColumn<QString>("error");
        // A file of this name is written by the test, yet it is reported as missing, because it
        // doesn't belong to page 2 by its name.
        QTest::newRow("not a companion") << QByteArray("a_page_10.png") << "Chybí obrázek \"a_page_10.png\".";
        QTest::newRow("a folder up") << QByteArray("../a_page_2_x.png") << "Chybí obrázek \"../a_page_2_x.png\".";
        // The picture is a valid PNG of 6401 by 1 pixels. Its width alone takes it beyond the
        // limit, and the message is the same as for a file that is no picture.
        QTest::newRow("beyond the limit") << QByteArray("a_page_2_wide.png")
                                          << "Nepodařilo se zjistit velikost obrázku \"a_page_2_wide.png\".";
        QTest::newRow("no picture") << QByteArray("a_page_2_text.png")
                                    << "Nepodařilo se zjistit velikost obrázku \"a_page_2_text.png\".";
    }
    void failures()
    {
        // The first page imports; the second stops the run. Both pages stay,
        // the first with its picture and text layer, the second without items;
        // the pages before keep their places behind them.
        QFETCH(QByteArray, picture);
        QFETCH(QString, error);
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"),
                          glyphPage(300, 200, {{"a_page_1.png", "left:0px;top:0px;width:5px;height:5px"}})));
        QVERIFY(writePng(m_source + QStringLiteral("/a_page_1.png"), 5, 5));
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_2.html"),
                          glyphPage(300, 200, {{picture, "left:0px;top:0px;width:5px;height:5px"}})));
        QVERIFY(writePng(m_source + QStringLiteral("/a_page_10.png"), 5, 5));
        QVERIFY(writePng(m_source + QStringLiteral("/a_page_2_wide.png"), 6401, 1));
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_2_text.png"), "not a picture"));
        QVERIFY(writePng(TestEnv::freshDir(QStringLiteral("html-up")) + QStringLiteral("/a_page_2_x.png"), 5, 5));
        // No radio button is checked here, so the dialog's own choice applies and the new pages go
        // to the beginning.
        auto dialog = dialogOver(m_source);
        QCOMPARE(dialog->importSelectedPages(), error);
        QVERIFY(dialog->importStarted);
        // The five pages of the document and two new ones: the second page is already made, with
        // its size, when its picture stops the run.
        QCOMPARE(m_doc->pageCache().size(), 7);
        QCOMPARE(pageName(3), QStringLiteral("cil 1"));
        // The inner select sets the order before group_concat joins the types. Without rows
        // group_concat gives null, which ifnull turns into an empty text.
        const auto itemTypes = [](int page) {
            return documentValue(QStringLiteral("select ifnull(group_concat(type, ','), '') from "
                                                "(select type from items where pg_id = %1 order by id)").arg(page))
                .toString();
        };
        QCOMPARE(itemTypes(pageAt(1)), QStringLiteral("image,web"));
        QCOMPARE(itemTypes(pageAt(2)), QString());
        QCOMPARE(documentValue(QStringLiteral("select width || 'x' || height from pages where id = %1").arg(pageAt(2)))
                     .toString(),
                 QStringLiteral("300x200"));
        // Nothing from outside the page set's folder came in.
        QVERIFY(!filesBelow(m_media).contains(QStringLiteral("swf/user_swf/exc0002/a_page_2_x.png")));
    }

    // Pages from a stranger: a companion picture that is a link into the home
    // folder is a missing picture (nothing of the home folder reaches the
    // document), and a page of 100,000 nested elements is refused before it
    // is parsed, before its page is made. The first page stays.
    void hostilePagesAreRefused_data()
    {
        QTest::addColumn<int>("nested");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("pages");
        // The page counts show when each refusal happens: 7 means the second page was made before
        // its picture was looked for, 6 means the nesting was found before that page was made.
        QTest::newRow("companion links to home") << 0 << "Chybí obrázek \"a_page_2_home.png\"." << 7;
        QTest::newRow("100,000 nested elements")
            << 100000 << "Soubor \"a_page_2.html\" je příliš hluboko vnořený (více než 256 úrovní)." << 6;
    }
    void hostilePagesAreRefused()
    {
        QFETCH(int, nested);
        QFETCH(QString, error);
        QFETCH(int, pages);
        const QString home = TestEnv::freshDir(QStringLiteral("html-home"));
        QVERIFY(writePng(home + QStringLiteral("/photo.png"), 5, 5));
        // The link's name fits the companion rule for page 2, so only its being a link that leads
        // out of the folder can make it a missing picture.
        QVERIFY(QFile::link(home + QStringLiteral("/photo.png"), m_source + QStringLiteral("/a_page_2_home.png")));
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"), glyphPage(300, 200)));
        QByteArray second = glyphPage(300, 200, {{"a_page_2_home.png", "left:0px;top:0px;width:5px;height:5px"}});
        // The picture stays in the page in this case too. That the message names the nesting shows
        // that the depth is checked before the pictures.
        if (nested > 0)
            second.replace("<body>", "<body>" + QByteArray("<b>").repeated(nested) + "x");
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_2.html"), second));
        // Compared again at the end, to show that the import doesn't change the folder behind the
        // link either.
        const QStringList homeBefore = zt::test::treeSnapshot(home);
        auto dialog = dialogOver(m_source);
        QCOMPARE(dialog->importSelectedPages(), error);
        QCOMPARE(m_doc->pageCache().size(), pages);
        for (const QString &file : filesBelow(m_media))
            QVERIFY2(!file.endsWith(QLatin1String("a_page_2_home.png")), qPrintable(file));
        // The first page has text only, so any image item in the document could come only from the
        // link.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where type = 'image'")).toInt(), 0);
        QCOMPARE(zt::test::treeSnapshot(home), homeBefore);
    }

    void skipWarning()
    {
        // Pages 1 and 2 are refused and page 3 is good. The run has to go on after a skipped page
        // to reach it.
        for (int k = 1; k <= 3; ++k)
            QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_%1.html").arg(k), k == 3 ? glyphPage(300, 200) : refusedPage()));
        QStringList asked;
        bool tick = true;
        // The return value is the state of the check box: true means that the warning isn't to be
        // shown again.
        zt::ImportHTML::skipWarning = [&](QWidget *, const QString &title, const QString &text, const QString &check) {
            asked << title + QLatin1Char('|') + check + QLatin1Char('|') + text;
            return tick;
        };
        auto dialog = dialogOver(m_source);
        QCOMPARE(dialog->importSelectedPages(), QString());
        // Two pages were skipped but only the first one was announced, since the box was ticked
        // then. A skipped page isn't an error, so the import still returned an empty string.
        QCOMPARE(asked, QStringList{QStringLiteral("Strana přeskočena|Tuto zprávu nadále nezobrazovat.|Formát dat "
                                                   "souboru \"a_page_1.html\" nebyl rozpoznán, chyba 3.\n\nStrana 1 "
                                                   "bude přeskočena.")});
        // One page made; the refused pages took the folder the made page uses.
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages")).toInt(), 6);
        // A folder that no item uses is given out again, so the three pages need only exc0001.
        QCOMPARE(QDir(m_media + QStringLiteral("swf/user_swf")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("exc0001")});
        // The next import warns again; unticked, every refused page warns.
        asked.clear();
        tick = false;
        // The tick from the first import isn't remembered: this one asks for page 1 again, and
        // with the answer false also for page 2.
        auto again = dialogOver(m_source);
        QCOMPARE(again->importSelectedPages(), QString());
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked.at(1).contains(QStringLiteral("Strana 2 bude přeskočena.")));
    }

    // A page the converter refuses is skipped and leaves the folder it was
    // given behind, with no page and no item using it.
    void skippedPageLeavesItsFolder()
    {
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"), refusedPage()));
        // The hook from init() would end the run at the warning, so it is replaced by one that
        // just goes on.
        zt::ImportHTML::skipWarning = [](QWidget *, const QString &, const QString &, const QString &) { return false; };
        auto dialog = dialogOver(m_source);
        QCOMPARE(dialog->importSelectedPages(), QString());
        QCOMPARE(documentValue(QStringLiteral("select count(*) from pages")).toInt(), 5);
        QVERIFY(QFileInfo(m_media + QStringLiteral("swf/user_swf/exc0001")).isDir());
    }

    // The exercise folder given to a page holds an "index.html" already: the
    // run stops, the file stays as it was, and the new page stays empty.
    void existingIndex()
    {
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"), glyphPage(300, 200)));
        QVERIFY(zt::test::writeTreeFile(m_media + QStringLiteral("swf/user_swf/exc0007/index.html"), "older"));
        zt::HtmlImportHooks hooks;
        // The hook's answer is relative to "swf/", so it names the folder in which the older
        // index.html was just written. It stands in for the usual choice of a folder.
        hooks.exerciseFolder = [](const QString &) { return QStringLiteral("user_swf/exc0007"); };
        QList<zt::HtmlPageFile> pages;
        QString error;
        QVERIFY(zt::scanHtmlPageFolder(QDir(m_source), pages, error));
        const QString index = m_media + QStringLiteral("swf/user_swf/exc0007/index.html");
        // The import is called directly because the dialog isn't needed to pass hooks. The 5 puts
        // the new page behind page 5, at place 6.
        QCOMPARE(zt::importHtmlPages(*m_doc, QDir(m_source), pages, 5, hooks),
                 QStringLiteral("Soubor \"%1\" už existuje.").arg(QDir::toNativeSeparators(index)));
        QCOMPARE(zt::test::readTreeFile(index), QByteArray("older"));
        QCOMPARE(m_doc->pageCache().size(), 6);
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where pg_id = %1").arg(pageAt(6))).toInt(), 0);
        // The width is there although the run stopped: the page and its size are stored before its
        // files are written.
        QCOMPARE(documentValue(QStringLiteral("select width from pages where id = %1").arg(pageAt(6))).toInt(), 300);
    }

    // A page imported into a document whose disk is full: the message names
    // the full disk, and the document keeps its pages.
    void fullDiskIsNamed()
    {
        const QString folder = TestEnv::freshDir(QStringLiteral("html-full"));
        zt::test::SmallDisk disk;
        const QString refused = zt::test::mountSmallDisk(folder, "size=2m", disk);
        // Mounting a small disk may not be possible on every machine. A text returned here gives
        // the reason, and the test is skipped rather than failed.
        if (!refused.isEmpty())
            QSKIP(qPrintable(refused));
        QVERIFY(zt::test::writeTreeFile(m_source + QStringLiteral("/a_page_1.html"), glyphPage(300, 200)));
        {
            // The document lives in a block of its own, so it is closed before the disk object
            // declared outside is destroyed.
            zt::ScrivoFile full(folder + QStringLiteral("/plny.zt"), zt::DocumentRecord());
            QVERIFY(full.isOpen());
            zt::setCurrentDocument(&full);
            zt::setCurrentDocumentDir(folder, 0);
            // The disk is filled only after the document is made, as the document itself needs
            // room on it.
            zt::test::fillDisk(folder + QStringLiteral("/vypln"));
            QList<zt::HtmlPageFile> pages;
            QString error;
            QVERIFY(zt::scanHtmlPageFolder(QDir(m_source), pages, error));
            const QString result = zt::importHtmlPages(full, QDir(m_source), pages, 1, zt::HtmlImportHooks());
            QVERIFY2(result.contains(QStringLiteral("Disk se složkou \"%1").arg(folder))
                         && result.contains(QStringLiteral("je plný")),
                     qPrintable(result));
            // Still the one page that a new document has: here the failure leaves no empty page
            // behind.
            QCOMPARE(full.pageCache().size(), 1);
            // The globals go back to the document of init() before this one is destroyed, so they
            // don't point to a deleted object.
            zt::setCurrentDocument(m_doc.get());
            zt::setCurrentDocumentDir(QFileInfo(m_doc->fileName()).absolutePath(), 0);
        }
    }
};

// Supplies main() with the application object that the dialogs need. The class is declared in a
// .cpp file with Q_OBJECT, so its generated moc code has to be included below it.
QTEST_MAIN(TestHtmlPageImport)
#include "tst_htmlpageimport.moc"
