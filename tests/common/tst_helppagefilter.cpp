// Help keys of dialogs: F1 and what's-this queries open the dialog's page through
// the help route, a dialog without a page gets the request back, and the
// what's-this mode is left at once. Without a handler installed, the page reaches
// the program-wide help viewer (a recording script here).

#include "support/testenv.h"

#include "common/dialogs/helpassistant.h"
#include "common/dialogs/helppagefilter.h"
#include "common/dialogs/helppagehook.h"

#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QWhatsThis>

using zt::test::TestEnv;

namespace {

// Feeds events to a HelpPageFilter, directly or through this dialog, and checks its return value
// and the pages it asks for. Most tests collect those pages with a handler; the last one leaves
// the handler unset and reads what a shell script wrote to disk. Handler and viewer program
// outlast a test, so they are reset.
class HelpDialog : public QDialog {
public:
    explicit HelpDialog(const QString &page) : help(page) {}
    QList<bool> answers;

protected:
    bool event(QEvent *e) override
    {
        // Both branches hand the event to the filter once; only the answers to key presses and
        // queries are kept, so the key release that keyClick also sends adds no entry.
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::QueryWhatsThis)
            answers.append(help.handleEvent(e));
        else
            help.handleEvent(e);
        // The answer does not stop the event: QDialog gets it either way.
        return QDialog::event(e);
    }

private:
    zt::HelpPageFilter help;
};

// A file that is not there yet reads as empty, which lets QTRY_COMPARE poll until the script has
// created it.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestHelpPageFilter : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        // Runs after every test and data row. The handlers installed below capture a local list by
        // reference, so none may outlive its function; an empty one also restores the route to the
        // viewer.
        zt::setHelpPageHandler(zt::HelpPageHandler());
    }

    void events_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("eventKind"); // 0 F1, 1 what's-this query, 2 other key, 3 other event
        QTest::addColumn<bool>("answer");
        QTest::addColumn<QStringList>("shown");
        const QString page = QStringLiteral("pages/insgen.html#dragdrop");
        QTest::newRow("F1 with a page") << page << 0 << false << QStringList{page};
        QTest::newRow("query with a page") << page << 1 << false << QStringList{page};
        QTest::newRow("F2 with a page") << page << 2 << false << QStringList();
        QTest::newRow("other event with a page") << page << 3 << false << QStringList();
        QTest::newRow("F1 without a page") << QString() << 0 << true << QStringList();
        QTest::newRow("query without a page") << QString() << 1 << true << QStringList();
        QTest::newRow("F2 without a page") << QString() << 2 << false << QStringList();
        QTest::newRow("other event without a page") << QString() << 3 << false << QStringList();
    }
    void events()
    {
        QFETCH(QString, page);
        QFETCH(int, eventKind);
        QFETCH(bool, answer);
        QFETCH(QStringList, shown);
        QStringList requests;
        zt::setHelpPageHandler([&](const QString &p) { requests.append(p); });
        zt::HelpPageFilter filter(page);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
        QHelpEvent query(QEvent::QueryWhatsThis, QPoint(1, 1), QPoint(1, 1));
        QEvent other(QEvent::Show);
        // The order must match the eventKind numbers of the table: 2 picks the F2 press.
        QEvent *events[] = {&f1, &query, &f2, &other};
        QCOMPARE(filter.handleEvent(events[eventKind]), answer);
        QCOMPARE(requests, shown);
    }

    void whatsThisModeIsLeft()
    {
        QStringList requests;
        zt::setHelpPageHandler([&](const QString &p) { requests.append(p); });
        for (const QString &page : {QStringLiteral("pages/prop.html#pageprop"), QString()}) {
            zt::HelpPageFilter filter(page);
            // The mode is really entered, since the event built by hand below would not turn it on
            // and the last check would then hold without the filter.
            QWhatsThis::enterWhatsThisMode();
            QVERIFY(QWhatsThis::inWhatsThisMode());
            QEvent enter(QEvent::EnterWhatsThisMode);
            QCOMPARE(filter.handleEvent(&enter), false);
            QVERIFY(!QWhatsThis::inWhatsThisMode());
        }
        QVERIFY(requests.isEmpty());
    }

    void f1InDialog()
    {
        QStringList requests;
        zt::setHelpPageHandler([&](const QString &p) { requests.append(p); });
        HelpDialog withPage(QStringLiteral("pages/filemenu.html#prop"));
        QTest::keyClick(&withPage, Qt::Key_F1);
        QCOMPARE(requests, QStringList{QStringLiteral("pages/filemenu.html#prop")});
        QCOMPARE(withPage.answers, QList<bool>{false});

        HelpDialog without{QString()};
        QTest::keyClick(&without, Qt::Key_F1);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(without.answers, QList<bool>{true});
    }

    // With no handler installed the page goes to the help viewer itself.
    void defaultRouteReachesViewer()
    {
        const QString dir = TestEnv::freshDir(QStringLiteral("viewer"));
        const QString script = dir + QStringLiteral("/viewer.sh");
        QFile f(script);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The script moves to its own folder, so both files land in dir; cat then takes over the
        // process and copies standard input until it is closed.
        f.write("#!/bin/sh\ncd \"$(dirname \"$0\")\"\necho start >> starts\nexec cat >> stdin\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        zt::setHelpViewerProgramForTest(script);

        HelpDialog without{QString()};
        QTest::keyClick(&without, Qt::Key_F1);
        // Nothing signals that a viewer was not started, so a wrong start gets 200 ms to leave its
        // mark.
        QTest::qWait(200);
        QVERIFY(!QFile::exists(dir + QStringLiteral("/starts")));

        HelpDialog withPage(QStringLiteral("pages/editmenu.html#align"));
        QTest::keyClick(&withPage, Qt::Key_F1);
        QTest::keyClick(&withPage, Qt::Key_F1);
        QTRY_COMPARE(readAll(dir + QStringLiteral("/stdin")),
                     QByteArray("SetSource qthelp://cz.quorvane/help/pages/editmenu.html#align\n"
                                "SetSource qthelp://cz.quorvane/help/pages/editmenu.html#align\n"));
        // No waiting is needed: the script writes starts before cat copies the first command. One
        // line for two key presses means that the second reused the running viewer.
        QCOMPARE(readAll(dir + QStringLiteral("/starts")), QByteArray("start\n"));
        zt::setHelpViewerProgramForTest(QString());
    }
};

ZT_TEST_MAIN(TestHelpPageFilter)
#include "tst_helppagefilter.moc"
