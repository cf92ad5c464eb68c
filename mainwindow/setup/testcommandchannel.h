#pragma once
// Program tests drive the running window by name as well as by keys: when the
// environment names a command file (ZT_TEST_COMMANDS), the window reads the lines
// appended to it every 100 ms and runs each line "invoke <slot>" as a queued call
// of that slot of the window, "invoke <slot> <int>" of a slot taking one int,
// "invoke-text <slot> <text>" of a slot taking one text (the rest of the line).
// The window's state file counts the commands that have run (commandsRun),
// and the turns of the event loop that kept the channel's timer waiting while
// the window's thread itself worked a second or more (loopStalls): a test sees
// whether the window kept answering. The thread's own processor time is what
// counts, so that a machine busy with other work does not make a stall of a
// wait for the processor.
// "describe-modal <file>" writes what the dialog in front shows into the file
// (written whole): its title, then its labels, check boxes and buttons, one
// text a line without "&", and its named buttons that are checked or show an
// icon ("checked:<name>", "icon:<name>"), and what its named table views show
// ("rows:<name>=<cell>;<cell>|..."); "-" alone when no dialog is in front. A test reads
// a dialog's words there, which the X server does not tell.
// "locate <file> <name>" writes where an entry of the open menu (by its text
// without "&") or a widget of the dialog in front (by its object name) lies on
// the screen, "x y width height", or "-" when there is none; "tab:<text>" names
// the tab of that text on a shown tab bar of the dialog in front.
// "invoke-item <x> <y> <slot>" runs the slot without arguments of the topmost
// page item at that point of the page (page units) that has such a slot, as a
// queued call; nothing when none has it.
// "eval-pages <file> <script>" runs the script in every shown web view (a
// widget, or a page item in a shown graphics view) and writes, for each that gives a text,
// "x y scale", a tab and the text (line feeds as "\\n"): where the view's top
// left corner lies on the screen and how many screen pixels one pixel of the
// page takes; "-" alone when none gives one. A test reads a page's state and
// the places of its elements there.
// "describe-games <file>" writes, for each game widget of a shown page item
// that describes itself (an invokable describe()), "x y width height", a tab
// and its description, then a tab and "<button text>=x,y,w,h" per shown
// button on it, all on the screen; "-" alone when there is none.
// "record-game-sounds <file>" gives every game item of the shown pages a
// player that plays nothing and appends each sound it is asked for to the
// file, one path a line.
// "drop-files <x> <y> <path>..." drops the files (their URLs) on the page
// scene at that point of the page, and "drop-image <x> <y> <width> <height>
// <#rrggbb>" a bitmap of that size and colour, as a drag from another program
// would; counted as run once the drop has returned.
// Lines of any other form are skipped. Without the variable no file is read and nothing runs.

#include <QByteArray>
#include <QObject>
#include <QPointF>
#include <QString>

class QTimer;
class QWidget;

namespace zt {

class TestCommandChannel : public QObject {
    Q_OBJECT
public:
    TestCommandChannel(QObject *target, const QString &path);

    // How many lines were read so far, and how many of their commands have run.
    int linesRead() const { return m_lines; }
    int commandsRun() const { return m_run; }
    // How often the 100 ms timer came after a turn in which the window's
    // thread used a second or more of processor time.
    int eventLoopStalls() const { return m_stalls; }

    // The channel of the environment's command file for the target, owned by the
    // target; null when the variable is not set.
    static TestCommandChannel *fromEnvironment(QObject *target);

signals:
    // A command has run to its end.
    void commandRun();

private slots:
    void poll();

private:
    void locate(const QString &path, const QString &name);

private:
    void runLater(int index, int argument, bool withArgument);
    void invokeItemLater(const QPointF &scenePoint, const QByteArray &slot);
    void invokeWithTextLater(const QByteArray &slot, const QString &argument);
    void describeModal(const QString &path);
    void evalPages(const QString &path, const QString &script);
    void describeGames(const QString &path);
    void recordGameSounds(const QString &path);
    void dropLater(const QPointF &scenePoint, const QList<QByteArray> &words, bool image);
    QWidget *frontWindow() const;

    QObject *m_target;
    QString m_path;
    qint64 m_offset = 0;
    int m_lines = 0;
    int m_run = 0;
    int m_stalls = 0;
    qint64 m_lastPoll = 0;
    QTimer *m_timer;
};

} // namespace zt
