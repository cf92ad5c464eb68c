#pragma once
// The grid of thumbnails in which the photo database search shows its result:
// the shown rows' thumbnails flow in lines; the rows still without a size are
// counted below them ("Dalších %1..."). Under the pointer a tile shows a
// two-part button (insert | save) and its file's path; a click shows, inserts
// or saves the file or copies its path. The grid asks the dialog for the
// thumbnails that come into view, and for the next rows near the bottom.

#include <QColor>
#include <QFont>
#include <QList>
#include <QStaticText>
#include <QWidget>

class QScrollArea;

namespace zt {

class PhotodbSearchDialogData;

// What the grid asks of the search dialog.
class PhotodbThumbnailsDialog {
public:
    virtual ~PhotodbThumbnailsDialog();
    virtual void showThumbnailCount(int tiles) = 0;
    virtual void requestThumbnails(const QList<PhotodbSearchDialogData *> &rows) = 0;
    virtual void showRowMenu(const QPoint &globalPos, PhotodbSearchDialogData *row) = 0;
    virtual void showItem(char type, const QString &relativePath) = 0;
    virtual void insertItem(char type, const QString &relativePath) = 0;
    virtual void saveItem(char type, const QString &relativePath) = 0;
};

class PhotodbSearchDialogThumbnails : public QWidget {
    Q_OBJECT
public:
    PhotodbSearchDialogThumbnails(QScrollArea *scrollArea, const QList<PhotodbSearchDialogData *> *rows,
                                  PhotodbThumbnailsDialog *dialog);

    void relayout();
    void requestVisibleThumbnails();
    // The tile under the pointer.
    void updateHover();
    void updateHoverAt(const QPoint &point);
    void clearHover();
    // The row whose tile holds the point; null between tiles.
    PhotodbSearchDialogData *tileAt(const QPoint &point) const;

    int tileCount() const { return m_tiles; }
    int moreLine() const { return m_moreLine; }
    int hoveredId() const { return m_hovered; }
    QColor hoverColour() const { return m_hoverColour; }
    QPoint buttonPos() const { return QPoint(m_buttonX, m_buttonY); }
    QRect labelRect() const { return QRect(m_labelX, m_labelY, m_labelWidth, m_labelHeight); }
    QString labelText() const { return m_label.text(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int shownCount() const { return m_rows ? m_rows->size() : 0; }
    void updateButtonRect();
    void updateLabelRect();

    QScrollArea *m_scrollArea;
    const QList<PhotodbSearchDialogData *> *m_rows;
    PhotodbThumbnailsDialog *m_dialog;
    int m_tiles = 0;
    int m_width = 100;
    int m_height = 100;
    int m_moreLine = -1;
    QStaticText m_moreText;
    QFont m_moreFont;
    int m_hovered = -1;
    QColor m_hoverColour;
    int m_buttonX = -1;
    int m_buttonY = 0;
    int m_labelX = -1;
    int m_labelY = 0;
    int m_labelWidth = 0;
    int m_labelHeight = 0;
    QStaticText m_label;
    QFont m_labelFont;
};

} // namespace zt
