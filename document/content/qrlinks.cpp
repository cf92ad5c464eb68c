/*
 * Recognises link codes by the configured prefix and keeps the web service's answers about them in
 * one table. updateQrLinks splits each answer line and hands it to QrLinkTable::update, which
 * stores the two texts under a document key; findQrLink later reads them back under the key of the
 * open document. Both sides must therefore use the same form of key, the document's relative path.
 */
#include "document/content/qrlinks.h"

#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "config/iniconfig.h"
#include "config/inikeys.h"

namespace zt {

QByteArray qrLinkPrefix()
{
    return iniValueOrDefault(QStringLiteral("qrLinkPrefix")).toUtf8();
}

QByteArray qrLinkCode(const QByteArray &text)
{
    const QByteArray prefix = qrLinkPrefix();
    if (prefix.isEmpty() || !text.startsWith(prefix) || text.size() <= prefix.size())
        return QByteArray();
    const QByteArray code = text.mid(prefix.size());
    // Compared by ASCII range, so the result does not depend on a locale: "Ab3" after the prefix
    // is a code, "Ab3/" is refused whole.
    for (const char c : code) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && !(c >= '0' && c <= '9'))
            return QByteArray();
    }
    return code;
}

QrLinkTable &QrLinkTable::instance()
{
    static QrLinkTable table;
    return table;
}

bool QrLinkTable::update(const QByteArray &code, const QStringList &fields, const QString &documentKey)
{
    // operator[] adds an empty entry for an unknown code; a non-empty target differs from its null
    // url and so takes the else branch below.
    Entry &entry = m_entries[code];
    const QPair<QString, QString> pair(fields.value(1), fields.value(2));
    if (fields.value(0) == entry.url) {
        auto found = entry.texts.find(documentKey);
        if (found != entry.texts.end()) {
            if (found.value() == pair)
                return false;
            found.value() = pair;
            return true;
        }
    } else {
        // Another target: what the documents said of the old one no longer holds.
        entry.url = fields.value(0);
        entry.texts.clear();
    }
    entry.texts.insert(documentKey, pair);
    return true;
}

QrLink QrLinkTable::find(const QByteArray &code, const QString &documentKey) const
{
    QrLink link;
    const auto entry = m_entries.constFind(code);
    if (entry == m_entries.constEnd())
        return link;
    link.url = entry->url;
    const auto pair = entry->texts.constFind(documentKey);
    if (pair != entry->texts.constEnd()) {
        link.text1 = pair->first;
        link.text2 = pair->second;
    }
    return link;
}

bool updateQrLinks(const QList<QByteArray> &codes, const QStringList &lines, const QString &documentKey)
{
    if (codes.size() != lines.size())
        return false;
    bool changed = false;
    // Runs from the last line to the first, so when a code was sent twice the earlier line is
    // applied last and its answer stays.
    for (int i = codes.size() - 1; i >= 0; --i) {
        const QStringList fields = splitQuotedList(lines.at(i));
        if (fields.size() < 3 || fields.first().isEmpty() || codes.at(i).isEmpty())
            continue;
        if (QrLinkTable::instance().update(codes.at(i), fields, documentKey))
            changed = true;
    }
    return changed;
}

QrLink findQrLink(const QByteArray &code)
{
    return QrLinkTable::instance().find(code, currentDocumentRelativePath());
}

} // namespace zt
