#pragma once
// The dialog of a curve item (one cubic segment from the item's position): id
// (shown only), position, the two control points and the end point relative to
// the position, layer and "Nezabarvovat". Values outside the fields' ranges
// are shown, and handed back, at the nearest bound. The dialog only presents
// values; the curve item writes its row. GUI thread only.

#include <QDialog>
#include <QPoint>
#include <QPointF>

namespace zt {

class PathProp : public QDialog {
    Q_OBJECT
public:
    explicit PathProp(QWidget *parent = nullptr);
    ~PathProp() override;

    void setId(int id);
    int getId() const;
    void setPosition(const QPoint &p);
    QPoint getPosition() const;
    void setControlPoint1(const QPointF &p);
    QPointF getControlPoint1() const;
    void setControlPoint2(const QPointF &p);
    QPointF getControlPoint2() const;
    void setEndPoint(const QPointF &p);
    QPointF getEndPoint() const;
    void setLayer(int layer);
    int getLayer() const;
    void setNoFill();
    bool isNoFill() const;

private:
    struct Form;
    Form *form;
};

} // namespace zt
