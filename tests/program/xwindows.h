#pragma once
// A small client of the X server the program runs on, for program tests and
// the screenshot script: finds the program's top-level windows by title, reads
// their state, asks them to close as a window manager would, and takes a
// picture of the whole screen.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

namespace zt::xtest {

class XClient {
public:
    // Connects to $DISPLAY; isOpen() tells whether that worked.
    XClient();
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool isOpen() const { return display != nullptr; }

    // Top-level windows that are mapped and whose title starts with the prefix.
    QList<unsigned long> findWindows(const QString &titlePrefix);
    // Waits up to timeoutMs for such a window; 0 when none came.
    unsigned long waitForWindow(const QString &titlePrefix, int timeoutMs);
    QString windowTitle(unsigned long window);
    // Whether a window manager has taken the display: it names its check
    // window on the root window.
    bool windowManagerRuns();
    // The atoms of _NET_WM_STATE, e.g. "_NET_WM_STATE_MAXIMIZED_VERT".
    QStringList windowStates(unsigned long window);
    // The window's size on the screen.
    QSize windowSize(unsigned long window);
    // The window's top-left corner on the screen.
    QPoint windowPosition(unsigned long window);
    // What a window manager does for a maximised or full-screen window: the
    // window gets the whole screen. False when it asks for neither.
    bool fitToScreenAsAsked(unsigned long window);
    // What a window manager does when the user drags the window to a size:
    // the window at the screen's top-left corner with that size (it may reach
    // past the screen's edge).
    bool resizeWindow(unsigned long window, const QSize &size);
    // The close request of a window manager (WM_DELETE_WINDOW).
    bool requestClose(unsigned long window);
    // The whole screen.
    QImage grabScreen();
    // The text another program holds on the clipboard (asked for as UTF-8);
    // empty when there is none or no answer came within timeoutMs.
    QString clipboardText(int timeoutMs = 2000);
    // The clipboard's text once it has one: asked again while the answer is
    // empty (the program may take the clipboard a moment after the click
    // that copies), until the time is over; empty then.
    QString waitForClipboardText(int timeoutMs = 20000);

    // Input as a user gives it, through the X server's test extension (the
    // server then delivers it like a real mouse and keyboard). False when the
    // extension is missing.
    bool movePointer(int x, int y);
    // Button 1 is the left one, 3 the right one.
    bool pressButton(bool down, unsigned int button = 1);
    // A press at from, a move through the points, a release at the last one.
    bool drag(const QPoint &from, const QList<QPoint> &points);
    // The key of the keysym pressed and released (e.g. XK_Return).
    bool tapKey(unsigned long keysym);
    // Only the press (down) or only the release of the key, as a hand holds
    // a modifier (XK_Shift_L, XK_Control_L) while it uses the pointer: the
    // pointer's events between the two carry the modifier.
    bool holdKey(unsigned long keysym, bool down);

private:
    void *display = nullptr;
};

// Key presses sent by the X server to one window (the one with the keyboard),
// for dialogs that take typed answers.
class Keyboard {
public:
    Keyboard();
    ~Keyboard();
    Keyboard(const Keyboard &) = delete;
    Keyboard &operator=(const Keyboard &) = delete;
    bool isOpen() const { return display != nullptr; }

    // The key of the keysym, pressed and released; a symbol on the shifted
    // level of its key comes with Shift. modifiers: X modifier masks.
    void press(unsigned long window, unsigned long keysym, unsigned int modifiers = 0);
    // Only the press (down) or only the release of the key: a key held down
    // between the two, for games that steer while a key is held.
    void hold(unsigned long window, unsigned long keysym, bool down);
    // The characters typed one by one (ASCII letters, digits and "/.-_", and
    // the letters bound with bindLetters).
    void type(unsigned long window, const QString &text);
    // Gives each letter outside ASCII (such as "Š") a key of its own on keys
    // the keyboard map leaves empty. Called before the program starts, so that
    // the program reads a keyboard map that already has them.
    bool bindLetters(const QString &text);

private:
    void *display = nullptr;
};

// The program's dialogs answered like a user, through the X server.

// Waits up to 20 s for a window whose title starts with title (the newest one
// listed), then lets it take input for 400 ms; 0 when none came.
unsigned long waitForDialog(XClient &x, const QString &title);
// Waits up to 10 s until no such window is left; whether none is.
bool waitUntilGone(XClient &x, const QString &title);
// Waits for the dialog, types the text over what its field offers (nothing
// when empty), saves a screen picture named shot (see saveScreenshot) when one
// is named, confirms with Return and waits until the dialog has gone; false
// when no dialog came or it stayed.
bool answerDialog(XClient &x, Keyboard &keys, const QString &title, const QString &typed,
                  const QString &shot = QString());
// A picture of the screen under that name in $ZT_SCREENSHOT_DIR, for the one
// who looks at a test's run, taken 300 ms later; nothing when that is not set.
void saveScreenshot(XClient &x, const QString &name);

} // namespace zt::xtest
