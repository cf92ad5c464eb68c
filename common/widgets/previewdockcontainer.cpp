/*
 * A size hint counts only when both sides are positive; otherwise the previous good one is
 * returned, initially 0 by 0.
 */
#include "common/widgets/previewdockcontainer.h"

namespace zt {

PreviewDockContainer::PreviewDockContainer(QWidget *parent) : QWidget(parent) {}

QSize PreviewDockContainer::sizeHint() const
{
    const QSize hint = QWidget::sizeHint();
    if (hint.width() > 0 && hint.height() > 0) {
        lastWidth = hint.width();
        lastHeight = hint.height();
        return hint;
    }
    return QSize(lastWidth, lastHeight);
}

} // namespace zt
