#pragma once
// A desktop shortcut: a desktop entry file (Type=Application) that starts a
// program with arguments. The program of Exec is the link's path, the rest of
// Exec its arguments, Path its working folder, Comment its description and Icon
// its icon. The show command is kept in the object only: desktop entries know none.
//
// Exec is written and read by the Desktop Entry quoting rules: every argument
// stands in double quotes with '"', '`', '$' and '\' escaped, and '%' doubled,
// so no text of a path can add an argument, a field code or a shell command.
// A desktop starts such an entry as a program with its arguments, never through
// a shell.

#include <QString>
#include <QStringList>

namespace zt {

class ShellLink {
public:
    ShellLink() = default;
    ShellLink(const ShellLink &) = delete;
    ShellLink &operator=(const ShellLink &) = delete;

    // Reads the desktop entry; false when it cannot be read, holds no
    // [Desktop Entry] group of Type=Application, or its Exec does not parse.
    bool load(const QString &file);
    // Writes the whole file (QSaveFile) and makes it executable. Rewriting a file
    // that exists keeps its owner, group and mode (an elevated process rewriting
    // another user's shortcut would otherwise leave it owned by root).
    bool save(const QString &file);

    // The program of Exec; shortPath gives the same path (there is no short form).
    bool path(QString &out, bool shortPath = false) const;
    bool setPath(const QString &path);
    // The arguments as one text. A text enclosed in double quotes is one argument
    // (the quotes are not part of it); any other non-empty text is one argument
    // as it stands. Read back, one argument comes in double quotes again.
    bool arguments(QString &out) const;
    bool setArguments(const QString &text);
    bool description(QString &out) const;
    bool setDescription(const QString &text);
    bool workingDirectory(QString &out) const;
    bool setWorkingDirectory(const QString &path);
    bool iconLocation(QString &out, int &index) const;
    bool setIconLocation(const QString &path, int index);
    bool showCmd(int &out) const;
    bool setShowCmd(int command);
    // The name shown under the icon (Name=).
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The argument list of the Exec value (program first); false when the value
    // breaks the quoting rules.
    static bool parseExec(const QString &exec, QStringList &argv);
    // The Exec value of the argument list.
    static QString buildExec(const QStringList &argv);

private:
    QString m_program;
    QStringList m_args;
    QString m_workingDir;
    QString m_description;
    QString m_icon;
    QString m_name;
    int m_showCmd = 1;
};

} // namespace zt
