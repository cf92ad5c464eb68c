#pragma once
// The foot of the fill-in configurator's small dialogs: a spacer, then the
// on-screen keyboard button beside OK and Cancel.

class QDialogButtonBox;
class QVBoxLayout;

namespace zt {

// Appends the spacer and the row to outer; the buttons' box, its OK button
// named "okButton". Nothing is connected.
QDialogButtonBox *addTmpl2ButtonRow(QVBoxLayout *outer);

} // namespace zt
