#include "document/records/itemprops.h"

namespace zt {

namespace {

bool itempropsIsLetter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

bool itempropsIsKeyChar(QChar c)
{
    const ushort u = c.unicode();
    return itempropsIsLetter(c) || (u >= '0' && u <= '9') || u == '_';
}

enum ItempropsQuoteState { ItempropsOutside, ItempropsInside, ItempropsAfterQuote };

// Reads one value from pos, appending it to value when value is given.
void itempropsReadValue(const QString &text, int &pos, QString *value)
{
    ItempropsQuoteState state = ItempropsOutside;
    const int n = text.size();
    while (pos < n) {
        const QChar c = text.at(pos++);
        if (c == QLatin1Char('"')) {
            if (state == ItempropsOutside) {
                state = ItempropsInside;
            } else if (state == ItempropsInside) {
                state = ItempropsAfterQuote;
            } else {
                if (value)
                    value->append(c);
                state = ItempropsInside;
            }
        } else if (c == QLatin1Char('|')) {
            if (state != ItempropsInside)
                return;
            if (value)
                value->append(c);
        } else {
            if (state == ItempropsAfterQuote)
                state = ItempropsOutside;
            if (value)
                value->append(c);
        }
    }
}

// Walks the tokens of a prop text. For each well-formed token visit(key, value)
// is called, value being null for a flag; needValue(key) tells whether the value
// of a token with that key is to be built (otherwise it is skipped and passed as
// an empty text). The walk ends at the end of the text, at the first malformed
// token, or when visit returns false.
template <typename NeedValue, typename Visit>
void itempropsWalk(const QString &text, NeedValue needValue, Visit visit)
{
    const int n = text.size();
    int m = 0;
    for (;;) {
        const int c = text.indexOf(QLatin1Char(':'), m);
        const int p = text.indexOf(QLatin1Char('|'), m);
        int pos = m;
        if (p < 0 && c < 0) {
            // The last token, a flag.
            if (m >= n)
                return;
            scanPropKey(text, pos);
            if (pos != n)
                return;
            visit(text.mid(m), QString());
            return;
        }
        if (p >= 0 && (c < 0 || p < c)) {
            // A flag followed by further tokens.
            if (m >= p)
                return;
            scanPropKey(text, pos);
            if (pos != p)
                return;
            if (!visit(text.mid(m, p - m), QString()))
                return;
            m = p + 1;
            continue;
        }
        // A key with a value; the value may run over quoted "|".
        if (m >= c)
            return;
        scanPropKey(text, pos);
        if (pos != c)
            return;
        const QString key = text.mid(m, c - m);
        pos = c + 1;
        QString value(QLatin1String(""));
        if (needValue(key))
            value = readPropValue(text, pos);
        else
            skipPropValue(text, pos);
        if (!visit(key, value))
            return;
        if (p < 0)
            return;
        m = pos;
    }
}

} // namespace

void scanPropKey(const QString &text, int &pos)
{
    const int n = text.size();
    if (pos < 0 || pos >= n || !itempropsIsLetter(text.at(pos)))
        return;
    ++pos;
    while (pos < n && itempropsIsKeyChar(text.at(pos)))
        ++pos;
}

bool isPropKey(const QString &text)
{
    int pos = 0;
    scanPropKey(text, pos);
    return pos > 0 && pos == text.size();
}

QString readPropValue(const QString &text, int &pos)
{
    QString value(QLatin1String(""));
    itempropsReadValue(text, pos, &value);
    return value;
}

void skipPropValue(const QString &text, int &pos)
{
    itempropsReadValue(text, pos, nullptr);
}

PropMap propParse(const QString &prop)
{
    PropMap map;
    itempropsWalk(
        prop, [](const QString &) { return true; },
        [&map](const QString &key, const QString &value) {
            map.insert(key, value);
            return true;
        });
    return map;
}

QString propSerialize(const PropMap &map)
{
    QString out;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!isPropKey(it.key()))
            continue;
        if (!out.isEmpty())
            out += QLatin1Char('|');
        out += it.key();
        const QString &value = it.value();
        if (value.isNull())
            continue;
        out += QLatin1Char(':');
        if (value.contains(QLatin1Char('"'))) {
            QString doubled = value;
            doubled.replace(QLatin1String("\""), QLatin1String("\"\""));
            out += QLatin1Char('"') + doubled + QLatin1Char('"');
        } else if (value.contains(QLatin1Char('|'))) {
            out += QLatin1Char('"') + value + QLatin1Char('"');
        } else {
            out += value;
        }
    }
    return out;
}

bool propHas(const QString &prop, const QString &key)
{
    if (key.isEmpty())
        return false;
    bool found = false;
    itempropsWalk(
        prop, [](const QString &) { return false; },
        [&](const QString &k, const QString &) {
            found = k == key;
            return !found;
        });
    return found;
}

QString propValue(const QString &prop, const QString &key)
{
    QString result;
    if (key.isEmpty())
        return result;
    itempropsWalk(
        prop, [&key](const QString &k) { return k == key; },
        [&](const QString &k, const QString &value) {
            if (k == key && !value.isNull()) {
                result = value;
                return false;
            }
            return true;
        });
    return result;
}

void propSet(QString &prop, const QString &key, const QString &value)
{
    if (!isPropKey(key))
        return;
    PropMap map = propParse(prop);
    map.insert(key, value);
    prop = propSerialize(map);
}

void propSetOrRemove(QString &prop, const QString &key, const QString &value)
{
    if (!isPropKey(key))
        return;
    PropMap map = propParse(prop);
    if (value.isEmpty())
        map.remove(key);
    else
        map.insert(key, value);
    prop = propSerialize(map);
}

void propRemove(QString &prop, const QString &key)
{
    PropMap map = propParse(prop);
    map.remove(key);
    prop = propSerialize(map);
}

void escapePipes(QString &text)
{
    text.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    text.replace(QLatin1String("|"), QLatin1String("\\v"));
}

void unescapePipes(QString &text)
{
    int i = text.indexOf(QLatin1Char('\\'));
    while (i >= 0) {
        if (i + 1 >= text.size())
            return;
        const QChar next = text.at(i + 1);
        if (next == QLatin1Char('\\')) {
            text.remove(i + 1, 1);
            i = text.indexOf(QLatin1Char('\\'), i + 1);
        } else if (next == QLatin1Char('v')) {
            text.replace(i, 2, QLatin1String("|"));
            i = text.indexOf(QLatin1Char('\\'), i + 1);
        } else {
            i = text.indexOf(QLatin1Char('\\'), i + 1);
        }
    }
}

} // namespace zt
