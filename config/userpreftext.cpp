#include "config/userpreftext.h"

#include "config/scrivosettings.h"

#include <QRegExp>

namespace zt {

namespace {
const QChar userpreftextSep = QLatin1Char('#');

QString userpreftextPadded(const QString &text)
{
    return userpreftextSep + text + userpreftextSep;
}

// Replaces the value that starts at valueStart, up to the next "#" or the end.
void userpreftextReplaceValue(QString &text, int valueStart, const QString &value)
{
    int end = text.indexOf(userpreftextSep, valueStart);
    if (end < 0)
        end = text.length();
    text.replace(valueStart, end - valueStart, value);
}
} // namespace

void userprefSetWord(QString &text, const QString &word, bool present)
{
    if (present) {
        if (text.isEmpty())
            text = word;
        else if (!userpreftextPadded(text).contains(userpreftextPadded(word)))
            text += userpreftextSep + word;
        return;
    }
    if (!text.contains(userpreftextSep)) {
        if (text == word)
            text.clear();
        return;
    }
    // In the padded text the "#" before the entry sits at index i, which is
    // index i - 1 of the text itself.
    int i = userpreftextPadded(text).indexOf(userpreftextPadded(word));
    if (i < 0)
        return;
    if (i == 0)
        text.remove(0, word.length() + 1);   // the word and the "#" after it
    else
        text.remove(i - 1, word.length() + 1); // the "#" before it and the word
}

void userprefSetBool(QString &text, const QString &key, bool value)
{
    const QString bit = value ? QStringLiteral("1") : QStringLiteral("0");
    if (text.isEmpty()) {
        text = key + QLatin1Char('=') + bit;
        return;
    }
    // The key is escaped so that it is matched as the literal text it is.
    QRegExp rx(QStringLiteral("#") + QRegExp::escape(key) + QStringLiteral("=[^#]*#"), Qt::CaseSensitive,
               QRegExp::RegExp);
    int i = rx.indexIn(userpreftextPadded(text));
    if (i < 0) {
        text += userpreftextSep + key + QLatin1Char('=') + bit;
        return;
    }
    // Padded index i is the "#" before the key; the value starts after key and "=".
    userpreftextReplaceValue(text, i + key.length() + 1, bit);
}

void userprefSetValue(QString &text, const QString &key, const QString &value)
{
    if (text.isEmpty()) {
        text = key + QLatin1Char('=') + value;
        return;
    }
    const QString needle = userpreftextSep + key + QLatin1Char('=');
    int i = (userpreftextSep + text).indexOf(needle);
    if (i < 0) {
        text += userpreftextSep + key + QLatin1Char('=') + value;
        return;
    }
    userpreftextReplaceValue(text, i + key.length() + 1, value);
}

void readSearchChoice(bool &remember, int &defaultDialog)
{
    const QString text = userpreftextPadded(settings()->value(QStringLiteral("userpref")).toString());
    remember = text.contains(QStringLiteral("#searchRememberTheChoice#"));
    defaultDialog = 0;
    const QString needle = QStringLiteral("#searchDefaultDialog=");
    int i = text.indexOf(needle);
    if (i < 0)
        return;
    int start = i + needle.length();
    int end = text.indexOf(userpreftextSep, start); // the padded text ends with "#"
    bool ok = false;
    int v = text.mid(start, end - start).toInt(&ok, 10);
    if (ok)
        defaultDialog = v;
}

} // namespace zt
