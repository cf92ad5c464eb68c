#pragma once
// The foreground download of a title or a workbook: a small modal dialog that
// follows one background title download (titlecatalogtitledownload.h) until it
// has finished, failed or been ended with "Ukončit". The program uses it where
// a title or workbook must be on disk before the user goes on.
//
// downloadTitleModally makes the title folder and its temporary database,
// sizes the download (from the caller's list or from the catalogue's counters)
// and runs the dialog. The dialog also runs alone, for the files still missing
// of a title on disk.

#include "common/dialogs/linkedmessage.h"
#include "document/content/titlefilesinfo.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <memory>

class QFile;
class QHBoxLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QShowEvent;
class QVBoxLayout;
class QWidget;

namespace zt {

class TitleCatalogTitleDownload;

class ModalTitleDownload : public QDialog {
    Q_OBJECT
public:
    // files: what to fetch (its database path "<folder>/<file>.zt"). tempFile:
    // the open temporary database, or null when only files are to come; the
    // dialog owns it until its download takes it. downloadType: 0 leaves the
    // title's "downloadType" alone, 1 "full", 2 "base". folderKey: the key of
    // the download in the registry; empty: the folder name in lower case, and
    // then a title of that folder that is already downloading is refused.
    ModalTitleDownload(const TitleFilesInfo &files, QFile *tempFile, int downloadType, bool cleanFolder,
                       const QString &folderKey, QWidget *parent = nullptr);
    ~ModalTitleDownload() override;

    // The download the dialog started (the caller owns it from now on and
    // ends it with removeRunningTitleDownload); null with the reason in report.
    TitleCatalogTitleDownload *takeResult(MessageWithDetail &report);

public slots:
    void slot_chng();
    void on_butEnd_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Form {
        QVBoxLayout *verticalLayout = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QProgressBar *progressBar = nullptr;
        QLabel *labelFraction = nullptr;
        QLabel *label = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QPushButton *butEnd = nullptr;
    };
    std::unique_ptr<Form> form;
    QString titlePath;
    TitleFilesInfo filesList;
    QFile *tempFile;
    int downloadType;
    bool cleanFolder;
    QString errorText;
    QString folderKey;
    // The key was chosen by the dialog (not given): a refusal then leaves the
    // temporary file to the download that writes it.
    bool alreadyRunning = false;
    // Guarded: a quit confirmed meanwhile aborts every title download.
    QPointer<TitleCatalogTitleDownload> download;
};

// Downloads the title (or workbook) titlePath ("<folder>/<file>.zt") into the
// home documents folder (inHome) or the data one, under a progress dialog
// titled windowTitle. filesList: what to fetch; null builds an estimate from
// the catalogue (baseOnly: the base files only). True when the database is in
// place and its files are there or come while the user works; false with the
// reason in report, or with report empty when the user was just asked about
// authoring into the home folder (offerHomeAuthoring).
bool downloadTitleModally(MessageWithDetail &report, bool inHome, const QString &titlePath,
                          const QString &windowTitle, const TitleFilesInfo *filesList, bool baseOnly,
                          int downloadType, bool offerHomeAuthoring);

// The estimate of a title the list of files is not known of yet: from the
// catalogue's counters of the folder, or fixed sizes when it has none.
TitleFilesInfo estimateTitleFiles(const QString &titlePath, bool baseOnly, bool inHome);

// "Restart": authoring into the home folder was just switched on, the user is
// to close the program and try again.
void showHomeAuthoringRestartNotice(QWidget *parent);

} // namespace zt
