#pragma once
// Progress dialogs that run a long operation on the GUI thread as a chain of
// small units: once shown, the dialog calls start() and then step() again and
// again until one of them returns false, with queued single shots between the
// calls so that the window repaints. Showing the dialog is what starts the
// work; showing it again after a hide starts nothing.
//
// ProgressDialogBreakable has a cancel button when given a cancel text: a cancel
// hides the dialog and ends a modal run, and the owner then destroys the dialog,
// which drops the queued steps. ProgressDialogUnbreakable has no cancel button
// and ignores every key and every close request until its work is finished.
//
// A subclass keeps its own result for the caller; the dialog's result code says
// nothing about the work.

#include <QProgressDialog>
#include <QString>

namespace zt {

class ProgressDialogBreakable : public QProgressDialog {
    Q_OBJECT
public:
    ProgressDialogBreakable(const QString &cancelText, QWidget *parent);

    // start or step returned false and the dialog closed itself.
    bool completed() const { return finished; }
    // The first show has queued the work.
    bool hasStarted() const { return started; }

protected:
    void showEvent(QShowEvent *event) override;
    // The first unit: prepares the work and sets the range; false when nothing
    // follows. Runs exactly once per dialog.
    virtual bool start() = 0;
    // One further unit; false when the work is over.
    virtual bool step() = 0;

    bool finished = false;
    bool started = false;

private slots:
    void slot_start2();
    void slot_start1();
    void slot_start();
    void slot_step2();
    void slot_step1();
    void slot_step();

private:
    void finishWork();
};

class ProgressDialogUnbreakable : public ProgressDialogBreakable {
    Q_OBJECT
public:
    explicit ProgressDialogUnbreakable(QWidget *parent);

protected:
    bool event(QEvent *event) override;
};

} // namespace zt
