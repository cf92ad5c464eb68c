/*
 * Runs dialogs modally while other windows of the program give up their stay-on-top hint. Every
 * runner here brackets its modal loop with suspendStayOnTop and resumeStayOnTop, passing the id
 * from the first to the second. Dialogs run by execModalDialog are also pushed on OpenWindowStack
 * for the time they are open, either directly or, in tablet mode, wrapped in a CustomWindow frame.
 * The wrappers for Qt's ready-made dialogs use the bracket alone and stay off the stack.
 */
#include "common/dialogs/modaldialogs.h"

#include "common/dialogs/customwindow.h"
#include "config/prefs.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTextDocument>
#include <QWindow>

namespace zt {

// Innermost window last. The list does not own its windows, and the runners below pop exactly what
// they pushed, so nested loops must end in reverse order.
QList<QWidget *> OpenWindowStack;
QList<QWidget *> OpenListPanels;

namespace {

// Counts the suspensions that changed a window; its low 24 bits make the ids unique.
quint32 modaldialogsCallCounter = 0;

// Gives the property name that marks a window for one suspension: id 5 gives
// "StaysOnTopHintCanceled5".
QByteArray modaldialogsMarkName(quint64 callId)
{
    return QByteArrayLiteral("StaysOnTopHintCanceled") + QByteArray::number(callId);
}

quint64 modaldialogsNewCallId()
{
    // Low bits of zero are skipped, so an id can never be 0, the value that means nothing was
    // suspended. After 0xFFFFFF the counter steps past 0x1000000 to 0x1000001, whose low 24 bits
    // are 1.
    do {
        ++modaldialogsCallCounter;
    } while ((modaldialogsCallCounter & 0xFFFFFFu) == 0);
    const quint64 now = quint64(QDateTime::currentMSecsSinceEpoch());
    // The time fills the bits above the counter: 1000 ms and counter 3 give 1000 * 16777216 + 3 =
    // 16777216003.
    return (now << 24) | quint64(modaldialogsCallCounter & 0xFFFFFFu);
}

bool modaldialogsTabletMode()
{
    return prefs().flag(PrefTabletOpt);
}

} // namespace

// Takes the hint from visible windows that have it and marks each one with the id of this call. A
// nested call finds those windows without the hint and passes them by, so the hint returns only
// when the call that removed it is resumed.
quint64 suspendStayOnTop()
{
    quint64 callId = 0;
    QByteArray mark;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (!window->isVisible() || !(window->flags() & Qt::WindowStaysOnTopHint))
            continue;
        window->setFlags(window->flags() & ~Qt::WindowStaysOnTopHint);
        window->show();
        // The id is made at the first window changed; if there is none, 0 is returned and resuming
        // does nothing.
        if (callId == 0) {
            callId = modaldialogsNewCallId();
            mark = modaldialogsMarkName(callId);
        }
        window->setProperty(mark.constData(), 1);
    }
    return callId;
}

void resumeStayOnTop(quint64 callId)
{
    if (callId == 0)
        return;
    const QByteArray mark = modaldialogsMarkName(callId);
    // The windows are listed afresh and found by their mark, as some may have been destroyed while
    // the dialog ran.
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        if (window->property(mark.constData()).toInt() == 0)
            continue;
        // Setting an invalid QVariant removes the dynamic property.
        window->setProperty(mark.constData(), QVariant());
        // A window hidden in the meantime is passed over, since show() would bring it back up.
        if (window->isVisible() && !(window->flags() & Qt::WindowStaysOnTopHint)) {
            window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
            window->show();
        }
    }
}

namespace {

// The QPointer turns null by itself when the window is destroyed, so mainWindowForDialogs returns
// no dangling pointer.
QPointer<QWidget> &modaldialogsMainWindow()
{
    static QPointer<QWidget> window;
    return window;
}

} // namespace

void setMainWindowForDialogs(QWidget *window)
{
    modaldialogsMainWindow() = window;
}

QWidget *mainWindowForDialogs()
{
    return modaldialogsMainWindow().data();
}

QWidget *dialogParentWindow()
{
    if (!modaldialogsTabletMode() || OpenWindowStack.isEmpty())
        return nullptr;
    return OpenWindowStack.last();
}

// The search starts below the top entry. With A, B, C on the stack, A and B give C; C itself, or a
// window not on the stack, gives null.
QWidget *topWindowAbove(QWidget *window)
{
    if (OpenWindowStack.size() < 2)
        return nullptr;
    for (int i = OpenWindowStack.size() - 2; i >= 0; --i) {
        if (OpenWindowStack.at(i) == window)
            return OpenWindowStack.last();
    }
    return nullptr;
}

int execInCustomWindow(QDialog *dialog)
{
    // Suspending comes before the frame is shown, so the frame's own stay-on-top hint is not taken
    // away.
    const quint64 callId = suspendStayOnTop();
    // The parent must be read before the frame is pushed, or the frame would be found as its own
    // parent.
    QWidget *parent = dialogParentWindow();
    auto *frame = new CustomWindow(parent, true);
    // A frame run over another one (a configurator's header editor) stays a
    // window of its own: the frame leaves only its frameless hint, and with a
    // parent that would make it a modal child of the frame below, which then
    // blocks every click and key, its own included.
    frame->setWindowFlags(frame->windowFlags() | Qt::Window | Qt::WindowStaysOnTopHint);
    frame->setContent(dialog, dialog->windowTitle());
    frame->setButtonMode(6);
    QRect desktop;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        desktop = screen->virtualGeometry();
    frame->setGeometry(0, 0, desktop.width(), desktop.height());
    OpenWindowStack.append(frame);
    dialog->setFocus(Qt::OtherFocusReason);

    const int result = frame->exec();

    // Focus goes back to the window below; for a frame that means the dialog inside it, not the
    // frame.
    if (parent) {
        if (auto *parentFrame = qobject_cast<CustomWindow *>(parent)) {
            if (QWidget *content = parentFrame->content())
                content->setFocus(Qt::OtherFocusReason);
        } else {
            parent->setFocus(Qt::OtherFocusReason);
        }
    }
    OpenWindowStack.removeLast();
    // The caller keeps the dialog. It is detached first, because deleting the frame would delete
    // its children too.
    dialog->setParent(nullptr);
    delete frame;
    resumeStayOnTop(callId);
    return result;
}

int execDialogOnStack(QDialog *dialog)
{
    const quint64 callId = suspendStayOnTop();
    OpenWindowStack.append(dialog);
    const int result = dialog->exec();
    OpenWindowStack.removeLast();
    resumeStayOnTop(callId);
    return result;
}

int execModalDialog(QDialog *dialog)
{
    if (modaldialogsTabletMode())
        return execInCustomWindow(dialog);
    return execDialogOnStack(dialog);
}

void closeOtherListPanels(QWidget *panel)
{
    // Closing one panel can change OpenListPanels, so the loop runs over a copy, and contains()
    // skips entries that have left the list before they are dereferenced.
    const QList<QWidget *> panels = OpenListPanels;
    for (QWidget *other : panels) {
        if (other == panel || !OpenListPanels.contains(other))
            continue;
        QObject *outermost = other;
        // Climbs to the topmost ancestor, so the whole window that hosts the panel is closed.
        while (outermost->parent())
            outermost = outermost->parent();
        if (auto *widget = qobject_cast<QWidget *>(outermost))
            widget->close();
    }
}

QMessageBox::StandardButton modalCritical(QWidget *parent, const QString &title, const QString &text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton)
{
    const quint64 callId = suspendStayOnTop();
    const QMessageBox::StandardButton result = QMessageBox::critical(parent, title, text, buttons, defaultButton);
    resumeStayOnTop(callId);
    return result;
}

QMessageBox::StandardButton modalInformation(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons,
                                             QMessageBox::StandardButton defaultButton)
{
    const quint64 callId = suspendStayOnTop();
    const QMessageBox::StandardButton result = QMessageBox::information(parent, title, text, buttons, defaultButton);
    resumeStayOnTop(callId);
    return result;
}

QMessageBox::StandardButton modalQuestion(QWidget *parent, const QString &title, const QString &text,
                                          QMessageBox::StandardButtons buttons,
                                          QMessageBox::StandardButton defaultButton)
{
    const quint64 callId = suspendStayOnTop();
    const QMessageBox::StandardButton result = QMessageBox::question(parent, title, text, buttons, defaultButton);
    resumeStayOnTop(callId);
    return result;
}

QMessageBox::StandardButton modalWarning(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons,
                                         QMessageBox::StandardButton defaultButton)
{
    const quint64 callId = suspendStayOnTop();
    const QMessageBox::StandardButton result = QMessageBox::warning(parent, title, text, buttons, defaultButton);
    resumeStayOnTop(callId);
    return result;
}

QMessageBox::StandardButton modalServerText(QWidget *parent, const QString &title, const QString &text,
                                            QMessageBox::Icon icon, QMessageBox::StandardButtons buttons,
                                            QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    // Plain text keeps Qt from interpreting markup in the text, so tags appear literally.
    box.setTextFormat(Qt::PlainText);
    box.setStandardButtons(buttons);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    const quint64 callId = suspendStayOnTop();
    const int code = box.exec();
    resumeStayOnTop(callId);
    // A result of -1 is reported as Cancel without looking up a clicked button.
    if (code == -1)
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

QString plainTextToolTip(const QString &text)
{
    // Escapes the text so that a tooltip shows it literally: "a<b" becomes a paragraph with
    // "a&lt;b". Empty input stays empty, as an empty paragraph would still count as a tooltip.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

// Cancelling gives an invalid QColor, so callers test isValid().
QColor modalGetColor(const QColor &initial, QWidget *parent, const QString &title,
                     QColorDialog::ColorDialogOptions options)
{
    const quint64 callId = suspendStayOnTop();
    const QColor result = QColorDialog::getColor(initial, parent, title, options);
    resumeStayOnTop(callId);
    return result;
}

// Cancelling returns the initial value, so only *ok tells it from an accepted one; modalGetInt
// behaves the same.
double modalGetDouble(QWidget *parent, const QString &title, const QString &label, double value,
                      double minValue, double maxValue, int decimals, bool *ok)
{
    const quint64 callId = suspendStayOnTop();
    const double result = QInputDialog::getDouble(parent, title, label, value, minValue, maxValue, decimals, ok);
    resumeStayOnTop(callId);
    return result;
}

int modalGetInt(QWidget *parent, const QString &title, const QString &label, int value,
                int minValue, int maxValue, int step, bool *ok)
{
    const quint64 callId = suspendStayOnTop();
    const int result = QInputDialog::getInt(parent, title, label, value, minValue, maxValue, step, ok);
    resumeStayOnTop(callId);
    return result;
}

QString modalGetItem(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                     int current, bool editable, bool *ok)
{
    const quint64 callId = suspendStayOnTop();
    const QString result = QInputDialog::getItem(parent, title, label, items, current, editable, ok);
    resumeStayOnTop(callId);
    return result;
}

// Cancelling returns an empty string, just like confirming an empty field; *ok tells the two
// apart.
QString modalGetText(QWidget *parent, const QString &title, const QString &label, QLineEdit::EchoMode echo,
                     const QString &text, bool *ok)
{
    const quint64 callId = suspendStayOnTop();
    const QString result = QInputDialog::getText(parent, title, label, echo, text, ok);
    resumeStayOnTop(callId);
    return result;
}

} // namespace zt
