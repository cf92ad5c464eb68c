// The message with a link: the box with and without a page, and the page shown
// in the browser window without scripts and without a single request.

#include "support/testenv.h"

#include "common/dialogs/linkedmessage.h"
#include "common/webviews/browser.h"

#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest/QtTest>

using namespace zt;
using namespace zt::test;

namespace {

// File-scope state, because linkedmessageWatch is handed over as a plain function and cannot
// capture locals. The counter is set back to zero before the watched run.
int linkedmessageRequests = 0;
QString linkedmessageShownText;
QString linkedmessageTitle;

// Counts replies that finish, failed ones included, so a refused connection would raise the number
// too. The page is the context object, so the connection ends with it.
void linkedmessageWatch(Browser *browser)
{
    QWebPage *page = browser->currentView()->page();
    QObject::connect(page->networkAccessManager(), &QNetworkAccessManager::finished, page,
                     [](QNetworkReply *) { ++linkedmessageRequests; });
}

QStringList linkedmessageButtons(QWidget *modal)
{
    QStringList texts;
    for (QPushButton *button : modal->findChildren<QPushButton *>())
        texts << button->text();
    // Sorting frees the comparison from the order in which the box created its buttons: "OK" comes
    // before "Zobrazit".
    texts.sort();
    return texts;
}

} // namespace

class TestLinkedMessage : public QObject {
    Q_OBJECT

private slots:
    // A page alone is not enough: with an empty text no window opens, so there is nothing to
    // answer.
    void emptyTextShowsNothing()
    {
        ModalAnswerer answerer(clickButton(QMessageBox::Ok), 300);
        LinkedMessage{QString(), QByteArray("<html><body>x</body></html>")}.showMessageWithLink(nullptr, "T");
        QCOMPARE(answerer.answered(), 0);
    }

    void withoutPageNoShowButton()
    {
        QStringList buttons;
        // The captions are copied while the box is still open, before the click that closes it.
        ModalAnswerer answerer([&](QWidget *modal) {
            buttons = linkedmessageButtons(modal);
            qobject_cast<QMessageBox *>(modal)->button(QMessageBox::Ok)->click();
        });
        LinkedMessage{QStringLiteral("Chyba."), QByteArray()}.showMessageWithLink(nullptr, QStringLiteral("Titul"));
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(answerer.texts(), QStringList{"Chyba."});
        QCOMPARE(buttons, QStringList{"OK"});
    }

    void pageShownWithoutScriptsOrRequests()
    {
        LinkedMessage::setPageWindowHookForTest(linkedmessageWatch);
        linkedmessageRequests = 0;
        QStringList buttons;
        int step = 0;
        // Runs once per window: step 0 is the message box, step 1 the browser window. The final
        // value 2 shows that the second window did open.
        ModalAnswerer answerer([&](QWidget *modal) {
            if (step++ == 0) {
                buttons = linkedmessageButtons(modal);
                for (QPushButton *button : modal->findChildren<QPushButton *>())
                    if (button->text() == QLatin1String("Zobrazit"))
                        button->click();
                return;
            }
            auto *browser = qobject_cast<Browser *>(modal);
            QVERIFY(browser);
            QWebFrame *frame = browser->currentView()->page()->mainFrame();
            QTRY_VERIFY(frame->toPlainText().contains(QStringLiteral("Přihlášení")));
            // Replies finish through the event loop, so late requests get time to be counted
            // before the window closes.
            QTest::qWait(200);
            linkedmessageShownText = frame->toPlainText();
            linkedmessageTitle = frame->title();
            browser->reject();
        });
        answerer.setRepeat(true);
        // A script that ran would turn the title from "proxy" into "ran". The style sheet, the
        // picture and the inner frame are there to provoke requests.
        const QByteArray page = "<html><head><title>proxy</title>"
                                "<script>document.title = 'ran';</script>"
                                "<link rel=\"stylesheet\" href=\"http://127.0.0.1:9/s.css\"></head>"
                                "<body>Přihlášení k síti<img src=\"http://127.0.0.1:9/a.png\">"
                                "<iframe src=\"http://127.0.0.1:9/f.html\"></iframe></body></html>";
        LinkedMessage{QStringLiteral("Místo informací se stáhla stránka."), page}.showMessageWithLink(
            nullptr, QStringLiteral("Titul"));
        // Removed before the checks, since a failing QCOMPARE returns at once and would leave the
        // hook set.
        LinkedMessage::setPageWindowHookForTest(nullptr);
        QCOMPARE(step, 2);
        QCOMPARE(buttons, (QStringList{"OK", "Zobrazit"}));
        QVERIFY(linkedmessageShownText.contains(QStringLiteral("Přihlášení k síti")));
        QCOMPARE(linkedmessageTitle, QStringLiteral("proxy"));
        QCOMPARE(linkedmessageRequests, 0);
    }
};

ZT_TEST_MAIN(TestLinkedMessage)
#include "tst_linkedmessage.moc"
