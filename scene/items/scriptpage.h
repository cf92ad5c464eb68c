#pragma once
// The hidden web page a page item runs its script in. The page reaches no
// network and no local files, loads no plug-ins, and its frame carries only the
// page script object "q" that the window supplies for the item (none without a
// window). Deleting the page ends the script's timers and callbacks.

#include <QObject>
#include <QPointer>
#include <QString>

class QWebPage;

namespace zt {

class ScriptPage : public QObject {
    Q_OBJECT
public:
    explicit ScriptPage(int itemId, QObject *parent = nullptr);
    ~ScriptPage() override;

    // Evaluates JavaScript in the page's frame; the result is discarded.
    void evaluate(const QString &script);
    QWebPage *page() const { return m_page; }
    int itemId() const { return m_itemId; }

private slots:
    void exposeScriptObject();

private:
    int m_itemId;
    QWebPage *m_page;
    QPointer<QObject> m_scriptObject;
};

} // namespace zt
