#pragma once
// A link ("link" rows): an icon whose src is an exercise template page of the
// document, a title link of the textbook web site ("opentitle=" names a
// document of the data store, optionally with a page) or any other address.
// A click shows the exercise, opens the title, or asks and opens the address.
// The name carries a title, "#" and a description.

#include "scene/items/action/actioniconitem.h"

#include <QByteArray>

class QWidget;

namespace zt {

// What a title link names. isTitleLink: src begins with one of the web site's
// two prefixes; titlePath is empty when no valid "opentitle=" was given.
struct TitleLink {
    bool isTitleLink = false;
    QString titlePath;
    QByteArray pageKey;
    int pageId = 0;
};

class LinkItem : public ActionIconItem {
    Q_OBJECT
public:
    LinkItem(QGraphicsView *view, const FileItem &row, bool confirm = true, bool offerProperties = true,
             int exerciseFilesState = -1, QGraphicsItem *parent = nullptr);

    static void initIcons();
    // The property editing of the row; item may be null where only the row is
    // at hand (content lists).
    static void editProperties(const FileItem &row, LinkItem *item);
    // The two prefixes of title links: the web site's secure address (the
    // zt.ini key "textbookSiteHost", the maker's server when unset) with
    // "/tavik/index.php?" and with "/tavik/?", the longer first.
    static QStringList titleLinkPrefixes();
    static TitleLink parseTitleLink(const QString &src);
    // The confirmation text before an address opens: the address shown whole up
    // to 36 characters, longer ones as their first 32 and "...".
    static QString confirmationText(const QString &title, const QString &description, const QString &address);
    // An exercise template page unchanged, anything else read as user input and
    // fully percent-encoded.
    static QString normalizeLinkSource(const QString &text);
    // The modal "Zdroj" question; a null text when cancelled.
    static QString askSource(const QString &current, QWidget *parent);
    // Shows the link: asks first when the item confirms, then opens the address.
    static void openLink(LinkItem *item);
    // The address to the program's browser (file addresses inside the
    // document's folder only) or to the system handler (http, https, mailto;
    // anything else asks).
    static bool openAddress(const QString &address);
    // Shows the exercise template page of the source from the local server in
    // the modal browser window: state 1 the home copy's files, 0 the document
    // folder's, -1 found out (a home item always uses its home copy). False,
    // with nothing shown, for a source that is no template page or when the
    // server gives no address.
    static bool openExercise(bool home, QString source, const QString &author, int itemId, QWidget *parent,
                             int exerciseFilesState);

    // "Upravit cvičení" of a link row: the exercise editor on the row, or a
    // warning when its source no longer names a template page.
    static void editExercise(const FileItem &row);

    bool isExerciseLink() const;
    bool confirms() const { return m_confirm; }
    // Whether the exercise's files are taken from the home copy (1) or from the
    // document's folder (0): found out on first need and kept; 1 for a home
    // item.
    int exerciseFilesState();
    void setSource(const QString &text);

    void doAction(bool force) override;
    void updateToolTip() override;
    void addTypeMenuEntries() override;
    QPixmap defaultIcon() const override;

public slots:
    void edit();
    void editExc();

private:
    bool m_confirm;
    bool m_offerProperties;
    int m_exerciseFilesState;

protected:
    void editPropertiesWith(const FileItem &row) override;
};

} // namespace zt
