#pragma once
// One workbook row of the title download dialog: a check box, the workbook's
// name and its status in one line of the dialog's workbook grid. Stepped by the
// dialog, the row finds out what the workbook consists of and what of it lies
// on disk, then offers it with its sizes per download level.

#include "document/content/titlefilesinfo.h"

#include <QByteArray>
#include <QColor>
#include <QObject>
#include <QString>

class QCheckBox;
class QGridLayout;
class QWidget;

namespace zt {

class DocumentFiles;
class DownloadTitle2;
class FilesFileDemand;
class NetObjAlter;
class QLabelDotDotDot;

class DownloadTitle2Assoc : public QObject {
    Q_OBJECT
public:
    // path: "<folder>/<file>.zt" below the documents folder; section: the
    // workbook's part of the title's list (may be empty).
    DownloadTitle2Assoc(const TitleStorage *storage, DownloadTitle2 *dialog, const QString &path,
                        const TitleFilesInfo &section, QCheckBox *masterCheck, QGridLayout *grid,
                        QWidget *parentWidget);
    ~DownloadTitle2Assoc() override;

    // One gathering step: bit 0 progress (step again), bit 1 waits for a
    // download; 0 once the row has settled.
    int step();
    // Shows the row's state for the level; whether the text changed.
    bool showLevelStatus(int level);
    int layoutFlags() const;
    void pinNameWidth();
    void unpinNameWidth();

    // 0 gathering, 1 ready (offered), -1 fetched by a running download, -2 failed.
    qint8 rowState = 0;
    QString writeErrorText;
    TitleFilesInfo info;
    qint64 totalBytes[3] = {0, 0, 0};
    qint64 remainingBytes[3] = {0, 0, 0};
    QCheckBox *check = nullptr;

    const QString &workbookPath() const { return path; }
    QString statusText() const;

public slots:
    void slot_cbAll_toggled(bool checked);
    void slot_filesFileDownloadFinished();
    void slot_netObj(int n);

private:
    void setStatus(const QString &text, const QColor &colour, bool fullWidth);
    void setError(const QString &text);
    bool startListDownload();
    void releaseWork();
    void queueDialogInit();

    const TitleStorage *storage;
    DownloadTitle2 *dialog;
    QString path;
    qint8 location = -1;
    DocumentFiles *documentFiles = nullptr;
    LocalFileHash targetFiles;
    LocalFileHash dataFiles;
    QCheckBox *masterCheck;
    QGridLayout *grid;
    QLabelDotDotDot *nameLabel = nullptr;
    QLabelDotDotDot *statusLabel = nullptr;
    int statusWidth = 0;
    FilesFileDemand *listDemand = nullptr;
    NetObjAlter *listDownload = nullptr;
    QByteArray listBuffer;
};

} // namespace zt
