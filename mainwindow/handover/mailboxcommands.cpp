/*
 * Edits the command text of the mailbox as plain byte strings, without touching the segment or its
 * lock. The posting functions share keepCommands(), which drops superseded commands and rebuilds
 * the rest, so that empty entries vanish and each kept command ends in a semicolon, ready for the
 * next one.
 */
#include "mainwindow/handover/mailboxcommands.h"

#include <QList>

namespace zt {

namespace {

// hadDropped reports only the last of the dropped letters: with "mp" a pending "p" counts, an "m"
// does not.
QByteArray keepCommands(const QByteArray &text, const QByteArray &droppedLetters, bool *hadDropped = nullptr)
{
    QByteArray kept;
    for (const QByteArray &command : text.split(';')) {
        if (command.isEmpty())
            continue;
        if (droppedLetters.contains(command.at(0))) {
            if (hadDropped && command.at(0) == droppedLetters.back())
                *hadDropped = true;
            continue;
        }
        kept += command + ';';
    }
    return kept;
}

// From "m;p3;g1" the letter "p" with argument "7" makes "g1;p7", while an empty argument returns
// the text as it was. A semicolon inside an argument would split it into two commands.
QByteArray postCommand(const QByteArray &atPosition, const QByteArray &dropped, char letter,
                       const QByteArray &argument)
{
    bool pending = false;
    const QByteArray kept = keepCommands(atPosition, dropped, &pending);
    if (argument.isEmpty() && pending)
        return atPosition;
    return kept + letter + argument;
}

} // namespace

QByteArray acknowledgeCommands(const QByteArray &received)
{
    for (const QByteArray &command : received.split(';'))
        if (!command.isEmpty() && (command.at(0) == 'p' || command.at(0) == 'r'))
            return QByteArrayLiteral("m");
    return QByteArray();
}

QByteArray postPageCommand(const QByteArray &atPosition, const QByteArray &argument)
{
    // "m" goes too: a new page request supersedes an unread acknowledgement.
    return postCommand(atPosition, QByteArrayLiteral("mp"), 'p', argument);
}

QByteArray postWorkbookCommand(const QByteArray &atPosition, const QByteArray &argument)
{
    return postCommand(atPosition, QByteArrayLiteral("r"), 'r', argument);
}

QByteArray postKeptSign(const QByteArray &atPosition)
{
    return keepCommands(atPosition, QByteArrayLiteral("k")) + 'k';
}

bool holdsCommand(const QByteArray &commands, char letter)
{
    // The size must be 1: "k" matches, "k1" does not.
    for (const QByteArray &command : commands.split(';'))
        if (command.size() == 1 && command.at(0) == letter)
            return true;
    return false;
}

QByteArray dropPageReports(const QByteArray &atPosition)
{
    return keepCommands(atPosition, QByteArrayLiteral("g"));
}

void splitBehindStartPayload(const QByteArray &mailbox, QByteArray &head, QByteArray &tail)
{
    if (!mailbox.startsWith('S')) {
        head.clear();
        tail = mailbox;
        return;
    }
    // "Sabc;p3" gives "Sabc;" and "p3". Base64 has no semicolon, so the first one ends the
    // payload.
    const int cut = mailbox.indexOf(';');
    if (cut < 0) {
        head = mailbox + ';';
        tail.clear();
    } else {
        head = mailbox.left(cut + 1);
        tail = mailbox.mid(cut + 1);
    }
}

} // namespace zt
