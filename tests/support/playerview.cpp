/*
 * Drives an exercise player in a web view and prepares the files it plays. A test makes a document
 * current with currentPlayerDocument(), writes an exercise into it and opens it through the local
 * server with playExerciseFolder(), then reads the page by script and acts on it with real mouse
 * and key events. The page's own ZtPlayer.state tells when it is ready.
 */
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/browsernetworkaccess.h"
#include "common/webviews/browserpage.h"
#include "common/webviews/loopbackserver.h"
#include "common/webviews/pagesockets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QUrl>
#include <QWebFrame>

namespace zt::test {

PlayerView::PlayerView(int width, int height)
{
    page = new BrowserPage(&view);
    closePageSockets(page);
    page->setNetworkAccessManager(new BrowserNetworkAccess(page));
    view.setPage(page);
    view.resize(width, height);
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
    // "none" means that the page has not defined ZtPlayer, as before its scripts have run.
    return js(QStringLiteral("window.ZtPlayer ? ZtPlayer.state : 'none'")).toString();
}

bool PlayerView::shown(const QString &selector) const
{
    // The selector is set between single quotes here, in count() and in centre(), so it must not
    // contain one itself; write attribute values with double quotes. elementText() has no such
    // limit.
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
    // A null point, (0, 0), stands for a missing element, and click() relies on that.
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
    // The name is the aria-label, or the class attribute where there is no label. With nothing
    // focused the body is the active element, which gives an empty string.
    return js(QStringLiteral("(function(){var e=document.activeElement;if(!e||e===document.body)return '';"
                             "return e.getAttribute('aria-label')||e.className;})()"))
        .toString();
}

// Looks before each Tab, so an element already focused costs no key press and one 39 Tabs away is
// the last that can be found. The limit ends the search when the name never comes up.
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
    // A JSON document holds an array or an object, not a bare string, so the text is wrapped in an
    // array and the script takes its first item: it's becomes ["it's"][0]. JSON does the escaping
    // of quotes, backslashes and line breaks. The result brings its own quotes, so place it in a
    // script without any around it.
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)) + QStringLiteral("[0]");
}

bool writeFixtureFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write counts as failure too.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

bool writeFixturePicture(const QString &path, const QColor &colour)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage img(400, 300, QImage::Format_RGB32);
    img.fill(colour);
    // The image format follows from the path's suffix, so a path without a known one fails.
    return img.save(path);
}

} // namespace zt::test

// ---- playing an exercise folder through the local server ----------------
namespace zt::test {

// Returns the folder of the new document, or an empty string when it could not be made; in that
// case the current document is left as it was.
QString currentPlayerDocument(const QString &name)
{
    const QString folder = TestEnv::freshDir(QStringLiteral("docs")) + QLatin1Char('/') + name;
    QFile title(folder + QStringLiteral("/titul.zt"));
    if (!QDir().mkpath(folder) || !title.open(QIODevice::WriteOnly) || title.write("SQLite format 3") <= 0)
        return QString();
    setCurrentDocumentDir(folder, 0);
    return folder;
}

std::unique_ptr<PlayerView> playExerciseFolder(const QString &documentFolder, const QString &exercise,
                                               const QString &templateName, const QByteArray &config,
                                               const QString &configName)
{
    // For exercise "ex1" and template "T" the configuration goes to
    // "swf/user_swf/ex1/T_sample.xml" unless configName names another file, and the page asked for
    // is "swf/user_swf/ex1/T.html". Only the configuration is written here.
    const QString relative = QStringLiteral("swf/user_swf/") + exercise;
    QDir().mkpath(documentFolder + QLatin1Char('/') + relative);
    QFile file(documentFolder + QLatin1Char('/') + relative + QLatin1Char('/')
               + (configName.isEmpty() ? templateName + QStringLiteral("_sample.xml") : configName));
    if (!file.open(QIODevice::WriteOnly) || file.write(config) != config.size())
        return nullptr;
    // Flushes the buffered bytes to disk before the page can ask for them.
    file.close();
    auto v = std::make_unique<PlayerView>();
    v->view.load(QUrl(localServerUrl(0, templateName, relative + QLatin1Char('/') + templateName
                                                          + QStringLiteral(".html"))));
    (void)QTest::qWaitFor([&] { return v->state() != QLatin1String("loading") && v->state() != QLatin1String("none"); },
                    15000);
    return v;
}

QString elementText(const PlayerView &v, const QString &selector)
{
    return v.js(QStringLiteral("(function(){var e=document.querySelector(%1);return e?e.textContent:null;})()")
                    .arg(scriptLiteral(selector)))
        .toString();
}

int soundPlays(const PlayerView &v, const QString &file)
{
    // Compares the last part of each audio element's address, so "ding.mp3" matches whatever
    // folder it lies in. The address is a resolved URL, where a space reads "%20". The first match
    // supplies the count from its data-plays attribute; no match gives 0.
    return v.js(QStringLiteral("(function(){var a=[].filter.call(document.querySelectorAll('audio'),"
                               "function(x){return x.src.split('/').pop()===%1;});"
                               "return a.length?parseInt(a[0].getAttribute('data-plays'),10):0;})()")
                    .arg(scriptLiteral(file)))
        .toInt();
}

} // namespace zt::test
