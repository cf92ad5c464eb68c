/*
 * Shows a download error and, on request, the page that came with it. A message without a page
 * goes through modalCritical; otherwise a box with an extra button runs first and a browser window
 * follows if that button was pressed.
 */
#include "common/dialogs/linkedmessage.h"

#include "common/dialogs/modaldialogs.h"
#include "common/webviews/browser.h"
#include "common/webviews/nonetworkaccessmanager.h"

#include <QMessageBox>
#include <QPushButton>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

namespace zt {

namespace {

void (*linkedmessagePageHook)(Browser *) = nullptr;

} // namespace

void LinkedMessage::setPageWindowHookForTest(void (*hook)(Browser *))
{
    linkedmessagePageHook = hook;
}

void LinkedMessage::showMessageWithLink(QWidget *parent, const QString &title) const
{
    if (text.isEmpty())
        return;
    if (page.isEmpty()) {
        modalCritical(parent, title, text, QMessageBox::Ok);
        return;
    }
    auto *box = new QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, parent,
                                Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QPushButton *show = box->addButton(QMessageBox::tr("Zobrazit"), QMessageBox::ActionRole);
    execDialogOnStack(box);
    // The buttons are compared before the box is deleted, because the box owns both of them.
    const bool wanted = box->clickedButton() == show;
    delete box;
    if (!wanted)
        return;
    // The page came from a server in place of data: it is shown as it is,
    // without running anything or asking for anything.
    auto *browser = new Browser(nullptr, QUrl(), QString());
    QWebView *view = browser->currentView();
    view->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    view->settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    view->settings()->setAttribute(QWebSettings::JavaEnabled, false);
    // The settings and the network manager must be in place before setHtml, which starts parsing
    // and loading at once.
    view->page()->setNetworkAccessManager(new NoNetworkAccessManager(view->page()));
    // The text ends at the first zero byte: of "abc", a zero and "def", "abc" is shown.
    const int zero = page.indexOf('\0');
    view->setHtml(QString::fromUtf8(zero < 0 ? page : page.left(zero)), QUrl(QStringLiteral("about:blank")));
    if (linkedmessagePageHook)
        linkedmessagePageHook(browser);
    execDialogOnStack(browser);
    delete browser;
}

} // namespace zt
