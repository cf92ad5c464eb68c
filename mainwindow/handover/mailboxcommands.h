#pragma once
// The text commands two windows of the program exchange through the mailbox
// of their hand-over segment: one letter and its argument each, separated by
// ";". The writers work on the text from a position of the mailbox on and
// return what is to stand there; the caller writes it back under the lock.

#include <QByteArray>

namespace zt {

// "m" when any command of the received text begins with "p" or "r" (the
// receiver answers that it stepped to the front), empty otherwise.
QByteArray acknowledgeCommands(const QByteArray &received);

// The text at the position with a "p" command carrying the argument: every
// non-empty command other than "m" and "p" is kept, each followed by ";",
// then "p" and the argument. An empty argument does not replace a pending
// "p": the text is then returned unchanged.
QByteArray postPageCommand(const QByteArray &atPosition, const QByteArray &argument);

// The same for the workbook request "r": only earlier "r" commands go.
QByteArray postWorkbookCommand(const QByteArray &atPosition, const QByteArray &argument);

// The child's sign that its user holds its window (its quit question shows,
// or the quit was cancelled): the commands at the position, each followed by
// ";", and one "k" behind them.
QByteArray postKeptSign(const QByteArray &atPosition);
// Whether a text of commands holds the command that is only that letter.
bool holdsCommand(const QByteArray &commands, char letter);

// The text without its "g" commands, each kept command followed by ";"; the
// caller writes behind it.
QByteArray dropPageReports(const QByteArray &atPosition);

// A pending text split where the parent writes its next command into a child's
// mailbox: a start payload not yet taken stays whole up to and including its
// ";" (one is added when there is none), and the commands behind it follow.
void splitBehindStartPayload(const QByteArray &mailbox, QByteArray &head, QByteArray &tail);

} // namespace zt
