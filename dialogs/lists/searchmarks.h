#pragma once
// Marking and replacing a search text inside an item's HTML. The HTML is
// loaded into an off-screen web page with scripts and plug-ins off and every
// request refused, so that none of the item's own scripts, handlers or
// addresses runs; only the program's own marking script runs afterwards, and
// it alone reaches the bridge object "theobj".

#include <QObject>
#include <QString>

class QWebFrame;
class QWebPage;

namespace zt {

// What the marking script asks for: the search text, the comment mark that
// brackets a hit while it works, the mode (0 mark, 1 replace) and the
// replacement.
class ButtonSelectJavaScriptObject : public QObject {
    Q_OBJECT
public:
    ButtonSelectJavaScriptObject(const QString &search, int mode, const QString &replacement, const QString &mark);
    ~ButtonSelectJavaScriptObject() override;

    Q_INVOKABLE QString filtrText() const { return m_filtrText; }
    Q_INVOKABLE QString commentMark() const { return m_commentMark; }
    Q_INVOKABLE int replaceMode() const { return m_replaceMode; }
    Q_INVOKABLE QString replaceNewText() const { return m_replaceNewText; }

    QWebPage *page() const { return m_page; }
    QWebFrame *frame() const { return m_frame; }

private:
    QString m_filtrText;
    qint32 m_replaceMode;
    QString m_replaceNewText;
    QWebPage *m_page;
    QWebFrame *m_frame;
    QString m_commentMark;
};

// "qT" and the smallest number n >= 0 such that "qT<n>" occurs nowhere in html.
QString searchCommentMark(const QString &html);
// The HTML with every hit of the search text (not case-sensitive) wrapped in
// yellow spans (mode 0) or replaced by the replacement (mode 1: the new text
// goes into the hit's first text node, its other text nodes are emptied).
QString markSearchHits(const QString &html, const QString &search, int mode, const QString &replacement);
// Every hit replaced: a plain text (no markup) as plain text, its line
// breaks kept; HTML through markSearchHits.
QString replaceSearchHits(const QString &source, const QString &search, const QString &replacement);
// -1 when the search text occurs nowhere in the HTML's text; otherwise 1 when
// its body holds a MATH element, else 0.
int searchHitMathCheck(const QString &html, const QString &search);

} // namespace zt
