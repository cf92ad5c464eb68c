#include "dialogs/transfer/importhtmldialog.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "config/userpreffunctions.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// The same folder: by canonical path when both exist, else after cleaning.
bool importHtmlSameFolder(const QDir &a, const QDir &b)
{
    const QString ca = a.canonicalPath();
    const QString cb = b.canonicalPath();
    if (!ca.isEmpty() && !cb.isEmpty())
        return ca == cb;
    return QDir::cleanPath(a.absolutePath()) == QDir::cleanPath(b.absolutePath());
}

} // namespace

std::function<QString(QWidget *, const QString &, const QString &)> ImportHTML::chooseFolder =
    [](QWidget *parent, const QString &caption, const QString &start) {
        return QFileDialog::getExistingDirectory(parent, caption, start, QFileDialog::ShowDirsOnly);
    };

std::function<bool(QWidget *, const QString &, const QString &, const QString &)> ImportHTML::skipWarning =
    [](QWidget *parent, const QString &title, const QString &text, const QString &checkText) {
        bool checked = false;
        MessageBoxWithCheckBox::warning(&checked, checkText, parent, title, text, QMessageBox::Ok);
        return checked;
    };

ImportHTML::ImportHTML(QWidget *parent)
    : QDialog(parent)
    , m_document(currentDocument())
    , m_sourceDir(QString())
{
    setObjectName(QStringLiteral("ImportHTML"));
    setWindowTitle(tr("Import souborů HTML"));
    resize(550, 400);
    auto *layout = new QVBoxLayout(this);

    auto *folderRow = new QHBoxLayout;
    auto *label = new QLabel(tr("Složka:"), this);
    label->setObjectName(QStringLiteral("label"));
    m_leFolder = new QLineEdit(this);
    m_leFolder->setObjectName(QStringLiteral("leFolder"));
    auto *butSelect = new QPushButton(tr("Vyber"), this);
    butSelect->setObjectName(QStringLiteral("butSelect"));
    auto *butReset = new QToolButton(this);
    butReset->setObjectName(QStringLiteral("butReset"));
    butReset->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    butReset->setFixedSize(26, 26);
    folderRow->addWidget(label);
    folderRow->addWidget(m_leFolder);
    folderRow->addWidget(butSelect);
    folderRow->addWidget(butReset);
    layout->addLayout(folderRow);

    auto *middle = new QHBoxLayout;
    auto *pagesColumn = new QVBoxLayout;
    m_labelImpPages = new QLabel(tr("Importované stránky"), this);
    m_labelImpPages->setObjectName(QStringLiteral("labelImpPages"));
    m_listWidget = new QListWidget(this);
    m_listWidget->setObjectName(QStringLiteral("listWidget"));
    m_listWidget->setSelectionMode(QAbstractItemView::ExtendedSelection);
    pagesColumn->addWidget(m_labelImpPages);
    pagesColumn->addWidget(m_listWidget);
    middle->addLayout(pagesColumn);

    auto *placement = new QGridLayout;
    auto addChoice = [this, placement](int row, const char *radioName, const char *labelName, const QString &text) {
        auto *radio = new QRadioButton(this);
        radio->setObjectName(QLatin1String(radioName));
        auto *caption = new QLabel(text, this);
        caption->setObjectName(QLatin1String(labelName));
        caption->setBuddy(radio);
        placement->addWidget(radio, row, 0);
        return std::make_pair(radio, caption);
    };
    auto begin = addChoice(0, "rbAddBegin", "label_7", tr("Přidat na začátek právě otevřeného dokumentu"));
    m_rbAddBegin = begin.first;
    placement->addWidget(begin.second, 0, 1, 1, 3);
    auto after = addChoice(1, "rbAddPage", "label_6", tr("Přidat za stránku"));
    m_rbAddPage = after.first;
    placement->addWidget(after.second, 1, 1);
    m_cbPage = new QComboBox(this);
    m_cbPage->setObjectName(QStringLiteral("cbPage"));
    placement->addWidget(m_cbPage, 1, 2);
    auto *label5 = new QLabel(tr("právě otevřeného dokumentu"), this);
    label5->setObjectName(QStringLiteral("label_5"));
    placement->addWidget(label5, 1, 3);
    auto end = addChoice(2, "rbAddEnd", "label_4", tr("Přidat na konec právě otevřeného dokumentu"));
    m_rbAddEnd = end.first;
    placement->addWidget(end.second, 2, 1, 1, 3);
    placement->setRowStretch(3, 1);
    placement->setColumnStretch(3, 1);
    middle->addLayout(placement, 1);
    layout->addLayout(middle, 1);
    m_rbAddBegin->setChecked(true);

    auto *bottom = new QHBoxLayout;
    m_butOK = new QPushButton(tr("OK"), this);
    m_butOK->setObjectName(QStringLiteral("butOK"));
    m_butOK->setEnabled(false);
    auto *butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    bottom->addStretch();
    bottom->addWidget(m_butOK);
    bottom->addWidget(butCancel);
    layout->addLayout(bottom);
    connect(butCancel, &QPushButton::clicked, this, &QWidget::close);

    adjustComboBox(m_cbPage);
    const int captionWidth = m_labelImpPages->sizeHint().width();
    m_labelImpPages->setMaximumWidth(captionWidth);
    m_listWidget->setMaximumWidth(captionWidth);

    if (m_document) {
        for (int id : m_document->masterPageIdsByOrd()) {
            const int ord = m_document->pageOrd(id);
            m_pageOrds << ord;
            m_cbPage->addItem(m_document->pageNumberText(ord));
        }
    }
    m_startFolder = dataDocumentsDir();
    QMetaObject::connectSlotsByName(this);
}

ImportHTML::~ImportHTML() = default;

void ImportHTML::on_butSelect_clicked()
{
    if (!m_leFolder->text().trimmed().isEmpty() && m_sourceDir.exists())
        m_startFolder = m_sourceDir.path();
    const QString folder = chooseFolder(this, tr("Zvolte adresář se soubory HTML"), m_startFolder);
    if (folder.isEmpty())
        return;
    m_startFolder = folder;
    m_leFolder->setText(QDir::toNativeSeparators(folder));
}

void ImportHTML::on_butReset_clicked()
{
    m_leFolder->clear();
}

void ImportHTML::on_leFolder_textChanged(const QString &text)
{
    const QDir folder(text);
    if (importHtmlSameFolder(folder, m_sourceDir))
        return;
    m_sourceDir = folder;
    m_pageFiles.clear();
    m_listWidget->clear();
    QString error;
    const bool read = scanHtmlPageFolder(m_sourceDir, m_pageFiles, error);
    if (!read) {
        m_listWidget->clear();
        modalCritical(this, tr("Chyba"), error, QMessageBox::Ok);
        return;
    }
    for (const HtmlPageFile &page : m_pageFiles) {
        auto *row = new QListWidgetItem(QString::number(page.pageNumber), m_listWidget);
        row->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->setToolTip(page.fileName);
    }
    m_listWidget->selectAll();
}

void ImportHTML::on_listWidget_itemSelectionChanged()
{
    m_butOK->setEnabled(!m_listWidget->selectedItems().isEmpty());
}

QString ImportHTML::importSelectedPages()
{
    if (!m_document || m_cbPage->currentIndex() < 0 || m_pageOrds.isEmpty())
        return tr("V právě otevřeném dokumentu není žádná stránka.");
    int afterOrd = m_pageOrds.last();
    if (m_rbAddBegin->isChecked())
        afterOrd = m_pageOrds.first() - 1;
    else if (m_rbAddPage->isChecked())
        afterOrd = m_pageOrds.value(m_cbPage->currentIndex(), m_pageOrds.last());

    QList<HtmlPageFile> chosen;
    for (int k = 0; k < m_pageFiles.size(); ++k) {
        QListWidgetItem *row = m_listWidget->item(k);
        if (!row)
            return tr("Interní chyba.");
        if (row->isSelected())
            chosen << m_pageFiles.at(k);
    }
    HtmlImportHooks hooks;
    hooks.skipWarning = [this](const QString &text) {
        return skipWarning(this, tr("Strana přeskočena"), text, tr("Tuto zprávu nadále nezobrazovat."));
    };
    bool started = false;
    const QString result = importHtmlPages(*m_document, m_sourceDir, chosen, afterOrd, hooks, &started);
    importStarted = importStarted || started;
    return result;
}

void ImportHTML::on_butOK_clicked()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString result = importSelectedPages();
    QGuiApplication::restoreOverrideCursor();
    if (!result.isEmpty()) {
        modalCritical(this, tr("Chyba"), result, QMessageBox::Ok);
        close();
        return;
    }
    modalInformation(this, tr("Import ok"), tr("Import proběhl v pořádku."), QMessageBox::Ok);
    accept();
}

} // namespace zt
