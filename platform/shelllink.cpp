#include "platform/shelllink.h"

#include <QFile>
#include <QSaveFile>
#include <QTextStream>

#include <sys/stat.h>
#include <unistd.h>

namespace zt {

namespace {

// The escapes of a string value: "\s", "\n", "\t", "\r" and "\\".
QString escapeEntryValue(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    // A leading blank would be lost to the trimming of the reader.
    if (out.startsWith(QLatin1Char(' ')))
        out.replace(0, 1, QStringLiteral("\\s"));
    return out;
}

QString unescapeEntryValue(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\\') || i + 1 >= text.size()) {
            out += c;
            continue;
        }
        const QChar n = text.at(++i);
        switch (n.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default: out += QLatin1Char('\\'); out += n; break;
        }
    }
    return out;
}

} // namespace

QString ShellLink::buildExec(const QStringList &argv)
{
    QStringList quoted;
    for (const QString &arg : argv) {
        QString q = QStringLiteral("\"");
        for (const QChar c : arg) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
                q += QLatin1Char('\\');
            if (c == QLatin1Char('%'))
                q += QLatin1Char('%');
            q += c;
        }
        q += QLatin1Char('"');
        quoted << q;
    }
    return quoted.join(QLatin1Char(' '));
}

bool ShellLink::parseExec(const QString &exec, QStringList &argv)
{
    argv.clear();
    QString current;
    bool inArg = false;
    bool inQuotes = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('\\')) {
                if (i + 1 >= exec.size())
                    return false;
                current += exec.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else if (c == QLatin1Char('%')) {
                // Only "%%" stands for a percent sign; field codes are dropped.
                if (i + 1 < exec.size() && exec.at(i + 1) == QLatin1Char('%')) {
                    current += c;
                    ++i;
                } else {
                    ++i;
                }
            } else {
                current += c;
            }
            continue;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inArg) {
                argv << current;
                current.clear();
                inArg = false;
            }
            continue;
        }
        inArg = true;
        if (c == QLatin1Char('"')) {
            inQuotes = true;
        } else if (c == QLatin1Char('%')) {
            if (i + 1 < exec.size() && exec.at(i + 1) == QLatin1Char('%')) {
                current += c;
                ++i;
            } else {
                // A field code such as %f: the desktop would put a file list here.
                ++i;
                if (current.isEmpty())
                    inArg = false;
            }
        } else {
            current += c;
        }
    }
    if (inQuotes)
        return false;
    if (inArg)
        argv << current;
    return true;
}

bool ShellLink::load(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QTextStream stream(&in);
    stream.setCodec("UTF-8");
    bool inGroup = false;
    bool sawGroup = false;
    QString type, exec, pathValue, comment, icon, name;
    while (!stream.atEnd()) {
        const QString line = stream.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            sawGroup = sawGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = unescapeEntryValue(line.mid(eq + 1).trimmed());
        if (key == QLatin1String("Type"))
            type = value;
        else if (key == QLatin1String("Exec"))
            exec = value;
        else if (key == QLatin1String("Path"))
            pathValue = value;
        else if (key == QLatin1String("Comment"))
            comment = value;
        else if (key == QLatin1String("Icon"))
            icon = value;
        else if (key == QLatin1String("Name"))
            name = value;
    }
    if (!sawGroup || type != QLatin1String("Application"))
        return false;
    QStringList argv;
    if (!parseExec(exec, argv) || argv.isEmpty())
        return false;
    m_program = argv.takeFirst();
    m_args = argv;
    m_workingDir = pathValue;
    m_description = comment;
    m_icon = icon;
    m_name = name;
    return true;
}

bool ShellLink::save(const QString &file)
{
    struct stat before;
    const bool existed = ::stat(QFile::encodeName(file).constData(), &before) == 0;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\n");
    text += QStringLiteral("Name=") + escapeEntryValue(m_name) + QLatin1Char('\n');
    if (!m_description.isEmpty())
        text += QStringLiteral("Comment=") + escapeEntryValue(m_description) + QLatin1Char('\n');
    text += QStringLiteral("Exec=") + escapeEntryValue(buildExec(QStringList(m_program) + m_args)) + QLatin1Char('\n');
    if (!m_workingDir.isEmpty())
        text += QStringLiteral("Path=") + escapeEntryValue(m_workingDir) + QLatin1Char('\n');
    if (!m_icon.isEmpty())
        text += QStringLiteral("Icon=") + escapeEntryValue(m_icon) + QLatin1Char('\n');
    text += QStringLiteral("Terminal=false\n");
    const QByteArray bytes = text.toUtf8();
    // QSaveFile::commit does not tell a failed flush of its buffer: flush first.
    if (out.write(bytes) != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    const int fd = out.handle();
    if (existed) {
        // Owner and group can only be given back by a process that may do so; a
        // file of the user's own keeps them anyway.
        if (before.st_uid != ::geteuid() || before.st_gid != ::getegid()) {
            if (::fchown(fd, before.st_uid, before.st_gid) != 0)
                return false;
        }
        if (::fchmod(fd, before.st_mode & 07777) != 0)
            return false;
    } else {
        struct stat now;
        if (::fstat(fd, &now) != 0)
            return false;
        // Desktops start only entries that may be run; search follows read.
        mode_t mode = now.st_mode & 07777;
        mode |= S_IXUSR;
        if (mode & S_IRGRP)
            mode |= S_IXGRP;
        if (mode & S_IROTH)
            mode |= S_IXOTH;
        if (::fchmod(fd, mode) != 0)
            return false;
    }
    return out.commit();
}

bool ShellLink::path(QString &out, bool) const
{
    out = m_program;
    return true;
}

bool ShellLink::setPath(const QString &path)
{
    if (path.isEmpty())
        return false;
    m_program = path;
    return true;
}

bool ShellLink::arguments(QString &out) const
{
    if (m_args.isEmpty()) {
        out.clear();
    } else {
        QStringList quoted;
        for (const QString &a : m_args)
            quoted << QLatin1Char('"') + a + QLatin1Char('"');
        out = quoted.join(QLatin1Char(' '));
    }
    return true;
}

bool ShellLink::setArguments(const QString &text)
{
    const QString t = text.trimmed();
    m_args.clear();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')))
        m_args << t.mid(1, t.size() - 2);
    else if (!t.isEmpty())
        m_args << t;
    return true;
}

bool ShellLink::description(QString &out) const
{
    out = m_description;
    return true;
}

bool ShellLink::setDescription(const QString &text)
{
    m_description = text;
    return true;
}

bool ShellLink::workingDirectory(QString &out) const
{
    out = m_workingDir;
    return true;
}

bool ShellLink::setWorkingDirectory(const QString &path)
{
    m_workingDir = path;
    return true;
}

bool ShellLink::iconLocation(QString &out, int &index) const
{
    out = m_icon;
    index = 0;
    return true;
}

bool ShellLink::setIconLocation(const QString &path, int)
{
    m_icon = path;
    return true;
}

bool ShellLink::showCmd(int &out) const
{
    out = m_showCmd;
    return true;
}

bool ShellLink::setShowCmd(int command)
{
    m_showCmd = command;
    return true;
}

} // namespace zt
