/*
 * Drives and observes another program through Xlib: it looks up windows by title, reads their
 * properties, sends them requests and copies the screen. XClient and Keyboard each open a
 * connection of their own, so events sent through one are ordered against the other only once
 * XSync has returned. XClient's pointer and key input goes through the test extension and reaches
 * whatever the server would give real input to, while Keyboard addresses its key events to a given
 * window. The dialog functions at the end join both: wait for the window, type, take a picture,
 * confirm, wait until it is gone. Waiting is done by polling with short sleeps.
 */
#include "xwindows.h"

#include <QElapsedTimer>
#include <QThread>

#include <dlfcn.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace zt::xtest {

namespace {

// The headers keep the connection as void * so that files including xwindows.h do not pull in Xlib
// and its macros; the cast back happens here.
Display *xwindowsDisplay(void *d)
{
    return static_cast<Display *>(d);
}

// Reads a text property without deleting it. With a typeName, a property of another type yields no
// items and so an empty text; a null typeName accepts whatever type is stored. The length argument
// counts 32-bit units, so 4096 reads at most 16384 bytes.
QString xwindowsProperty(Display *d, Window w, const char *name, const char *typeName)
{
    Atom property = XInternAtom(d, name, False);
    Atom type = typeName ? XInternAtom(d, typeName, False) : AnyPropertyType;
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    QString text;
    if (XGetWindowProperty(d, w, property, 0, 4096, False, type, &actualType, &format, &items, &after, &data)
            == Success
        && data) {
        // Only for format 8 does items count bytes; for 16 or 32 the cast and the length would not
        // fit the data. The buffer is freed either way.
        if (format == 8)
            text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(items));
        XFree(data);
    }
    return text;
}

// The test extension's calls, from its library loaded at run time.
struct XwindowsTestExtension {
    int (*motion)(Display *, int, int, int, unsigned long) = nullptr;
    int (*button)(Display *, unsigned int, Bool, unsigned long) = nullptr;
    int (*key)(Display *, unsigned int, Bool, unsigned long) = nullptr;
    bool loaded = false;
};

// Loads the library on the first call and remembers the outcome, a failure included, so a missing
// library is not looked for again. It is never closed, because the function pointers must stay
// valid until the process ends.
const XwindowsTestExtension &xwindowsTestExtension()
{
    static XwindowsTestExtension extension;
    static bool tried = false;
    if (!tried) {
        tried = true;
        if (void *library = dlopen("libXtst.so.6", RTLD_NOW)) {
            extension.motion = reinterpret_cast<int (*)(Display *, int, int, int, unsigned long)>(
                dlsym(library, "XTestFakeMotionEvent"));
            extension.button = reinterpret_cast<int (*)(Display *, unsigned int, Bool, unsigned long)>(
                dlsym(library, "XTestFakeButtonEvent"));
            extension.key = reinterpret_cast<int (*)(Display *, unsigned int, Bool, unsigned long)>(
                dlsym(library, "XTestFakeKeyEvent"));
            // One missing function makes the whole extension count as absent, so callers need to
            // check just this flag before using any of the three pointers.
            extension.loaded = extension.motion && extension.button && extension.key;
        }
    }
    return extension;
}

} // namespace

XClient::XClient()
{
    display = XOpenDisplay(nullptr);
}

XClient::~XClient()
{
    if (display)
        XCloseDisplay(xwindowsDisplay(display));
}

// Prefers the UTF-8 title that newer toolkits set and falls back to the older WM_NAME, whose type
// varies and is therefore not asked for. An untitled window gives an empty string.
QString XClient::windowTitle(unsigned long window)
{
    Display *d = xwindowsDisplay(display);
    QString title = xwindowsProperty(d, window, "_NET_WM_NAME", "UTF8_STRING");
    if (title.isEmpty())
        title = xwindowsProperty(d, window, "WM_NAME", nullptr);
    return title;
}

// Looks at two levels: the children of the root window, and the children of those whose own title
// does not match. XQueryTree lists children from the bottom of the stack to the top, so the last
// window found lies highest; waitForDialog relies on that order, while waitForWindow takes the
// first.
QList<unsigned long> XClient::findWindows(const QString &titlePrefix)
{
    QList<unsigned long> found;
    if (!display)
        return found;
    Display *d = xwindowsDisplay(display);
    Window root = DefaultRootWindow(d);
    Window rootReturn = 0;
    Window parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, root, &rootReturn, &parent, &children, &count))
        return found;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // Windows that are not shown are passed over together with all they contain, so a hidden
        // frame hides its inner window from the search.
        if (!XGetWindowAttributes(d, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (windowTitle(children[i]).startsWith(titlePrefix)) {
            found << children[i];
            // Once the outer window matches, its children are not searched, so a window is not
            // listed a second time through an inner one with the same title.
            continue;
        }
        // A window manager puts the program's window inside a frame of its own.
        Window frameRoot = 0;
        Window frameParent = 0;
        Window *inner = nullptr;
        unsigned int innerCount = 0;
        if (!XQueryTree(d, children[i], &frameRoot, &frameParent, &inner, &innerCount))
            continue;
        for (unsigned int j = 0; j < innerCount; ++j) {
            if (windowTitle(inner[j]).startsWith(titlePrefix))
                found << inner[j];
        }
        if (inner)
            XFree(inner);
    }
    if (children)
        XFree(children);
    return found;
}

// Searches before it looks at the clock, so even a timeout of 0 makes one attempt.
unsigned long XClient::waitForWindow(const QString &titlePrefix, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    do {
        const QList<unsigned long> windows = findWindows(titlePrefix);
        if (!windows.isEmpty())
            return windows.first();
        QThread::msleep(50);
    } while (timer.elapsed() < timeoutMs);
    return 0;
}

bool XClient::windowManagerRuns()
{
    if (!display)
        return false;
    Display *d = xwindowsDisplay(display);
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // Type and count are checked as well because the request also succeeds when the property does
    // not exist; type is then None and count 0.
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &after, &data)
                           == Success
                       && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}

QStringList XClient::windowStates(unsigned long window)
{
    QStringList states;
    if (!display)
        return states;
    Display *d = xwindowsDisplay(display);
    Atom property = XInternAtom(d, "_NET_WM_STATE", False);
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    if (XGetWindowProperty(d, window, property, 0, 64, False, XA_ATOM, &actualType, &format, &items, &after, &data)
            == Success
        && data) {
        // Xlib hands out 32-bit properties as an array of long, which is what Atom is, so the cast
        // is right on 64-bit systems too, where every item takes eight bytes.
        const auto *atoms = reinterpret_cast<const Atom *>(data);
        for (unsigned long i = 0; i < items; ++i) {
            char *name = XGetAtomName(d, atoms[i]);
            if (name) {
                states << QString::fromLatin1(name);
                XFree(name);
            }
        }
        XFree(data);
    }
    return states;
}

// An invalid QSize stands for a closed connection or a failed query.
QSize XClient::windowSize(unsigned long window)
{
    XWindowAttributes attributes;
    if (!display || !XGetWindowAttributes(xwindowsDisplay(display), window, &attributes))
        return QSize();
    return QSize(attributes.width, attributes.height);
}

QPoint XClient::windowPosition(unsigned long window)
{
    if (!display)
        return QPoint();
    Display *d = xwindowsDisplay(display);
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translates the window's own corner (0, 0) to root coordinates. The position in the window's
    // attributes would not do, since it is relative to the parent, which under a window manager is
    // the frame.
    if (!XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child))
        return QPoint();
    return QPoint(x, y);
}

bool XClient::fitToScreenAsAsked(unsigned long window)
{
    const QStringList states = windowStates(window);
    // The vertical state alone counts as maximised. With a closed connection windowStates returns
    // an empty list, so the function leaves here before it uses the display.
    if (!states.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT"))
        && !states.contains(QStringLiteral("_NET_WM_STATE_FULLSCREEN")))
        return false;
    Display *d = xwindowsDisplay(display);
    XWindowAttributes root;
    if (!XGetWindowAttributes(d, DefaultRootWindow(d), &root))
        return false;
    XMoveResizeWindow(d, window, 0, 0, unsigned(root.width), unsigned(root.height));
    XFlush(d);
    return true;
}

bool XClient::resizeWindow(unsigned long window, const QSize &size)
{
    // X does not accept a width or height of 0, and a negative one would turn into a huge unsigned
    // number.
    if (!display || size.isEmpty())
        return false;
    Display *d = xwindowsDisplay(display);
    XMoveResizeWindow(d, window, 0, 0, unsigned(size.width()), unsigned(size.height()));
    XFlush(d);
    return true;
}

bool XClient::requestClose(unsigned long window)
{
    if (!display)
        return false;
    Display *d = xwindowsDisplay(display);
    // The event starts zeroed, so the data fields not set below go out as 0.
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window. The result tells that the event was sent, not that the program closes; waitUntilGone
    // can check that.
    const bool sent = XSendEvent(d, window, False, NoEventMask, &event) != 0;
    XFlush(d);
    return sent;
}

// Asks the clipboard's owner to write its text into a property of a small window made for this one
// request, then reads it from there. The window is never mapped, and destroying it also removes
// the property, so a late answer cannot mix with the next call.
QString XClient::clipboardText(int timeoutMs)
{
    Display *d = xwindowsDisplay(display);
    if (!d)
        return QString();
    const Window requestor = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    const Atom clipboard = XInternAtom(d, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    const Atom property = XInternAtom(d, "ZT_CLIPBOARD_TEXT", False);
    XConvertSelection(d, clipboard, utf8, property, requestor, CurrentTime);
    XFlush(d);
    QString text;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        XEvent event;
        // Takes just the answer meant for this window out of the queue and returns at once when
        // there is none, so the loop can keep to its time limit.
        if (!XCheckTypedWindowEvent(d, requestor, SelectionNotify, &event)) {
            QThread::msleep(10);
            continue;
        }
        // None means that the owner refused the conversion or that nobody owns the clipboard. The
        // wait ends in that case too, with an empty text.
        if (event.xselection.property != None) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, rest = 0;
            unsigned char *data = nullptr;
            if (XGetWindowProperty(d, requestor, property, 0, 1 << 20, False, AnyPropertyType, &type, &format, &count,
                                   &rest, &data) == Success
                && data) {
                text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(count));
                XFree(data);
            }
        }
        break;
    }
    XDestroyWindow(d, requestor);
    XFlush(d);
    return text;
}

QString XClient::waitForClipboardText(int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    QString text;
    while (text.isEmpty() && clock.elapsed() < timeoutMs) {
        // Each attempt may itself wait up to a second for an answer, so the whole call can outlast
        // timeoutMs by about that much.
        text = clipboardText(1000);
        if (text.isEmpty())
            QThread::msleep(100);
    }
    return text;
}

QImage XClient::grabScreen()
{
    if (!display)
        return QImage();
    Display *d = xwindowsDisplay(display);
    Window root = DefaultRootWindow(d);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(d, root, &attributes))
        return QImage();
    // An image of the root window includes the windows shown above it, so this one request
    // captures the whole screen.
    XImage *image = XGetImage(d, root, 0, 0, unsigned(attributes.width), unsigned(attributes.height), AllPlanes,
                              ZPixmap);
    if (!image)
        return QImage();
    QImage picture(attributes.width, attributes.height, QImage::Format_RGB32);
    for (int y = 0; y < attributes.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts fit a screen whose masks are 0xff0000, 0xff00 and 0xff. A pixel 0xa3d228
            // then gives red 0xa3, green 0xd2 and blue 0x28.
            line[x] = qRgb(int((pixel & image->red_mask) >> 16), int((pixel & image->green_mask) >> 8),
                           int(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return picture;
}

bool XClient::movePointer(int x, int y)
{
    const XwindowsTestExtension &x11 = xwindowsTestExtension();
    if (!display || !x11.loaded)
        return false;
    Display *d = xwindowsDisplay(display);
    // Screen -1 means the one the pointer is on, and the delay 0 means at once. XSync returns
    // after the server has handled the motion, so a following click lands at the new place.
    x11.motion(d, -1, x, y, 0);
    XSync(d, False);
    return true;
}

bool XClient::pressButton(bool down, unsigned int button)
{
    const XwindowsTestExtension &x11 = xwindowsTestExtension();
    if (!display || !x11.loaded)
        return false;
    Display *d = xwindowsDisplay(display);
    x11.button(d, button, down ? True : False, 0);
    XSync(d, False);
    return true;
}

bool XClient::drag(const QPoint &from, const QList<QPoint> &points)
{
    // Without the extension the first move fails and nothing is pressed, so the later results need
    // no check. An empty list of points makes this a plain click at from.
    if (!movePointer(from.x(), from.y()))
        return false;
    QThread::msleep(50);
    pressButton(true);
    QThread::msleep(50);
    for (const QPoint &p : points) {
        movePointer(p.x(), p.y());
        // The pause lets the program see separate motions instead of one jump. Three points make
        // the whole drag last at least 50 + 50 + 3 * 15 + 50 + 50 = 245 ms.
        QThread::msleep(15);
    }
    QThread::msleep(50);
    pressButton(false);
    QThread::msleep(50);
    return true;
}

bool XClient::tapKey(unsigned long keysym)
{
    return holdKey(keysym, true) && holdKey(keysym, false);
}

bool XClient::holdKey(unsigned long keysym, bool down)
{
    const XwindowsTestExtension &x11 = xwindowsTestExtension();
    if (!display || !x11.loaded)
        return false;
    Display *d = xwindowsDisplay(display);
    // The code names a key, not a level of it: unlike Keyboard::press, nothing adds Shift here, so
    // a shifted symbol needs Shift held by the caller.
    const unsigned int code = XKeysymToKeycode(d, keysym);
    if (code == 0)
        return false;
    x11.key(d, code, down ? True : False, 0);
    XSync(d, False);
    return true;
}

Keyboard::Keyboard() : display(XOpenDisplay(nullptr)) {}

Keyboard::~Keyboard()
{
    if (display)
        XCloseDisplay(static_cast<Display *>(display));
}

namespace {

// The keysym of a letter outside ASCII: Latin-1 letters are their own code,
// the others the Unicode keysym.
KeySym xwindowsLetterSymbol(QChar c)
{
    // For example "é" (U+00E9) becomes 0xe9 and "Š" (U+0160) becomes 0x01000160.
    return c.unicode() <= 0xff ? KeySym(c.unicode()) : KeySym(0x01000000 | c.unicode());
}

// One key event sent to the window as the X server would deliver it.
void xwindowsSendKey(Display *d, unsigned long window, KeyCode code, bool down, unsigned int modifiers)
{
    XKeyEvent event = {};
    event.type = down ? KeyPress : KeyRelease;
    event.display = d;
    event.window = window;
    event.root = DefaultRootWindow(d);
    event.subwindow = None;
    event.time = CurrentTime;
    event.x = event.y = event.x_root = event.y_root = 1;
    event.state = modifiers;
    event.keycode = code;
    event.same_screen = True;
    XSendEvent(d, window, True, down ? KeyPressMask : KeyReleaseMask, reinterpret_cast<XEvent *>(&event));
}

} // namespace

void Keyboard::press(unsigned long window, unsigned long keysym, unsigned int modifiers)
{
    auto *d = static_cast<Display *>(display);
    if (!d)
        return;
    const KeySym symbol = keysym;
    const KeyCode code = XKeysymToKeycode(d, symbol);
    if (!code)
        return;
    // XK_A shows the case: its key has "a" on level 0 and "A" on level 1, so Shift is added.
    // Letters bound by bindLetters sit on both levels and go without it.
    if (XkbKeycodeToKeysym(d, code, 0, 0) != symbol && XkbKeycodeToKeysym(d, code, 0, 1) == symbol)
        modifiers |= ShiftMask;
    xwindowsSendKey(d, window, code, true, modifiers);
    xwindowsSendKey(d, window, code, false, modifiers);
    // Once the server has the events the window gets them before any pointer
    // input that the test sends afterwards through its other connection.
    XSync(d, False);
    QThread::msleep(15);
}

// Sends the event with no modifiers and adds none, so the symbol should be on the unshifted level
// of its key. A press needs a matching call with down false.
void Keyboard::hold(unsigned long window, unsigned long keysym, bool down)
{
    auto *d = static_cast<Display *>(display);
    if (!d)
        return;
    const KeyCode code = XKeysymToKeycode(d, KeySym(keysym));
    if (!code)
        return;
    xwindowsSendKey(d, window, code, down, 0);
    XSync(d, False);
}

void Keyboard::type(unsigned long window, const QString &text)
{
    for (const QChar c : text) {
        KeySym symbol = NoSymbol;
        switch (c.unicode()) {
        case '/': symbol = XK_slash; break;
        case '.': symbol = XK_period; break;
        case '-': symbol = XK_minus; break;
        case '_': symbol = XK_underscore; break;
        default: symbol = c.unicode() < 128 ? KeySym(c.unicode()) : xwindowsLetterSymbol(c);
        }
        // A character for which the keyboard map has no key is left out without notice, since
        // press returns before sending.
        press(window, symbol);
    }
}

// Searches for free keys from the highest code downwards, since next never goes up again. When the
// keys run out it returns false, and the letters bound so far stay bound.
bool Keyboard::bindLetters(const QString &text)
{
    auto *d = static_cast<Display *>(display);
    if (!d)
        return false;
    int minCode = 0, maxCode = 0;
    XDisplayKeycodes(d, &minCode, &maxCode);
    int perCode = 0;
    KeySym *map = XGetKeyboardMapping(d, KeyCode(minCode), maxCode - minCode + 1, &perCode);
    if (!map)
        return false;
    bool ok = true;
    int next = maxCode;
    for (const QChar c : text) {
        if (c.unicode() < 128)
            continue;
        KeySym symbol = xwindowsLetterSymbol(c);
        if (XKeysymToKeycode(d, symbol))
            continue;
        // The highest key without any symbol takes the letter.
        while (next >= minCode) {
            bool empty = true;
            // The map is a flat array with perCode symbols for each key. With minCode 8 and
            // perCode 7, key 255 starts at (255 - 8) * 7 = 1729; the key is free when all its
            // levels are NoSymbol.
            for (int level = 0; level < perCode; ++level)
                empty = empty && map[(next - minCode) * perCode + level] == NoSymbol;
            if (empty)
                break;
            --next;
        }
        if (next < minCode) {
            ok = false;
            break;
        }
        // The letter goes on both the plain and the shifted level, so it comes out the same
        // whether or not Shift is down.
        KeySym both[2] = {symbol, symbol};
        XChangeKeyboardMapping(d, next, 2, both, 1);
        map[(next - minCode) * perCode] = symbol;
        --next;
    }
    XFree(map);
    XSync(d, False);
    return ok;
}

unsigned long waitForDialog(XClient &x, const QString &title)
{
    QElapsedTimer timer;
    timer.start();
    unsigned long dialog = 0;
    while (!dialog && timer.elapsed() < 20000) {
        // The loop runs to the end on purpose: the last window listed is the topmost of those that
        // match.
        for (unsigned long w : x.findWindows(title))
            dialog = w;
        if (!dialog)
            QThread::msleep(100);
    }
    if (dialog)
        QThread::msleep(400);
    return dialog;
}

bool waitUntilGone(XClient &x, const QString &title)
{
    QElapsedTimer timer;
    timer.start();
    while (!x.findWindows(title).isEmpty() && timer.elapsed() < 10000)
        QThread::msleep(100);
    // Searches once more instead of judging by the clock, so a window that closes at the last
    // moment still counts as gone.
    return x.findWindows(title).isEmpty();
}

bool answerDialog(XClient &x, Keyboard &keys, const QString &title, const QString &typed, const QString &shot)
{
    const unsigned long dialog = waitForDialog(x, title);
    if (!dialog)
        return false;
    if (!typed.isEmpty()) {
        // Control+A selects what the field offers, so the first typed character replaces it.
        keys.press(dialog, XK_a, ControlMask);
        keys.type(dialog, typed);
    }
    // The picture has to come before Return, which closes the dialog.
    if (!shot.isEmpty())
        saveScreenshot(x, shot);
    keys.press(dialog, XK_Return);
    return waitUntilGone(x, title);
}

void saveScreenshot(XClient &x, const QString &name)
{
    if (qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
        return;
    QThread::msleep(300);
    x.grabScreen().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QLatin1Char('/') + name);
}

} // namespace zt::xtest
