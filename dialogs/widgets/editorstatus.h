#pragma once

class QBoxLayout;
class QLabel;
class QWidget;

namespace zt {

// The status row of the code editors: the caret position, a sunken divider
// and the plain-text status message, added to `row` with `statusStretch`.
void addEditorStatusLabels(QWidget *owner, QBoxLayout *row, QLabel *&posLabel, QLabel *&statusLabel,
                           int statusStretch);

} // namespace zt
