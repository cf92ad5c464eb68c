#pragma once
// "Vlastnosti oblouku": an arc as its circle's centre and radius, start angle
// and sweep length in degrees, with rotation, layer, colour, "Měřit",
// "Nezabarvovat" and id. It receives everything in its constructor and hands
// back the exact radius and angles it was given unless their fields were
// edited; after an edit of either angle field the two shown angles go back as
// a pair. The dialog only presents values; the arc item writes its row. GUI
// thread only.

#include "common/dialogs/helppagefilter.h"

#include <QColor>
#include <QDialog>
#include <QPoint>

namespace zt {

class ArcProp : public QDialog {
    Q_OBJECT
public:
    ArcProp(int centerX, int centerY, double radius, double startAngle, double sweepLength, int angle, int layer,
            const QColor &colour, bool measure, int id);
    ~ArcProp() override;

    QPoint getCenter() const;
    void getArc(double *radius, double *startAngle, double *sweepLength) const;
    int getAngle() const;
    int getLayer() const;
    QColor color() const { return m_color; }
    bool isMeasure() const;
    void setNoFill();
    bool isNoFill() const;

public slots:
    void setColor(const QColor &c);

protected:
    bool event(QEvent *e) override;

private slots:
    void on_selColor_clicked();
    void on_butOK_clicked();
    void on_butCancel_clicked();
    void slot_radius_valueChanged();
    void slot_arcAngle_valueChanged();

private:
    struct Form;
    Form *form;
    HelpPageFilter helpFilter;
    double givenRadius;
    double givenStartAngle;
    double givenSweepLength;
    bool radiusEdited = false;
    bool anglesEdited = false;
    QColor m_color;
};

} // namespace zt
