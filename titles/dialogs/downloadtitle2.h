#pragma once
// The dialog "Stáhnout titul" shown before a title (or the rest of its files)
// is fetched: it finds out what the title consists of and what of it is on
// disk already, shows for the base and the full title how much each means and
// how much of it remains, checks the free disk space and, once confirmed,
// gives the caller one files list with exactly what is to be fetched. It
// downloads nothing but the title's ".files" list.
//
// Calling order: construct, run modally (execModalDialog), and on an accepted
// run read result() and baseChosen() (download type 2 when true, 1 otherwise).
// Any other return means nothing is to be fetched.

#include "document/content/titlefilesinfo.h"

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zt {

class CommonDocIndex;
class DocumentFiles;
class DownloadTitle2Assoc;
class FilesFileDemand;
class NetObjAlter;
struct DownloadTitle2Form;

class DownloadTitle2 : public QDialog {
    Q_OBJECT
public:
    // home: the title goes to the home documents folder. offerHomeSwitch: the
    // dialog may propose creation in the home folder after write errors.
    // titleList: the list that opened the dialog, or null. titlePath: the title
    // database relative to the documents folder ("<folder>/<file>.zt").
    // titleOnDisk: the database already lies in the target documents folder.
    DownloadTitle2(bool home, bool offerHomeSwitch, CommonDocIndex *titleList, const QString &titlePath,
                   bool titleOnDisk);
    ~DownloadTitle2() override;

    bool baseChosen() const;
    // What is to be fetched; complete once the dialog was accepted.
    TitleFilesInfo result() const { return m_result; }

    // Test seam: replaces the free-space query (folder -> bytes available).
    // An empty function restores the real one.
    static void setFreeDiskBytesForTest(std::function<qint64(const QString &)> query);

public slots:
    void slot_init();
    void slot_chng();
    void slot_assocLayout();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slot_titleFilesFileDownloadFinished();
    void slot_netObj(int n);
    void on_butDownload_clicked();

private:
    int chosenLevel() const;
    qint64 remaining(int level) const;
    qint64 total(int level) const;
    void queueInit();
    void startListDownload();
    void finishGathering();
    void fail();
    void releaseWork();
    void buildRows();
    bool stepRows();

    std::unique_ptr<DownloadTitle2Form> ui;
    TitleStorage m_storage;
    bool m_offerHomeSwitch;
    CommonDocIndex *m_titleList;
    QString m_titlePath;
    bool m_titleOnDisk;
    QString m_titleBase;
    qint8 m_phase = 0;
    TitleFilesInfo m_info;
    TitleFilesInfo m_result;
    DocumentFiles *m_documentFiles = nullptr;
    QStringList m_workbookPaths;
    LocalFileHash m_targetFiles;
    LocalFileHash m_dataFiles;
    quint8 m_fileScanStep = 0;
    QString m_windowTitleBase;
    QString m_baseText;
    QString m_fullText;
    NetObjAlter *m_listDownload = nullptr;
    QByteArray m_listBuffer;
    qint64 m_totalBytes[3] = {0, 0, 0};
    qint64 m_remainingBytes[3] = {0, 0, 0};
    int m_savedVideoChoice = -1;
    QString m_writeErrorText;
    FilesFileDemand *m_listDemand = nullptr;
    qint64 m_catalogueSizes[5] = {0, 0, 0, 0, 0};
    QString m_catalogueWorkbooks;
    int m_rowCursor = -1;
    // The workbook rows, owned.
    QList<DownloadTitle2Assoc *> m_rows;
};

// Drops from the list and from each of its workbook sections every entry below
// the level; a section left with database size 0 and no entries is removed.
void limitFilesInfoToLevel(TitleFilesInfo &info, int level);

// The bytes available to the user on the volume holding the folder; when that
// cannot be found out the folder is created and the question asked again.
qint64 freeDiskBytes(const QString &folder);

} // namespace zt
