#pragma once
// The window's title commands: the download of a newer version of the open
// title (titleupdatecommands.cpp), applying it (titleupdate.cpp) and the
// title's workbooks (workbooks.cpp). The window keeps one, made on first use,
// and its slots and members of the same names forward here.

#include <QCoreApplication>
#include <QStringList>

#include <memory>

class QFile;
class QWidget;

namespace zt {

class TitleCommandsHost;
class TitleFilesInfo;
class TitleUpdateDownload;
class TitleUpdateDownloadPD;

class TitleCommands {
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(zt::MainWindow)

public:
    explicit TitleCommands(std::unique_ptr<TitleCommandsHost> host);
    ~TitleCommands();

    // At most one download runs, with its modeless progress window; it stops
    // whenever the open document goes.
    void startTitleUpdateDownload();
    TitleUpdateDownload *runningTitleUpdateDownload() const { return titleUpdateDownload; }
    void showTitleUpdateProgress();
    void abortUpdTitle();
    void titleUpdateDownloadChanged();

    // Upgrades the open title from downloadedDatabase (taken over), then
    // fetches what the new version needs.
    void applyDownloadedTitleUpdate(QFile *downloadedDatabase, TitleFilesInfo &filesInfo);
    // 0 done (filesInfo then names what is still to fetch), negative failed;
    // *leftOut gets what the merge of the users' work left out, and why.
    int upgradeOpenTitle(QFile *downloadedDatabase, TitleFilesInfo &filesInfo, QString *leftOut);

    void downloadWorkbooks(const QStringList &entries);
    void openWorkbook(const QString &entry);
    // The switch buttons; pressed is the button that was pressed (the
    // chooser opens at it), null when the command came otherwise.
    void switchZTFileBtn(QWidget *pressed);
    void switchZTFileBtn2(QWidget *pressed);
    bool openOrDownloadTitlePath(const QString &titlePath);

private:
    // The workbook chooser at the pressed button: the chosen row or -1.
    int chooseWorkbook(const QStringList &entries, QWidget *pressed);

    std::unique_ptr<TitleCommandsHost> m_host;
    TitleUpdateDownload *titleUpdateDownload = nullptr;
    TitleUpdateDownloadPD *titleUpdateProgress = nullptr;
};

} // namespace zt
