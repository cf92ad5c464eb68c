#pragma once
// "Vlastnosti položky" of the area shapes (rectangles, ellipses, polygons and
// polylines): id, position, size, rotation, layer, expose layer, fill colour,
// "Měřit", the snap-mark rows and "Nezabarvovat", with a reference point
// selector whose point stays in place when the width or height is changed in
// the dialog. The dialog only presents values; the item fills it, reads it
// after OK and writes its row. The snap rows show only while the mark is above
// 0. A field taken away by a remove operation is gone: its setter does nothing
// and its getter answers the empty value. GUI thread only.

#include "common/dialogs/helppagefilter.h"

#include <QColor>
#include <QDialog>

namespace zt {

class RefPoint;

class RectProp : public QDialog {
    Q_OBJECT
public:
    explicit RectProp(QWidget *parent = nullptr);
    ~RectProp() override;

    void setId(int id);
    int getLeft() const;
    void setLeft(int x);
    int getTop() const;
    void setTop(int y);
    int getWidth() const;
    // Sets the width without moving X, whatever the reference point.
    void setWidth(int width);
    int getHeight() const;
    void setHeight(int height);
    int getAngle() const;
    void setAngle(int angle);
    int getLayer() const;
    void setLayer(int layer);
    int getExposeLayer() const;
    void setExposeLayer(int layer);
    QColor brushColor() const { return m_brushColor; }
    bool isMeasure() const;
    void setMeasure(bool on);
    // 0 to 9 (9: none chosen).
    int refPoint() const;
    // The mark, target and the two stored rule texts ("2:15": action 2, then
    // item 15).
    void setSnapProps(int mark, int target, const QString &accept, const QString &revoke);
    // Actions numbered from 1 (0: no entry chosen), script ids -1 for none.
    void getSnapProps(int *mark, int *target, int *acceptKind, int *revokeKind, int *acceptScript,
                      int *revokeScript) const;
    void setNoFill();
    bool isNoFill() const;
    void disableWidth();
    void disableHeight();
    void removeExposeLayer();
    void removeBrushColor();
    void removeMeasure();

public slots:
    void setBrushColor(const QColor &c);

protected:
    bool event(QEvent *e) override;

private slots:
    void on_selBrushColor_clicked();
    void on_width_valueChanged(int newWidth);
    void on_height_valueChanged(int newHeight);
    void on_snapMark_valueChanged(int val);

private:
    struct Form;
    Form *form;
    HelpPageFilter helpFilter;
    QColor m_brushColor;
    RefPoint *refPointSelector = nullptr;
    int rememberedWidth = 0;
    int rememberedHeight = 0;
};

} // namespace zt
