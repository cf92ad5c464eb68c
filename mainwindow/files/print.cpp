// Printing the current page or a range of pages on a printer chosen in Qt's
// print dialog, and the page renderer behind it: each page is built afresh in a
// scene and view of its own, so the page on the screen stays as it is. A
// double-page document prints each half of a spread as a page of its own. Also
// the help contents, the About box of Qt and the size limit of inserted images.

#include "mainwindow/files/filecommands.h"

#include "common/dialogs/modaldialogs.h"
#include "config/prefs.h"
#include "document/scrivofile.h"
#include "mainwindow/files/filehost.h"
#include "mainwindow/mainwindowinstance.h"
#include "scene/items/itempostprocessing.h"
#include "scene/loading/pageloader.h"
#include "scene/scrivoscene.h"
#include "scene/scrivoview.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>

namespace zt {

namespace {

// The page's rectangle for a part (a PrintedPagePart).
QRectF mainwindowprintPartRect(const QSize &page, int part)
{
    // Halves are rounded up, so an odd width makes them share the middle column: a page 1001 wide
    // gives 501 columns from 0 and 501 from 500, while 1000 splits cleanly into 500 and 500.
    if (part == WholePage)
        return QRectF(0, 0, page.width(), page.height());
    const int half = (page.width() + 1) / 2;
    const int left = part == LeftHalfOfPage ? 0 : page.width() / 2;
    return QRectF(left, 0, half, page.height());
}

// A new sheet; the painter's viewport follows the sheet's orientation.
void mainwindowprintNewPage(QPrinter *printer, QPainter *painter)
{
    // The painter must already be active on this printer. Viewport and window get the same
    // rectangle, so painter units stay equal to device pixels after a change of orientation.
    printer->newPage();
    const QRect sheet(0, 0, printer->width(), printer->height());
    painter->setViewport(sheet);
    painter->setWindow(sheet);
}

void mainwindowprintOrient(QPrinter *printer, double width, double height)
{
    // A new orientation applies from the next begin() or newPage(), so this is called before
    // either. A square page counts as landscape.
    printer->setPageOrientation(width >= height ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int mainwindowprintRun(QPrintDialog *dialog)
{
    return execModalDialog(dialog);
}

} // namespace

QSize imageSizeLimit()
{
    // Each side is limited separately, with 1600 x 1200 as the floor: a document of 1000 x 2000
    // gives 1600 x 2000, and no document gives the floor itself.
    const ScrivoFile *document = currentDocument();
    const int width = document ? document->document().width : 0;
    const int height = document ? document->document().height : 0;
    return QSize(qMax(width, 1600), qMax(height, 1200));
}

// Draws the source rectangle, in page coordinates, into target, in the painter's. Scene and view
// exist only for this call, and the painter has to be active already; an empty source draws
// nothing.
void FileCommands::renderPage(QPainter *painter, const QRect &target, const QRectF &source, int pageId, bool fit)
{
    if (!painter || source.width() <= 0 || source.height() <= 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto *view = new ScrivoView;
    auto *scene = new ScrivoScene(view, 100, 100, nullptr, nullptr, 0, QString(), 0);
    view->setScene(scene);
    view->setRenderHint(QPainter::TextAntialiasing);

    // Items built now belong to a scene other than the page view's.
    m_host->loadOffscreen(view, [&] {
        // QGraphicsScene::render ignores the view's transform, so the scale can matter only to
        // what looks at the view while the page is loaded; it is therefore set before
        // loadPageItems. The smaller ratio keeps the whole source inside the target.
        if (fit)
            view->setUniformScale(qMin(target.height() / source.height(), target.width() / source.width()));
        loadPageItems(scene, pageId);
        scene->render(painter, QRectF(target), source, Qt::KeepAspectRatio);
    });
    // The view lets go of the scene before the scene is deleted, and the scene, which was
    // constructed with the view's pointer, goes before the view.
    view->setScene(nullptr);
    delete scene;
    delete view;
    QApplication::restoreOverrideCursor();
}

// Returns a null pixmap when there is no document or the page has a side below 1. Without a usable
// screen an area of 4000 x 4000 is assumed.
QPixmap FileCommands::pagePixmapForScreen(int pageId, bool fit)
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return QPixmap();
    const QSize page = document->pageSize(pageId);
    const qint64 w = page.width();
    const qint64 h = page.height();
    if (w < 1 || h < 1)
        return QPixmap();
    QWidget *pageView = m_host->view();
    QScreen *screen = pageView ? pageView->screen() : nullptr;
    const QRect available = screen ? screen->availableGeometry() : QRect();
    const qint64 screenW = available.isValid() ? available.width() : 4000;
    const qint64 screenH = available.isValid() ? available.height() : 4000;
    // The largest picture of the page's proportions inside the screen's area.
    int width = int(screenW);
    int height = int(screenH);
    // The proportions are compared by cross-multiplying in 64 bits. A 1000 x 2000 page on a 1920 x
    // 1080 area gives 1080000 < 3840000, so the height stays 1080 and the width becomes 540. qMax
    // keeps a very narrow page at least one pixel wide.
    if (w * screenH < screenW * h)
        width = qMax(1, qRound(double(w * screenH) / double(h)));
    else if (w * screenH > screenW * h)
        height = qMax(1, qRound(double(screenW * h) / double(w)));
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // QRect built from two points includes both corners, hence the - 1 to cover exactly width x
    // height pixels.
    renderPage(&painter, QRect(QPoint(0, 0), QPoint(width - 1, height - 1)), QRectF(0, 0, w, h), pageId, fit);
    painter.end();
    return pixmap;
}

void FileCommands::renderPagePart(QPainter *painter, const QRect &target, int pageId, const PagePartOptions &options)
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const QRectF source = mainwindowprintPartRect(document->pageSize(pageId), options.part);
    renderPage(painter, target, source, pageId, options.forceFit || prefs().flag(PrefPrintHighRes));
}

// Works with a painter in either state: an active one gets a new sheet, an idle one is begun here.
// It is left active, so the caller decides when the print job ends.
void FileCommands::printCurrentPage(QPrinter *printer, QPainter *painter)
{
    const ScrivoFile *document = currentDocument();
    if (!document || !printer || !painter)
        return;
    const int pageId = document->actPageId();
    const QSize size = document->pageSize(pageId);
    mainwindowprintOrient(printer, size.width(), size.height());
    if (painter->isActive()) {
        mainwindowprintNewPage(printer, painter);
    } else {
        if (!painter->begin(printer))
            return;
        painter->setRenderHint(QPainter::TextAntialiasing);
    }
    renderPagePart(painter, painter->viewport(), pageId);
}

void FileCommands::printActPage()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, dialogParentWindow());
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    printer.setPrintRange(QPrinter::CurrentPage);
    if (mainwindowprintRun(&dialog) != QDialog::Accepted)
        return;
    // Declared after the printer, so it is destroyed first and ends the job while the printer
    // still exists.
    QPainter painter;
    printCurrentPage(&printer, &painter);
}

void FileCommands::print()
{
    const ScrivoFile *document = currentDocument();
    if (!document)
        return;
    const bool doublePage = document->isDoublePage();
    // The last master page: sub-pages at the end are not printed on their own.
    int lastOrd = document->pageCount();
    while (lastOrd > 0) {
        // An order number without a page also ends the walk, and lastOrd can reach 0.
        const int id = document->pageIdByOrd(lastOrd);
        if (id < 0 || document->pageSub(id).isEmpty())
            break;
        --lastOrd;
    }
    // The dialog works in printed page numbers, not order numbers. In a double-page document the
    // last spread adds one for its right half. If no usable range results, only the current page
    // is offered.
    const int firstNumber = qMax(0, document->firstPageNumber(1));
    const int lastNumber = document->firstPageNumber(lastOrd) + (doublePage ? 1 : 0);
    if (lastNumber < firstNumber || lastNumber <= 0) {
        printActPage();
        return;
    }

    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, dialogParentWindow());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, true);
    printer.setPrintRange(QPrinter::CurrentPage);
    dialog.setMinMax(firstNumber, lastNumber);
    printer.setFromTo(firstNumber, lastNumber);
    if (mainwindowprintRun(&dialog) != QDialog::Accepted)
        return;

    // When halves is set, an index stands for half a spread: order * 2, plus 1 for the right half.
    // Spreads 1 to 10 thus run from 2 to 21. Otherwise the index is the order number itself.
    int first = 0;
    int last = -1;
    bool halves = false;
    switch (printer.printRange()) {
    case QPrinter::AllPages:
        halves = doublePage;
        first = doublePage ? 2 : 1;
        last = doublePage ? lastOrd * 2 + 1 : lastOrd;
        break;
    case QPrinter::PageRange: {
        bool fromRight = false;
        bool toRight = false;
        const int fromOrd = document->ordOfPageNumber(printer.fromPage(), &fromRight);
        const int toOrd = document->ordOfPageNumber(printer.toPage(), &toRight);
        halves = doublePage;
        first = doublePage ? fromOrd * 2 + (fromRight ? 1 : 0) : fromOrd;
        last = doublePage ? toOrd * 2 + (toRight ? 1 : 0) : toOrd;
        break;
    }
    default:
        // Here halves stays false, so the current spread of a double-page document is printed
        // whole on one sheet.
        first = last = document->actPageOrd();
        break;
    }

    // The maximum is one past the last index, because QProgressDialog resets and hides itself once
    // its value reaches the maximum.
    QProgressDialog progress(QString(), QString(), first, last + 1, dialogParentWindow(),
                             Qt::Tool | Qt::CustomizeWindowHint);
    progress.setCancelButton(nullptr);
    QPainter painter;
    for (int index = first; index <= last; ++index) {
        const int ord = halves ? index / 2 : index;
        const int pageId = document->pageIdByOrd(ord);
        // Skipped before any sheet is begun, so a missing page leaves no blank sheet behind.
        if (pageId < 0)
            continue;
        const QSize size = document->pageSize(pageId);
        const int part = halves ? (index % 2 == 0 ? LeftHalfOfPage : RightHalfOfPage) : WholePage;
        const QRectF printed = mainwindowprintPartRect(size, part);
        // The width is that of the printed part: half of a 2000 x 1400 spread is 1000 x 1400 and
        // comes out portrait, though the spread is landscape.
        mainwindowprintOrient(&printer, printed.width(), size.height());
        // The painter begins with the first page that exists, after its orientation is set; later
        // pages start a new sheet instead.
        if (!painter.isActive()) {
            if (!painter.begin(&printer))
                return;
            painter.setRenderHint(QPainter::TextAntialiasing);
            progress.show();
        } else {
            mainwindowprintNewPage(&printer, &painter);
        }
        const QString number = halves ? QString::number(document->pageNumber(ord, index % 2 == 1))
                                      : document->pageNumberText(ord);
        progress.setLabelText(tr("Tisknu stranu ") + number);
        progress.setValue(index);
        PagePartOptions options;
        options.part = part;
        renderPagePart(&painter, painter.viewport(), pageId, options);
    }
}

void FileCommands::helpContent()
{
    m_host->showHelpPage(QStringLiteral("index.html"));
}

void FileCommands::aboutQt()
{
    // The value returned here is what resumeStayOnTop needs; aboutQt blocks until the box is
    // closed, so the suspension lasts exactly as long as the box.
    const quint64 suspended = suspendStayOnTop();
    QMessageBox::aboutQt(dialogParentWindow(), tr("O platformě Qt"));
    resumeStayOnTop(suspended);
}

} // namespace zt
