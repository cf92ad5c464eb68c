/*
 * Repeats a folder dialog until the choice passes two checks, on the folder's name and then on the
 * executables beside it. A failed check shows its warning and starts another round, while
 * cancelling leaves the loop with an empty text.
 */
#include "common/paths/localdocroot.h"

#include "common/paths/documentpaths.h"
#include "common/dialogs/modaldialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QObject>

namespace zt {

QString chooseLocalDocumentRoot(QWidget *parent)
{
    QString start = dataDocumentsDir();
    for (;;) {
        QFileDialog dialog(parent, QObject::tr("Lokální obraz dokumentů"), start);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        if (execModalDialog(&dialog) != QDialog::Accepted)
            return QString();
        // value(0) yields an empty text for an empty list, where at(0) would need an entry to
        // exist.
        const QString chosen = dialog.selectedFiles().value(0);
        if (chosen.isEmpty())
            return QString();
        // Stored before the checks, so that after a refusal the dialog reopens at the refused
        // folder.
        start = chosen;

        const QFileInfo info(chosen);
        if (info.fileName() != QLatin1String("documents")) {
            modalWarning(parent, QObject::tr("Nesprávný název"),
                         QObject::tr("Složka se musí jmenovat \"documents\"."), QMessageBox::Ok);
            continue;
        }
        const QDir above = info.dir();
        const QFileInfoList entries = above.entryInfoList(QDir::Files | QDir::Executable);
        // The program's tree holds its start script "zt" beside "documents".
        for (const QFileInfo &entry : entries) {
            // completeBaseName drops only the last suffix: "zt", "zt.sh" and "ZT.exe" match,
            // "zt.old.sh" does not.
            if (entry.completeBaseName().toLower() == QLatin1String("zt"))
                return chosen;
        }
        modalWarning(parent, QObject::tr("Chybí zt"),
                     QObject::tr("Ve složce %1 není přítomen spustitelný soubor zt.")
                         .arg(QDir::toNativeSeparators(above.absolutePath())),
                     QMessageBox::Ok);
    }
}

} // namespace zt
