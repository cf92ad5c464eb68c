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

// The "-r" key of the running process that shows the document; empty when none.
QString linkeddocumentprogramKeyOf(const QString &documentPath)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &pid : pids) {
        QFile file(QStringLiteral("/proc/") + pid + QStringLiteral("/cmdline"));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> args = file.readAll().split('\0');
        const int d = args.indexOf("-d");
        const int r = args.indexOf("-r");
        if (d >= 0 && r >= 0 && d + 1 < args.size() && r + 1 < args.size()
            && QString::fromLocal8Bit(args.at(d + 1)) == documentPath)
            return QString::fromLocal8Bit(args.at(r + 1));
    }
    return QString();
}

} // namespace

class TestLinkedDocumentProgram : public zt::xtest::ProgramTest {
    Q_OBJECT

    QString m_store;
    QString m_program;

    QString documents() const { return m_store + QStringLiteral("/documents/"); }

private slots:
    void initTestCase()
    {
        m_program = zt::xtest::programTreeWithOwnDataStore(&m_store);
        QVERIFY(!m_program.isEmpty());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(TestEnv::freshDir(QStringLiteral("config"))));
        zt::xtest::suppressAdminWarning();
    }

    void linkedDocumentOpensAtItsSyncId()
    {
        XClient x;
        if (!zt::xtest::requireStageAndPointer(x))
            return;

        // The linked document: three pages, each with a sync id of its own.
        const QString linked = documents() + QStringLiteral("odkaz/odkaz.zt");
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
        const QString workbook = documents() + QStringLiteral("sesit/sesit.zt");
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
        const QString title = documents() + QStringLiteral("titul/titul.zt");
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
        probePath = TestEnv::freshDir(QStringLiteral("probe")) + QStringLiteral("/state.txt");
        commandsPath = TestEnv::freshDir(QStringLiteral("commands")) + QStringLiteral("/commands.txt");
        QVERIFY(zt::xtest::startStaged(program, {QStringLiteral("-d"), title}, probePath, commandsPath, m_program));
        QVERIFY(!zt::xtest::waitForShownPage(probePath).isEmpty());
        const unsigned long titleWindow = x.waitForWindow(QStringLiteral("Quorvane - titul.zt"), 20000);
        QVERIFY(titleWindow);
        QVERIFY(x.fitToScreenAsAsked(titleWindow));
        zt::xtest::waitForStillScreen(x);
        const zt::xtest::PageOnScreen page =
            zt::xtest::findPageOnScreen(x, linkeddocumentprogramMark, QRect(40, 40, 400, 300));
        QVERIFY2(page.isValid(), "the title's page is not on the screen");
        const QPoint item = page.at(632, 432);

        QVERIFY(zt::xtest::clickOnScreen(x, item));
        const QString childProbe = probePath + QStringLiteral(".odkaz");
        const QMap<QString, QString> child = zt::xtest::waitForShownPage(childProbe);
        QCOMPARE(child.value(QStringLiteral("document")), linked);
        QCOMPARE(child.value(QStringLiteral("handOver")), QStringLiteral("1"));
        QCOMPARE(child.value(QStringLiteral("pageOrd")), targetOrd);
        QCOMPARE(waitForProbe(QStringLiteral("childProcesses"), QStringLiteral("1"))
                     .value(QStringLiteral("childProcesses")),
                 QStringLiteral("1"));
        const QString key = linkeddocumentprogramKeyOf(linked);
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
        const QString workbookProbe = probePath + QStringLiteral(".sesit");
        const QString workbookCommands = commandsPath + QStringLiteral(".sesit");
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
        const QString workbookKey = linkeddocumentprogramKeyOf(workbook);
        QVERIFY(!workbookKey.isEmpty());
        for (int turn = 0; turn < 2; ++turn)
            QVERIFY(zt::xtest::appendCommand(workbookCommands, "invoke on_actionNextPage_triggered"));
        QCOMPARE(zt::xtest::waitForProbe(workbookProbe, QStringLiteral("pageOrd"), QStringLiteral("3"))
                     .value(QStringLiteral("pageOrd")),
                 QStringLiteral("3"));
        QCOMPARE(stripIs(QStringLiteral("1 2 *3")), QStringLiteral("1 2 *3"));
        zt::xtest::saveScreenshot(x, QStringLiteral("linkeddocument-workbook.png"));

        QVERIFY(closeUnchanged(x, program, titleWindow));
        QVERIFY2(linkeddocumentprogramKeyOf(linked).isEmpty(), "the linked document's process is still running");
        QVERIFY2(linkeddocumentprogramKeyOf(workbook).isEmpty(), "the workbook's process is still running");
        for (const QString &used : {key, workbookKey}) {
            zt::HandOverSegment left(used);
            QVERIFY2(!left.attach(), "a hand-over segment is left");
        }
    }
};

QTEST_MAIN(TestLinkedDocumentProgram)
#include "tst_linkeddocumentprogram.moc"
