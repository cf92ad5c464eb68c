#include "common/widgets/tmpl12lineeditval.h"

namespace zt {

Tmpl12LineEditVal::Tmpl12LineEditVal(QString *boundText, QWidget *parent, bool wordMode)
    : QLineEdit(parent), m_bound(boundText), m_wordMode(wordMode)
{
    if (m_wordMode) {
        *m_bound = m_bound->trimmed().toUpper();
        setText(QString(*m_bound).remove(QLatin1Char('+')));
    } else {
        setText(*m_bound);
    }
    connect(this, &QLineEdit::textChanged, this, &Tmpl12LineEditVal::slot_textChanged);
}

QString Tmpl12LineEditVal::mergeWord(const QString &bound, const QString &clean)
{
    const QChar plus(QLatin1Char('+'));
    // The common start: markers of the bound word are passed over.
    int i = 0;
    int j = 0;
    int a = 0;
    while (i < bound.size() && j < clean.size()) {
        if (bound.at(i) == plus) {
            ++i;
            continue;
        }
        if (bound.at(i) != clean.at(j))
            break;
        ++i;
        ++j;
        a = i;
    }
    // The common end, not reaching back into the common start.
    int k = bound.size() - 1;
    int l = clean.size() - 1;
    while (k >= a && l >= j) {
        if (bound.at(k) == plus) {
            --k;
            continue;
        }
        if (bound.at(k) != clean.at(l))
            break;
        --k;
        --l;
    }
    return bound.left(a) + clean.mid(j, l - j + 1) + bound.mid(k + 1);
}

void Tmpl12LineEditVal::slot_textChanged(const QString &text)
{
    if (!m_wordMode) {
        *m_bound = text;
        return;
    }
    // A "+" typed by the user goes again, and the cursor stays where it was typed.
    int cursor = cursorPosition();
    while (cursor > 0 && cursor <= text.size() && text.at(cursor - 1) == QLatin1Char('+'))
        --cursor;
    const QString clean = text.toUpper().remove(QLatin1Char('+'));
    if (text != clean) {
        setText(clean); // comes back here with the clean text
        setCursorPosition(cursor);
        return;
    }
    *m_bound = mergeWord(*m_bound, clean);
}

} // namespace zt
