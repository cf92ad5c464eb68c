#pragma once
// "Vlastnosti čáry": a line as its start and end point and, tied to them, its
// length in the page's measuring unit and its direction angle (counter-
// clockwise on the screen, -180 to 180), with id, layer, colour, "Měřit" and
// "Nezabarvovat". Changing a point recomputes length and angle; changing the
// length or the angle moves only the end point. A busy flag keeps the fields
// from feeding back into each other. The dialog only presents values; the line
// item fills it, reads it after OK and writes its row. GUI thread only.

#include "common/dialogs/helppagefilter.h"

#include <QColor>
#include <QDialog>

namespace zt {

class LineProp : public QDialog {
    Q_OBJECT
public:
    // The length is shown in the unit and with the decimals of that page of the
    // open document's page cache; for a page missing there in pixels with one
    // decimal and no unit.
    LineProp(int pageId, QWidget *parent = nullptr);
    ~LineProp() override;

    void setId(int id);
    int getX1() const;
    void setX1(int x);
    int getY1() const;
    void setY1(int y);
    void setX2(int x);
    void setY2(int y);
    int getDx() const;
    int getDy() const;
    int getLayer() const;
    void setLayer(int layer);
    QColor color() const { return m_color; }
    bool isMeasure() const;
    void setMeasure(bool on);
    void setNoFill();
    bool isNoFill() const;

public slots:
    void setColor(const QColor &c);

protected:
    bool event(QEvent *e) override;

private slots:
    void on_selColor_clicked();
    void on_length_valueChanged(double d);
    void on_angle_valueChanged(int i);
    void slot_lineValueChanged();

private:
    void updateAngle();
    void updateFromPoints();
    void applyLengthAndDirection();

    struct Form;
    Form *form;
    HelpPageFilter helpFilter;
    QColor m_color;
    int pageId = 0;
    double unitFactor = 1;
    bool busy = false;
    double dirX = 0;
    double dirY = 0;
    double lengthPx = 0;
};

} // namespace zt
