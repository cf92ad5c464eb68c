#pragma once
// The window's web commands (webcommands.cpp: the textbook site's pages in the
// system browser, the pupil's choice of teacher for the content blocks, the
// blocks fetched again and drawn) and its news driver (newsdriver.cpp). The
// window makes one on first use and its slots of the same names forward here.

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace zt {

class NewsDialog;
class NewsRequest;
class WebHost;
struct WebPanelContext;

class WebCommands {
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(zt::MainWindow)

public:
    explicit WebCommands(std::unique_ptr<WebHost> host);
    ~WebCommands();

    // What the panel addresses are made of now.
    WebPanelContext webPanelContext() const;
    void searchWWW();
    void administration();
    void groupZTWV();
    void pubTestMan();
    void tavikBlocksZTWV();
    // Fetches the content blocks again when they were received before; they
    // are put on the page once they come.
    void refreshTavikBlocks();
    // The content blocks of the shown page drawn again.
    void redrawContentBlocks();

    // The news driver runs on queued calls of the window's slot_showNews: one
    // request and one window at a time, general news (flag 1) before those of
    // the open title (flag 2).
    void queueShowNews();
    void queueDocumentNews();
    // The program-wide news request flags.
    static int newsRequestFlags();
    NewsDialog *newsWindow() const;
    bool newsRequestPending() const { return m_newsRequest != nullptr; }
    void showNews();
    void showNewsReady();

private:
    // Opens a panel below the web base in the browser; the window steps back.
    void openWebPanel(const QString &page);

    std::unique_ptr<WebHost> m_host;
    NewsRequest *m_newsRequest = nullptr;
    QPointer<NewsDialog> m_newsWindow;
    bool m_newsRunning = false;
};

} // namespace zt
