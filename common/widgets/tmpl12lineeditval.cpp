#include "common/widgets/tmpl12lineeditval.h"

namespace zt {

Tmpl12LineEditVal::Tmpl12LineEditVal(QString *boundText, QWidget *parent, bool upperCase)
    : QLineEdit(parent), m_bound(boundText), m_upperCase(upperCase)
{
    setText(*boundText);
    connect(this, &QLineEdit::textChanged, this, &Tmpl12LineEditVal::takeText);
}

void Tmpl12LineEditVal::takeText(const QString &text)
{
    if (m_upperCase && text != text.toUpper()) {
        const int cursor = cursorPosition();
        setText(text.toUpper()); // comes back here with the capitals
        setCursorPosition(cursor);
        return;
    }
    *m_bound = text;
}

} // namespace zt
