/*
 * Builds the configuration in memory and saves it, reporting either failure to the user and
 * returning false. A build error returns before the file is touched.
 */
#include "templates/gaps/tmpl2write.h"

#include "common/dialogs/modaldialogs.h"
#include "common/files/savefile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

namespace zt {

bool writeTmpl2File(QWidget *parent, const QString &path, const Tmpl2Config &config,
                    const QList<GapChoiceList *> &gaps)
{
    QByteArray bytes;
    const QString error = buildTmpl2Config(config, gaps, bytes);
    if (!error.isEmpty()) {
        // A free function has no tr(), so the dialog's translation context is named explicitly.
        modalWarning(parent, QCoreApplication::translate("zt::Tmpl2Dialog", "Sestavení konf. souboru"), error);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString reason;
    const bool written = saveFileWhole(path, bytes, &reason);
    // Restored before the result is examined, so the warning does not appear under the wait
    // cursor.
    QApplication::restoreOverrideCursor();
    if (!written) {
        modalWarning(parent, QCoreApplication::translate("zt::Tmpl2Dialog", "Zápis konf. souboru"),
                     QCoreApplication::translate("zt::Tmpl2Dialog", "Nemohu zapsat soubor %1:\n")
                             .arg(QDir::toNativeSeparators(path))
                         + reason);
        return false;
    }
    return true;
}

} // namespace zt
