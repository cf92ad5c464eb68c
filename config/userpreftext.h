#pragma once
// The "userpref" text of the per-user store: entries joined by "#", each a switch
// word or a pair key=value. Readers put "#" before and after the text before they
// search, so a text that starts or ends with "#" reads the same.

#include <QString>

namespace zt {

// Adds the switch word (once) or removes it.
void userprefSetWord(QString &text, const QString &word, bool present);
// Sets the pair key=1 or key=0, appending it when missing.
void userprefSetBool(QString &text, const QString &key, bool value);
// Sets the pair key=value, appending it when missing.
void userprefSetValue(QString &text, const QString &key, const QString &value);

// Reads the per-user "userpref" text: whether the search guide's choice is
// remembered, and the number of its default dialog (0 when missing or not a number).
void readSearchChoice(bool &remember, int &defaultDialog);

} // namespace zt
