#include "dialogs/changestyle.h"

#include "common/dialogs/modaldialogs.h"
#include "common/webviews/nonetworkaccessmanager.h"
#include "common/webviews/pagesockets.h"
#include "config/userpreffunctions.h"
#include "document/scrivofile.h"
#include "scene/loading/pageloader.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>

namespace zt {

void Ui_ChangeStyle::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("ChangeStyle"));
    dialog->resize(400, 300);
    dialog->setWindowTitle(QCoreApplication::translate("ChangeStyle", "Změna stylu odstavců"));
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    cbAll = new QCheckBox(QCoreApplication::translate("ChangeStyle", "Nahradit všechny styly"), dialog);
    cbAll->setObjectName(QStringLiteral("cbAll"));
    verticalLayout->addWidget(cbAll);
    formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    label = new QLabel(QCoreApplication::translate("ChangeStyle", "Původní styl:"), dialog);
    label->setObjectName(QStringLiteral("label"));
    cbOld = new QComboBox(dialog);
    cbOld->setObjectName(QStringLiteral("cbOld"));
    formLayout->addRow(label, cbOld);
    label_2 = new QLabel(QCoreApplication::translate("ChangeStyle", "Nový styl:"), dialog);
    label_2->setObjectName(QStringLiteral("label_2"));
    cbNew = new QComboBox(dialog);
    cbNew->setObjectName(QStringLiteral("cbNew"));
    formLayout->addRow(label_2, cbNew);
    verticalLayout->addLayout(formLayout);
    verticalLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butCancel = new QPushButton(QCoreApplication::translate("ChangeStyle", "Storno"), dialog);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    horizontalLayout->addWidget(butCancel);
    butOK = new QPushButton(QCoreApplication::translate("ChangeStyle", "OK"), dialog);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout);
    QMetaObject::connectSlotsByName(dialog);
}

QStringList ChangeStyle::styleClasses(const QString &styles)
{
    static const QRegularExpression rule(QStringLiteral("[\\n\\r][.](\\w+)\\s*[{][^}]*[}]"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList classes;
    const QString text = QLatin1Char('\n') + styles;
    QRegularExpressionMatchIterator it = rule.globalMatch(text);
    while (it.hasNext())
        classes << it.next().captured(1);
    return classes;
}

ChangeStyle::ChangeStyle(const QList<int> &itemIds, QWidget *parent)
    : QDialog(parent), ui(new Ui_ChangeStyle), ids(itemIds)
{
    ui->setupUi(this);
    ScrivoFile *doc = currentDocument();
    const QStringList classes = styleClasses(doc ? doc->titleStyles() : QString());
    ui->cbOld->addItems(classes);
    ui->cbNew->addItems(classes);
    ui->butOK->setEnabled(!classes.isEmpty());
    connect(ui->butCancel, &QPushButton::clicked, this, &QDialog::reject);
    adjustComboBox(ui->cbOld);
    adjustComboBox(ui->cbNew);
}

ChangeStyle::~ChangeStyle()
{
    delete ui;
}

QString ChangeStyle::getOldLower()
{
    return oldLower;
}

QString ChangeStyle::chngGetNew()
{
    changed = true;
    return newStyle;
}

void ChangeStyle::on_cbAll_toggled(bool checked)
{
    ui->cbOld->setEnabled(!checked);
}

QString ChangeStyle::rewrite(const QString &html, bool allStyles)
{
    changed = false;
    QWebPage page;
    closePageSockets(&page);
    page.setNetworkAccessManager(new NoNetworkAccessManager(&page));
    page.settings()->setAttribute(QWebSettings::JavascriptEnabled, false);
    page.settings()->setAttribute(QWebSettings::PluginsEnabled, false);
    page.mainFrame()->setHtml(html, QUrl());
    const QString old = getOldLower();
    const QWebElementCollection all = page.mainFrame()->findAllElements(QStringLiteral("*"));
    for (QWebElement element : all) {
        if (element.tagName().toUpper() != QLatin1String("DIV"))
            continue;
        // A paragraph without a class is simply not one to change.
        const QString cls = element.attribute(QStringLiteral("class"));
        const bool match = allStyles ? !cls.isEmpty() : cls.toLower() == old;
        if (match)
            element.setAttribute(QStringLiteral("class"), chngGetNew());
    }
    return changed ? page.mainFrame()->toHtml() : QString();
}

void ChangeStyle::on_butOK_clicked()
{
    oldLower = ui->cbOld->currentText().toLower();
    if (oldLower.isEmpty())
        return;
    newStyle = ui->cbNew->currentText();
    if (newStyle.isEmpty())
        return;
    const bool allStyles = ui->cbAll->isChecked();
    if (!allStyles && newStyle.toLower() == oldLower) {
        modalWarning(this, tr("Styly jsou stejné"), tr("Nový styl je stejný jako původní."), QMessageBox::Ok);
        return;
    }
    ScrivoFile *doc = currentDocument();
    bool anyChanged = false;
    for (int id : qAsConst(ids)) {
        if (!doc)
            break;
        const FileItem row = ScrivoFile::selectItemsById(id);
        if (row.id != id || (row.type != QLatin1String("text") && row.type != QLatin1String("note")))
            continue;
        QString html = rewrite(row.src, allStyles);
        if (html.isNull())
            continue;
        doc->setItemSource(id, row.home, html);
        anyChanged = true;
    }
    if (anyChanged)
        showActPage();
    accept();
}

} // namespace zt
