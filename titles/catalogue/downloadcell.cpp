#include "titles/catalogue/downloadcell.h"

#include "common/dialogs/fonthelpers.h"
#include "titles/download/registry.h"
#include "titles/download/titlecatalogtitledownload.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QStyleOptionViewItem>

namespace zt {

void CellButton::reset()
{
    left = 1000000000;
    right = 0;
    top = 0;
    bottom = 0;
}

int CellButton::draw(QPainter *painter, const QRect &cell, int x, int width, const QPixmap &picture)
{
    QPixmap shown = picture;
    if (shown.width() > width || shown.height() > cell.height())
        shown = picture.scaled(qMax(1, width), qMax(1, cell.height()), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const int px = x + width - shown.width();
    const int py = cell.top() + (cell.height() - shown.height()) / 2;
    left = px - cell.left();
    right = cell.left() + cell.width() - (px + shown.width()) + 1;
    top = py - cell.top();
    bottom = cell.top() + cell.height() - (py + shown.height());
    painter->drawPixmap(px, py, shown);
    return width - shown.width();
}

bool CellButton::hit(const QAbstractItemView *view, const QPoint &position) const
{
    if (left >= 1000000000 || !view)
        return false;
    const QModelIndex here = view->indexAt(position);
    if (!here.isValid())
        return false;
    return view->indexAt(position - QPoint(left, top)) == here
           && view->indexAt(position + QPoint(right, bottom)) == here;
}

const QPixmap &framedButtonPixmap(bool paused)
{
    static QPixmap pictures[2];
    QPixmap &picture = pictures[paused ? 1 : 0];
    if (picture.isNull()) {
        QPixmap source(paused ? QStringLiteral(":/panel/resources/images/play2.png")
                              : QStringLiteral(":/panel/resources/images/pause.png"));
        if (source.isNull()) {
            source = QPixmap(32, 32);
            source.fill(Qt::transparent);
        }
        picture = source.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QPainter painter(&picture);
        painter.setPen(QPen(Qt::gray, 1, Qt::SolidLine));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(picture.width() - 2, picture.height() - 2)));
    }
    return picture;
}

void paintDownloadCell(QPainter *painter, const QStyleOptionViewItem &option, CellButton &button,
                       const QString &key)
{
    button.reset();
    TitleCatalogTitleDownload *download = findRunningTitleDownload(key.toLower());
    if (!download)
        return;
    const unsigned state = download->state();
    if (state == 0 || (state & TitleCatalogTitleDownload::Failed))
        return;
    const QRect cell = option.rect;
    const int margin = qMin(cell.width() / 8, 8);
    const int x = cell.left() + margin / 2;
    const int strip = cell.width() - margin;
    int width = strip;
    const QString counter = download->partCounterText();
    if (!counter.isEmpty()) {
        static QLabel *label = nullptr;
        if (!label) {
            label = new QLabel;
            label->setAutoFillBackground(true);
            QPalette palette = label->palette();
            palette.setColor(QPalette::Window, Qt::white);
            label->setPalette(palette);
        }
        label->setText(counter);
        const QSize hint = label->sizeHint();
        const int w = qMin(hint.width(), strip);
        const int h = qMin(hint.height(), cell.height());
        renderWidgetInto(painter, QRect(x + strip - w, cell.top() + (cell.height() - h) / 2, w, h), label);
        width = w >= strip ? 0 : strip - w - 3;
    }
    if (width <= 0)
        return;
    width = button.draw(painter, cell, x, width,
                        framedButtonPixmap(state & TitleCatalogTitleDownload::Paused));
    if (width <= 0)
        return;
    static QProgressBar *bar = nullptr;
    if (!bar) {
        bar = new QProgressBar;
        bar->setMinimum(0);
        bar->setMaximum(2147483647);
        bar->setAlignment(Qt::AlignCenter);
        bar->setTextVisible(true);
    }
    download->updateProgressBar(bar);
    const int h = qMin(bar->sizeHint().height(), cell.height());
    renderWidgetInto(painter, QRect(x, cell.top() + (cell.height() - h) / 2, width, h), bar);
}

} // namespace zt
