#pragma once
// A box of cards of the path-planning configurator: a fixed number of columns
// and rows of cells that keep one aspect ratio (height / width), placed by hand
// and aligned inside the widget, with dragging and dropping of cards between
// the boxes. The walking grid, the two bars and the three palettes are all of
// this kind; the configurator sets each one's size, growth and accepted kinds.

#include "templates/pathplan/tmpl22gridlabel.h"

#include <QList>
#include <QStringList>
#include <QWidget>

namespace zt {

class Tmpl22Dialog;

class Tmpl22DialogGrid : public QWidget {
    Q_OBJECT
public:
    explicit Tmpl22DialogGrid(QWidget *parent = nullptr);
    Tmpl22DialogGrid(int columns, int rows, QWidget *parent = nullptr);

    void setOwner(Tmpl22Dialog *owner) { m_owner = owner; }
    void addAcceptedKind(const QString &kind);
    bool acceptsKind(const QString &kind) const { return m_acceptedKinds.contains(kind); }
    void setColumnCount(int count, bool palette = false);
    void setRowCount(int count, bool palette = false);
    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    void setCellAspect(double aspect) { m_aspect = aspect; }
    void setCellAlignment(qint8 horizontal, qint8 vertical);
    void setGrowWidth(bool grow);
    void setGrowHeight(bool grow);

    Tmpl22DialogGridLabel *cellAt(int column, int row) const;
    Tmpl22DialogGridLabel *lastCell() const;
    // Every cell, rows from the top, each from the left.
    QList<Tmpl22DialogGridLabel *> allCells() const;
    // Where a cell stands, in the grid's coordinates (an empty rectangle
    // outside the grid): a test finds the place to press or drop on.
    QRect cellRect(int column, int row) const;
    QSize contentSize() const;
    void relayout();
    void compact(bool shrink);

    Tmpl22DialogGridLabel *fillFirstEmpty(const QPixmap &image, const QString &kind, bool palette);
    Tmpl22DialogGridLabel *appendItem(const QString &source, const QString &alternative, const QString &kind,
                                      bool palette, bool import);
    Tmpl22DialogGridLabel *appendTurnedItem(const QString &source, const QString &alternative, int angle,
                                            const QString &kind, bool palette, bool import);
    Tmpl22DialogGridLabel *appendCommand(const QString &source, const QString &alternative, const QString &kind,
                                         const QString &action, bool palette, bool import);
    void placeItem(int column, int row, const QString &source, const QString &alternative, int angle,
                   const QString &kind, bool palette, bool import);
    void emptyCell(int column, int row);
    void replaceSource(const QString &newSource, const QString &oldSource);
    void replaceAltSource(const QString &newAlternative, const QString &source);

    // The drop rules: a card from source dropped at pos (grid coordinates).
    // True when the drop is taken (the source then empties unless it is a
    // palette card); false when it changes nothing. The drop handler calls it
    // with the drag's source; tests call it directly.
    bool dropCard(Tmpl22DialogGridLabel *source, const QPoint &pos);

signals:
    void item_dropped(Tmpl22DialogGridLabel *target);
    void item_clicked(Tmpl22DialogGridLabel *target);

public slots:
    void on_item_clicked(Tmpl22DialogGridLabel *item);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void initialise();
    void rebuild(bool palette);
    Tmpl22DialogGridLabel *newCell(bool palette);
    QPixmap loadImage(const QString &source) const;
    QString imported(const QString &source) const;
    Tmpl22DialogGridLabel *cellUnder(const QPoint &pos) const;

    int m_columns = 0;
    int m_rows = 0;
    bool m_growWidth = false;
    bool m_growHeight = false;
    QStringList m_acceptedKinds;
    double m_aspect = 1.0;
    QList<QList<Tmpl22DialogGridLabel *>> m_cells;
    qint8 m_hAlign = 0;
    qint8 m_vAlign = 0;
    Tmpl22Dialog *m_owner = nullptr;
};

} // namespace zt
