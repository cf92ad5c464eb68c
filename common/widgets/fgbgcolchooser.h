#pragma once
// A foreground (pen) and a background (brush) colour button overlapping in the
// manner of a paint program, with a swap button in the top right corner. One of
// the two is selected: it is drawn larger, framed in yellow; the foreground
// button always lies on top. All reactions to the buttons are queued, so they
// run after the event that caused them has been handled.

#include <QColor>
#include <QColorDialog>
#include <QKeySequence>
#include <QString>
#include <QWidget>

class QPushButton;

namespace zt {

class FgBgColChooserButton;

class FgBgColChooser : public QWidget {
    Q_OBJECT
public:
    FgBgColChooser(const QColor &foreground, const QColor &background);

    QColor fgColor() const;
    QColor bgColor() const;
    // Set a button's colour without any signal.
    void setFgColor(const QColor &colour);
    void setBgColor(const QColor &colour);
    void setFgToolTip(const QString &text);
    void setBgToolTip(const QString &text);
    void setFgShortcut(const QKeySequence &keys);
    // Lets a double click on that button open the colour dialog; its result is
    // reported as fgColorSetByUser() / bgColorSetByUser() or colorDialogCanceled().
    void enableFgColorDialog(const QString &title, QColorDialog::ColorDialogOptions options);
    void enableBgColorDialog(const QString &title, QColorDialog::ColorDialogOptions options);

signals:
    void fgSelected();
    void bgSelected();
    void fgColorSetByUser();
    void bgColorSetByUser();
    void colorDialogCanceled();

public slots:
    void slot_butFg_clicked();
    void slot_butBg_clicked();
    void slot_swapColors();
    void emit_fgColorSetByUser();
    void emit_bgColorSetByUser();
    void emit_colorDialogCanceled();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();

    FgBgColChooserButton *m_fg = nullptr;
    FgBgColChooserButton *m_bg = nullptr;
    QPushButton *m_swap = nullptr;
    bool m_fgSelected = true;
};

} // namespace zt
