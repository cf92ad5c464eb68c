#include "config/scaletext.h"

#include <QRegExp>

namespace zt {

bool isValidScale(const QString &text)
{
    if (text.isEmpty())
        return true;
    QRegExp rx(QStringLiteral("[1-9][0-9]*:[1-9][0-9]*"), Qt::CaseSensitive, QRegExp::RegExp);
    return rx.exactMatch(text);
}

} // namespace zt
