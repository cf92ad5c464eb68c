/*
 * Keeps one rendered caption together with the inputs that produced it, and renders again when a
 * comparison with them fails.
 */
#include "common/dialogs/fittedlabeltext.h"

#include "common/dialogs/fonthelpers.h"

#include <QPainter>
#include <QRect>

namespace zt {

void FittedLabelText::draw(QPainter *painter, const QRect &rect, const QString &text, Qt::Alignment alignment,
                           double fill, int maxPointSize)
{
    if (!painter || rect.width() <= 0 || rect.height() <= 0)
        return;
    // The rectangle's position is not compared, so a caption that only moves reuses its picture.
    if (m_picture.isNull() || rect.size() != m_size || alignment != m_alignment || fill != m_fill
        || maxPointSize != m_maxPointSize || text != m_text) {
        m_picture = fittedLabelPicture(rect.size(), text, alignment, fill, maxPointSize);
        m_text = text;
        m_size = rect.size();
        m_alignment = alignment;
        m_fill = fill;
        m_maxPointSize = maxPointSize;
    }
    painter->drawPixmap(rect, m_picture);
}

} // namespace zt
