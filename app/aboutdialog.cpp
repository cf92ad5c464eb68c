/*
 * Builds a dialog with three tabs: program and licence, updates, and credits. The constructor
 * fills the tabs and at once starts a download of the change list, which slot_netObj collects
 * chunk by chunk while the dialog is already usable. Only a complete and convertible list changes
 * the update tab, where a web view then takes the place of the link. The download is the one piece
 * of state that outlives a call, and dropDownload is the common way out of it: on end, error,
 * oversize, OK and destruction.
 */
#include "app/aboutdialog.h"

#include "common/parsing/rtftohtml.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/openfiles.h"
#include "common/webviews/pagesockets.h"
#include "config/buildinfo.h"
#include "config/iniconfig.h"
#include "config/prefs.h"
#include "mainwindow/mainwindowinstance.h"
#include "mainwindow/setup/startvalues.h"
#include "net/transport/netobj.h"
#include "update/updateaddresses.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QNetworkRequest>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>

void Ui_AboutDialog::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("AboutDialog"));
    dialog->resize(640, 480);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    tabWidget = new QTabWidget(dialog);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    tab1 = new QWidget();
    tab1->setObjectName(QStringLiteral("tab1"));
    // The titles stay empty here; retranslateUi fills them, so every visible text is set in one
    // place.
    tabWidget->addTab(tab1, QString());
    tab2 = new QWidget();
    tab2->setObjectName(QStringLiteral("tab2"));
    tabWidget->addTab(tab2, QString());
    tab3 = new QWidget();
    tab3->setObjectName(QStringLiteral("tab3"));
    tabWidget->addTab(tab3, QString());
    verticalLayout->addWidget(tabWidget);
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout);
    retranslateUi(dialog);
    tabWidget->setCurrentIndex(0);
    // Connects by object name: on_butOK_clicked is bound only because the button is named "butOK"
    // and is a child of the dialog by now. Renaming either one breaks the connection without a
    // compile error.
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_AboutDialog::retranslateUi(QDialog *dialog)
{
    dialog->setWindowTitle(QCoreApplication::translate("AboutDialog", "O aplikaci"));
    tabWidget->setTabText(tabWidget->indexOf(tab1), QCoreApplication::translate("AboutDialog", "O aplikaci"));
    tabWidget->setTabText(tabWidget->indexOf(tab2), QCoreApplication::translate("AboutDialog", "Aktualizace"));
    tabWidget->setTabText(tabWidget->indexOf(tab3), QCoreApplication::translate("AboutDialog", "Vývojový tým"));
    butOK->setText(QCoreApplication::translate("AboutDialog", "OK"));
}

namespace zt {

namespace {

const char aboutdialogMakerSite[] = "https://www.harbek.cz/";
// The change list is a small RTF document; anything larger is not taken.
const int aboutdialogChangeListCap = 1024 * 1024;

// The licence agreement, a complete Czech page.
const char aboutdialogLicence[] = R"(<!DOCTYPE html>
<html lang="cs-cz">
<head>
<meta charset="utf-8">
<title>Licenční ujednání</title>
</head>
<body>
<h3>Licenční ujednání</h3>
<p>Program Quorvane 3 Tavik+ je chráněn autorským právem. Nabytím licence získává uživatel
nevýhradní oprávnění program užívat ve výuce a při přípravě na ni, a to v rozsahu, který
stanoví licence školy nebo uživatele.</p>
<p>Program ani jeho části není dovoleno dále prodávat, pronajímat, půjčovat ani jinak šířit
bez písemného souhlasu vydavatele. Digitální tituly a materiály, které program zobrazuje, podléhají
licenčním podmínkám svých vydavatelů.</p>
<p>Program je poskytován tak, jak je. Vydavatel neodpovídá za škody vzniklé užíváním
programu nad rámec, který stanoví právní předpisy.</p>
<p>Instalací nebo užíváním programu vyjadřuje uživatel souhlas s tímto ujednáním.</p>
</body>
</html>
)";

// Plain pointers to string literals, so the table needs no cleanup. The name is decoded as UTF-8
// and the mail as Latin-1, so the mail has to stay within Latin-1.
struct AboutdialogCredit {
    const char *mail;
    const char *name;
    const char *role;
};

// Table order is display order. QT_TRANSLATE_NOOP only marks the role for extraction; creditsHtml
// does the lookup, and its context string must equal the one used here or the role appears
// untranslated.
const AboutdialogCredit aboutdialogCredits[] = {
    {"jan.harbek@harbek.cz", "Jan Harbek", QT_TRANSLATE_NOOP("zt::AboutDialog", "Analýza a návrh, vedení týmu, vývoj, dokumentace")},
    {"petra.novakova@harbek.cz", "Petra Nováková", QT_TRANSLATE_NOOP("zt::AboutDialog", "Vývoj Quorvane, nápověda")},
    {"tomas.dvorak@harbek.cz", "Tomáš Dvořák", QT_TRANSLATE_NOOP("zt::AboutDialog", "Vývoj Quorvane")},
    {"lucie.svobodova@harbek.cz", "Lucie Svobodová", QT_TRANSLATE_NOOP("zt::AboutDialog", "Vývoj Quorvane Web Server")},
    {"martin.kral@harbek.cz", "Martin Král", QT_TRANSLATE_NOOP("zt::AboutDialog", "Vývoj SWF a HTML5 komponent")},
    {"eva.horakova@harbek.cz", "Eva Horáková", QT_TRANSLATE_NOOP("zt::AboutDialog", "Vývoj HTML5 komponent, android a iOS port")},
    {"ondrej.benes@harbek.cz", "Ondřej Beneš", QT_TRANSLATE_NOOP("zt::AboutDialog", "Vývoj herních šablon")},
};

// The web views of the dialog are fixed in size in tablet mode.
void aboutdialogFitForTablet(QWebView *view)
{
    if (!prefs().flag(PrefTabletOpt))
        return;
    const int t = prefs().tabletToolsSize;
    // The size follows the tool size: with t = 30 the view becomes 510 by 150 pixels.
    view->setFixedSize(17 * t, 5 * t);
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent, bool showUpdates)
    : QDialog(parent), ui(new Ui_AboutDialog), helpPage(QStringLiteral("pages/hlpmenu.html"))
{
    ensureMainWindowResources();
    ui->setupUi(this);

    // The change list, shown inside the tab once it has arrived whole; until
    // then (and when it cannot be had) the tab keeps its link to it.
    QString ignored;
    // The result may be null; the dialog then works without a download and the tab keeps its link.
    netObj = NetObj::createGet(ignored, QNetworkRequest(changeListUrl()));
    if (netObj)
        connect(netObj, &NetObj::notif, this, &AboutDialog::slot_netObj, Qt::DirectConnection);

    const QPixmap logo(QStringLiteral(":/general/resources/images/logo.png"));

    auto *aboutText = new QLabel(aboutHtml());
    QBoxLayout *aboutLayout = buildTabPage(ui->tab1, logo, aboutText);

    auto *licence = new QWebView();
    closePageSockets(licence->page());
    licence->setHtml(licenceHtml(), QUrl());
    // Clicks are reported through linkClicked instead of loading the target inside this small
    // view.
    licence->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(licence->page(), &QWebPage::linkClicked, this, &AboutDialog::slot_linkClicked);
    aboutdialogFitForTablet(licence);
    aboutLayout->addWidget(licence, 0, Qt::AlignHCenter | Qt::AlignTop);

    updateInfoLabel = new QLabel(updateInfoHtml(true));
    // The layout is kept because slot_netObj later appends the change list view beneath the label.
    updateTabLayout = buildTabPage(ui->tab2, logo, updateInfoLabel);

    buildTabPage(ui->tab3, logo, new QLabel(creditsHtml()));

    if (showUpdates)
        ui->tabWidget->setCurrentWidget(ui->tab2);
}

AboutDialog::~AboutDialog()
{
    dropDownload();
    delete ui;
}

QUrl AboutDialog::changeListUrl()
{
    return QUrl(updateChangeListAddress());
}

// May be called repeatedly, since a null netObj makes it a no-op. It does not touch the bytes
// collected so far.
void AboutDialog::dropDownload()
{
    if (!netObj)
        return;
    // Disconnecting comes first so that no further notification reaches the dialog. Deletion is
    // deferred because this often runs inside a signal of the very object being dropped.
    disconnect(netObj, nullptr, this, nullptr);
    netObj->deleteLater();
    netObj = nullptr;
}

// A positive n is the number of bytes waiting in the buffer, zero is the end of the data and a
// negative value is a failure.
void AboutDialog::slot_netObj(int n)
{
    if (!netObj)
        return;
    if (n > 0) {
        // Checked before appending, so the collected data never exceeds the cap. Exactly 1048576
        // bytes still pass; 1048000 held plus a chunk of 600 makes 1048600 and ends the download.
        if (changeListData.size() + n > aboutdialogChangeListCap) {
            changeListData.clear();
            dropDownload();
            return;
        }
        changeListData.append(netObj->buffer(), n);
        // When reading cannot go on, no end notification will be handled any more, so a partial
        // list is never shown.
        if (!netObj->continueRead())
            dropDownload();
        return;
    }
    // Both end and failure finish the download; after a failure the tab stays as it was, link
    // included.
    dropDownload();
    if (n < 0)
        return;
    const QByteArray html = rtfToHtml(changeListData);
    changeListData.clear();
    // The label is changed only after this test, so a list that converts to nothing leaves the
    // link available.
    if (html.isEmpty())
        return;
    updateInfoLabel->setText(updateInfoHtml(false));
    // Shown as a document only: no script, no request of any kind, and its
    // links go through the program's rule for opening addresses.
    auto *view = new QWebView();
    view->setObjectName(QStringLiteral("changeListView"));
    closePageSockets(view->page());
    // Set before setContent, so loads caused by the document itself already go through this
    // manager. The page owns it and deletes it.
    view->page()->setNetworkAccessManager(new NoNetworkAccessManager(view->page()));
    view->settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    view->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(view->page(), &QWebPage::linkClicked, this, &AboutDialog::slot_linkClicked);
    view->setContent(html, QStringLiteral("text/html"), QUrl());
    aboutdialogFitForTablet(view);
    updateTabLayout->addWidget(view, 0, Qt::AlignHCenter | Qt::AlignTop);
}

// Puts logo and text side by side in a row and returns the outer layout, so callers can add
// widgets below that row. The labels are created without a parent; the layout installed on the tab
// gives them one.
QBoxLayout *AboutDialog::buildTabPage(QWidget *tab, const QPixmap &logo, QLabel *text)
{
    auto *vertical = new QVBoxLayout(tab);
    auto *row = new QHBoxLayout();
    vertical->addLayout(row);
    auto *logoLabel = new QLabel();
    logoLabel->setPixmap(logo);
    logoLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(logoLabel, 0, Qt::AlignTop);
    row->addWidget(text, 0, Qt::AlignHCenter | Qt::AlignTop);
    // Links in the label are opened by Qt directly and do not pass through slot_linkClicked.
    text->setOpenExternalLinks(true);
    return vertical;
}

QString AboutDialog::aboutHtml()
{
    const QString site = QString::fromLatin1(aboutdialogMakerSite);
    // Each arg call applies to its own literal only, before the pieces are joined. One call fills
    // both %1 markers of the link, and the percent sign in the table width is no marker.
    return QStringLiteral("<h2>%1</h2>").arg(QStringLiteral("Quorvane 3 Tavik+"))
           + QStringLiteral("<p><a href=\"%1\">%1</a>").arg(site) + QStringLiteral("</p>")
           + QStringLiteral("<p>&copy; ") + QStringLiteral("Harbek s.r.o.") + QStringLiteral("</p>")
           + QStringLiteral("<p>&copy; ") + QStringLiteral("Nakladatelství Tavik") + QStringLiteral("</p>")
           + QStringLiteral("<hr/><table width=\"100%\"><tr><td align=\"right\"><small>build %1").arg(buildLabel())
           + QStringLiteral("</small></td></tr></table>");
}

QString AboutDialog::updateInfoHtml(bool withChangeListLink)
{
    QString html = QStringLiteral("<br/><br/><dl><dt style=\"margin-bottom: 5px;\">")
                   + tr("Poslední aktualizaci si můžete stáhnout na adrese") + QStringLiteral("</dt>");
    // Both addresses go in with a single arg call. With chained calls, an escape such as %2F in
    // the first address would be taken for the marker %2.
    html += QStringLiteral("<dd><a href=\"%1\">%2</a>")
                .arg(updateDownloadAddress(false, true), updateDownloadAddress(false, false))
            + QStringLiteral("</dd><br/><dt>&nbsp;<br/><table cellspacing='3' cellpadding='0' border='0'><tr><td>");
    const QString latest = latestBuildInfo();
    html += tr("Nejnovější uvolněná aktualizace:") + QStringLiteral("</td><td>")
            + (latest.isEmpty() ? tr("Nezjištěno") : latest) + QStringLiteral("</td></tr>");
    // The address is joined by concatenation, so its percent escapes never meet arg.
    if (withChangeListLink)
        html += QStringLiteral("<tr><td></td><td><a href='") + changeListUrl().toString(QUrl::FullyEncoded)
                + QStringLiteral("'>") + tr("Seznam změn")
                + QStringLiteral("</a></td></tr>");
    html += QStringLiteral("</table></dt></dl>");
    return html;
}

QString AboutDialog::creditsHtml()
{
    QString html = QStringLiteral("&nbsp;<br/><dl>");
    for (const AboutdialogCredit &credit : aboutdialogCredits) {
        html += QStringLiteral("<dt><a href=\"mailto:%1\">%2</a></dt>")
                    .arg(QString::fromLatin1(credit.mail), QString::fromUtf8(credit.name));
        html += QStringLiteral("<dd>") + QCoreApplication::translate("zt::AboutDialog", credit.role)
                + QStringLiteral("<br/></dd>");
    }
    html += QStringLiteral("</dl>");
    return html;
}

QString AboutDialog::licenceHtml()
{
    return QString::fromUtf8(aboutdialogLicence);
}

bool AboutDialog::event(QEvent *e)
{
    // The help page sees every event first; its result is not used, and normal handling always
    // follows.
    helpPage.handleEvent(e);
    return QWidget::event(e);
}

void AboutDialog::on_butOK_clicked()
{
    // accept() by itself only hides the dialog, so a running download would otherwise go on
    // feeding it.
    dropDownload();
    accept();
}

void AboutDialog::slot_linkClicked(const QUrl &url)
{
    // Override cursors form a stack, so each set needs its restore; a return added in between
    // would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only web and mail addresses go to the system's handler unasked.
    openWithSystemHandler(url);
    QApplication::restoreOverrideCursor();
}

} // namespace zt
