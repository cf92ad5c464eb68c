/*
 * Builds a configuration text in memory, writes it, and reports a failure of either step in its
 * own box. Writing starts only after the builder succeeded, so an incomplete text does not reach
 * the file. The function also resolves the exercise folder that the configuration paths start
 * from.
 */
#include "templates/frame/configwrite.h"

#include "common/dialogs/modaldialogs.h"
#include "common/parsing/configxml.h"
#include "common/paths/documentpaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

namespace zt {

bool writeConfigText(QWidget *parent, const QString &path, const std::function<bool(QString &)> &build,
                     const ConfigWriteFailure &failure)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text;
    bool built = false;
    // An exception from the builder counts as a failed build, so the wait cursor is still restored
    // below.
    try {
        built = build(text);
    } catch (...) {
        built = false;
    }
    if (!built) {
        QApplication::restoreOverrideCursor();
        modalCritical(nullptr, QCoreApplication::translate("zt::ConfigDialogFrame", "Chyba"),
                      QCoreApplication::translate("zt::ConfigDialogFrame", "Chyba při sestavování template."));
        return false;
    }
    QString error;
    const bool written = writeConfigXmlFile(path, text, &error);
    // Each override cursor needs one restore, made before a box opens so that the user does not
    // answer it under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!written) {
        const QString title = QCoreApplication::translate("zt::ConfigDialogFrame", "Zápis konf. souboru");
        // Both values go in through one arg call, so a "%2" inside the path stays as it is instead
        // of being replaced by the reason.
        const QString text =
            (failure.text.isEmpty() ? QCoreApplication::translate("zt::ConfigDialogFrame", "Nelze zapsat soubor %1:\n%2.")
                                    : failure.text)
                .arg(path, error);
        if (failure.critical)
            modalCritical(parent, title, text);
        else
            modalWarning(parent, title, text);
        return false;
    }
    return true;
}

// No separator is added between base and folder, so one of them must bring it. "a\b" becomes
// "a/b", which matters where a backslash is an ordinary file name character.
QString configExerciseFolder(bool home, const QString &relativeFolder)
{
    QString relative = relativeFolder;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir(mediaBaseDir(home) + relative).path();
}

} // namespace zt
