#include "dialogs/transfer/importxmlcorrection.h"

#include "common/dialogs/modaldialogs.h"

#include <QBrush>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTableView>
#include <QVBoxLayout>

namespace zt {

namespace {

QByteArray withBlanksForNul(QByteArray bytes)
{
    bytes.replace('\0', ' ');
    return bytes;
}

QString hexDigit(int value)
{
    return QString::number(value & 0xF, 16).toUpper();
}

} // namespace

ImportXMLCorrectionModel::ImportXMLCorrectionModel(ImportXMLCorrections *corrections)
    : m_corrections(corrections)
{
}

ImportXMLCorrectionModel::~ImportXMLCorrectionModel() = default;

QModelIndex ImportXMLCorrectionModel::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex ImportXMLCorrectionModel::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int ImportXMLCorrectionModel::rowCount(const QModelIndex &) const
{
    return qMax(0, 3 * int(m_corrections ? m_corrections->size() : 0) - 1);
}

int ImportXMLCorrectionModel::columnCount(const QModelIndex &) const
{
    return 3;
}

QVariant ImportXMLCorrectionModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_corrections || index.row() < 0 || index.row() / 3 >= m_corrections->size())
        return QVariant();
    const int kind = index.row() % 3;
    if (kind == 2)
        return QVariant();
    const ImportXMLCorrectionItem *c = m_corrections->at(index.row() / 3);
    const bool source = kind == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole:
        if (index.column() == 0)
            return source ? QVariant(QStringLiteral("[%1]").arg(c->position())) : QVariant();
        if (index.column() == 1) {
            if (!source)
                return c->replacement;
            const int byte = c->sourceByte();
            return QStringLiteral("0x%1%2  %3 ")
                .arg(hexDigit(byte >> 4), hexDigit(byte), QString::fromLatin1(QByteArray(1, char(byte))));
        }
        if (index.column() == 2)
            return withBlanksForNul(c->before + (source ? QByteArray(1, char(c->sourceByte())) : c->replacement)
                                    + c->after);
        return QVariant();
    case Qt::TextAlignmentRole:
        if (index.column() == 0)
            return int(Qt::AlignLeft | Qt::AlignTop);
        if (index.column() == 1)
            return int(Qt::AlignHCenter | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (index.column() == 0)
            return QVariant();
        if (source)
            return QBrush(QColor(255, 220, 220));
        return index.column() == 1 ? QVariant(QBrush(QColor(150, 255, 150))) : QVariant();
    default:
        return QVariant();
    }
}

bool ImportXMLCorrectionModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() != 1 || index.row() % 3 != 1 || !m_corrections
        || index.row() / 3 >= m_corrections->size())
        return false;
    const QByteArray bytes = value.toByteArray();
    for (char byte : bytes)
        if (isIllegalXmlByte(quint8(byte)))
            return false;
    (*m_corrections)[index.row() / 3]->replacement = bytes;
    emit dataChanged(index, this->index(index.row(), 2));
    return true;
}

QVariant ImportXMLCorrectionModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        switch (section) {
        case 0:
            return tr("Pozice");
        case 1:
            return tr("Znak");
        case 2:
            return tr("S okolím");
        default:
            break;
        }
    }
    return QAbstractItemModel::headerData(section, orientation, role);
}

Qt::ItemFlags ImportXMLCorrectionModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractItemModel::flags(index);
    if (!index.isValid())
        return flags;
    const int kind = index.row() % 3;
    if ((index.column() == 1 && kind == 1) || (index.column() == 2 && kind != 2))
        flags |= Qt::ItemIsEditable;
    return flags;
}

ImportXMLCorrection::ImportXMLCorrection(ImportXMLCorrections *corrections, QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ImportXMLCorrection"));
    resize(800, 600);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    label = new QLabel(tr("Poklepáním na zelený rámeček nastavte náhradní text:"), this);
    label->setObjectName(QStringLiteral("label"));
    QFont font = label->font();
    font.setPointSize(13);
    label->setFont(font);
    verticalLayout->addWidget(label);
    tableView = new QTableView(this);
    tableView->setObjectName(QStringLiteral("tableView"));
    tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tableView->horizontalHeader()->setHighlightSections(false);
    tableView->verticalHeader()->hide();
    // The separators between corrections are one pixel high.
    tableView->verticalHeader()->setMinimumSectionSize(1);
    verticalLayout->addWidget(tableView);
    horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    butOK = new QPushButton(tr("OK"), this);
    butOK->setObjectName(QStringLiteral("butOK"));
    horizontalLayout->addWidget(butOK);
    butCancel = new QPushButton(tr("Zrušit"), this);
    butCancel->setObjectName(QStringLiteral("butCancel"));
    horizontalLayout->addWidget(butCancel);
    verticalLayout->addLayout(horizontalLayout);
    setWindowTitle(tr("Import souboru XML - oprava chyb"));
    QMetaObject::connectSlotsByName(this);

    m_model = new ImportXMLCorrectionModel(corrections);
    tableView->setModel(m_model);
    connect(tableView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &ImportXMLCorrection::slot_vsbRangeChanged);
}

ImportXMLCorrection::~ImportXMLCorrection()
{
    tableView->setModel(nullptr);
    delete m_model;
}

void ImportXMLCorrection::fitColumns()
{
    tableView->resizeRowsToContents();
    for (int row = 2; row < m_model->rowCount(); row += 3)
        tableView->setRowHeight(row, 1);
    tableView->resizeColumnToContents(0);
    tableView->resizeColumnToContents(1);
    int width = tableView->contentsRect().width() - tableView->columnWidth(0) - tableView->columnWidth(1);
    if (tableView->verticalScrollBar()->maximum() != 0)
        width -= tableView->verticalScrollBar()->sizeHint().width();
    tableView->setColumnWidth(2, qMax(30, width));
}

void ImportXMLCorrection::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_shown = true;
    fitColumns();
}

void ImportXMLCorrection::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_shown)
        fitColumns();
}

void ImportXMLCorrection::slot_vsbRangeChanged(int, int max)
{
    if (m_shown && (max != 0) != m_scrollBarInUse) {
        m_scrollBarInUse = max != 0;
        fitColumns();
    }
}

void ImportXMLCorrection::on_butOK_clicked()
{
    accept();
}

void ImportXMLCorrection::on_butCancel_clicked()
{
    close();
}

XmlPrescanQuestions xmlPrescanDialogs()
{
    XmlPrescanQuestions questions;
    questions.askTilde = [](const QString &title, const QString &text) {
        return modalQuestion(dialogParentWindow(), title, text,
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    };
    questions.reviewCorrections = [](ImportXMLCorrections &corrections) {
        ImportXMLCorrection dialog(&corrections, dialogParentWindow());
        return execDialogOnStack(&dialog) == QDialog::Accepted;
    };
    return questions;
}

} // namespace zt
