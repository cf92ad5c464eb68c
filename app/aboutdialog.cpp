#include "app/aboutdialog.h"

#include "common/webviews/openfiles.h"
#include "common/webviews/pagesockets.h"
#include "config/buildinfo.h"
#include "config/prefs.h"
#include "mainwindow/mainwindow.h"
#include "mainwindow/setup/startvalues.h"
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
#include <QWebPage>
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
// The change list of the program on the product web site.
const char aboutdialogChangeListPath[] = "www.harbek.cz/setups/changes.rtf";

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

struct AboutdialogCredit {
    const char *mail;
    const char *name;
    const char *role;
};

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
    view->setFixedSize(17 * t, 5 * t);
}

} // namespace

AboutDialog::AboutDialog(QWidget *parent, bool showUpdates)
    : QDialog(parent), ui(new Ui_AboutDialog), helpPage(QStringLiteral("pages/hlpmenu.html"))
{
    ensureMainWindowResources();
    ui->setupUi(this);

    // The change list is fetched and shown here once the web-service transport
    // exists; until then the tab keeps its link to the list on the web site.

    const QPixmap logo(QStringLiteral(":/general/resources/images/logo.png"));

    auto *aboutText = new QLabel(aboutHtml());
    QBoxLayout *aboutLayout = buildTabPage(ui->tab1, logo, aboutText);

    auto *licence = new QWebView();
    closePageSockets(licence->page());
    licence->setHtml(licenceHtml(), QUrl());
    licence->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(licence->page(), &QWebPage::linkClicked, this, &AboutDialog::slot_linkClicked);
    aboutdialogFitForTablet(licence);
    aboutLayout->addWidget(licence, 0, Qt::AlignHCenter | Qt::AlignTop);

    updateInfoLabel = new QLabel(updateInfoHtml(true));
    updateTabLayout = buildTabPage(ui->tab2, logo, updateInfoLabel);

    buildTabPage(ui->tab3, logo, new QLabel(creditsHtml()));

    if (showUpdates)
        ui->tabWidget->setCurrentWidget(ui->tab2);
}

AboutDialog::~AboutDialog()
{
    delete ui;
}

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
    text->setOpenExternalLinks(true);
    return vertical;
}

QString AboutDialog::aboutHtml()
{
    const QString site = QString::fromLatin1(aboutdialogMakerSite);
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
    html += QStringLiteral("<dd><a href=\"%1\">%2</a>")
                .arg(updateDownloadAddress(false, true), updateDownloadAddress(false, false))
            + QStringLiteral("</dd><br/><dt>&nbsp;<br/><table cellspacing='3' cellpadding='0' border='0'><tr><td>");
    const QString latest = latestBuildInfo();
    html += tr("Nejnovější uvolněná aktualizace:") + QStringLiteral("</td><td>")
            + (latest.isEmpty() ? tr("Nezjištěno") : latest) + QStringLiteral("</td></tr>");
    if (withChangeListLink)
        html += QStringLiteral("<tr><td></td><td><a href='") + QStringLiteral("https://")
                + QString::fromLatin1(aboutdialogChangeListPath) + QStringLiteral("'>") + tr("Seznam změn")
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
    helpPage.handleEvent(e);
    return QWidget::event(e);
}

void AboutDialog::on_butOK_clicked()
{
    accept();
}

void AboutDialog::slot_linkClicked(const QUrl &url)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Only web and mail addresses go to the system's handler unasked.
    openWithSystemHandler(url);
    QApplication::restoreOverrideCursor();
}

} // namespace zt
