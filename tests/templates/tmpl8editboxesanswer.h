#pragma once
// Answers "Napozicování" in the tests of the containers configurator and
// wizard: remembers the rectangles it shows, moves every box one arrow step,
// then confirms or cancels.

#include "support/testenv.h"
#include "templates/containers/editboxes.h"

#include <QGraphicsItem>
#include <QList>
#include <QRect>

inline zt::test::ModalAnswerer::Answer tmpl8MoveEveryBox(QList<QRect> &shown, int key,
                                                         Qt::KeyboardModifiers modifiers, bool accept)
{
    return [&shown, key, modifiers, accept](QWidget *modal) {
        auto *editor = qobject_cast<zt::EditBoxes *>(modal);
        if (!editor)
            return;
        shown = editor->boxRects();
        for (QGraphicsItem *item : editor->graphicsScene()->items())
            if (item->flags() & QGraphicsItem::ItemIsSelectable)
                item->setSelected(true);
        editor->moveSelection(key, modifiers);
        accept ? editor->accept() : editor->reject();
    };
}
