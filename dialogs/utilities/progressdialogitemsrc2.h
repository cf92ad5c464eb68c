#pragma once
// Recomputes the word positions (src2) of the text and note items of one page,
// one item per step behind a modal progress dialog, and writes them back when
// they changed. The store checks the owner of every write; a refused item stays
// as it was and the next one follows. "Ukončit" stops after the item under way.

#include "document/records/fileitem.h"

#include <QList>
#include <QProgressDialog>

namespace zt {

class ProgressDialogItemSrc2 : public QProgressDialog {
    Q_OBJECT
public:
    // all: every text and note item; otherwise only those without positions yet.
    ProgressDialogItemSrc2(int pageId, bool all, QWidget *parent);
    ~ProgressDialogItemSrc2() override;

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_start();
    void slot_doOne();

private:
    void showIndex();

    bool shown = false;
    int pageId;
    bool all;
    QList<FileItem> items;
    int index = 0;
};

} // namespace zt
