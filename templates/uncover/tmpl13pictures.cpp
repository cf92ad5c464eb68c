/*
 * Keeps two list widgets in step purely by row index: row n of one belongs to row n of the other.
 * Adding appends to both lists or to neither, removing takes the same row from both, and coupling
 * copies the selection across. The functions hold no state, so a caller that runs the coupling
 * from selection signals must stop the recursion itself.
 */
#include "templates/uncover/tmpl13pictures.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/importimage.h"
#include "templates/frame/configchooser.h"

#include <QCoreApplication>
#include <QListWidget>

namespace zt {

bool coupleTmpl13Selection(QListWidget *changed, QListWidget *other, int rows)
{
    bool any = false;
    for (int row = 0; row < rows; ++row) {
        // item() gives null past the end, so a missing row counts as unselected and a missing
        // partner is skipped.
        QListWidgetItem *from = changed->item(row);
        QListWidgetItem *to = other->item(row);
        const bool selected = from && from->isSelected();
        if (to)
            to->setSelected(selected);
        any = any || selected;
    }
    return any;
}

void removeSelectedTmpl13Pairs(QListWidget *pictures, QListWidget *texts)
{
    // Counts down because takeItem() shifts later rows: removing row 1 first would turn row 2 into
    // row 1 and skip it.
    for (int row = pictures->count() - 1; row >= 0; --row) {
        if (!pictures->item(row)->isSelected())
            continue;
        // takeItem() passes ownership to the caller, hence the delete.
        delete pictures->takeItem(row);
        delete texts->takeItem(row);
    }
}

void addTmpl13Picture(QWidget *parent, const QDir &exerciseFolder, const QString &caption, const QString &filter,
                      QListWidget *pictures, QListWidget *texts)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("zt::Tmpl13Dialog", text); };
    const QString chosen = chooseConfigFile(parent, caption + tr(" k odkrývání"), lastImageFolder(), filter);
    if (chosen.isEmpty())
        return;
    const QString path = importImage(chosen, exerciseFolder, QSize(1600, 1200), Qt::KeepAspectRatio);
    if (path.isEmpty()) {
        modalCritical(nullptr, tr("Chyba"),
                      tr("Soubor %1 se nepodařilo zpracovat jako obrázek.").arg(QDir::toNativeSeparators(chosen)));
        return;
    }
    bool ok = false;
    const QString text =
        modalGetText(parent, tr("Popis obrázku"), tr("Zadej popis obrázku:"), QLineEdit::Normal, QString(), &ok);
    // The flag decides, not the text: an empty description confirmed with OK still adds a pair.
    if (!ok)
        return;
    pictures->addItem(path);
    texts->addItem(text);
}

} // namespace zt
