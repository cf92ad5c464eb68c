/*
 * Keeps a line edit and an external string in step through the textChanged signal; a null pointer
 * starts the field unbound and empty.
 */
#include "common/widgets/lineeditval.h"

namespace zt {

LineEditVal::LineEditVal(QString *value, QWidget *parent)
    : QLineEdit(value ? *value : QString(), parent), m_value(value)
{
    connect(this, SIGNAL(textChanged(const QString &)), this, SLOT(slot_textChanged(const QString &)));
    QPalette transparent = palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        transparent.setBrush(group, QPalette::Base, QBrush(QColor(0, 0, 0, 0), Qt::SolidPattern));
    setPalette(transparent);
}

void LineEditVal::setValue(QString *value)
{
    // Unbinding first keeps setText from writing into the old string: going from a text "x" to one
    // "y" would otherwise turn the old one into "y" too.
    m_value = nullptr;
    setText(value ? *value : QString());
    m_value = value;
}

void LineEditVal::slot_textChanged(const QString &text)
{
    if (m_value)
        *m_value = text;
}

void LineEditVal::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    emit signal_mouseReleased();
}

void LineEditVal::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    emit signal_focusIn();
}

} // namespace zt
