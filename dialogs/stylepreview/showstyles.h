#pragma once
// "Náhled css stylů": one row per class of a style sheet, the class name
// beside a sample sentence in that class. A click on a row reports the class
// to the parent's slot cssStyleSelected(QString), queued, so the parent gets
// it after the page's click handler has returned. Without a parent nothing is
// reported. The page runs only its click handlers and loads nothing.

#include "dialogs/stylepreview/showstylesjs.h"

#include <QDialog>

class QWebView;

namespace zt {

class ShowStyles : public QDialog {
    Q_OBJECT
public:
    ShowStyles(const QString &styleSheet, QWidget *parent = nullptr);
    ~ShowStyles() override;

    QWebView *webView() const { return m_webView; }
    ShowStylesJS *bridge() { return &m_bridge; }

private slots:
    void slot_windowObjectCleared();

private:
    QWebView *m_webView = nullptr;
    ShowStylesJS m_bridge;
    bool m_bridgeShown = false;
};

} // namespace zt
