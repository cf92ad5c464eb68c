// The separate document processes of the window: starting a child for a
// workbook or a linked document, the 100 ms poll of the hand-over mailboxes
// in both directions, the commands the two windows exchange, and ending the
// children when the window's document goes.

#include "mainwindow/handover/childprocesses.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/fileaccessreport.h"
#include "common/parsing/packedtext.h"
#include "common/paths/documentpaths.h"
#include "common/resources/resourcessyncrecord.h"
#include "common/update/childprocess.h"
#include "config/currentlogin.h"
#include "config/debuglog.h"
#include "document/database/schemaupgrade.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "mainwindow/handover/closesignal.h"
#include "mainwindow/handover/handoverhost.h"
#include "mainwindow/handover/handoverpayload.h"
#include "mainwindow/handover/handoversegment.h"
#include "mainwindow/handover/mailboxcommands.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/navigation/navigpanel.h"
#include "mainwindow/panelhost.h"
#include "mainwindow/previews/previewdock.h"
#include "scene/scrivoscene.h"
#include "mainwindow/setup/startvalues.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QMainWindow>
#include <QScrollBar>
#include <QMessageBox>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QUuid>

namespace zt {

namespace {

// Three waits use this limit: for a child still starting when its document is asked for again, for
// all children together while they end, and for each killed child to be gone.
constexpr int childWaitMs = 30000;

// The ord of the open document's page with that sync id; -1 when none.
int ordOfSyncId(const QByteArray &syncId)
{
    // An id that is not in the page cache gives -1 even when the document has such a page, so
    // callers need a fallback. Cache entries without a record are skipped, and the cache key is
    // turned into the ord by pageOrd.
    ScrivoFile *document = currentDocument();
    if (!document || syncId.isEmpty())
        return -1;
    const auto &pages = document->pageCache();
    for (auto it = pages.cbegin(); it != pages.cend(); ++it)
        if (it.value() && it.value()->syncId == syncId)
            return document->pageOrd(it.key());
    return -1;
}

// Whether the document opens as a database and its schema is brought up to date.
bool documentOpens(const QString &path)
{
    const QString name = QStringLiteral("showInSeparateProcess");
    // The result lives outside the inner block because the block has to end before removeDatabase:
    // Qt wants the database handle and its queries destroyed first, or it warns that the
    // connection is still in use.
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // SQLite opens any file; a file that is no database fails its first read.
        opened = db.open() && QSqlQuery(QStringLiteral("select count(*) from sqlite_master"), db).exec();
        // The upgrade runs here, in the parent, and the connection is closed again before any
        // child is started on the file.
        if (opened) {
            upgradeDocumentSchema(db);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return opened;
}

// ChildProcesses is no QObject and has no tr() of its own, so its texts are looked up in the
// context of the window class.
QString childprocessesTr(const char *text)
{
    return QCoreApplication::translate("zt::MainWindow", text);
}

} // namespace

HandOverHost::~HandOverHost() = default;

ChildProcesses::ChildProcesses(PanelHost &panels, HandOverHost &host) : m_panels(panels), m_host(host) {}

// A reference to the host's pointer, so an assignment through it changes what the host holds. A
// pointer that is not null marks this window as a child with a parent to talk to.
HandOverSegment *&ChildProcesses::ownSegment()
{
    return m_host.ownSegment();
}

// Also a reference into the host: whoever deletes the timer must set it to null, because
// startHandOverTimer takes any other value for a running poll.
QTimer *&ChildProcesses::handOverTimer()
{
    return m_host.handOverTimer();
}

// The payload carries the entries as one text joined by colons: "a:b" gives two entries, an empty
// text gives an empty list.
QStringList ChildProcesses::handOverWorkbooks() const
{
    return m_handOverWorkbooks.split(QLatin1Char(':'), Qt::SkipEmptyParts);
}

// The process, segment and path lists run in parallel, so one index has to leave all three
// together. Deleting a QProcess that still runs kills its program.
void ChildProcesses::forgetChild(int index)
{
    if (index < 0 || index >= m_childProcesses.size())
        return;
    QProcess *process = m_childProcesses.takeAt(index);
    // The pointer is later compared with the processes in the list to decide whose page reports
    // count, so it must not outlive its object.
    if (process == m_linkedWorkbookProcess)
        m_linkedWorkbookProcess = nullptr;
    delete process;
    HandOverSegment::release(m_childSegments.takeAt(index));
    m_childDocumentPaths.removeAt(index);
}

// The window becomes a child only when the segment exists, can be locked and starts with a
// payload. Each earlier return deletes the local segment object and leaves ownSegment() null, so
// the window runs as an ordinary one.
void ChildProcesses::attachHandOverSegment()
{
    const QString handOverKey = m_host.handOverKey();
    if (handOverKey.isEmpty())
        return;
    auto *segment = new HandOverSegment(handOverKey);
    if (!segment->attach(QSharedMemory::ReadWrite)) {
        debugLog(QStringLiteral("Hand-over segment not found; the window runs as an ordinary instance"));
        delete segment;
        return;
    }
    char *mailbox = lockHandOverMailbox(segment);
    if (!mailbox) {
        delete segment;
        return;
    }
    const QByteArray text = segment->mailboxText(mailbox);
    if (!text.startsWith('S')) {
        segment->unlock();
        delete segment;
        return;
    }
    // The mailbox reads 'S', the payload, then any commands behind a ';'. With "Sabc;g5" cut is 4,
    // the payload is "abc" and "g5" remains.
    const int cut = text.indexOf(';');
    const QByteArray payloadText = cut < 0 ? text.mid(1) : text.mid(1, cut - 1);
    const QByteArray commands = cut < 0 ? QByteArray() : text.mid(cut + 1);
    // Only the commands go back, so the payload leaves the shared memory and the first tick finds
    // commands the parent added before this window was up.
    segment->writeMailbox(mailbox, commands);
    segment->unlock();
    // From here on the window counts as a child, even when the payload below cannot be read; it
    // then keeps its defaults but still exchanges commands.
    ownSegment() = segment;
    // Test seam: a child inherits the test's state file and command file; it
    // takes files of its own beside them, named after its document.
    const QString own = QStringLiteral(".") + QFileInfo(startDocumentPath).completeBaseName();
    // For a document "plan.zt", a probe path "state" becomes "state.plan". Variables that are not
    // set stay unset.
    for (const char *name : {"ZT_STATE_PROBE", "ZT_TEST_COMMANDS"})
        if (qEnvironmentVariableIsSet(name))
            qputenv(name, (qEnvironmentVariable(name) + own).toLocal8Bit());

    HandOverPayload payload;
    if (!payload.takeSealedBase64(payloadText)) {
        debugLog(QStringLiteral("The hand-over payload could not be read"));
        return;
    }
    m_openedAsLinkedWorkbook = payload.linkedWorkbook;
    m_host.setMainTitlePath(payload.parentDocumentPath);
    m_handOverWorkbooks = payload.workbooks;
    m_handOverStateText = payload.stateText;
    // The session and the user are taken over together or not at all; without them the child keeps
    // whatever login state it has.
    if (payload.withLogin) {
        m_host.setSession(payload.session);
        setCurrentUser(payload.login);
    }
    // Closing the process from outside closes the window, with its own save
    // question, as the parent asks when it ends its children.
    installCloseOnTerminate(m_panels.mainWindow());
}

// Both roles share this one timer, so a child that opens children of its own keeps polling with
// the timer it has.
void ChildProcesses::startHandOverTimer()
{
    QTimer *&timer = handOverTimer();
    if (timer)
        return;
    timer = new QTimer;
    timer->setInterval(100);
    // The main window is the context object, so the connection ends with it and the captured this
    // is not called after that.
    QObject::connect(timer, &QTimer::timeout, m_panels.mainWindow(), [this] { sharedMemoryTic(); });
    timer->start();
}

void ChildProcesses::openDocumentInSeparateProcess(const QString &givenPath, int linked, const QByteArray &syncId)
{
    if (givenPath.isEmpty())
        return;
    QString path = givenPath;
    int pageNumber = -1;
    // "/a/plan.zt#12" gives page 12 and the path "/a/plan.zt". In "/a/c#.zt" the part behind the
    // '#' is no number, so the path stays whole. A negative number is cut off too, but then counts
    // as no page.
    const int hash = path.lastIndexOf(QLatin1Char('#'));
    if (hash >= 0) {
        bool ok = false;
        const int number = path.mid(hash + 1).toInt(&ok, 10);
        if (ok) {
            pageNumber = number;
            path.truncate(hash);
        }
    }
    // The child list is searched by this absolute form, and holdsDocument compares plain strings,
    // so its callers need the path in the same form.
    path = QFileInfo(path).absoluteFilePath();

    int reused = m_childDocumentPaths.indexOf(path);
    if (reused >= 0) {
        QProcess *process = m_childProcesses.at(reused);
        // A child started a moment ago is given time to come up, so that the request goes to its
        // mailbox and no second process is started for the document.
        if (process->state() == QProcess::Starting)
            process->waitForStarted(childWaitMs);
        if (process->state() == QProcess::Running) {
            HandOverSegment *segment = m_childSegments.at(reused);
            char *mailbox = lockHandOverMailbox(segment);
            if (!mailbox)
                return;
            // Both directions share one mailbox, and a leading '<' marks text from the child.
            // Writing replaces the whole text, so the child's commands are taken out first and
            // carried out below.
            const QByteArray box = segment->mailboxText(mailbox);
            QByteArray taken;
            QByteArray head;
            QByteArray tail;
            if (box.startsWith('<'))
                taken = box.mid(1);
            else
                splitBehindStartPayload(box, head, tail);
            // Page 12 gives "12", page 12 with a sync id gives "12," and the packed id, and a sync
            // id alone starts with the comma. With neither, the argument is empty and the child's
            // window just comes to the front.
            QByteArray argument;
            if (pageNumber >= 0)
                argument = QByteArray::number(pageNumber);
            if (!syncId.isEmpty())
                argument += ',' + packText6(syncId);
            // A child that has not attached yet accepts its mailbox only with the start payload in
            // front, so head goes back ahead of the new command.
            segment->writeMailbox(mailbox, head + postPageCommand(tail, argument));
            segment->unlock();
            // Carried out after the unlock, so the segment is not held while windows change or a
            // workbook opens.
            if (!taken.isEmpty())
                dispatchPartnerCommands(taken, process == m_linkedWorkbookProcess);
            startHandOverTimer();
            return;
        }
        // The child has ended: its place is taken anew below.
        forgetChild(reused);
    }

    // Both checks run here, before a segment or process exists, so a failure is reported in this
    // window and leaves nothing to undo.
    if (!QFileInfo::exists(path)) {
        modalWarning(dialogParentWindow(), childprocessesTr("Otvírání dokumentu"),
                     childprocessesTr("Dokument %1 neexistuje.").arg(QDir::toNativeSeparators(path)),
                     QMessageBox::Ok);
        return;
    }
    if (!documentOpens(path)) {
        modalWarning(dialogParentWindow(), childprocessesTr("Otvírání dokumentu"),
                     childprocessesTr("Nepodařilo se otevřít databázi.\n") + fileAccessReport(path), QMessageBox::Ok);
        return;
    }

    HandOverPayload payload;
    // Only the value 1 means a linked workbook. The same test below remembers the process, whose
    // page reports are then accepted.
    payload.linkedWorkbook = linked == 1;
    const LoginSession session = m_host.session();
    payload.session = session;
    payload.login = currentUser();
    payload.withLogin = !session.login.isEmpty() && !payload.login.login.isEmpty()
                        && !payload.login.name.isEmpty() && !payload.login.password.isEmpty();
    payload.parentDocumentPath = currentDocumentRelativePath();
    // The workbook list goes along only when the document to open is itself one of its entries,
    // compared as cleaned, resolved paths; the child then gets the whole list. The paging state
    // goes along whenever a document is open.
    if (ScrivoFile *document = currentDocument(); document && document->isOpen()) {
        const QString own = QDir::cleanPath(path);
        for (const QString &entry : document->document().assocZtFile.split(QLatin1Char(':'), Qt::SkipEmptyParts))
            if (QDir::cleanPath(resolveDocumentsPath(entry)) == own)
                payload.workbooks = document->document().assocZtFile;
        payload.stateText = document->pagingStateText();
    }
    const QByteArray sealed = payload.sealedBase64();
    if (sealed.isEmpty())
        return;

    // The counter sets apart two starts of the same document within one second, where time,
    // process id and path are equal.
    const QString key = HandOverSegment::childKey(QDateTime::currentSecsSinceEpoch(), m_childStartCounter++,
                                                  QCoreApplication::applicationPid(), path);
    auto *segment = new HandOverSegment(key);
    const QByteArray header =
        HandOverSegment::header(processResourceState().toBytes(), dataRoot(), homeRoot());
    // The segment is filled before the process starts, because the child attaches by the key and
    // runs as an ordinary window when it finds no payload there.
    if (!segment->createWithPayload(header, sealed)) {
        debugLog(QStringLiteral("No hand-over segment for %1: %2").arg(path, segment->errorString()));
        delete segment;
        return;
    }
    auto *process = new QProcess;
    // The child gets its document by "-d" and the segment key by "-r"; the login data stays out of
    // the command line and travels in the sealed payload.
    QStringList arguments{QStringLiteral("-d"), path, QStringLiteral("-r"), key};
    if (pageNumber >= 0)
        arguments << QStringLiteral("-p") << QString::number(pageNumber);
    if (!syncId.isEmpty())
        arguments << QStringLiteral("-ps") << QString::fromLatin1(packText6(syncId));
    if (m_panels.mainWindow()->isFullScreen())
        arguments << QStringLiteral("-s") << QStringLiteral("f");
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    // All three lists grow together before the start. If the program cannot be started, the
    // process is not running and the next tick forgets the entry like that of an ended child.
    m_childProcesses.append(process);
    m_childSegments.append(segment);
    m_childDocumentPaths.append(path);
    if (linked == 1)
        m_linkedWorkbookProcess = process;
    process->start(childProcessExecutable(), arguments, QIODevice::ReadWrite);
    startHandOverTimer();
    m_panels.writeStateProbe();
}

// One tick first serves the mailbox shared with the parent, then that of each child, drops
// children that have ended and stops the poll when no partner is left.
void ChildProcesses::sharedMemoryTic()
{
    if (ownSegment()) {
        // A quit question showing here: the parent, waiting for this window
        // to end, learns that its user decides and lets it be.
        if (quittingApplication && !m_quitQuestionTold && QApplication::activeModalWidget()) {
            // Set before posting, so the sign goes out once per question and not every 100 ms;
            // quitCancelledByUser clears it for the next quit.
            m_quitQuestionTold = true;
            tellParentKeptByUser();
        }
    }
    // Tested again because telling the parent also carries out what it had posted, and an "l"
    // among that sets ownSegment() to null.
    if (ownSegment()) {
        if (char *mailbox = lockHandOverMailbox(ownSegment())) {
            const QByteArray box = ownSegment()->mailboxText(mailbox);
            // Text with '<' is this window's own post that the parent has not fetched yet; it has
            // to stay.
            if (box.isEmpty() || box.startsWith('<')) {
                ownSegment()->unlock();
            } else {
                // The answer takes the place of the commands in the same locked step, so they are
                // not read twice. Without an answer the mailbox becomes empty.
                const QByteArray ack = acknowledgeCommands(box);
                ownSegment()->writeMailbox(mailbox, ack.isEmpty() ? QByteArray() : '<' + ack);
                ownSegment()->unlock();
                // Must come after the unlock, since an "l" releases the segment.
                takeParentCommands(box);
            }
        }
    }
    // Runs backwards and checks the index again each round, because commands carried out in the
    // loop can shorten the lists.
    for (int i = m_childProcesses.size() - 1; i >= 0; --i) {
        if (i >= m_childProcesses.size())
            continue;
        HandOverSegment *segment = m_childSegments.at(i);
        QProcess *process = m_childProcesses.at(i);
        if (char *mailbox = lockHandOverMailbox(segment)) {
            const QByteArray box = segment->mailboxText(mailbox);
            if (box.startsWith('<')) {
                const QByteArray received = box.mid(1);
                // Written without '<', so the child reads the answer as text from its parent.
                segment->writeMailbox(mailbox, acknowledgeCommands(received));
                segment->unlock();
                dispatchPartnerCommands(received, process == m_linkedWorkbookProcess);
            } else {
                segment->unlock();
            }
        }
        // Dispatching may have ended or replaced children.
        const int now = m_childProcesses.indexOf(process);
        // The mailbox was served above, before this test, so commands left by a child that has
        // ended are handled before its segment is released.
        if (now >= 0 && process->state() == QProcess::NotRunning) {
            forgetChild(now);
            m_panels.writeStateProbe();
        }
    }
    // A window with neither parent nor children has nothing to poll; the next child start creates
    // a new timer.
    if (!ownSegment() && m_childProcesses.isEmpty()) {
        delete handOverTimer();
        handOverTimer() = nullptr;
    }
}

namespace {

// The child side of every command it sends: the text to write before the new
// command, and a parent message found pending (taken, answered).
bool childMailboxStart(HandOverSegment *segment, char *&mailbox, QByteArray &head, QByteArray &tail,
                       QByteArray &taken)
{
    // On true the segment is still locked, and the caller has to write the mailbox and unlock. On
    // false there is nothing to unlock.
    mailbox = lockHandOverMailbox(segment);
    if (!mailbox)
        return false;
    const QByteArray box = segment->mailboxText(mailbox);
    if (box.isEmpty()) {
        head = "<";
    } else if (box.startsWith('<')) {
        // The parent has not fetched the last post yet: from "<g3" the "g3" comes back as tail, so
        // the caller can keep it beside the new command.
        head = "<";
        tail = box.mid(1);
    } else {
        // The new text will overwrite the parent's commands, so they are handed out in taken, and
        // their answer goes in front of the new command.
        taken = box;
        const QByteArray ack = acknowledgeCommands(taken);
        head = '<' + ack + (ack.isEmpty() ? QByteArray() : QByteArray(";"));
    }
    return true;
}

} // namespace

void ChildProcesses::takeParentCommands(const QByteArray &commands)
{
    if (commands.isEmpty())
        return;
    // For a child the parent is the one partner whose page matters, so its page reports are
    // accepted without a further test.
    dispatchPartnerCommands(commands, true);
    // "l": the parent has let go of this window, which goes on as an
    // ordinary instance; the segment goes with this last holder.
    if (ownSegment() && holdsCommand(commands, 'l')) {
        debugLog(QStringLiteral("The parent window let go of this one; it goes on by itself"));
        // Released after the dispatch, so commands sent along with the "l" are still carried out.
        // With the pointer null, later posts to the parent return at once.
        HandOverSegment::release(ownSegment());
        ownSegment() = nullptr;
        m_openedAsLinkedWorkbook = false;
        // The next tick deletes the poll timer when no child is left.
        m_panels.writeStateProbe();
    }
}

// compose gets the commands the parent has not fetched yet and returns the full new list. On
// return ownSegment() may be null, because the parent's text can hold an "l".
void ChildProcesses::postToParent(const std::function<QByteArray(const QByteArray &)> &compose)
{
    if (!ownSegment())
        return;
    char *mailbox = nullptr;
    QByteArray head, tail, taken;
    if (!childMailboxStart(ownSegment(), mailbox, head, tail, taken))
        return;
    ownSegment()->writeMailbox(mailbox, head + compose(tail));
    ownSegment()->unlock();
    takeParentCommands(taken);
}

void ChildProcesses::tellParentKeptByUser()
{
    postToParent([](const QByteArray &tail) { return postKeptSign(tail); });
}

void ChildProcesses::quitCancelledByUser()
{
    // Cleared so that a question at the next quit is told anew. The sign is posted here in any
    // case, as the question may have been closed before a tick saw it.
    m_quitQuestionTold = false;
    tellParentKeptByUser();
}

void ChildProcesses::requestPageFromParent(int pageNumber)
{
    postToParent(
        [pageNumber](const QByteArray &tail) { return postPageCommand(tail, QByteArray::number(pageNumber)); });
}

void ChildProcesses::postWorkbookRequest(const QString &entry)
{
    // Base64 contains no ';', so an entry with such a character cannot break the command list
    // apart; the receiver decodes it under 'r'.
    postToParent(
        [&entry](const QByteArray &tail) { return postWorkbookCommand(tail, entry.toUtf8().toBase64()); });
}

// Posts a page command without a page, which raises the parent's window and leaves its page alone.
// The returned commands are already answered and gone from the mailbox, so a caller that drops
// them loses them. Empty when there is no parent, no lock or nothing pending.
QByteArray ChildProcesses::leaveToParent()
{
    if (!ownSegment())
        return QByteArray();
    char *mailbox = nullptr;
    QByteArray head, tail, taken;
    if (!childMailboxStart(ownSegment(), mailbox, head, tail, taken))
        return QByteArray();
    ownSegment()->writeMailbox(mailbox, head + postPageCommand(tail, QByteArray()));
    ownSegment()->unlock();
    return taken;
}

void ChildProcesses::announceCurrentPage()
{
    ScrivoFile *document = currentDocument();
    if (!document || !document->isOpen())
        return;
    if (ownSegment()) {
        char *mailbox = nullptr;
        QByteArray head, tail, taken;
        if (childMailboxStart(ownSegment(), mailbox, head, tail, taken)) {
            // Older page reports still in the mailbox are dropped, so the partner sees just the
            // latest. The 'g' follows directly, so the text kept in front must be empty or end
            // with its separator.
            ownSegment()->writeMailbox(mailbox, head + dropPageReports(tail) + 'g'
                                                    + QByteArray::number(document->actPageId()));
            ownSegment()->unlock();
            takeParentCommands(taken);
        }
    }
    // Commands taken from a child are carried out inside the loop and can change the lists, hence
    // the backward run and the repeated index test.
    for (int i = m_childProcesses.size() - 1; i >= 0; --i) {
        if (i >= m_childProcesses.size())
            continue;
        HandOverSegment *segment = m_childSegments.at(i);
        QProcess *process = m_childProcesses.at(i);
        char *mailbox = lockHandOverMailbox(segment);
        if (!mailbox)
            continue;
        const QByteArray box = segment->mailboxText(mailbox);
        QByteArray taken;
        QByteArray head;
        // A child's post is answered and taken out before the report replaces it, and carried out
        // after the unlock.
        if (box.startsWith('<')) {
            taken = box.mid(1);
            const QByteArray ack = acknowledgeCommands(taken);
            head = ack + (ack.isEmpty() ? QByteArray() : QByteArray(";"));
        } else if (!box.isEmpty()) {
            head = dropPageReports(box);
        }
        segment->writeMailbox(mailbox, head + 'g' + QByteArray::number(document->actPageOrd()));
        segment->unlock();
        if (!taken.isEmpty())
            dispatchPartnerCommands(taken, process == m_linkedWorkbookProcess);
    }
}

// Commands are separated by ';': a first letter, then the argument, so "g7;m" is a page report and
// a request to minimise. Unknown letters are skipped; 'k' and 'l' are looked for elsewhere with
// holdsCommand.
void ChildProcesses::dispatchPartnerCommands(const QByteArray &commands, bool acceptPageReports)
{
    for (const QByteArray &command : commands.split(';')) {
        if (command.isEmpty())
            continue;
        const QByteArray argument = command.mid(1);
        switch (command.at(0)) {
        case 'm':
            minimizeOrRestore(false);
            break;
        case 'g': {
            bool ok = false;
            const int number = argument.toInt(&ok, 10);
            // Reports from children other than the linked workbook arrive with acceptPageReports
            // false and change nothing.
            if (acceptPageReports && ok)
                if (NavigPanel *panel = m_panels.navigPanel())
                    panel->setPartnerPage(number);
            break;
        }
        // The sync id wins over the printed number. With "12," and a packed id, page 12 is used
        // only when the id is not in the page cache. When neither leads to a page, the window
        // still comes to the front.
        case 'p': {
            const int comma = argument.indexOf(',');
            const QByteArray syncId = comma < 0 ? QByteArray() : unpackText6(argument.mid(comma + 1));
            bool ok = false;
            const int number = (comma < 0 ? argument : argument.left(comma)).toInt(&ok, 10);
            int ord = -1;
            if (ok)
                if (ScrivoFile *document = currentDocument())
                    ord = document->ordOfPageNumber(number);
            if (!syncId.isEmpty()) {
                const int bySync = ordOfSyncId(syncId);
                if (bySync >= 0)
                    ord = bySync;
            }
            if (ord >= 0)
                m_host.queuePageSwitch(ord);
            minimizeOrRestore(true);
            m_panels.mainWindow()->activateWindow();
            m_panels.mainWindow()->raise();
            break;
        }
        case 'r': {
            QByteArray path = QByteArray::fromBase64(argument);
            // Bytes from the first NUL on are dropped, so the comparison below sees just the
            // entry's text.
            const int nul = path.indexOf('\0');
            if (nul >= 0)
                path.truncate(nul);
            const QString entry = QString::fromUtf8(path);
            // Only one of the open document's own workbooks opens this way.
            ScrivoFile *document = currentDocument();
            const QStringList entries = document && document->isOpen()
                                            ? document->document().assocZtFile.split(QLatin1Char(':'),
                                                                                     Qt::SkipEmptyParts)
                                            : QStringList();
            if (!entries.contains(entry) || resolveDocumentsPath(entry).isEmpty()) {
                debugLog(QStringLiteral("A workbook request for a document that is no workbook of the open one was ignored"));
                break;
            }
            m_host.openWorkbook(entry);
            break;
        }
        default:
            break;
        }
    }
}

void ChildProcesses::minimizeOrRestore(bool restore)
{
    QMainWindow *window = m_panels.mainWindow();
    // Null when the panel's view is no QGraphicsView; the window changes without keeping a view
    // state then.
    auto *view = qobject_cast<QGraphicsView *>(m_panels.view());
    if (!restore) {
        if (window->isFullScreen()) {
            // Leaving full screen fits the page anew: the view as it was in
            // full screen is kept for the return.
            if (view) {
                m_fullScreenView.transform = view->transform();
                m_fullScreenView.sceneRect = view->scene() ? view->scene()->sceneRect() : QRectF();
                m_fullScreenView.horizontal = view->horizontalScrollBar()->value();
                m_fullScreenView.vertical = view->verticalScrollBar()->value();
            }
            m_panels.on_actionFullScreen_triggered();
            // Set after the full-screen command, because that command takes the new state as it is
            // and clears this flag.
            m_minimizedFromFullScreen = true;
        }
        window->showMinimized();
        m_panels.writeStateProbe();
        return;
    }
    if (!window->isMinimized())
        return;
    if (!m_minimizedFromFullScreen) {
        // Qt keeps the maximised state bit while a window is minimised, so this tells how the
        // window stood before.
        if (window->isMaximized()) {
            window->showMaximized();
        } else {
            window->showMaximized();
            window->showNormal();
        }
        m_panels.writeStateProbe();
        return;
    }
    if (NavigPanel *panel = m_panels.navigPanel())
        panel->setFullScreenIcon(false);
    // The preview dock keeps its width through the change of the window.
    const int dockMinimum = PreviewDock::dockMinimumWidth();
    if (PreviewDock::exists())
        PreviewDock::setDockMinimumWidth(PreviewDock::dockWidth());
    // The scene is away from the view while the window changes, so the view
    // does not lay it out for the sizes in between.
    QGraphicsScene *scene = view ? view->scene() : nullptr;
    if (view)
        view->setScene(nullptr);
    window->showMaximized();
    window->showFullScreen();
    m_minimizedFromFullScreen = false;
    m_host.syncFullScreenAction();
    if (view) {
        view->setTransform(m_fullScreenView.transform);
        // A null rectangle means that no scene was there to measure when the window was minimised,
        // so the scene keeps its own.
        if (scene && !m_fullScreenView.sceneRect.isNull())
            scene->setSceneRect(m_fullScreenView.sceneRect);
        view->setScene(scene);
        // The scroll bars take their positions once the scene gives them
        // their range again.
        view->horizontalScrollBar()->setValue(m_fullScreenView.horizontal);
        view->verticalScrollBar()->setValue(m_fullScreenView.vertical);
        // Applies only when the view shows the page scene itself; another scene is just put back.
        if (ScrivoScene *page = m_panels.pageScene(); page && page == scene) {
            page->refreshItemFrames();
            page->fitAidsToView(view);
        }
    }
    if (PreviewDock::exists())
        PreviewDock::setDockMinimumWidth(dockMinimum);
    m_panels.writeStateProbe();
}

namespace {

// Parent side, while ending the children: whether the child's mailbox holds
// its sign that its user keeps its window. When it does, the child is told
// that it goes on by itself ("l"), and what it had posted is dropped.
bool childKeptByUser(HandOverSegment *segment)
{
    char *mailbox = lockHandOverMailbox(segment);
    // A mailbox that cannot be locked counts as no sign yet; the waiting loop asks again on its
    // next round.
    if (!mailbox)
        return false;
    const QByteArray box = segment->mailboxText(mailbox);
    const bool kept = box.startsWith('<') && holdsCommand(box.mid(1), 'k');
    if (kept)
        segment->writeMailbox(mailbox, QByteArrayLiteral("l"));
    segment->unlock();
    return kept;
}

} // namespace

void ChildProcesses::killChildProcesses()
{
    // A window that is itself a child keeps the timer, because it still has to hear its parent.
    if (!ownSegment()) {
        delete handOverTimer();
        handOverTimer() = nullptr;
    }
    // The notes the web service sent for the document go with the children.
    if (ScrivoFile *document = currentDocument())
        document->recordTables.clear();
    // Each child is asked to close as its window would, so that it can ask to
    // save its changes. A child whose user is asked, or has kept its window
    // open, is let go and runs on by itself; only one that has neither ended
    // nor shown that sign in time is killed.
    for (QProcess *process : qAsConst(m_childProcesses))
        if (process->state() != QProcess::NotRunning)
            process->terminate();
    // Holds indexes into the child lists. Nothing is removed from those lists until the end, so
    // the indexes here and in letGo stay valid.
    QList<int> waiting;
    for (int i = 0; i < m_childProcesses.size(); ++i)
        waiting.append(i);
    QList<int> letGo;
    // One deadline for all children together, not a new one for each.
    const QDeadlineTimer deadline(childWaitMs);
    int turn = 0;
    while (!waiting.isEmpty()) {
        // Backwards, so that removeAt does not shift positions still to be visited.
        for (int at = waiting.size() - 1; at >= 0; --at) {
            const int i = waiting.at(at);
            if (m_childProcesses.at(i)->state() == QProcess::NotRunning) {
                waiting.removeAt(at);
            } else if (childKeptByUser(m_childSegments.at(i))) {
                letGo.append(i);
                waiting.removeAt(at);
            }
        }
        if (waiting.isEmpty())
            break;
        if (deadline.hasExpired()) {
            for (int i : qAsConst(waiting)) {
                QProcess *process = m_childProcesses.at(i);
                debugLog(QStringLiteral("A separate document process did not end in time and is killed"));
                process->kill();
                // Waits for the killed process to be gone before its object is deleted below.
                process->waitForFinished(childWaitMs);
            }
            break;
        }
        // Waiting on each child in turn keeps the state of every one current.
        turn = (turn + 1) % waiting.size();
        // At most 20 ms per round, so the mailboxes are looked at again soon and a "k" is noticed
        // while other children are still closing.
        m_childProcesses.at(waiting.at(turn))->waitForFinished(int(qMin<qint64>(20, deadline.remainingTime())));
    }
    for (int i = 0; i < m_childProcesses.size(); ++i) {
        QProcess *process = m_childProcesses.at(i);
        if (letGo.contains(i)) {
            // Deleting a running process object would kill the process: the
            // object is kept until the process ends, or for good when this
            // program ends first.
            process->disconnect(m_panels.mainWindow());
            QObject::connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process,
                             &QObject::deleteLater);
            // A process that has already ended sends no further finished signal, so its object is
            // handed to deleteLater here.
            if (process->state() == QProcess::NotRunning)
                process->deleteLater();
        } else {
            delete process;
        }
    }
    // Releases this side of the segments, those of children let go included; such a child is still
    // attached to its own and can read the "l" there.
    for (HandOverSegment *segment : qAsConst(m_childSegments))
        HandOverSegment::release(segment);
    m_childProcesses.clear();
    m_childSegments.clear();
    m_childDocumentPaths.clear();
    m_linkedWorkbookProcess = nullptr;
    m_panels.writeStateProbe();
}

} // namespace zt
