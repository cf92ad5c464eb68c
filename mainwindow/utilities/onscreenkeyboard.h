#pragma once
// The on-screen keyboard of "Plovoucí klávesnice" and of the page scripts'
// q.vkeyb(): the program named by the zt.ini key "vkeyb", onboard where the
// key is empty or names a Windows program (a .bat, .cmd or .exe file). It is
// started once; while it runs, a further launch starts no second one. The
// keyboard ends with the window that started it.

#include <QObject>
#include <QString>

class QProcess;

namespace zt {

class OnScreenKeyboard : public QObject {
    Q_OBJECT
public:
    enum Result { Started, AlreadyRunning, Failed };

    explicit OnScreenKeyboard(QObject *parent = nullptr);
    ~OnScreenKeyboard() override;

    // The command line to start, from the configuration.
    static QString configuredCommandLine();

    // Starts the command line (a program and its arguments, no shell) unless
    // the keyboard started before still runs.
    Result launch(const QString &commandLine);
    bool isRunning() const;

private:
    QProcess *m_process = nullptr;
    QString m_program;
};

} // namespace zt
