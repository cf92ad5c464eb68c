#pragma once
// Addresses of the publisher's QR link service on link items: the link code
// after the service's prefix, and the process-wide table of what the web
// service said each code stands for (its target address, and per document the
// two texts given for it there).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

namespace zt {

// The prefix of the service's addresses: "qrLinkPrefix" of zt.ini, by default
// an HTTPS address of 18 bytes ending in "/".
QByteArray qrLinkPrefix();

// The code of an address of the service: the ASCII letters and digits after
// the prefix, at least one and nothing else; empty otherwise.
QByteArray qrLinkCode(const QByteArray &text);

struct QrLink {
    QString url;
    QString text1;
    QString text2;
};

class QrLinkTable {
public:
    struct Entry {
        QString url;
        // Document key -> (text1, text2).
        QHash<QString, QPair<QString, QString>> texts;
    };

    static QrLinkTable &instance();
    // True when the entry of the code changed.
    bool update(const QByteArray &code, const QStringList &fields, const QString &documentKey);
    QrLink find(const QByteArray &code, const QString &documentKey) const;
    // For tests: the table starts empty again.
    void clearForTests() { m_entries.clear(); }

private:
    QHash<QByteArray, Entry> m_entries;
};

// Fills the table from the answer lines of the codes sent (one line per code,
// same order; each a quoted list "url","text1","text2"); true when anything
// changed. Lists of different lengths change nothing.
bool updateQrLinks(const QList<QByteArray> &codes, const QStringList &lines, const QString &documentKey);
// The target of a code for the open document (currentDocumentRelativePath);
// three empty texts when the table does not know it.
QrLink findQrLink(const QByteArray &code);

} // namespace zt
