#include "mainwindow/previews/albumindex.h"

#include "common/parsing/texthelpers.h"

namespace zt {

QString labelWithoutIndex(const QString &text)
{
    const QString plain = plainTextOf(text);
    const int k = plain.indexOf(QLatin1Char('#'));
    if (k < 0)
        return text;
    const QString index = plain.left(k + 1);
    const int c = text.indexOf(index);
    if (c < 0)
        return text;
    QString stripped = text;
    stripped.remove(c, k + 1);
    return plainTextOf(stripped) == plain.mid(k + 1) ? stripped : text;
}

} // namespace zt
