#pragma once
// What the title index asks of the main window (TitleIndexHost). The window
// makes one as its child; it is installed while it lives.

#include "titles/titleindexhost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowTitleIndexHost : public QObject, public TitleIndexHost {
    Q_OBJECT
public:
    explicit MainWindowTitleIndexHost(MainWindow *window);
    ~MainWindowTitleIndexHost() override;

    bool openTitleFile(QString &path, bool *closedPrevious) override;
    bool openTitleAtPage(QString &path, int page) override;
    QString openDocumentPath() override;
    int openDocumentPageId() override;
    bool noDocumentOpen() override;
    void showCurrentPage() override;
    void refreshPanelsAndPreviews() override;
    void quitProgram() override;
    void setupKeyboardButton(QToolButton *button, bool forced) override;
    void followDialogState(bool restored) override;
    void titleIndexChanged() override;
    bool isStudentUser() override;
    bool openTitleForUpdate(const QString &path) override;
    bool openDocumentDamaged() override;
    int upgradeOpenTitle(QFile *database, TitleFilesInfo &files) override;
    void reopenDocument(const QString &path, int pageId) override;
    bool keepProgramUpdateDownload(QWidget *parent) override;

private:
    MainWindow *window;
};

} // namespace zt
