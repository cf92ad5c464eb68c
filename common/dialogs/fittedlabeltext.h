#pragma once
// A caption that an item paints again and again fitted into its rectangle
// (drawFittedLabelText): its markup is read and its size fitted once per
// text, rectangle and form, and the picture drawn from then on, so a paint
// costs one picture however long the caption.

#include <QPixmap>
#include <QSize>
#include <QString>
#include <Qt>

class QPainter;
class QRect;

namespace zt {

class FittedLabelText {
public:
    // As drawFittedLabelText, with the picture made anew only when the text,
    // the rectangle's size or the form changed since the last call.
    void draw(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment, double fill,
              int maxPointSize);

private:
    QString m_text;
    QSize m_size;
    Qt::Alignment m_alignment;
    double m_fill = -1;
    int m_maxPointSize = -1;
    QPixmap m_picture;
};

} // namespace zt
