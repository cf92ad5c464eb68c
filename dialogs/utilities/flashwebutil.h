#pragma once
// "Webová pomůcka": a window that shows one page of the program's classroom
// utilities (clock, map, timelines) in a web view. The page runs its scripts
// but no plug-ins, and it reads files only below the folder it lies in.

#include <QDialog>

class QVBoxLayout;
class QWebView;

namespace zt {

class Ui_FlashWebUtil {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QWebView *webView = nullptr;

    void setupUi(QDialog *dialog);
};

class FlashWebUtil : public QDialog {
    Q_OBJECT
public:
    // pagePath is relative to baseFolder (the program folder, or the per-user
    // copy of its utilities); a leading "/" is allowed. The window shows
    // itself maximised at once.
    FlashWebUtil(const QString &pagePath, QWidget *parent, const QString &baseFolder);
    ~FlashWebUtil() override;

    Ui_FlashWebUtil *form() const { return ui; }
    // The page file the view was given.
    QString pageFile() const { return m_pageFile; }

private:
    Ui_FlashWebUtil *ui;
    QString m_pageFile;
};

} // namespace zt
