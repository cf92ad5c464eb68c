/*
 * Scales the picture when the label is built and on each resize, so it follows the layout.
 */
#include "common/widgets/tmpl12wizardlabel.h"

#include <QResizeEvent>

namespace zt {

Tmpl12WizardLabel::Tmpl12WizardLabel(const QPixmap &pixmap, QWidget *parent) : QLabel(parent), fullPixmap(pixmap)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    if (!fullPixmap.isNull()) {
        setPixmap(fullPixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        setMaximumWidth(fullPixmap.width());
        // The height keeps the proportions in whole pixels: 400 x 300 gives 100 x 75. The null
        // check above also prevents a division by zero.
        setMinimumSize(100, 100 * fullPixmap.height() / fullPixmap.width());
    }
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void Tmpl12WizardLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    if (!fullPixmap.isNull())
        setPixmap(fullPixmap.scaled(event->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace zt
