/*
 * Fills a letter set from typed text and writes it back in the same notation. Membership tests
 * before each append keep first-written order without duplicates, and parseLetterSet lower-cases
 * what it stores while toText upper-cases it again.
 */
#include "assessment/words/letterset.h"

#include <QCoreApplication>
#include <QStringList>

namespace zt {

void LetterSet::clear()
{
    letters.clear();
    digraphs.clear();
}

void LetterSet::addLetter(ushort c)
{
    if (!letters.contains(c))
        letters.append(c);
}

void LetterSet::addDigraph(ushort first, ushort second)
{
    const quint32 d = packDigraph(first, second);
    if (!digraphs.contains(d))
        digraphs.append(d);
}

QString LetterSet::toText() const
{
    QStringList parts;
    for (ushort c : letters)
        parts << QString(QChar(c)).toUpper();
    // Undoes packDigraph: 0x00630068 gives C from the high half and H from the low half, shown as
    // (CH).
    for (quint32 d : digraphs)
        parts << QLatin1Char('(') + QString(QChar(ushort(d >> 16))).toUpper()
                     + QString(QChar(ushort(d & 0xFFFF))).toUpper() + QLatin1Char(')');
    return parts.join(QLatin1Char(' '));
}

// On an error the set keeps the letters read before the faulty bracket.
QString parseLetterSet(const QString &text, LetterSet &set)
{
    set.clear();
    QString t;
    for (QChar ch : text)
        if (!ch.isSpace())
            t.append(ch);
    for (int i = 0; i < t.size(); ++i) {
        if (t.at(i) == QLatin1Char('(')) {
            const int close = t.indexOf(QLatin1Char(')'), i + 1);
            if (close < 0)
                return QCoreApplication::translate("zt::ShowWordsList", "V \"%1\" je neuzavřená závorka.").arg(t);
            // In "a(ch)" the bracket opens at 1 and must close at 4; "(c)" closes too early and is
            // refused.
            if (close != i + 3)
                return QCoreApplication::translate("zt::ShowWordsList",
                                                   "V \"%1\" je závorka obsahující jiný počet znaků než dva.")
                    .arg(t);
            set.addDigraph(t.at(i + 1).toLower().unicode(), t.at(i + 2).toLower().unicode());
            // The loop's own increment then steps past the closing bracket.
            i += 3;
            continue;
        }
        set.addLetter(t.at(i).toLower().unicode());
    }
    return QString();
}

} // namespace zt
