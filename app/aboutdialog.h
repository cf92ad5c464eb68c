#pragma once
// The program's About box: the product with its build label and licence, where
// the latest update is offered, and the development team.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QUrl>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPixmap;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class QWidget;

namespace zt {
class NetObj;
}

class Ui_AboutDialog {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QTabWidget *tabWidget = nullptr;
    QWidget *tab1 = nullptr;
    QWidget *tab2 = nullptr;
    QWidget *tab3 = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butOK = nullptr;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

namespace zt {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // With showUpdates the tab "Aktualizace" is current. Run with exec().
    AboutDialog(QWidget *parent, bool showUpdates);
    ~AboutDialog() override;

    // Lays out one tab: the logo, then the text beside it; later widgets go below.
    static QBoxLayout *buildTabPage(QWidget *tab, const QPixmap &logo, QLabel *text);
    // The text of the tab "Aktualizace", with or without the link to the change list.
    static QString updateInfoHtml(bool withChangeListLink);
    // The texts of the tabs "O aplikaci" and "Vývojový tým".
    static QString aboutHtml();
    static QString creditsHtml();
    // The licence agreement shown on the first tab.
    static QString licenceHtml();

    Ui_AboutDialog *form() const { return ui; }
    QLabel *updateLabel() const { return updateInfoLabel; }
    // The change list's address: the product web site's host, over HTTPS.
    static QUrl changeListUrl();

protected:
    bool event(QEvent *e) override;

private slots:
    void on_butOK_clicked();
    void slot_linkClicked(const QUrl &url);
    void slot_netObj(int n);

private:
    void dropDownload();

    NetObj *netObj = nullptr;
    QByteArray changeListData;
    Ui_AboutDialog *ui = nullptr;
    HelpPageFilter helpPage;
    QBoxLayout *updateTabLayout = nullptr;
    QLabel *updateInfoLabel = nullptr;
};

} // namespace zt
