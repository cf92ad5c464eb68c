#pragma once
// What the tests of the counting configurator read of its dialog: the
// captions of the card rows and the examples of the level table, and the page
// "Grafika" made current anew, which brings the card rows in line.

#include "templates/counting/tmpl21card.h"
#include "templates/counting/tmpl21dialog.h"
#include "templates/counting/tmpl21form.h"

#include <QLabel>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>

inline void tmpl21ShowGraphics(zt::Tmpl21Dialog &dialog)
{
    dialog.form()->tabWidget->setCurrentIndex(0);
    dialog.form()->tabWidget->setCurrentIndex(1);
}

inline QStringList tmpl21Captions(const zt::Tmpl21Dialog &dialog)
{
    QStringList list;
    for (const zt::Tmpl21DialogCard *card : dialog.cardRows())
        list << card->label->text();
    return list;
}

inline QStringList tmpl21Examples(const zt::Tmpl21Dialog &dialog)
{
    QStringList list;
    QTableWidget *table = dialog.form()->tableWidget;
    for (int row = 0; row < table->rowCount(); ++row)
        list << (table->item(row, 0) ? table->item(row, 0)->text() : QString());
    return list;
}
