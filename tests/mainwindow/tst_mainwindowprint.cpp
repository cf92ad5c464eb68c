// Printing through Qt's print dialog into PDF files: the printed page looks
// like the page rendered at the same size, each half of a double page is a
// portrait sheet of its own, ranges and the last master page decide what is
// printed, and a cancelled dialog prints nothing; the page's layers go onto the
// sheet without a picture of the whole sheet. Also the image size limit.

#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "scene/scrivoscene.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QAction>
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// A document with a red rectangle and a blue ellipse on its first page.
// masters: master pages; subAtEnd: a sub-page of the last master.
QString mainwindowprintDocument(int width, int height, bool doublePage, int masters, bool subAtEnd)
{
    const QString path = TestEnv::freshDir(QStringLiteral("doc")) + QStringLiteral("/tisk.zt");
    zt::DocumentRecord record;
    record.name = QStringLiteral("Tisk");
    record.width = width;
    record.height = height;
    record.dblPg = doublePage;
    int firstPage = -1;
    {
        ScrivoFile document(path, record);
        // The loop starts from the one page a new document has and adds masters - 1 more: for 3 it
        // inserts after page 1 and then after page 2.
        for (int i = 1; i < masters; ++i)
            document.insertPageAfter(i);
        if (subAtEnd)
            document.insertSubPage(document.pageIdAtOrd(masters));
        firstPage = document.pageIdAtOrd(1);
        // The pages are committed and the document is closed at the end of this block, before the
        // second connection below opens the same file and refers to the first page's id.
        document.commit();
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                 "pen_color, pen_width) values(:page, :type, :left, :top, :width, :height, 10, "
                                 ":brush, '#ff000000', 0)"));
        // Positions are integer fractions of the page. On 400 x 300 the rectangle is at (40, 30)
        // and the ellipse at (200, 150), both 133 x 100. On a spread of 1200 x 800 the rectangle
        // spans x from 120 to 520 and the ellipse from 600 to 1000, so each lies in a half of its
        // own.
        const struct {
            const char *type;
            int left, top, width, height;
            const char *brush;
        } shapes[] = {{"rect", width / 10, height / 10, width / 3, height / 3, "#ffff0000"},
                      {"ellipse", width / 2, height / 2, width / 3, height / 3, "#ff0000ff"}};
        for (const auto &shape : shapes) {
            q.bindValue(QStringLiteral(":page"), firstPage);
            q.bindValue(QStringLiteral(":type"), QString::fromLatin1(shape.type));
            q.bindValue(QStringLiteral(":left"), shape.left);
            q.bindValue(QStringLiteral(":top"), shape.top);
            q.bindValue(QStringLiteral(":width"), shape.width);
            q.bindValue(QStringLiteral(":height"), shape.height);
            q.bindValue(QStringLiteral(":brush"), QString::fromLatin1(shape.brush));
            if (!q.exec())
                qWarning() << q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return path;
}

// Answers the print dialog as a user choosing the PDF file printer; range
// -1 keeps the dialog's choice.
ModalAnswerer::Answer mainwindowprintAnswer(const QString &pdf, int range, int from = 0, int to = 0,
                                            int *minimum = nullptr, int *maximum = nullptr)
{
    // Everything is captured by value, the two pointers included, so the integers they point to
    // must live until the dialog has been answered.
    return [=](QWidget *modal) {
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        QVERIFY(dialog);
        QPrinter *printer = dialog->printer();
        // The limits are read from the dialog as the window has set them up; they tell the test
        // how many pages were offered.
        if (minimum)
            *minimum = dialog->minPage();
        if (maximum)
            *maximum = dialog->maxPage();
        // Output goes to a PDF file, so the tests need no real printer.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdf);
        if (range >= 0)
            printer->setPrintRange(QPrinter::PrintRange(range));
        // The from and to pages have a meaning only with a page range; for the other choices they
        // are not passed on.
        if (range == QPrinter::PageRange)
            printer->setFromTo(from, to);
        // The dialog is ended only after the printer has been set, since the window goes on
        // printing as soon as the modal call returns.
        dialog->done(QDialog::Accepted);
    };
}

// The sheets of the PDF as pictures (pdftoppm of poppler-utils) at the resolution.
QList<QImage> mainwindowprintSheets(const QString &pdf, int dpi)
{
    // A fresh folder for each call keeps sheets of an earlier PDF out of the count.
    const QString folder = TestEnv::freshDir(QStringLiteral("sheets"));
    // execute() waits for the tool to finish. It writes one numbered PNG per sheet, padded to
    // equal length, so sorting by name gives the order of the pages.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), pdf,
                       folder + QStringLiteral("/sheet")});
    QList<QImage> sheets;
    const QStringList files = QDir(folder).entryList({QStringLiteral("sheet*.png")}, QDir::Files, QDir::Name);
    // All sheets are brought to a 32-bit format, because the callers read their scan lines as QRgb
    // values.
    for (const QString &file : files)
        sheets << QImage(folder + QLatin1Char('/') + file).convertToFormat(QImage::Format_RGB32);
    return sheets;
}

// Needs an image with 32 bits per pixel. Each channel may be off by less than 40, so for pure red
// a pixel of (216, 39, 39) still counts, while the paler blends on anti-aliased edges do not.
int mainwindowprintCount(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAbs(qRed(line[x]) - qRed(colour)) < 40 && qAbs(qGreen(line[x]) - qGreen(colour)) < 40
                && qAbs(qBlue(line[x]) - qBlue(colour)) < 40)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestMainWindowPrint : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

    // Opens at the page of order 1, the one carrying the shapes, so it is also the page that the
    // current-page commands print. Returns null when opening fails; the tests verify the result
    // before going on.
    ScrivoFile *open(const QString &path)
    {
        QString p = path;
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        if (!zt::test::openFile(window.get(), p, options))
            return nullptr;
        return zt::currentDocument();
    }

private slots:
    void initTestCase()
    {
        // execute() gives a negative value when the tool cannot be started. A failure here keeps
        // Qt Test from running the test functions, so a missing tool shows up once and not in
        // every test.
        QVERIFY2(QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}) == 0,
                 "pdftoppm (poppler-utils) is missing");
    }

    void init()
    {
        zt::setElevationOverrideForTest(0);
        zt::resetStartValuesForTest();
        window = zt::test::makeWindow();
        window->show();
    }

    void cleanup() { window.reset(); }

    void printedPageLooksLikeTheRenderedPage()
    {
        ScrivoFile *document = open(mainwindowprintDocument(400, 300, false, 1, false));
        QVERIFY(document);
        // The number of items is taken before printing, to be compared afterwards with the scene
        // on screen.
        const int onScreen = zt::test::pageScene(window.get())->items().size();
        const QString pdf = TestEnv::freshDir(QStringLiteral("out")) + QStringLiteral("/strana.pdf");
        ModalAnswerer answer(mainwindowprintAnswer(pdf, -1));
        // The action is triggered and the slot not called directly, so the connection between the
        // two is tested too.
        zt::test::form(window.get())->actionPrintActPg->trigger();
        QCOMPARE(answer.answered(), 1);
        // The page on the screen was not rebuilt for the print.
        QCOMPARE(zt::test::pageScene(window.get())->items().size(), onScreen);

        // At 72 dpi a pixel is one PDF point, so the sheet can be compared with a layout measured
        // in points without any scaling.
        const QList<QImage> sheets = mainwindowprintSheets(pdf, 72);
        QCOMPARE(sheets.size(), 1);
        const QImage printed = sheets.first();
        // Wider than high: landscape.
        QVERIFY2(printed.width() > printed.height(), qPrintable(QStringLiteral("%1x%2").arg(printed.width()).arg(printed.height())));

        // The same page rendered into the printable area of such a sheet.
        QPrinter reference(QPrinter::HighResolution);
        // Nothing is printed with this printer; it only supplies the printable area of a landscape
        // sheet, margins included, in points.
        reference.setOutputFormat(QPrinter::PdfFormat);
        reference.setPageOrientation(QPageLayout::Landscape);
        const QRect paint = reference.pageLayout().paintRectPoints();
        QImage expected(printed.size(), QImage::Format_RGB32);
        expected.fill(Qt::white);
        {
            QPainter painter(&expected);
            // The painter lives in a block of its own, so painting has ended before the image is
            // saved or read.
            zt::test::renderPagePart(window.get(), &painter, paint, document->actPageId());
        }
        // With the variable set, both pictures are kept so that a difference can be looked at by
        // eye.
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR")) {
            printed.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/printed.png"));
            expected.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/rendered.png"));
        }
        // The counts come from the expected picture and must reach a minimum first; two blank
        // sheets would otherwise agree perfectly.
        const int red = mainwindowprintCount(expected, qRgb(255, 0, 0));
        const int blue = mainwindowprintCount(expected, qRgb(0, 0, 255));
        QVERIFY2(red > 5000 && blue > 3000, qPrintable(QStringLiteral("red %1 blue %2").arg(red).arg(blue)));
        // A pixel differs when any one channel is off by more than 64. Fewer than one in a hundred
        // may do so: on an A4 sheet of 842 x 595 pixels that means fewer than 5009.
        int differing = 0;
        for (int y = 0; y < printed.height(); ++y) {
            const QRgb *a = reinterpret_cast<const QRgb *>(printed.constScanLine(y));
            const QRgb *b = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
            for (int x = 0; x < printed.width(); ++x) {
                if (qAbs(qRed(a[x]) - qRed(b[x])) > 64 || qAbs(qGreen(a[x]) - qGreen(b[x])) > 64
                    || qAbs(qBlue(a[x]) - qBlue(b[x])) > 64)
                    ++differing;
            }
        }
        // Only the anti-aliased edges may differ.
        QVERIFY2(differing < printed.width() * printed.height() / 100,
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differing)));
        // The coloured areas may deviate by less than a twentieth, so with 20000 red pixels
        // expected the printed sheet must be within 1000 of them.
        QVERIFY(qAbs(mainwindowprintCount(printed, qRgb(255, 0, 0)) - red) < red / 20);
        QVERIFY(qAbs(mainwindowprintCount(printed, qRgb(0, 0, 255)) - blue) < blue / 20);
    }

    // The page picture for the screen: as large as the screen showing the view
    // allows in the page's proportions, on white, with the page's content.
    void pagePixmapForScreen_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("wide page") << 4000 << 1000;
        QTest::newRow("high page") << 300 << 900;
        // The screen's size is read in the test itself, so -1 stands here for half of its
        // available area.
        QTest::newRow("page of the screen's proportions") << -1 << -1;
    }

    void pagePixmapForScreen()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QScreen *screen = zt::test::panels(window.get()).view()->screen();
        QVERIFY(screen);
        const QRect area = screen->availableGeometry();
        QVERIFY(area.isValid());
        if (width < 0) {
            // Halving an odd size rounds down and shifts the proportions slightly; the expected
            // size below is computed from these rounded values and so allows for it.
            width = area.width() / 2;
            height = area.height() / 2;
        }
        ScrivoFile *document = open(mainwindowprintDocument(width, height, false, 1, false));
        QVERIFY(document);
        const QPixmap pixmap = zt::test::pagePixmapForScreen(window.get(), document->actPageId(), false);
        // The proportions are compared by cross-multiplying in 64 bits, without rounding or
        // overflow. On an area of 1920 x 1080 the page of 4000 x 1000 is the wider one and becomes
        // 1920 x 480; the page of 300 x 900 is the higher one and becomes 360 x 1080.
        QSize expected = area.size();
        if (qint64(width) * area.height() < qint64(area.width()) * height)
            expected.setWidth(qRound(double(width) * area.height() / height));
        else if (qint64(width) * area.height() > qint64(area.width()) * height)
            expected.setHeight(qRound(double(area.width()) * height / width));
        QCOMPARE(pixmap.size(), expected);
        QVERIFY(pixmap.width() == area.width() || pixmap.height() == area.height());

        // The red rectangle and the blue ellipse where the page has them.
        const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        // One scale serves both axes, because the picture keeps the page's proportions.
        const double scale = double(image.width()) / width;
        // The rectangle spans from 0.1 to about 0.43 of each side and the ellipse from 0.5 to
        // about 0.83, so 0.25 and 0.66 fall well inside them, away from blended edges. The last
        // point, in the top right corner, is bare page.
        QCOMPARE(QColor(image.pixel(int(width * 0.25 * scale), int(height * 0.25 * scale))), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(int(width * 0.66 * scale), int(height * 0.66 * scale))), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(image.width() - 2, 1)), QColor(Qt::white));
    }

    void pagePixmapOfPageWithoutSize()
    {
        // A page of width 0 has no proportions to fit to the screen, and the answer is a null
        // pixmap.
        ScrivoFile *document = open(mainwindowprintDocument(0, 300, false, 1, false));
        QVERIFY(document);
        QVERIFY(zt::test::pagePixmapForScreen(window.get(), document->actPageId(), false).isNull());
    }

    void orientationFollowsThePage_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("landscape");
        // Equal sides count as landscape; only a page higher than wide turns the sheet upright.
        QTest::newRow("square") << 500 << 500 << true;
        QTest::newRow("higher than wide") << 300 << 500 << false;
    }

    void orientationFollowsThePage()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, landscape);
        QVERIFY(open(mainwindowprintDocument(width, height, false, 1, false)));
        const QString pdf = TestEnv::freshDir(QStringLiteral("out")) + QStringLiteral("/strana.pdf");
        ModalAnswerer answer(mainwindowprintAnswer(pdf, -1));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPrintActPg_triggered"));
        // Only the number of sheets and their longer side matter here, so 10 dpi is enough: A4 is
        // still about 83 x 117 pixels.
        const QList<QImage> sheets = mainwindowprintSheets(pdf, 10);
        QCOMPARE(sheets.size(), 1);
        QCOMPARE(sheets.first().width() > sheets.first().height(), landscape);
    }

    // The free-hand layer spans the page; drawn through its widget it became one
    // picture of the sheet in the printer's pixels (about 500 MB at 1200 dpi),
    // which made every printed page take seconds and that much memory.
    void noPictureOfTheWholeSheet()
    {
        // With ink of the author's: a green stroke across the page's lower half.
        const QString path = mainwindowprintDocument(400, 300, false, 1, false);
        const QString folder = QFileInfo(path).absolutePath();
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/images/user_images")));
        QImage ink(400, 300, QImage::Format_ARGB32_Premultiplied);
        ink.fill(Qt::transparent);
        {
            QPainter painter(&ink);
            // The stroke is 12 wide around y = 280 and so covers about 274 to 286, below the
            // ellipse, which ends at 250. The colours can therefore be counted separately.
            painter.setPen(QPen(QColor(0, 200, 0), 12));
            painter.drawLine(20, 280, 380, 280);
        }
        // The picture is saved under the document's folder at the path the row's src gives
        // relative to it, and before the document is opened.
        QVERIFY(ink.save(folder + QStringLiteral("/images/user_images/fh1.png")));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("ink"));
            db.setDatabaseName(path);
            QVERIFY(db.open());
            QSqlQuery q(db);
            // min(id) picks the first page, where the shapes are; layer 900 puts the ink above
            // them, as they are on layer 10.
            QVERIFY2(q.exec(QStringLiteral("insert into items(pg_id, type, src, left, top, width, height, layer) "
                                           "select min(id), 'freehand', 'images/user_images/fh1.png', 0, 0, 400, 300, 900 "
                                           "from pages")),
                     qPrintable(q.lastError().text()));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ink"));
        QVERIFY(open(path));
        const QString pdf = TestEnv::freshDir(QStringLiteral("out")) + QStringLiteral("/obrazy.pdf");
        ModalAnswerer answer(mainwindowprintAnswer(pdf, -1));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPrintActPg_triggered"));
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The PDF's image dictionaries are plain text even where the picture data is compressed,
        // so the widths can be found by searching the bytes.
        const QByteArray key("/Subtype /Image\n/Width ");
        for (int at = bytes.indexOf(key); at >= 0; at = bytes.indexOf(key, at + 1)) {
            // Twelve bytes are enough for the number and the line end behind it: from
            // "400\n/Height " the part before the line end gives 400.
            const QByteArray rest = bytes.mid(at + key.size(), 12);
            const int w = rest.left(rest.indexOf('\n')).toInt();
            // A width that could not be read turns into 0 and fails too. One picture of a whole A4
            // sheet at 1200 dpi would be more than 9900 pixels wide, far above the limit.
            QVERIFY2(w > 0 && w <= 2048, qPrintable(QStringLiteral("a picture %1 pixels wide").arg(w)));
        }
        // The shapes and the ink are still on the sheet.
        const QList<QImage> sheets = mainwindowprintSheets(pdf, 20);
        QCOMPARE(sheets.size(), 1);
        QVERIFY(mainwindowprintCount(sheets.first(), qRgb(255, 0, 0)) > 0);
        QVERIFY(mainwindowprintCount(sheets.first(), qRgb(0, 0, 255)) > 0);
        QVERIFY(mainwindowprintCount(sheets.first(), qRgb(0, 200, 0)) > 50);
    }

    void doublePageHalvesArePortraitSheets()
    {
        // Spreads of 1200 x 800: each half, 600 x 800, is a portrait sheet; two
        // spreads give four sheets, and only the left half of the first spread
        // carries the red rectangle.
        QVERIFY(open(mainwindowprintDocument(1200, 800, true, 2, false)));
        const QString pdf = TestEnv::freshDir(QStringLiteral("out")) + QStringLiteral("/vse.pdf");
        // Both start at -1, which no dialog of this test should offer, so the comparisons below
        // also show that the answer has filled them in.
        int minimum = -1;
        int maximum = -1;
        ModalAnswerer answer(mainwindowprintAnswer(pdf, QPrinter::AllPages, 0, 0, &minimum, &maximum));
        zt::test::form(window.get())->actionPrint->trigger();
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(minimum, 1);
        // The dialog counts sheets and not spreads: two spreads of two halves each make 4.
        QCOMPARE(maximum, 4);
        const QList<QImage> sheets = mainwindowprintSheets(pdf, 20);
        QCOMPARE(sheets.size(), 4);
        for (const QImage &sheet : sheets)
            QVERIFY(sheet.height() > sheet.width());
        // The rectangle ends at x = 520, short of the middle at 600, and the ellipse begins
        // exactly at 600. So the first sheet has the red and the second the blue without any red.
        QVERIFY(mainwindowprintCount(sheets.at(0), qRgb(255, 0, 0)) > 100);
        QCOMPARE(mainwindowprintCount(sheets.at(1), qRgb(255, 0, 0)), 0);
        QVERIFY(mainwindowprintCount(sheets.at(1), qRgb(0, 0, 255)) > 100);
    }

    void rangesAndTheLastMasterPage_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("sheets");
        // The document has three master pages and a sub-page of the last one; the sub-page must
        // not add a fourth sheet.
        QTest::newRow("all pages, not the sub-page") << int(QPrinter::AllPages) << 0 << 0 << 3;
        // Both ends of the range are included, so 2 to 3 gives two sheets.
        QTest::newRow("pages 2 to 3") << int(QPrinter::PageRange) << 2 << 3 << 2;
        // open() has gone to the page of order 1, and that single page is printed.
        QTest::newRow("current page") << int(QPrinter::CurrentPage) << 0 << 0 << 1;
    }

    void rangesAndTheLastMasterPage()
    {
        QFETCH(int, range);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, sheets);
        QVERIFY(open(mainwindowprintDocument(400, 300, false, 3, true)));
        const QString pdf = TestEnv::freshDir(QStringLiteral("out")) + QStringLiteral("/rozsah.pdf");
        int maximum = -1;
        ModalAnswerer answer(mainwindowprintAnswer(pdf, range, from, to, nullptr, &maximum));
        QVERIFY(zt::test::invokeSlot(window.get(), "on_actionPrint_triggered"));
        // The upper limit offered is the same for every range, because it depends on the
        // document's master pages and not on the choice made in the dialog.
        QCOMPARE(maximum, 3);
        QCOMPARE(mainwindowprintSheets(pdf, 10).size(), sheets);
    }

    void cancelledDialogPrintsNothing()
    {
        QVERIFY(open(mainwindowprintDocument(400, 300, false, 2, false)));
        const QString pdf = TestEnv::freshDir(QStringLiteral("out")) + QStringLiteral("/nic.pdf");
        zt::Ui_MainWindow *form = zt::test::form(window.get());
        // Both print commands share the file name: after each of them the file must still be
        // missing, so the second pass starts from the same state as the first.
        for (QAction *action : {form->actionPrintActPg, form->actionPrint}) {
            ModalAnswerer answer([&](QWidget *modal) {
                auto *dialog = qobject_cast<QPrintDialog *>(modal);
                QVERIFY(dialog);
                // The printer is pointed at the file before the dialog is rejected, so a print
                // that went on in spite of the cancelling would leave a file to be found.
                dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
                dialog->printer()->setOutputFileName(pdf);
                dialog->reject();
            });
            action->trigger();
            QCOMPARE(answer.answered(), 1);
            QVERIFY(!QFileInfo::exists(pdf));
        }
    }

    void imageSizeLimit_data()
    {
        QTest::addColumn<QSize>("document");
        QTest::addColumn<QSize>("limit");
        // Each side of the limit is the larger of the document's side and 1600 or 1200: 800 x 600
        // gives 1600 x 1200, while 2000 x 900 gives 2000 x 1200, with only the width following the
        // document.
        QTest::newRow("small document") << QSize(800, 600) << QSize(1600, 1200);
        QTest::newRow("wide document") << QSize(2000, 900) << QSize(2000, 1200);
    }

    void imageSizeLimit()
    {
        QFETCH(QSize, document);
        QFETCH(QSize, limit);
        QVERIFY(open(mainwindowprintDocument(document.width(), document.height(), false, 1, false)));
        QCOMPARE(zt::imageSizeLimit(), limit);
    }
};

ZT_TEST_MAIN(TestMainWindowPrint)
#include "tst_mainwindowprint.moc"
