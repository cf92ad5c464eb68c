#pragma once
// The program-wide modal protocol: every layer asks the user through these.
//
// Windows that stay on top (tablet frames, list panels, tool windows) would hide a
// modal dialog, so every modal run lifts their stay-on-top hint first and gives it
// back afterwards (suspendStayOnTop / resumeStayOnTop). The window of every running
// modal dialog is kept on OpenWindowStack; in tablet mode its top is the parent of
// new dialogs, and dialogs run inside a full-desktop CustomWindow frame.

#include <QColor>
#include <QColorDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class QDialog;
class QWidget;

namespace zt {

// Clears the stay-on-top hint of every visible top-level window that has it and
// marks each with the dynamic property "StaysOnTopHintCanceled<id>" = 1. Returns
// that call id, or 0 when no window had the hint (then nothing is changed).
quint64 suspendStayOnTop();
// Gives the hint back to the windows marked with the id and removes the mark; a
// window no longer visible only loses its mark. Id 0 does nothing.
void resumeStayOnTop(quint64 callId);

// The windows of the running modal dialogs, in the order they were opened (top
// last). Not owning. Every modal run appends its window right before exec() and
// removes the last entry right after it.
extern QList<QWidget *> OpenWindowStack;

// The list panels of chapters, exercises, media and categories. Each panel appends
// itself when constructed and removes itself when destroyed. Not owning.
extern QList<QWidget *> OpenListPanels;

// The parent to give a new dialog: in tablet mode the top of OpenWindowStack
// (null when it is empty); otherwise always null.
QWidget *dialogParentWindow();

// The program's main window, for the dialogs that stand over it whatever the
// mode (the game configurators run from a game on the page); the window
// registers itself when it is made. Null before that and after it is gone.
void setMainWindowForDialogs(QWidget *window);
QWidget *mainWindowForDialogs();

// The top of OpenWindowStack when the window lies in the stack below the top;
// null when it is the top, is not in the stack, or the stack holds fewer than two.
QWidget *topWindowAbove(QWidget *window);

// Runs the dialog modally inside a new full-desktop, stay-on-top CustomWindow
// frame and returns the dialog's result. Afterwards the dialog has no parent (the
// caller still owns it), the frame is gone and OpenWindowStack is as before.
int execInCustomWindow(QDialog *dialog);

// The one sequence every modal dialog of the program runs through: in tablet mode
// execInCustomWindow; otherwise execDialogOnStack. Returns the dialog's result.
int execModalDialog(QDialog *dialog);
// Suspends the stay-on-top hints, pushes the dialog on OpenWindowStack, runs its
// exec(), pops it and resumes the hints; also in tablet mode (message boxes and
// the progress dialogs of long operations run so).
int execDialogOnStack(QDialog *dialog);

// Closes every registered list panel other than the given one: for each, the
// outermost object that holds it (the panel itself when it is a window of its
// own) receives close(). So only one list panel window is open at a time.
void closeOtherListPanels(QWidget *panel);

// The Qt standard dialogs, each run between suspendStayOnTop and resumeStayOnTop
// with its arguments unchanged; the result is what Qt returns.
QMessageBox::StandardButton modalCritical(QWidget *parent, const QString &title, const QString &text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton modalInformation(QWidget *parent, const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                             QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton modalQuestion(QWidget *parent, const QString &title, const QString &text,
                                          QMessageBox::StandardButtons buttons = QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No),
                                          QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);
QMessageBox::StandardButton modalWarning(QWidget *parent, const QString &title, const QString &text,
                                         QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                         QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A message that holds text from a server (an error or status text of the web
// service, a directory's message, a catalogue or title text): the same run as
// modalCritical, but the text is always plain, so markup in it shows as the
// characters it is and loads nothing (no picture, no style).
QMessageBox::StandardButton modalServerText(QWidget *parent, const QString &title, const QString &text,
                                            QMessageBox::Icon icon = QMessageBox::Critical,
                                            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// A tool tip or other rich-text-by-default place that shows a server's text as
// it stands: the text escaped inside a paragraph.
QString plainTextToolTip(const QString &text);

QColor modalGetColor(const QColor &initial = Qt::white, QWidget *parent = nullptr,
                     const QString &title = QString(),
                     QColorDialog::ColorDialogOptions options = QColorDialog::ColorDialogOptions());
double modalGetDouble(QWidget *parent, const QString &title, const QString &label, double value = 0,
                      double minValue = -2147483647, double maxValue = 2147483647, int decimals = 1,
                      bool *ok = nullptr);
int modalGetInt(QWidget *parent, const QString &title, const QString &label, int value = 0,
                int minValue = -2147483647, int maxValue = 2147483647, int step = 1, bool *ok = nullptr);
QString modalGetItem(QWidget *parent, const QString &title, const QString &label, const QStringList &items,
                     int current = 0, bool editable = true, bool *ok = nullptr);
QString modalGetText(QWidget *parent, const QString &title, const QString &label,
                     QLineEdit::EchoMode echo = QLineEdit::Normal, const QString &text = QString(),
                     bool *ok = nullptr);

} // namespace zt
