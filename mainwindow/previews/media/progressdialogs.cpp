/*
 * Sets up the two progress dialogs; the one for settings changes also starts the rebuild of the
 * list itself, once it is shown.
 */
#include "mainwindow/previews/media/progressdialogs.h"

#include "mainwindow/previews/media/preview.h"

#include <QMetaObject>

namespace zt {

MediaPreviewPD::MediaPreviewPD(int count, const QString &path, QWidget *parent)
    : QProgressDialog(QString(), tr("Zastavit"), 0, count, parent, Qt::Tool)
{
    setWindowTitle(tr("Vytváření náhledů"));
    setObjectName(QStringLiteral("mediaThumbnailProgress"));
    // Shown at once: the dialog is the only sign that thumbnails are under way.
    setMinimumDuration(0);
    // Reaching the maximum must neither hide nor reset the dialog; its end is left to the code
    // that uses it.
    setAutoClose(false);
    setAutoReset(false);
    setFileLabel(path);
}

void MediaPreviewPD::setFileLabel(const QString &path)
{
    setLabelText(tr("Zobrazuje se %1").arg(path));
}

MediaPreviewPDChng::MediaPreviewPDChng(MediaPreview *preview, QWidget *parent)
    : QProgressDialog(tr("Probíhá změna nastavení"), QString(), 0, 1, parent, Qt::Tool), m_preview(preview)
{
    setWindowTitle(tr("Média - Změna nastavení"));
    setObjectName(QStringLiteral("mediaSettingsChange"));
    setAutoClose(false);
    setAutoReset(false);
}

void MediaPreviewPDChng::showEvent(QShowEvent *event)
{
    QProgressDialog::showEvent(event);
    // Queued here and again in slot(), so control returns to the event loop before the rebuild
    // occupies the GUI thread.
    QMetaObject::invokeMethod(this, "slot", Qt::QueuedConnection);
}

void MediaPreviewPDChng::slot()
{
    // The method is looked up by name at run time, so refresh(bool) has to stay a slot.
    if (m_preview)
        QMetaObject::invokeMethod(m_preview, "refresh", Qt::QueuedConnection, Q_ARG(bool, true));
}

} // namespace zt
