/*
 * Swaps a label and a line edit inside one layout, so the widget standing in the layout is the
 * editing state. Double click and Escape are caught by the event filter and, like the line edit's
 * own signals, reach the slots through the event queue, after the triggering event has been
 * handled. Typed text is only offered by signal; the label and the stored texts change when the
 * owner sets them.
 */
#include "mainwindow/previews/editablewidget.h"

#include "common/dialogs/fonthelpers.h"
#include "common/richtext/documentrichtext.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMetaObject>

namespace zt {

EditableWidget::EditableWidget()
    : PreviewDockContainer(nullptr), m_layout(this), m_label(new QLabel(this)), m_lineEdit(new QLineEdit(this))
{
    m_layout.setContentsMargins(0, 0, 0, 0);
    m_layout.setSpacing(0);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    m_lineEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont labelFont = m_label->font();
    applySansSerifFallback(labelFont);
    m_label->setFont(labelFont);
    QFont editFont = m_lineEdit->font();
    applySansSerifFallback(editFont);
    m_lineEdit->setFont(editFont);
    m_layout.addWidget(m_label);
    m_lineEdit->hide();
    m_label->installEventFilter(this);
    m_lineEdit->installEventFilter(this);
    // Return raises returnPressed before editingFinished. Both are queued to this object and keep
    // that order, so textChange goes out before the label returns.
    connect(m_lineEdit, &QLineEdit::returnPressed, this, &EditableWidget::slot_returnPressed,
            Qt::QueuedConnection);
    connect(m_lineEdit, &QLineEdit::editingFinished, this, &EditableWidget::slot_cancelEditing,
            Qt::QueuedConnection);
}

void EditableWidget::setText(const QString &text)
{
    m_text = text;
    showDocumentText(m_label, text);
}

void EditableWidget::setAlignment(Qt::Alignment alignment)
{
    m_label->setAlignment(alignment);
}

void EditableWidget::setEditText(const QString &text)
{
    m_editText = text;
    m_editingEnabled = true;
}

void EditableWidget::disableEditing()
{
    m_editingEnabled = false;
}

bool EditableWidget::isEditing() const
{
    return m_layout.indexOf(m_lineEdit) >= 0;
}

bool EditableWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (m_editingEnabled) {
        if (watched == m_label && event->type() == QEvent::MouseButtonDblClick) {
            QMetaObject::invokeMethod(this, "slot_edit", Qt::QueuedConnection);
            return true;
        }
        if (watched == m_lineEdit && event->type() == QEvent::ShortcutOverride
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Accepting the override claims Escape for the field, so that no shortcut bound to the
            // key takes it.
            event->accept();
            QMetaObject::invokeMethod(this, "slot_cancelEditing", Qt::QueuedConnection);
            return true;
        }
    }
    return PreviewDockContainer::eventFilter(watched, event);
}

void EditableWidget::slot_edit()
{
    if (isEditing())
        return;
    // Editing starts from the text given to setEditText(), not from the caption, which may hold
    // markup.
    m_lineEdit->setText(m_editText);
    m_layout.removeWidget(m_label);
    m_label->hide();
    m_layout.addWidget(m_lineEdit);
    m_lineEdit->show();
    m_lineEdit->setFocus();
}

void EditableWidget::slot_returnPressed()
{
    // Unchanged text raises no signal; the queued slot_cancelEditing() closes the field in either
    // case.
    if (m_lineEdit->text() != m_editText)
        emit textChange(m_lineEdit->text());
}

void EditableWidget::slot_cancelEditing()
{
    // Hiding the focused field can raise editingFinished once more and queue another call, which
    // stops here, so the owner hears of the end once.
    if (!isEditing())
        return;
    m_layout.removeWidget(m_lineEdit);
    m_lineEdit->hide();
    m_layout.addWidget(m_label);
    m_label->show();
    emit editingFinished();
}

} // namespace zt
