// test-needs: xvfb
// A linked-document item on a page of a title: a click shows its document in
// a second zt3, at the page that the item's sync id names, with a state file
// of its own. The pages that window reports do not move the title's workbook
// strip, which follows only the workbook's own window: shown through the
// workbook button, its page is marked in the strip as it turns. Closing the
// title's window ends both other windows, which have no changes, and leaves
// no segment.

#include "support/emptydocument.h"
#include "support/testenv.h"
#include "documentwindows.h"
#include "programprobe.h"
#include "xwindows.h"

#include "common/parsing/packedtext.h"
#include "mainwindow/handover/handoversegment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

using zt::test::TestEnv;
using zt::xtest::XClient;

namespace {

// The cell labels of the strip in the state, the highlighted one with "*".
QString linkeddocumentprogramStrip(const QMap<QString, QString> &state, const QString &strip)
{
    QStringList labels;
    for (const QString &cell : state.value(strip).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        labels << cell.section(QLatin1Char('@'), 0, 0);
    return labels.join(QLatin1Char(' '));
}

// The mailbox of the segment, read as the partners read it; "(none)" when the
// segment is not there.
QByteArray linkeddocumentprogramMailbox(const QString &key)
{
    zt::HandOverSegment segment(key);
    if (!segment.attach())
        return QByteArrayLiteral("(none)");
    char *mailbox = zt::lockHandOverMailbox(&segment);
    if (!mailbox)
        return QByteArrayLiteral("(none)");
    const QByteArray text = segment.mailboxText(mailbox);
    segment.unlock();
    return text;
}

const QColor linkeddocumentprogramMark(0x20, 0xc0, 0x40);

} // namespace

class TestLinkedDocumentProgram : public zt::xtest::DocumentWindowTest {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(useOwnProgramTree()); }

    void linkedDocumentOpensAtItsSyncId()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        // The linked document: three pages, each with a sync id of its own.
        const QString linked = ownDocuments() + QStringLiteral("odkaz/odkaz.zt");
        QVERIFY(QDir().mkpath(QFileInfo(linked).absolutePath()));
        zt::test::writeEmptyDocument(linked, QStringLiteral("Odkaz"), QSize(), 3);
        QVERIFY(zt::xtest::execStatements(linked, {QStringLiteral("update pages set sync_id = 'strana' || ord")}));
        const QList<QVariantMap> target =
            zt::xtest::readRows(linked, QStringLiteral("select ord from pages where sync_id = 'strana2'"));
        QCOMPARE(target.size(), 1);
        const QString targetOrd = target.first().value(QStringLiteral("ord")).toString();
        const QList<QVariantMap> first = zt::xtest::readRows(linked, QStringLiteral("select min(ord) as o from pages"));
        QVERIFY(first.value(0).value(QStringLiteral("o")).toString() != targetOrd);

        // The title's workbook, three pages; the linked document's page that
        // the item names has the id of one of them.
        const QString workbook = ownDocuments() + QStringLiteral("sesit/sesit.zt");
        QVERIFY(QDir().mkpath(QFileInfo(workbook).absolutePath()));
        zt::test::writeEmptyDocument(workbook, QStringLiteral("Sešit"), QSize(), 3);
        const QList<QVariantMap> targetId =
            zt::xtest::readRows(linked, QStringLiteral("select id from pages where sync_id = 'strana2'"));
        QCOMPARE(zt::xtest::readRows(workbook, QStringLiteral("select id from pages where id = %1")
                                                   .arg(targetId.value(0).value(QStringLiteral("id")).toInt()))
                     .size(),
                 1);

        // The title: a mark to find its page by, and the item naming the
        // linked document's second page.
        const QString title = ownDocuments() + QStringLiteral("titul/titul.zt");
        QVERIFY(QDir().mkpath(QFileInfo(title).absolutePath()));
        zt::test::writeEmptyDocument(title, QStringLiteral("Titul"));
        QVERIFY(zt::xtest::execStatements(
            title, {QStringLiteral("update documents set assoc_zt_file = 'documents/sesit/sesit.zt'")}));
        const QString region = QStringLiteral("OpenPageSyncId:") + QString::fromLatin1(zt::packText6("strana2"));
        QVERIFY(zt::xtest::execStatements(
            title, {QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, brush_color, "
                                   "pen_color, pen_width) values((select min(id) from pages), 'rect', 40, 40, 400, "
                                   "300, 65, '#ff20c040', '#ff20c040', 0)"),
                    QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, region) "
                                   "values((select min(id) from pages), 'zt', 600, 400, 64, 64, 112, "
                                   "'documents/odkaz/odkaz.zt', '%1')")
                        .arg(region)}));

        QProcess program;
        const unsigned long titleWindow = startInWindow(x, program, title, ownProgramTree, QStringLiteral("title"));
        QVERIFY(titleWindow);
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, linkeddocumentprogramMark, QRect(40, 40, 400, 300));
        QVERIFY2(page.isValid(), "the title's page is not on the screen");
        const QPoint item = page.at(632, 432);

        QVERIFY(zt::xtest::clickOnScreen(x, item));
        const QMap<QString, QString> child = zt::xtest::waitForShownPage(childProbe(linked));
        QCOMPARE(child.value(QStringLiteral("document")), linked);
        QCOMPARE(child.value(QStringLiteral("handOver")), QStringLiteral("1"));
        QCOMPARE(child.value(QStringLiteral("pageOrd")), targetOrd);
        QCOMPARE(waitForProbe(QStringLiteral("childProcesses"), QStringLiteral("1"))
                     .value(QStringLiteral("childProcesses")),
                 QStringLiteral("1"));
        const QString key = zt::xtest::handOverKeyOf(linked);
        QVERIFY2(!key.isEmpty(), "no child process with a hand-over key");
        const unsigned long linkedWindow = x.waitForWindow(QStringLiteral("Quorvane - odkaz.zt"), 20000);
        QVERIFY(linkedWindow);
        QVERIFY(x.fitToScreenAsAsked(linkedWindow));
        zt::xtest::saveScreenshot(x, QStringLiteral("linkeddocument-second.png"));

        // Its page report, once the title's window has taken it from the
        // mailbox, leaves the workbook strip unmarked.
        QByteArray box;
        for (int waited = 0; waited < 20000; waited += 50) {
            box = linkeddocumentprogramMailbox(key);
            if (!box.startsWith('<'))
                break;
            QThread::msleep(50);
        }
        QVERIFY2(!box.startsWith('<') && box != "(none)", box.constData());
        QCOMPARE(linkeddocumentprogramStrip(stateNow(), QStringLiteral("assocPageScroll")), QStringLiteral("1 2 3"));

        // The workbook in a window of its own: its pages are marked.
        command("invoke slot_switchZTFileBtn_clicked");
        ++commandsSent;
        const QString workbookProbe = childProbe(workbook);
        const QString workbookCommands = childCommands(workbook);
        QCOMPARE(zt::xtest::waitForShownPage(workbookProbe).value(QStringLiteral("document")), workbook);
        const auto stripIs = [this](const QString &labels) {
            return linkeddocumentprogramStrip(stateWhen([&](const QMap<QString, QString> &state) {
                                                  return linkeddocumentprogramStrip(
                                                             state, QStringLiteral("assocPageScroll"))
                                                         == labels;
                                              }),
                                              QStringLiteral("assocPageScroll"));
        };
        QCOMPARE(stripIs(QStringLiteral("*1 2 3")), QStringLiteral("*1 2 3"));
        const QString workbookKey = zt::xtest::handOverKeyOf(workbook);
        QVERIFY(!workbookKey.isEmpty());
        for (int turn = 0; turn < 2; ++turn)
            QVERIFY(zt::xtest::appendCommand(workbookCommands, "invoke on_actionNextPage_triggered"));
        QCOMPARE(zt::xtest::waitForProbe(workbookProbe, QStringLiteral("pageOrd"), QStringLiteral("3"))
                     .value(QStringLiteral("pageOrd")),
                 QStringLiteral("3"));
        QCOMPARE(stripIs(QStringLiteral("1 2 *3")), QStringLiteral("1 2 *3"));
        zt::xtest::saveScreenshot(x, QStringLiteral("linkeddocument-workbook.png"));

        QVERIFY(closeUnchanged(x, program, titleWindow));
        QVERIFY2(zt::xtest::handOverKeyOf(linked).isEmpty(), "the linked document's process is still running");
        QVERIFY2(zt::xtest::handOverKeyOf(workbook).isEmpty(), "the workbook's process is still running");
        for (const QString &used : {key, workbookKey})
            QVERIFY2(!zt::xtest::handOverSegmentLeft(used), "a hand-over segment is left");
    }
};

QTEST_MAIN(TestLinkedDocumentProgram)
#include "tst_linkeddocumentprogram.moc"
