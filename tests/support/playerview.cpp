#include "support/playerview.h"

#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/pagesockets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QWebFrame>

namespace zt::test {

PlayerView::PlayerView()
{
    page = new BrowserPage(&view);
    closePageSockets(page);
    page->setNetworkAccessManager(new BrowserNetworkAccess(page));
    view.setPage(page);
    view.resize(1024, 768);
    view.show();
}

QWebFrame *PlayerView::frame() const
{
    return page->mainFrame();
}

QVariant PlayerView::js(const QString &script) const
{
    return frame()->evaluateJavaScript(script);
}

QString PlayerView::state() const
{
    return js(QStringLiteral("window.ZtPlayer ? ZtPlayer.state : 'none'")).toString();
}

bool PlayerView::shown(const QString &selector) const
{
    return js(QStringLiteral("(function(){var e=document.querySelector('%1');"
                             "return !!e && e.offsetWidth>0 && getComputedStyle(e).visibility!=='hidden';})()")
                  .arg(selector))
        .toBool();
}

int PlayerView::count(const QString &selector) const
{
    return js(QStringLiteral("document.querySelectorAll('%1').length").arg(selector)).toInt();
}

QPoint PlayerView::centre(const QString &selector) const
{
    const QVariantList at = js(QStringLiteral("(function(){var e=document.querySelector('%1');if(!e)return [];"
                                              "var r=e.getBoundingClientRect();"
                                              "return [r.left+r.width/2,r.top+r.height/2];})()")
                                   .arg(selector))
                                .toList();
    return at.size() == 2 ? QPoint(at[0].toInt(), at[1].toInt()) : QPoint();
}

bool PlayerView::click(const QString &selector)
{
    const QPoint at = centre(selector);
    if (at.isNull())
        return false;
    QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

void PlayerView::key(Qt::Key key)
{
    QTest::keyClick(&view, key);
}

QString PlayerView::focused() const
{
    return js(QStringLiteral("(function(){var e=document.activeElement;if(!e||e===document.body)return '';"
                             "return e.getAttribute('aria-label')||e.className;})()"))
        .toString();
}

bool tabTo(PlayerView &v, const QString &name)
{
    for (int i = 0; i < 40; ++i) {
        if (v.focused() == name)
            return true;
        v.key(Qt::Key_Tab);
    }
    return false;
}

QString scriptLiteral(const QString &text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) + QStringLiteral("[0]");
}

bool writeFixtureFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeFixturePicture(const QString &path, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(colour);
    return img.save(path);
}

} // namespace zt::test
