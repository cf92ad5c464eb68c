#pragma once
// The base of the content editors (rich text, script code): one remembered
// window rectangle for all of them, kept in the preferences and the user's
// settings ("textEditGeom"). Whichever editor was moved or resized last, the
// next one opens in the same place and size, also after a restart.

#include <QDialog>

namespace zt {

class CommonEdit : public QDialog {
    Q_OBJECT
public:
    explicit CommonEdit(QWidget *parent = nullptr);
    ~CommonEdit() override;

    // Stores the window's client rectangle (position and size).
    void rememberGeometry();
    void rememberGeometryIfShown();

protected:
    // Restores the shared rectangle when it lies wholly on the available
    // area of the dialog's screen; the dialog's own show handling is skipped.
    void showEvent(QShowEvent *event) override;
    // Stores the rectangle; the close stays accepted and does not reject.
    void closeEvent(QCloseEvent *event) override;

private:
    bool shown = false;
};

} // namespace zt
