/*
 * Delays a piece of work until the page view stops painting: a waiter object filters the
 * viewport's events, each paint restarts the short timer, and whichever of the two timers ends
 * first runs the work. The waiter is a child of the context, so it goes with it, and its object
 * name tells that work is pending.
 */
#include "mainwindow/view/pagestill.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace zt {

int pageStillQuietMs = 500;
int pageStillLongestMs = 3000;

namespace {

class PageStillWaiter : public QObject {
public:
    PageStillWaiter(QWidget *viewport, QObject *context, std::function<void()> work)
        : QObject(context), m_viewport(viewport), m_work(std::move(work))
    {
        setObjectName(QStringLiteral("pageStillWaiter"));
        m_quiet.setSingleShot(true);
        m_longest.setSingleShot(true);
        connect(&m_quiet, &QTimer::timeout, this, &PageStillWaiter::run);
        connect(&m_longest, &QTimer::timeout, this, &PageStillWaiter::run);
        // Started once and not renewed by paints, so this bounds the wait; without a viewport it
        // is the only timer that runs.
        m_longest.start(pageStillLongestMs);
        if (m_viewport)
            m_viewport->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Each paint of the page starts the quiet moment anew.
        if (watched == m_viewport && event->type() == QEvent::Paint)
            m_quiet.start(pageStillQuietMs);
        return QObject::eventFilter(watched, event);
    }

private:
    void run()
    {
        if (!m_work)
            return;
        m_quiet.stop();
        m_longest.stop();
        if (m_viewport)
            m_viewport->removeEventFilter(this);
        // The work is moved out and the name cleared before the call, so that pageStillWorkPending
        // no longer finds this waiter while the work runs.
        const std::function<void()> work = std::move(m_work);
        m_work = nullptr;
        setObjectName(QString());
        deleteLater();
        work();
    }

    QPointer<QWidget> m_viewport;
    std::function<void()> m_work;
    QTimer m_quiet;
    QTimer m_longest;
};

} // namespace

bool pageStillWorkPending(const QObject *context)
{
    return context
           && context->findChild<QObject *>(QStringLiteral("pageStillWaiter"), Qt::FindDirectChildrenOnly);
}

void runWhenPageStill(QWidget *window, QObject *context, std::function<void()> work)
{
    if (!context || !work)
        return;
    auto *view = window ? window->findChild<QAbstractScrollArea *>(QStringLiteral("view")) : nullptr;
    new PageStillWaiter(view ? view->viewport() : nullptr, context, std::move(work));
}

} // namespace zt
