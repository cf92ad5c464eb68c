#pragma once
// Shared set-up of every test executable: a private folder tree that mirrors the
// installed program (root/zt.ini, root/zt3 as the working and program folder),
// per-user settings redirected into it, and helpers that answer modal dialogs.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtTest/QtTest>
#include <functional>

class QWidget;
class QMessageBox;
class QFileDialog;

namespace zt::test {

// The folder tree of this test run. Everything a test writes lies below root().
class TestEnv {
public:
    // Folder above the program folder: holds zt.ini.
    static QString root();
    // The program folder; also the working folder, so "../zt.ini" lies in root().
    static QString programDir();
    // Home folder of the simulated user.
    static QString home();
    // A fresh empty folder below the test's work folder, for one test case.
    static QString freshDir(const QString &name);
    // Writes root()/zt.ini with the given text (line breaks as given). Each write
    // gets a modification time of its own, because QSettings reads a file again
    // only when its size or time changed.
    static void writeIni(const QByteArray &text);
    static void removeIni();
    static QString iniPath();
    // Removes every per-user setting.
    static void clearSettings();
    // Folder of checked-in fixtures (tests/data).
    static QString dataDir();

    // Called once by ZT_TEST_MAIN before the application object exists.
    static void prepareBeforeApp();
    // Called once by ZT_TEST_MAIN right after the application object exists.
    static void prepareAfterApp();
};

// Answers the next modal dialog that opens: the callback receives the active modal
// widget (a QMessageBox, QDialog, ...) and must close it (click, accept, reject).
// A dialog the callback leaves open is closed after timeoutMs (counted in
// leftOpen()), and dialogs beyond the first are rejected unless repeat is set
// (counted in unexpected()), so no test ever blocks on a modal loop.
class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(QWidget *modal)>;
    explicit ModalAnswerer(Answer answer, int timeoutMs = 5000);
    ~ModalAnswerer() override;

    // How many dialogs were answered, and what the message boxes said.
    int answered() const { return m_answered; }
    int leftOpen() const { return m_leftOpen; }
    int unexpected() const { return m_unexpected; }
    QStringList titles() const { return m_titles; }
    QStringList texts() const { return m_texts; }
    // Keep answering every further dialog, not only the next one.
    void setRepeat(bool repeat) { m_repeat = repeat; }

private slots:
    void poll();

private:
    Answer m_answer;
    int m_timeoutMs;
    int m_waitedMs = 0;
    int m_answered = 0;
    int m_leftOpen = 0;
    int m_unexpected = 0;
    QPointer<QWidget> m_last;
    bool m_repeat = false;
    QStringList m_titles;
    QStringList m_texts;
    QTimer *m_timer = nullptr;
};

// Makes every write to a regular file beyond `bytes` fail (EFBIG) while it lives:
// the way to make a write fail that even root cannot bypass.
class FileSizeLimit {
public:
    explicit FileSizeLimit(qint64 bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    quint64 m_oldSoft = 0;
    quint64 m_oldHard = 0;
};

// Returns as soon as the wall clock shows a later millisecond than at the call.
// Sealed bytes draw their filler bits from that clock, so two seals of the same
// text differ only when a millisecond lies between them.
void waitForNextMillisecond();

// A ModalAnswerer callback that clicks the message-box button with that standard role.
ModalAnswerer::Answer clickButton(int standardButton);

// Accepts a file dialog with `path` chosen. The name is typed into the dialog's own
// name field: QFileDialog::selectFile leaves that field alone while it has the
// focus, and the dialog would then accept whatever stood there before.
void chooseFile(QFileDialog *dialog, const QString &path);

} // namespace zt::test

// The main function of a test executable.
#define ZT_TEST_MAIN(TestClass)                                   \
    int main(int argc, char **argv)                               \
    {                                                             \
        zt::test::TestEnv::prepareBeforeApp();                    \
        QApplication app(argc, argv);                             \
        zt::test::TestEnv::prepareAfterApp();                     \
        TestClass tc;                                             \
        return QTest::qExec(&tc, argc, argv);                     \
    }
