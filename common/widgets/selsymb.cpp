#include "common/widgets/selsymb.h"

#include "common/files/savefile.h"
#include "config/programpaths.h"
#include "config/resourceinit.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char selsymbBuiltIn[] = ":/htmledit/resources/ini/symbols.ini";

// The keys of an INI text as "group/name" with their values exactly as written.
// Qt's INI reader will not do here: it cuts a value at its first ";" (which
// every character reference ends with) and reads keys as Latin-1. A line that
// is neither a group, a "key=value" nor a comment is skipped, so a damaged file
// gives fewer symbols, never no chooser. A repeated key keeps its last value.
QMap<QString, QString> selsymbReadIni(const QByteArray &bytes)
{
    QMap<QString, QString> keys;
    // Decoded with its size: the QByteArray overload stops at a NUL byte and
    // would drop every symbol behind one.
    QString text = QString::fromUtf8(bytes.constData(), bytes.size());
    if (text.startsWith(QChar(0xfeff)))
        text.remove(0, 1);
    QString group;
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.length() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed();
        if (name.isEmpty())
            continue;
        keys.insert(group.isEmpty() ? name : group + QLatin1Char('/') + name,
                    line.mid(eq + 1).trimmed());
    }
    return keys;
}

// The user's file when there is one; otherwise the built-in copy, which is
// also written beside zt.ini for the next chooser (a failed write leaves the
// built-in symbols in use and says nothing).
QByteArray selsymbFileBytes()
{
    const QString path = zt::SelSymb::symbolFilePath();
    if (QFileInfo(path).isFile()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return file.readAll();
        return QByteArray();
    }
    zt::ensureResources();
    QFile builtIn(QString::fromLatin1(selsymbBuiltIn));
    if (!builtIn.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = builtIn.readAll();
    zt::saveFileWhole(path, bytes);
    return bytes;
}

} // namespace

namespace zt {

QString SelSymb::symbolFilePath()
{
    const QFileInfo ini(iniFilePath());
    return ini.path() + QStringLiteral("/symbols.ini");
}

QString SelSymb::buttonText(const QString &rawValue)
{
    static const QRegularExpression valuePattern(QStringLiteral("(.*):(\\S*)"));
    const QRegularExpressionMatch match = valuePattern.match(rawValue);
    const QString code = match.hasMatch() ? match.captured(2) : QString();
    if (code.startsWith(QLatin1Char('&'))) {
        // Only its character references are resolved: a tag would make the
        // HTML reader open the files its attributes name while the chooser
        // is being built, so "<" stays a character.
        QString references = code;
        references.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
        QTextDocument html;
        html.setHtml(references);
        // The raw text keeps a no-break space, which the plain text would turn
        // into an ordinary one.
        return html.toRawText();
    }
    bool ok = false;
    const uint point = code.toUInt(&ok, 16);
    if (!ok || point > 0x10ffff)
        return QString(QChar(0));
    const char32_t ucs4 = point;
    return QString::fromUcs4(&ucs4, 1);
}

SelSymb::SelSymb(QWidget *parent)
    : QWidget(parent)
{
    auto *rows = new QVBoxLayout(this);
    const QMap<QString, QString> keys = selsymbReadIni(selsymbFileBytes());

    // The map is ordered by the full key, so rows follow the sorted group names
    // and the buttons of a row the sorted symbol names.
    QString currentGroup;
    QHBoxLayout *row = nullptr;
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        const int slash = it.key().lastIndexOf(QLatin1Char('/'));
        const QString group = slash >= 0 ? it.key().left(slash) : QString();
        const QString name = it.key().mid(slash + 1);
        if ((slash >= 0 && group != currentGroup) || !row) {
            if (row)
                rows->addLayout(row);
            if (slash >= 0)
                currentGroup = group;
            row = new QHBoxLayout;
            row->addWidget(new QLabel(currentGroup));
        }

        auto *button = new QToolButton(this);
        button->setObjectName(QStringLiteral("symbol:") + it.key());
        button->setFixedSize(30, 30);
        auto *action = new QAction(buttonText(it.value()), button);
        action->setToolTip(name);
        action->setFont(QFont(QStringLiteral("sans"), 16));
        // Each button carries its own value: two symbols of one name in
        // different groups must not report the same one.
        action->setData(it.value());
        button->setDefaultAction(action);
        connect(button, &QToolButton::triggered, this, &SelSymb::fireSymbolChosen);
        row->addWidget(button);
    }
    if (row)
        rows->addLayout(row);
}

void SelSymb::fireSymbolChosen(QAction *action)
{
    emit symbolChosen(action ? action->data().toString() : QString());
}

} // namespace zt
