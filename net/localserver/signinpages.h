#pragma once
// The pages the local server shows in the user's browser during an external
// sign-in: the outcome of a sign-in or registration, and the registration form
// of a user the web service does not know yet. Every inserted text is escaped.

#include <QByteArray>

namespace zt {

// kind 69: the registration form, text "e-mail#given name#surname"; 128 and 70
// success; 64 cancelled; 0 the text as an error; 71-74 the registration's and
// the provider's errors with the text; 65, 66 and any other code their fixed
// error messages. state is the form's hidden "reg_state".
QByteArray localServerResultPage(int kind, const QByteArray &text, const QByteArray &state);

// The message of a failed hand-over step (the codes of SignInHandOver::serverStep).
QByteArray signInFailureMessage(int step);

} // namespace zt
