#include "scene/items/text/textpagepool.h"

#include "common/webviews/nonetworkaccessmanager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebPage>

namespace zt {

namespace {

const char textpagepoolReplaceableProperty[] = "zt_textReplaceableInPlace";

// Emptying waits this long after the last page came back (the next page is
// painted by then), then empties one page per pass of the event loop, so that
// input and painting go first.
constexpr int textpagepoolEmptyDelayMs = 500;

struct TextPagePoolState {
    QVector<QWebPage *> pages;
    // The kept pages that still hold the content of their last item.
    QVector<QWebPage *> toEmpty;
    QPointer<QTimer> timer;
    QPointer<QNetworkAccessManager> noNetwork;
    // The program is ending: pages given back are deleted at once.
    bool closing = false;
};

TextPagePoolState &textpagepoolState()
{
    static TextPagePoolState state;
    return state;
}

void textpagepoolEmptyOne()
{
    TextPagePoolState &state = textpagepoolState();
    if (state.toEmpty.isEmpty())
        return;
    QWebPage *page = state.toEmpty.takeFirst();
    page->mainFrame()->setHtml(QString(), QUrl());
    TextPagePool::setReplaceableInPlace(page, true);
    page->history()->clear();
    // The view that takes the page next has no size yet and sizes the page to
    // it; sized now, the page is laid out for that here rather than while the
    // next page of texts is being built.
    page->setViewportSize(QSize(0, 0));
    if (!state.toEmpty.isEmpty() && state.timer) {
        state.timer->setInterval(0);
        state.timer->start();
    }
}

QTimer *textpagepoolTimer()
{
    TextPagePoolState &state = textpagepoolState();
    if (!state.timer) {
        state.timer = new QTimer(QCoreApplication::instance());
        state.timer->setSingleShot(true);
        QObject::connect(state.timer.data(), &QTimer::timeout, [] { textpagepoolEmptyOne(); });
        // The pages go before the program's end, while WebKit still runs.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
            textpagepoolState().closing = true;
            TextPagePool::clear();
        });
    }
    return state.timer.data();
}

// The one network access of kept pages: it refuses every request, so that a
// page no item shows reads nothing.
QNetworkAccessManager *textpagepoolNoNetwork()
{
    TextPagePoolState &state = textpagepoolState();
    if (!state.noNetwork)
        state.noNetwork = new NoNetworkAccessManager(QCoreApplication::instance());
    return state.noNetwork.data();
}

} // namespace

QWebPage *TextPagePool::take()
{
    TextPagePoolState &state = textpagepoolState();
    if (state.pages.isEmpty())
        return nullptr;
    QWebPage *page = state.pages.takeLast();
    state.toEmpty.removeOne(page);
    return page;
}

void TextPagePool::give(QWebPage *page)
{
    if (!page)
        return;
    TextPagePoolState &state = textpagepoolState();
    page->setParent(nullptr);
    page->triggerAction(QWebPage::Stop);
    // Whoever listened to the page or its frame listened for the item gone.
    QObject::disconnect(page, nullptr, nullptr, nullptr);
    if (state.pages.size() >= maxKept || state.closing || !QCoreApplication::instance()) {
        delete page;
        return;
    }
    page->setNetworkAccessManager(textpagepoolNoNetwork());
    page->history()->clear();
    state.pages.append(page);
    state.toEmpty.append(page);
    QTimer *timer = textpagepoolTimer();
    timer->setInterval(textpagepoolEmptyDelayMs);
    timer->start();
}

int TextPagePool::size()
{
    return textpagepoolState().pages.size();
}

int TextPagePool::notYetEmptied()
{
    return textpagepoolState().toEmpty.size();
}

bool TextPagePool::isReplaceableInPlace(const QWebPage *page)
{
    return page && page->property(textpagepoolReplaceableProperty).toBool();
}

void TextPagePool::setReplaceableInPlace(QWebPage *page, bool on)
{
    if (page)
        page->setProperty(textpagepoolReplaceableProperty, on);
}

void TextPagePool::clear()
{
    TextPagePoolState &state = textpagepoolState();
    const QVector<QWebPage *> pages = state.pages;
    state.pages.clear();
    state.toEmpty.clear();
    qDeleteAll(pages);
}

} // namespace zt
