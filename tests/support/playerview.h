#pragma once
// An exercise player's page in a web view of the program's kind (its own
// network access with the run's secret for the local server, the page's
// sockets closed), with what the player tests ask of it: scripts, elements
// shown or counted, clicks and keys as the pupil gives them.

#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/pagesockets.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebFrame>
#include <QWebView>

namespace zt::test {

// The text as a script's string literal.
inline QString playerviewLiteral(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) + QStringLiteral("[0]");
}

inline bool playerviewWrite(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A 400 x 300 picture of one colour.
inline bool playerviewPicture(const QString &path, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path);
}

struct PlayerView {
    QWebView view;
    BrowserPage *page = nullptr;
    PlayerView()
    {
        page = new BrowserPage(&view);
        closePageSockets(page);
        page->setNetworkAccessManager(new BrowserNetworkAccess(page));
        view.setPage(page);
        view.resize(1024, 768);
        view.show();
    }
    QWebFrame *frame() const { return page->mainFrame(); }
    QVariant js(const QString &script) const { return frame()->evaluateJavaScript(script); }
    QString state() const { return js(QStringLiteral("window.ZtPlayer ? ZtPlayer.state : 'none'")).toString(); }
    bool shown(const QString &selector) const
    {
        return js(QStringLiteral("(function(){var e=document.querySelector('%1');"
                                 "return !!e && e.offsetWidth>0 && getComputedStyle(e).visibility!=='hidden';})()")
                      .arg(selector))
            .toBool();
    }
    int count(const QString &selector) const
    {
        return js(QStringLiteral("document.querySelectorAll('%1').length").arg(selector)).toInt();
    }
    // The middle of the element in the view's pixels; null when there is none.
    QPoint centre(const QString &selector) const
    {
        const QVariantList at = js(QStringLiteral("(function(){var e=document.querySelector('%1');if(!e)return [];"
                                                  "var r=e.getBoundingClientRect();"
                                                  "return [r.left+r.width/2,r.top+r.height/2];})()")
                                       .arg(selector))
                                    .toList();
        return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint();
    }
    // A click of the mouse at the middle of the element, as the pupil clicks.
    bool click(const QString &selector)
    {
        const QPoint at = centre(selector);
        if (at.isNull())
            return false;
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }
    void key(Qt::Key key) { QTest::keyClick(&view, key); }
    QString focused() const
    {
        return js(QStringLiteral("(function(){var e=document.activeElement;if(!e||e===document.body)return '';"
                                 "return e.getAttribute('aria-label')||e.className;})()"))
            .toString();
    }
    // Tabs on until the control with the label (or class) has the focus;
    // false when a round of the page's controls does not reach it.
    bool tabTo(const QString &name)
    {
        for (int i = 0; i < 40; ++i) {
            if (focused() == name)
                return true;
            key(Qt::Key_Tab);
        }
        return false;
    }
};

} // namespace zt::test
