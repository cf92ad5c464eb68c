// The news driver of the main window: general news at start and for a new
// real user, the open title's news after it was opened; one getNews request
// and one "Důležité sdělení" at a time, each request dropped when the user or
// the title changed before its answer came.

#include "mainwindow/web/webcommands.h"

#include "mainwindow/web/newsrequest.h"
#include "mainwindow/web/webhost.h"

#include "common/dialogs/modaldialogs.h"
#include "config/scrivosettings.h"
#include "dialogs/news/newsdialog.h"
#include "net/service/fieldencoding.h"

#include <QDateTime>

namespace zt {

namespace {

// Bit 1: general news wanted; bit 2: the open title's news wanted.
int newsdriverFlags = 0;

// Anonymous users get no news for half an hour after closing the window.
constexpr qint64 newsdriverQuietMs = 1799999;

} // namespace

int WebCommands::newsRequestFlags()
{
    return newsdriverFlags;
}

NewsDialog *WebCommands::newsWindow() const
{
    return m_newsWindow.data();
}

void WebCommands::queueShowNews()
{
    newsdriverFlags |= 1;
    QMetaObject::invokeMethod(m_host->window(), "slot_showNews", Qt::QueuedConnection);
}

void WebCommands::queueDocumentNews()
{
    newsdriverFlags |= 2;
    QMetaObject::invokeMethod(m_host->window(), "slot_showNews", Qt::QueuedConnection);
}

void WebCommands::showNews()
{
    if (m_newsWindow)
        return;
    if (m_newsRequest) {
        if (m_newsRequest->service.state() < 3)
            return;
        std::unique_ptr<NewsRequest> request(m_newsRequest);
        m_newsRequest = nullptr;
        if (request->service.state() == 9 && request->key.isCurrent()) {
            m_newsRunning = false;
            bool hasPages = false;
            auto *dialog = new NewsDialog(request->key, fieldText(request->service.results.value(0)).toUtf8(),
                                          &hasPages, dialogParentWindow());
            if (hasPages) {
                QObject::connect(dialog, SIGNAL(firstPageReady()), m_host->window(), SLOT(slot_showNewsReady()),
                                 Qt::QueuedConnection);
                QObject::connect(dialog, SIGNAL(linkOpened(QUrl)), m_host->window(), SLOT(slot_openLink(QUrl)));
                m_newsWindow = dialog;
                return;
            }
            delete dialog;
        }
    }
    if (newsdriverFlags == 0)
        return;
    bool forDocument = false;
    if (newsdriverFlags & 1) {
        newsdriverFlags &= ~1;
    } else {
        newsdriverFlags = 0;
        forDocument = true;
    }
    const NewsKey key = NewsKey::current(forDocument);
    if (key.anonymous) {
        bool ok = false;
        const qint64 closed = settings() ? settings()->value(QStringLiteral("newsCloseAnon")).toLongLong(&ok) : 0;
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (ok && closed <= now && now <= closed + newsdriverQuietMs) {
            newsdriverFlags = 0;
            return;
        }
    }
    auto *request = new NewsRequest(key, m_host->window());
    request->service.calls.append(
        Service2::op_getNews(Service2::clientVersionString(), key.documentKey, key.anonymous));
    if (!request->service.start(key.passwordDigest, key.login)) {
        delete request;
        return;
    }
    QObject::connect(&request->service, SIGNAL(finished()), m_host->window(), SLOT(slot_showNews()),
                     Qt::QueuedConnection);
    m_newsRequest = request;
}

void WebCommands::showNewsReady()
{
    if (!m_newsWindow || m_newsRunning)
        return;
    QPointer<NewsDialog> dialog = m_newsWindow;
    if (!dialog->key().isCurrent()) {
        delete dialog.data();
    } else {
        m_newsRunning = true;
        execModalDialog(dialog);
        if (dialog) {
            if (dialog->key().anonymous && settings())
                settings()->setValue(QStringLiteral("newsCloseAnon"), QDateTime::currentMSecsSinceEpoch());
            delete dialog.data();
        }
    }
    m_newsWindow = nullptr;
    QMetaObject::invokeMethod(m_host->window(), "slot_showNews", Qt::QueuedConnection);
}

} // namespace zt
