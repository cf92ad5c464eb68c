/*
 * Builds an answer's picture button with its context menu, and the dialog for typing or copying a
 * rectangle. The button only reports the wish for deletion through its signal and does not remove
 * itself. The dialog keeps the rectangle in its four spin boxes and nowhere else: setRect fills
 * them, rect reads them back, and a cancel does not restore the earlier numbers.
 */
#include "dialogs/exercises/mapdndwidgets.h"

#include "dialogs/exercises/exerciseselection.h"
#include "scene/items/graphicsfileitem.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QVBoxLayout>

namespace zt {

DragAndDropDialogAnswerButton::DragAndDropDialogAnswerButton() : QPushButton(nullptr) {}

void DragAndDropDialogAnswerButton::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is made at the first request, belongs to the button and is used again later, so its
    // action is added just once.
    if (!m_menu) {
        m_menu = new QMenu(this);
        m_menu->addAction(tr("Smazat"), this, &DragAndDropDialogAnswerButton::on_delete);
    }
    m_menu->exec(event->globalPos());
    event->accept();
}

void DragAndDropDialogAnswerButton::on_delete()
{
    emit delete_request();
}

DragAndDropDialogPosition::DragAndDropDialogPosition(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DragAndDropDialogPosition"));
    setWindowTitle(tr("Dialog"));
    resize(251, 191);
    auto *main = new QVBoxLayout(this);
    auto *fromItem = new QPushButton(tr("Podle označené položky"), this);
    fromItem->setObjectName(QStringLiteral("btnFromItem"));
    fromItem->setAutoDefault(false);
    main->addWidget(fromItem);
    auto *grid = new QGridLayout;
    const auto row = [this, grid](int r, const char *labelName, const QString &text, const char *spinName) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QLatin1String(labelName));
        auto *spin = new QSpinBox(this);
        spin->setObjectName(QLatin1String(spinName));
        spin->setRange(-99999, 99999);
        spin->setValue(0);
        grid->addWidget(label, r, 0);
        grid->addWidget(spin, r, 1);
        return spin;
    };
    m_x = row(0, "label", tr("X:"), "sbX");
    m_y = row(1, "label_2", tr("Y:"), "sbY");
    m_width = row(2, "label_3", tr("Šířka:"), "sbWidth");
    m_height = row(3, "label_4", tr("Výška:"), "sbHeight");
    main->addLayout(grid);
    main->addStretch();
    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(tr("Zrušit"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAutoDefault(false);
    auto *ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setAutoDefault(false);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    main->addLayout(buttons);
    // Connects the on_btn..._clicked slots by object name, so the buttons must already exist as
    // named children here.
    QMetaObject::connectSlotsByName(this);
}

QRect DragAndDropDialogPosition::rect() const
{
    return QRect(m_x->value(), m_y->value(), m_width->value(), m_height->value());
}

void DragAndDropDialogPosition::setRect(const QRect &r)
{
    m_x->setValue(r.left());
    m_y->setValue(r.top());
    // QRect's right edge is left + width - 1, so the 1 is added back: left 10 and width 30 give
    // right 39, and 39 - 10 + 1 is 30.
    m_width->setValue(r.right() - r.left() + 1);
    m_height->setValue(r.bottom() - r.top() + 1);
}

void DragAndDropDialogPosition::on_btnFromItem_clicked()
{
    // Without a selected item the numbers stay as they are; with one they are only filled in, and
    // the dialog stays open for corrections.
    GraphicsFileItem *item = firstSelectedStoredItem();
    if (!item)
        return;
    m_x->setValue(item->left);
    m_y->setValue(item->top);
    m_width->setValue(item->width);
    m_height->setValue(item->height);
}

void DragAndDropDialogPosition::on_btnOk_clicked()
{
    accept();
}

void DragAndDropDialogPosition::on_btnCancel_clicked()
{
    reject();
}

} // namespace zt
