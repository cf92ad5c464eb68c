#pragma once
// Window behaviour the list panels share: the first resize makes the frame
// as tall as the free area of its screen, and an activated panel whose top
// lies above the screen comes down to y = 0.

class QDialog;
class QEvent;
class QWidget;

namespace zt {

// Resizes the panel, keeping its width, so that its frame fills the free
// height of its screen; the view's geometry follows.
void fitListPanelToScreenHeight(QDialog *panel, QWidget *view);
// On a window activation, moves a panel above the screen's top to y = 0.
void keepListPanelTopOnScreen(QDialog *panel, const QEvent *event);

} // namespace zt
