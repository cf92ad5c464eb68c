#include "dialogs/transfer/importxmldialog.h"

#include "common/dialogs/messageboxwithcheckbox.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "dialogs/transfer/importxmlcorrection.h"
#include "dialogs/transfer/xmlletterscheck.h"
#include "document/records/pagecacherecord.h"
#include "document/records/pagevalues.h"
#include "document/records/scrivofilecache.h"
#include "document/scrivofile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSpacerItem>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QXmlStreamReader>

#include <algorithm>

namespace zt {

namespace {

// One page element of the check: its one search element, or an error.
QString checkXmlPage(QXmlStreamReader &reader, int page, QString &report)
{
    bool searched = false;
    for (;;) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::Invalid || reader.atEnd())
            return xmlErrorText(reader);
        if (token == QXmlStreamReader::StartElement) {
            if (reader.name() != QLatin1String("search")) {
                reader.skipCurrentElement();
                continue;
            }
            if (searched)
                return xmlPositionText(reader) + ImportXMLDialog::tr("Stránka má víc tagů 'search'.");
            searched = true;
            QString letters;
            QString coords;
            const QString error = readXmlSearchTexts(reader, letters, coords);
            if (!error.isEmpty())
                return error;
            QList<QPoint> points;
            const QString pointError = parsePointList(coords, points);
            if (!pointError.isEmpty())
                return xmlPositionText(reader) + ImportXMLDialog::tr("Nesrozumitelný obsah tagu 'coords': ")
                    + pointError;
            const QString entry = letterCoordsReportEntry(page, letters, coords);
            if (!entry.isEmpty()) {
                if (!report.isEmpty())
                    report += QStringLiteral("\n\n");
                report += entry;
            }
            continue;
        }
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("page"))
                return QString();
            return xmlPositionText(reader) + ImportXMLDialog::tr("Byl očekáván koncový tag 'page'.");
        }
    }
}

} // namespace

ImportXMLDialog::ImportXMLDialog(QWidget *parent)
    : QDialog(parent)
    , m_helpPage(QStringLiteral("pages/filemenu.html#import"))
{
    setObjectName(QStringLiteral("ImportXMLDialog"));
    setWindowTitle(tr("Import souboru XML"));
    resize(510, 350);
    // The file row and the options at the top, the buttons at the bottom, a
    // spacer between them taking the height the dialog has to spare.
    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *verticalLayout = new QVBoxLayout;
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout_2->addLayout(verticalLayout);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *label = new QLabel(tr("Soubor:"), this);
    label->setObjectName(QStringLiteral("label"));
    XMLFileName = new QLineEdit(this);
    XMLFileName->setObjectName(QStringLiteral("XMLFileName"));
    XMLFileName->setReadOnly(true);
    auto *selXML = new QPushButton(tr("Vyber"), this);
    selXML->setObjectName(QStringLiteral("selXML"));
    auto *clearXML = new QPushButton(this);
    clearXML->setObjectName(QStringLiteral("clearXML"));
    clearXML->setIcon(QIcon(QStringLiteral(":/graphicstoolbox/resources/images/reset.png")));
    clearXML->setMaximumSize(26, 26);
    clearXML->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    horizontalLayout->addWidget(label);
    horizontalLayout->addWidget(XMLFileName);
    horizontalLayout->addWidget(selXML);
    horizontalLayout->addWidget(clearXML);
    verticalLayout->addLayout(horizontalLayout);

    const auto box = [this](const char *name, const QString &text, bool checked) {
        auto *check = new QCheckBox(text, this);
        check->setObjectName(QLatin1String(name));
        check->setChecked(checked);
        return check;
    };
    cbJustFullPages = box("cbJustFullPages", tr("Jen celé stránky"), false);
    cbAppend = box("cbAppend", tr("Přidat na konec právě otevřeného souboru"), false);
    cbIncludePgBg = box("cbIncludePgBg", tr("Zahrnovat podkladové rastry celé stránky"), true);
    cbIncludeLetterCoords = box("cbIncludeLetterCoords", tr("Zahrnovat souřadnice pro vyhledávání"), true);
    for (QCheckBox *check : {cbJustFullPages, cbAppend, cbIncludePgBg, cbIncludeLetterCoords})
        verticalLayout->addWidget(check);

    auto *verticalLayout_3 = new QVBoxLayout;
    verticalLayout_3->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout_3->setContentsMargins(30, 0, 0, 0);
    cbOnlyLetterCoords = box("cbOnlyLetterCoords", tr("Doplnit do stávajícího .zt souboru"), false);
    cbOnlyLetterCoords->setEnabled(false);
    verticalLayout_3->addWidget(cbOnlyLetterCoords);
    auto *formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    formLayout->setContentsMargins(30, 0, 0, 0);
    const auto row = [this, formLayout](QLabel *&labelOut, const char *labelName, const QString &text,
                                        QWidget *field) {
        labelOut = new QLabel(text, this);
        labelOut->setObjectName(QLatin1String(labelName));
        labelOut->setEnabled(false);
        field->setEnabled(false);
        formLayout->addRow(labelOut, field);
    };
    skipBegin = new QSpinBox(this);
    skipBegin->setObjectName(QStringLiteral("skipBegin"));
    skipEnd = new QSpinBox(this);
    skipEnd->setObjectName(QStringLiteral("skipEnd"));
    xmlSkipBegin = new QSpinBox(this);
    xmlSkipBegin->setObjectName(QStringLiteral("xmlSkipBegin"));
    xmlSkipBegin->setMaximum(999999999);
    cnt = new QLabel(this);
    cnt->setObjectName(QStringLiteral("cnt"));
    row(labelSkipBegin, "labelSkipBegin", tr("Počet předřazených stránek:"), skipBegin);
    row(labelSkipEnd, "labelSkipEnd", tr("Počet ignorovaných koncových stran:"), skipEnd);
    row(labelXmlSkipBegin, "labelXmlSkipBegin", tr("PDF - počet ignorovaných počátečních stran:"), xmlSkipBegin);
    row(labelCnt, "labelCnt", tr("PDF - počet nalévaných stran:"), cnt);
    verticalLayout_3->addLayout(formLayout);
    verticalLayout->addLayout(verticalLayout_3);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    butSearchLetterCoordsErrors = new QPushButton(tr("Najít chyby v souřadnicích v celém XML"), this);
    butSearchLetterCoordsErrors->setObjectName(QStringLiteral("butSearchLetterCoordsErrors"));
    auto *buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    buttonBox->setObjectName(QStringLiteral("buttonBox"));
    connect(buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    horizontalLayout_2->addWidget(butSearchLetterCoordsErrors);
    horizontalLayout_2->addWidget(buttonBox);
    verticalLayout_2->addLayout(horizontalLayout_2);
    QMetaObject::connectSlotsByName(this);

    const ScrivoFile *document = currentDocument();
    if (document && document->isDoublePage()) {
        labelSkipBegin->setText(tr("Počet předřazených dvoustránek:"));
        labelSkipEnd->setText(tr("Počet ignorovaných koncových dvoustran:"));
    }
    if (document) {
        QSet<int> ords;
        for (const PageCacheRecord *page : document->pageCache())
            if (page->masterId <= 0 && !page->hidden)
                ords.insert(page->ord);
        pageOrds = ords.values();
        std::sort(pageOrds.begin(), pageOrds.end());
    }
    onSkipChng();

    for (QCheckBox *check : {cbJustFullPages, cbAppend, cbIncludePgBg, cbIncludeLetterCoords})
        connect(check, &QCheckBox::toggled, this, &ImportXMLDialog::onMainCbChng);
    for (QWidget *dependent : std::initializer_list<QWidget *>{labelSkipBegin, labelSkipEnd, labelXmlSkipBegin, labelCnt,
                                                              skipBegin, skipEnd, xmlSkipBegin, cnt})
        connect(cbOnlyLetterCoords, &QCheckBox::toggled, dependent, &QWidget::setEnabled);
    connect(skipBegin, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImportXMLDialog::onSkipChng);
    connect(skipEnd, QOverload<int>::of(&QSpinBox::valueChanged), this, &ImportXMLDialog::onSkipChng);

    prescanQuestions = xmlPrescanDialogs();
    showReport = [this](const QString &report) {
        MessageBoxWithSB box(this, QMessageBox::Warning, tr("Nalezené chyby"), report, QMessageBox::Ok,
                             QMessageBox::Ok);
        const QString copy = tr("Vložit do clipboardu a zavřít");
        box.addCustomButton(copy);
        for (QPushButton *button : box.findChildren<QPushButton *>()) {
            if (button->text() == copy)
                button->setObjectName(QStringLiteral("butCopyReport"));
        }
        execDialogOnStack(&box);
        return box.clickedCustomText == copy;
    };
    showNoErrors = [this] {
        modalInformation(this, tr("Bez chyb"), tr("Žádné chyby v souřadnicích nebyly nalezeny."), QMessageBox::Ok);
    };
}

ImportXMLDialog::~ImportXMLDialog() = default;

bool ImportXMLDialog::justFullPages() const
{
    return cbJustFullPages->isChecked();
}

bool ImportXMLDialog::appendToOpenFile() const
{
    return cbAppend->isChecked();
}

bool ImportXMLDialog::includePageBackgrounds() const
{
    return cbIncludePgBg->isChecked();
}

bool ImportXMLDialog::includeLetterCoords() const
{
    return cbIncludeLetterCoords->isChecked();
}

bool ImportXMLDialog::onlyLetterCoords(int &firstPageOrd, int &pageCount, int &xmlSkip) const
{
    if (!cbOnlyLetterCoords->isChecked())
        return false;
    pageCount = qMax(0, int(pageOrds.size()) - skipBegin->value() - skipEnd->value());
    if (skipBegin->value() < pageOrds.size())
        firstPageOrd = pageOrds.at(skipBegin->value());
    xmlSkip = xmlSkipBegin->value();
    return true;
}

void ImportXMLDialog::onMainCbChng()
{
    const bool possible = cbIncludeLetterCoords->isChecked() && !cbIncludePgBg->isChecked()
        && !cbJustFullPages->isChecked() && !cbAppend->isChecked();
    if (!possible)
        cbOnlyLetterCoords->setChecked(false);
    cbOnlyLetterCoords->setEnabled(possible);
}

void ImportXMLDialog::onSkipChng()
{
    const int count = int(pageOrds.size()) - skipBegin->value() - skipEnd->value();
    cnt->setText(QString::number(count));
    const int more = qMax(count - 1, 0);
    skipBegin->setMaximum(skipBegin->value() + more);
    skipEnd->setMaximum(skipEnd->value() + more);
}

void ImportXMLDialog::showFileName()
{
    XMLFileName->setText(xmlPath.isEmpty() ? QString() : QFileInfo(xmlPath).fileName());
    butSearchLetterCoordsErrors->setEnabled(!xmlPath.isEmpty());
}

void ImportXMLDialog::on_selXML_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Zvol vstupní soubor XML"), dataDocumentsDir(),
                                                      tr("Vstupní soubor XML (*.xml)"));
    if (path.isEmpty())
        return;
    xmlPath = path;
    showFileName();
}

void ImportXMLDialog::on_clearXML_clicked()
{
    xmlPath.clear();
    showFileName();
}

void ImportXMLDialog::showEvent(QShowEvent *)
{
    // The base class's handling is left out on purpose: it would centre the
    // dialog again on every show.
    showFileName();
}

bool ImportXMLDialog::event(QEvent *event)
{
    m_helpPage.handleEvent(event);
    return QDialog::event(event);
}

void ImportXMLDialog::on_butSearchLetterCoordsErrors_clicked()
{
    const QString error = searchLetterCoordsErrors();
    if (!error.isEmpty())
        modalCritical(this, tr("Chyba"), error, QMessageBox::Ok);
}

QString ImportXMLDialog::searchLetterCoordsErrors()
{
    if (xmlPath.isEmpty())
        return tr("Není vybrán soubor.");
    QFile file(xmlPath);
    if (!file.open(QIODevice::ReadOnly))
        return tr("Soubor ") + xmlPath + tr(" nelze otevřít.");
    ImportXMLCorrections corrections;
    bool tildeMode = false;
    const QString prescan = prescanXmlPageFile(corrections, tildeMode, file, prescanQuestions);
    if (prescan == QLatin1String("-"))
        return QString();
    if (!prescan.isEmpty())
        return prescan;

    QString error;
    QString report;
    {
        ImportXMLInput input(&file, &corrections, tildeMode);
        if (!input.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qDeleteAll(corrections);
            return tr("Nepodařilo se inicializovat čtení ze souboru ") + xmlPath + QLatin1Char('.');
        }
        QXmlStreamReader reader(&input);
        while (!(reader.isStartElement() && reader.name() == QLatin1String("document"))) {
            if (reader.readNext() == QXmlStreamReader::Invalid || reader.atEnd()) {
                error = xmlErrorText(reader);
                break;
            }
        }
        int page = 0;
        while (error.isEmpty()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::Invalid || reader.atEnd()) {
                error = xmlErrorText(reader);
            } else if (token == QXmlStreamReader::StartElement) {
                if (reader.name() == QLatin1String("page"))
                    error = checkXmlPage(reader, ++page, report);
                else
                    reader.skipCurrentElement();
            } else if (token == QXmlStreamReader::EndElement) {
                if (reader.name() != QLatin1String("document"))
                    error = xmlPositionText(reader) + tr("Byl očekáván koncový tag 'document'.");
                break;
            }
        }
    }
    qDeleteAll(corrections);
    if (!error.isEmpty())
        return error;
    if (!report.isEmpty()) {
        if (showReport && showReport(report))
            QApplication::clipboard()->setText(report);
    } else if (showNoErrors) {
        showNoErrors();
    }
    return QString();
}

} // namespace zt
