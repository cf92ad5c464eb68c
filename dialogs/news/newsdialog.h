#pragma once
// "Důležité sdělení": the news of the web service, one page at a time, with
// buttons to newer and older pages and "Tuto zprávu příště nezobrazovat". A
// page is an HTML text shown in a label, or a link to a secure web page shown
// in a script-free web view. For anonymous users the window counts in the
// per-user settings ("newsShownCnt") how often each page was left and puts the
// pages shown as often as they allow behind the others; the web service hears
// of every page left (updateNews).

#include "dialogs/news/newskey.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QMap>
#include <QUrl>

class QCheckBox;
class QLabel;
class QPushButton;
class QWebView;

namespace zt {

struct NewsPage {
    int id = 0;
    QByteArray html;
};

// The size a page asks the window for: a number of pixels or a percentage of
// the available screen size.
struct NewsPageExtent {
    bool valid = false;
    bool percent = false;
    double value = 0;
};

class NewsDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the window from the key and the reply of getNews; *hasPages
    // tells whether anything is left to show. The first page is shown at once;
    // firstPageReady follows (queued) when it is ready to be looked at.
    NewsDialog(const NewsKey &key, const QByteArray &reply, bool *hasPages, QWidget *parent = nullptr);
    // Writes the shown counts of an anonymous user when they changed.
    ~NewsDialog() override;

    const NewsKey &key() const { return m_key; }
    const QList<NewsPage> &pages() const { return m_pages; }
    int currentIndex() const { return m_index; }

    // The reply read into pages, oldest first (the newest comes first in the
    // reply); none when it does not begin with a positive id.
    static QList<NewsPage> parseReply(const QByteArray &reply);
    // The values the page's anchors carry: how often an anonymous user is
    // shown it (1 when not given), the secure address it loads instead of its
    // text (empty for none), and the size it asks for.
    static double showCount(const QByteArray &html);
    static QUrl showTarget(const QByteArray &html);
    static NewsPageExtent windowExtent(const QByteArray &html, bool height);
    // The stored text of the shown counts and its reading.
    static QString shownCountsText(int lastShownId, const QMap<int, double> &counts);
    static void readShownCounts(const QString &text, int &lastShownId, QMap<int, double> &counts);

    // Grows the window by (dw, dh), within the available screen area, keeping
    // it centred or at its right and bottom edges as it grows.
    void enlarge(int dw, int dh);

signals:
    void firstPageReady();
    // A link the user clicked on a page.
    void linkOpened(const QUrl &url);

public slots:
    void on_butNewer_clicked();
    void on_butOlder_clicked();
    void slot_webView_loadFinished(bool ok);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void buildForm();
    void showPage(int index);
    void leaveCurrentPage();
    void enlargeToPage();
    double countOf(int id) const { return m_counts.value(id, 0); }

    NewsKey m_key;
    QList<NewsPage> m_pages;
    int m_index = -1;
    int m_lastShownId = 0;
    QMap<int, double> m_counts;
    bool m_countsChanged = false;
    bool m_firstShown = false;

    QLabel *m_label = nullptr;
    QWebView *m_webView = nullptr;
    QCheckBox *m_dontShow = nullptr;
    QPushButton *m_newer = nullptr;
    QPushButton *m_older = nullptr;
    QPushButton *m_close = nullptr;
};

} // namespace zt
