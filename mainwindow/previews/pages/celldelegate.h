#pragma once
// The picture of one page in the page thumbnails: the stored or freshly made
// thumbnail (or the page's category picture) in a white frame, scaled to its
// cell once per cell size; without a picture the page's chapter title.

#include "common/dialogs/fittedlabeltext.h"

#include <QPixmap>
#include <QStyledItemDelegate>

namespace zt {

class PagePreview;

class PagePreviewSID : public QStyledItemDelegate {
    Q_OBJECT
public:
    PagePreviewSID() : QStyledItemDelegate(nullptr) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Takes a picture that came from the icon path (empty: stored or rendered).
    void takePicture(const QPixmap &picture, const QString &icon);
    // Lets go of a stored thumbnail held in memory; it is read again from
    // the document when its cell is drawn.
    void dropPicture();
    // No picture yet (neither held nor stored), or one that must be made again.
    bool isMissing() const { return (picture.isNull() && !stored) || stale; }

    int pageId = 0;
    QString iconPath;
    QPixmap picture;
    mutable QPixmap scaled;
    // The chapter's name drawn in place of a missing picture, kept drawn.
    mutable FittedLabelText drawnTitle;
    bool stale = false;
    // The document holds the page's thumbnail: picture may be null until the
    // cell is drawn.
    bool stored = false;
};

// The thumbnail column of the table: the thumbnail row of each entry is
// painted by the entry, every other cell as usual. One delegate for the
// column rather than one per row: setting a row's delegate makes the view
// count that delegate's uses over all rows, so listing thousands of pages
// took time that grew with the square of their number.
class PagePreviewColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    PagePreviewColumnDelegate(const PagePreview *owner, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const PagePreview *m_owner;
};

} // namespace zt
