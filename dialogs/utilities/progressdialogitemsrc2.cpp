/*
 * Works through a list of items in timer steps, so the dialog can repaint and take a cancel click
 * between two items. The first showEvent arms slot_start, which fills the list and sets the range;
 * slot_doOne then handles the item at index and arms itself again until the list ends. Both slots
 * test wasCanceled first, because a timer already armed still fires after a cancel.
 */
#include "dialogs/utilities/progressdialogitemsrc2.h"

#include "document/scrivofile.h"

#include <QTimer>

namespace zt {

ProgressDialogItemSrc2::ProgressDialogItemSrc2(int pageId, bool all, QWidget *parent)
    : QProgressDialog(QString(), tr("Ukončit"), 0, 0, parent,
                      Qt::Tool | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint),
      pageId(pageId), all(all)
{
    setAutoReset(false);
    setAutoClose(false);
    setWindowTitle(all ? tr("Pozicuji slova - vše") : tr("Pozicuji slova - jen zatím nenapozicovaná"));
    resize(width() + width() / 2, height());
}

ProgressDialogItemSrc2::~ProgressDialogItemSrc2() = default;

// A window can be shown more than once; the flag keeps a second show from starting another run
// over the same list.
void ProgressDialogItemSrc2::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    if (!shown) {
        shown = true;
        QTimer::singleShot(100, this, &ProgressDialogItemSrc2::slot_start);
    }
}

void ProgressDialogItemSrc2::showIndex()
{
    // With five items and index 0 the label says 1 of 5 while the bar stands at 0, the number
    // already finished.
    setLabelText(tr("Pozicuje se %1. položka z %2.").arg(index + 1).arg(items.size()));
    setValue(index);
}

void ProgressDialogItemSrc2::slot_start()
{
    if (wasCanceled())
        return;
    items = ScrivoFile::findItems(-1, pageId, QString(), QString(), QString());
    // Runs backwards so that removeAt does not shift rows still to be looked at.
    for (int i = items.size() - 1; i >= 0; --i) {
        const FileItem &row = items.at(i);
        const bool text = row.type == QLatin1String("text") || row.type == QLatin1String("note");
        if (!text || (!all && !row.src2.isEmpty()))
            items.removeAt(i);
    }
    ScrivoFile *document = currentDocument();
    if (items.isEmpty() || !document) {
        close();
        return;
    }
    setMaximum(items.size());
    index = 0;
    showIndex();
    QTimer::singleShot(100, this, &ProgressDialogItemSrc2::slot_doOne);
}

void ProgressDialogItemSrc2::slot_doOne()
{
    if (wasCanceled() || index >= items.size())
        return;
    // Fetched anew at each step, since the event loop runs between steps and the open document may
    // have changed.
    ScrivoFile *document = currentDocument();
    if (!document) {
        close();
        return;
    }
    const FileItem &row = items.at(index);
    const QString positioned = document->htmlWithWordPositions(row.width, row.src);
    if (positioned != row.src2) {
        // The store refuses another user's item; the next one follows either way.
        QString source = row.src;
        document->setItemSourceAndSize(row.id, row.home, source, positioned, row.width, row.height);
    }
    ++index;
    // In a modal dialog setValue handles pending events, so the timer is armed only after
    // showIndex and steps cannot nest.
    if (index < items.size()) {
        showIndex();
        QTimer::singleShot(100, this, &ProgressDialogItemSrc2::slot_doOne);
    } else {
        close();
    }
}

} // namespace zt
