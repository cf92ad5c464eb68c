#pragma once
// Program tests drive the running window by name as well as by keys: when the
// environment names a command file (ZT_TEST_COMMANDS), the window reads the lines
// appended to it every 100 ms and runs each line "invoke <slot>" as a queued call
// of that slot of the window, "invoke <slot> <int>" of a slot taking one int.
// The window's state file counts the commands that have run (commandsRun).
// Lines of any other form are skipped. Without the variable no file is read and nothing runs.

#include <QObject>
#include <QString>

class QTimer;

namespace zt {

class TestCommandChannel : public QObject {
    Q_OBJECT
public:
    TestCommandChannel(QObject *target, const QString &path);

    // How many lines were read so far, and how many of their commands have run.
    int linesRead() const { return m_lines; }
    int commandsRun() const { return m_run; }

    // The channel of the environment's command file for the target, owned by the
    // target; null when the variable is not set.
    static TestCommandChannel *fromEnvironment(QObject *target);

signals:
    // A command has run to its end.
    void commandRun();

private slots:
    void poll();

private:
    void runLater(int index, int argument, bool withArgument);

    QObject *m_target;
    QString m_path;
    qint64 m_offset = 0;
    int m_lines = 0;
    int m_run = 0;
    QTimer *m_timer;
};

} // namespace zt
