#include "scene/items/text/textpagepool.h"

#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVector>
#include <QWebFrame>
#include <QWebHistory>
#include <QWebPage>
#include <QWebSettings>

#include <algorithm>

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
    // The pages warmUp still makes, and its timer.
    int warmWanted = 0;
    QPointer<QTimer> warmTimer;
    // A text was laid out and painted already: by warmUp's first page, or
    // by the item of a page given back.
    bool engineStarted = false;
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
            if (textpagepoolState().warmTimer)
                textpagepoolState().warmTimer->stop();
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

// One page for a text item to come, made while the program waits. The first
// one lays out and paints a sample text, which loads what the engine loads for
// its first text (its libraries, the fonts, the painting).
void textpagepoolWarmOne()
{
    TextPagePoolState &state = textpagepoolState();
    if (state.closing || state.pages.size() >= std::min(state.warmWanted, int(TextPagePool::maxKept)))
        return;
    auto *page = new QWebPage;
    closePageSockets(page);
    page->setNetworkAccessManager(textpagepoolNoNetwork());
    page->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    page->settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    if (!state.engineStarted) {
        state.engineStarted = true;
        const QSize size(160, 40);
        page->setViewportSize(size);
        page->mainFrame()->setHtml(QStringLiteral("<p>Aa <b>Bb</b> <i>Cc</i> 123</p>"), QUrl());
        QImage sample(size, QImage::Format_ARGB32_Premultiplied);
        sample.fill(Qt::transparent);
        QPainter painter(&sample);
        page->mainFrame()->render(&painter);
        painter.end();
    }
    page->mainFrame()->setHtml(QString(), QUrl());
    // Not replaced in place: a text put in place into a page that never
    // held one keeps some 28 MB more for good than a text loaded afresh, so
    // the first text in it loads as in a new page.
    TextPagePool::setReplaceableInPlace(page, false);
    page->history()->clear();
    page->setViewportSize(QSize(0, 0));
    state.pages.append(page);
    if (state.pages.size() < std::min(state.warmWanted, int(TextPagePool::maxKept)) && state.warmTimer) {
        state.warmTimer->setInterval(0);
        state.warmTimer->start();
    }
}

} // namespace

void TextPagePool::warmUp(int pages, int delayMs)
{
    TextPagePoolState &state = textpagepoolState();
    if (state.closing || !QCoreApplication::instance())
        return;
    // The pool's own timer also sets up the end of the program.
    textpagepoolTimer();
    state.warmWanted = std::max(state.warmWanted, std::max(1, pages));
    if (!state.warmTimer) {
        state.warmTimer = new QTimer(QCoreApplication::instance());
        state.warmTimer->setSingleShot(true);
        QObject::connect(state.warmTimer.data(), &QTimer::timeout, [] { textpagepoolWarmOne(); });
    }
    state.warmTimer->setInterval(std::max(0, delayMs));
    state.warmTimer->start();
}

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
    state.engineStarted = true;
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
