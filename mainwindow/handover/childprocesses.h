#pragma once
// The separate document processes of the window (ChildProcesses): a title's
// workbook or a linked document shown by a child process of this program in a
// window of its own, the two windows talking through the mailbox of an
// owner-only shared-memory segment, polled every 100 ms. The window owns one;
// it reaches the window through PanelHost and HandOverHost, and the window's
// members of the same names forward here (mainwindow/mainwindow.cpp).

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>

#include <functional>

class QProcess;
class QTimer;

namespace zt {

class HandOverHost;
class HandOverSegment;
class PanelHost;

class ChildProcesses {
public:
    ChildProcesses(PanelHost &panels, HandOverHost &host);
    ChildProcesses(const ChildProcesses &) = delete;
    ChildProcesses &operator=(const ChildProcesses &) = delete;

    // The paging state text of the parent's document from the start payload.
    QString handOverPageList() const { return m_handOverStateText; }
    // The parent document's workbook entries ("documents/..."), from the payload.
    QStringList handOverWorkbooks() const;
    bool openedAsLinkedWorkbook() const { return m_openedAsLinkedWorkbook; }
    int childProcessCount() const { return m_childProcesses.size(); }
    // A running or ended child was started for the document at that path.
    bool holdsDocument(const QString &path) const { return m_childDocumentPaths.contains(path); }

    // Child start: takes the start payload of the "-r" segment.
    void attachHandOverSegment();
    void startHandOverTimer();
    // Child side: asks the parent to show its page of that printed number.
    void requestPageFromParent(int pageNumber);
    // Shows the document in a child process ("#" and a printed page number may
    // end the path; a sync id names the page instead); a document shown by a
    // running child is brought to the front there instead.
    void openDocumentInSeparateProcess(const QString &path, int linked, const QByteArray &syncId);
    // Ends the children: each is asked to close as its window would (its own
    // save question), and killed only when it has not ended in 30 s.
    void killChildProcesses();
    // Tells every partner window the current page.
    void announceCurrentPage();
    // Child side: the parent is asked to come to the front; returns the
    // parent's commands taken from the mailbox.
    QByteArray leaveToParent();
    // Child side: asks the parent to open that workbook entry.
    void postWorkbookRequest(const QString &entry);
    void dispatchPartnerCommands(const QByteArray &commands, bool acceptPageReports);
    void minimizeOrRestore(bool restore);
    // The window's full-screen state was taken as it is now (the full-screen
    // command, a restore): a later restore no longer goes back to full screen
    // because of an earlier minimise.
    void forgetMinimizedFromFullScreen() { m_minimizedFromFullScreen = false; }
    // Child side: the quit was cancelled by the user; the parent, which may
    // be waiting for this window to end, is told to let it be.
    void quitCancelledByUser();
    // Child side: dispatches what the parent sent; its "l" (it let go of this
    // window) makes this window an ordinary instance.
    void takeParentCommands(const QByteArray &commands);

private:
    void sharedMemoryTic();
    void forgetChild(int index);
    // Child side: posts the sign that the user holds this window ("k").
    void tellParentKeptByUser();
    // Writes into this child's mailbox what compose makes of the commands
    // already there, then carries out what the parent had posted.
    void postToParent(const std::function<QByteArray(const QByteArray &)> &compose);
    HandOverSegment *&ownSegment();
    QTimer *&handOverTimer();

    PanelHost &m_panels;
    HandOverHost &m_host;
    bool m_quitQuestionTold = false;
    QList<QProcess *> m_childProcesses;
    QStringList m_childDocumentPaths;
    QList<HandOverSegment *> m_childSegments;
    QProcess *m_linkedWorkbookProcess = nullptr;
    bool m_openedAsLinkedWorkbook = false;
    QString m_handOverWorkbooks;
    QString m_handOverStateText;
    quint32 m_childStartCounter = 0;
    bool m_minimizedFromFullScreen = false;
    // The view as it was in full screen when a partner's answer minimised the
    // window, given back when it is restored to full screen.
    struct FullScreenView {
        QTransform transform;
        QRectF sceneRect;
        int horizontal = 0;
        int vertical = 0;
    } m_fullScreenView;
};

} // namespace zt
