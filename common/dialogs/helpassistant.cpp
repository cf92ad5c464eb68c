#include "common/dialogs/helpassistant.h"

#include "config/prefs.h"
#include "config/programpaths.h"
#include "common/dialogs/modaldialogs.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QStringList>

namespace zt {

namespace {

QString &helpassistantProgramOverride()
{
    static QString program;
    return program;
}

QString helpassistantProgram()
{
    const QString &set = helpassistantProgramOverride();
    return set.isEmpty() ? QStringLiteral("assistant") : set;
}

// The viewer keeps a copy of the collection in the user's data folder
// ("assistant/quorvane", the cache folder the collection names) and would go on
// showing that copy; removing it makes the viewer copy the shipped collection anew.
void helpassistantRemoveCachedCollection()
{
    QString root = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    const int own = root.lastIndexOf(QLatin1String("/Harbek/Quorvane"));
    if (own >= 0)
        root.truncate(own);
    const QString sep = QDir::separator();
    QFile::remove(QDir::toNativeSeparators(root) + sep + QStringLiteral("assistant") + sep
                  + QStringLiteral("quorvane") + sep + QStringLiteral("zt.qhc"));
}

} // namespace

QProcessEnvironment helpViewerEnvironment(const QString &language)
{
    // The viewer translates its menus and panes (its own translation and Qt's,
    // from the system's Qt translations) into the language of its locale, which
    // Qt takes from LC_ALL, LC_NUMERIC or LANG: the program's language goes into
    // LANG and the variables before it are dropped. The character type stays
    // the user's own (LC_CTYPE), and names without one get UTF-8.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString name = QLocale(language).name();
    if (name == QLatin1String("C"))
        return env;
    for (const char *variable : {"LC_ALL", "LC_NUMERIC", "LC_MESSAGES"})
        env.remove(QLatin1String(variable));
    env.insert(QStringLiteral("LANG"), name + QStringLiteral(".UTF-8"));
    env.insert(QStringLiteral("LANGUAGE"), name.section(QLatin1Char('_'), 0, 0));
    return env;
}

QString helpCollectionPath()
{
    const QString sep = QDir::separator();
    return QDir::toNativeSeparators(programFolder()) + sep + QStringLiteral("..") + sep + QStringLiteral("help")
        + sep + QStringLiteral("zt.qhc");
}

void setHelpViewerProgramForTest(const QString &program)
{
    helpassistantProgramOverride() = program;
}

HelpAssistant::HelpAssistant() = default;

HelpAssistant::~HelpAssistant()
{
    if (process && process->state() != QProcess::NotRunning) {
        process->terminate();
        process->waitForFinished(3000);
    }
    delete process;
}

bool HelpAssistant::startViewer()
{
    if (!process)
        process = new QProcess;
    if (process->state() == QProcess::Running)
        return true;

    const QStringList args = {QStringLiteral("-collectionFile"), helpCollectionPath(),
                              QStringLiteral("-enableRemoteControl")};
    helpassistantRemoveCachedCollection();

    const QString program = helpassistantProgram();
    process->setProcessEnvironment(helpViewerEnvironment(prefs().lang));
    process->start(program, args, QIODevice::ReadWrite);
    if (!process->waitForStarted(30000)) {
        modalCritical(dialogParentWindow(), QStringLiteral("Assistant"),
                      QStringLiteral("Unable to launch Qt Assistant (%1)").arg(program), QMessageBox::Ok);
        return false;
    }
    return true;
}

void HelpAssistant::showPage(const QString &page)
{
    if (!startViewer())
        return;
    // The viewer reads its commands line by line: a command takes effect only once
    // its line ends.
    process->write(QByteArrayLiteral("SetSource qthelp://cz.quorvane/help/") + page.toLocal8Bit() + '\n');
}

qint64 HelpAssistant::viewerProcessId() const
{
    return process && process->state() == QProcess::Running ? process->processId() : 0;
}

} // namespace zt
