#pragma once
// The picture of one page in the page thumbnails: the stored or freshly made
// thumbnail (or the page's category picture) in a white frame, scaled to its
// cell once per cell size; without a picture the page's chapter title.

#include <QPixmap>
#include <QStyledItemDelegate>

namespace zt {

class PagePreviewSID : public QStyledItemDelegate {
    Q_OBJECT
public:
    PagePreviewSID() : QStyledItemDelegate(nullptr) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // Takes a picture that came from the icon path (empty: stored or rendered).
    void takePicture(const QPixmap &picture, const QString &icon);
    // No picture yet, or one that must be made again.
    bool isMissing() const { return picture.isNull() || stale; }

    int pageId = 0;
    QString iconPath;
    QPixmap picture;
    mutable QPixmap scaled;
    bool stale = false;
};

} // namespace zt
