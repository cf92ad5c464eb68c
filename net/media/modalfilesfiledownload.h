#pragma once
// A modal progress dialog over a running request for a title's ".files" list:
// it shows the bytes received and the estimated time left until the demand
// has finished, and lets the user cancel. When a download ends it asks the
// demand to go on; a demand that starts a further download keeps the dialog
// open with fresh timing. The dialog shows no error: the demand's result goes
// back to the caller.

#include "net/media/modaldownload.h"

#include <QByteArray>
#include <QProgressDialog>

namespace zt {

class FilesFileDemand;
class TitleFilesInfo;
struct LinkedMessage;

class ModalFilesFileDownload : public QProgressDialog {
    Q_OBJECT
public:
    // outError and outInfo: the caller's objects (or null), handed to the
    // demand when it goes on. None of the three is owned.
    ModalFilesFileDownload(LinkedMessage *outError, TitleFilesInfo *outInfo, FilesFileDemand *demand);
    ~ModalFilesFileDownload() override;

    // After an accepted run: the demand's final result (never 1).
    int demandResult() const { return m_result; }

    QSize sizeHint() const override;
    // A run that ends other than by the demand's end (Cancel, Escape, closing
    // the window) stops the demand's download.
    void done(int result) override;

protected:
    void timerEvent(QTimerEvent *event) override;

private slots:
    void slot_progress();
    void slot_finished();
    void slot_abort();

private:
    void startTiming();
    void refreshLabel();

    LinkedMessage *m_outError;
    TitleFilesInfo *m_outInfo;
    FilesFileDemand *m_demand;
    int m_result = 1;
    qint64 m_baseReceived = 0;
    ModalLabelTiming m_timing;
    bool m_running = true; // until the demand finished or was stopped
};

} // namespace zt
