/*
 * Creates the labels and hands them back through the reference parameters; the owner deletes them,
 * the row just arranges them.
 */
#include "dialogs/widgets/editorstatus.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>

namespace zt {

void addEditorStatusLabels(QWidget *owner, QBoxLayout *row, QLabel *&posLabel, QLabel *&statusLabel,
                           int statusStretch)
{
    posLabel = new QLabel(owner);
    posLabel->setObjectName(QStringLiteral("posLabel"));
    row->addWidget(posLabel);
    auto *line = new QFrame(owner);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    row->addWidget(line);
    statusLabel = new QLabel(owner);
    statusLabel->setObjectName(QStringLiteral("statusLabel"));
    // Without this, a message that looks like HTML would be rendered as rich text.
    statusLabel->setTextFormat(Qt::PlainText);
    row->addWidget(statusLabel, statusStretch);
}

} // namespace zt
