#include "games/caterpillar/game1dialogimages.h"

#include "common/dialogs/modaldialogs.h"
#include "common/pictures/rowarrows.h"
#include "games/config/gamefolderfile.h"
#include "games/caterpillar/game1choosers.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

const char *const kGame1RowProperty = "game1";

QPushButton *game1imagesButton(QDialog *dialog, const char *name)
{
    auto *button = new QPushButton(dialog);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

void Ui_Game1DialogImages::setupUi(QDialog *dialog)
{
    if (dialog->objectName().isEmpty())
        dialog->setObjectName(QStringLiteral("Game1DialogImages"));
    dialog->resize(711, 300);
    verticalLayout = new QVBoxLayout(dialog);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));

    horizontalLayout_2 = new QHBoxLayout();
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("label"));
    header = new QLineEdit(dialog);
    header->setObjectName(QStringLiteral("header"));
    btnHeaderAdd = game1imagesButton(dialog, "btnHeaderAdd");
    btnHeaderAdd->setMaximumSize(26, 26);
    btnHeaderReset = game1imagesButton(dialog, "btnHeaderReset");
    btnHeaderReset->setMaximumSize(26, 26);
    QIcon reset;
    reset.addFile(QStringLiteral(":/graphicstoolbox/resources/images/reset.png"), QSize(), QIcon::Normal, QIcon::Off);
    btnHeaderReset->setIcon(reset);
    rbText = new QRadioButton(dialog);
    rbText->setObjectName(QStringLiteral("rbText"));
    rbText->setChecked(true);
    rbImage = new QRadioButton(dialog);
    rbImage->setObjectName(QStringLiteral("rbImage"));
    horizontalLayout_2->addWidget(label);
    horizontalLayout_2->addWidget(header);
    horizontalLayout_2->addWidget(btnHeaderAdd);
    horizontalLayout_2->addWidget(btnHeaderReset);
    horizontalLayout_2->addWidget(rbText);
    horizontalLayout_2->addWidget(rbImage);
    verticalLayout->addLayout(horizontalLayout_2);

    tableView = new QTableView(dialog);
    tableView->setObjectName(QStringLiteral("tableView"));
    verticalLayout->addWidget(tableView);

    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    btnNew = game1imagesButton(dialog, "btnNew");
    text = new QLineEdit(dialog);
    text->setObjectName(QStringLiteral("text"));
    btnCancel = game1imagesButton(dialog, "btnCancel");
    btnOk = game1imagesButton(dialog, "btnOk");
    horizontalLayout->addWidget(btnNew);
    horizontalLayout->addWidget(text);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    horizontalLayout->addWidget(btnCancel);
    horizontalLayout->addWidget(btnOk);
    verticalLayout->addLayout(horizontalLayout);

    retranslateUi(dialog);
    QMetaObject::connectSlotsByName(dialog);
}

void Ui_Game1DialogImages::retranslateUi(QDialog *dialog)
{
    auto tr = [](const char *source) { return QCoreApplication::translate("Game1DialogImages", source); };
    dialog->setWindowTitle(tr("Dialog"));
    label->setText(tr("Nadpis:"));
    btnHeaderAdd->setText(tr("+"));
    btnHeaderAdd->setToolTip(tr("Vybrat obrázek"));
    btnHeaderReset->setText(QString());
    btnHeaderReset->setToolTip(tr("Smazat"));
    rbText->setText(tr("Text"));
    rbImage->setText(tr("Obrázek"));
    btnNew->setText(tr("Nový"));
    text->setToolTip(tr("Úprava textu"));
    btnCancel->setText(tr("Zrušit"));
    btnOk->setText(tr("Ok"));
}

Game1DialogImagesModel::Game1DialogImagesModel(const Game1Choice *choice) : m_choice(choice) {}

int Game1DialogImagesModel::rowCount(const QModelIndex &) const
{
    return reportedRows;
}

int Game1DialogImagesModel::columnCount(const QModelIndex &) const
{
    return m_choice->type == QLatin1String("image") ? 8 : 6;
}

QVariant Game1DialogImagesModel::data(const QModelIndex &index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= shownRows)
        return QVariant();
    switch (index.column()) {
    case 1: return QString::number(index.row() + 1);
    case 3: return m_choice->parts.value(index.row());
    case 4: return m_choice->partSounds.value(index.row());
    default: return QVariant();
    }
}

QVariant Game1DialogImagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case 1: return tr("Pořadí");
    case 3: return tr("Zdroj");
    case 4: return tr("Zvuk");
    default: return section > 7 ? QString::number(section) : QString();
    }
}

void Game1DialogImagesModel::refreshRow(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void Game1DialogImagesModel::addReportedRow()
{
    beginInsertRows(QModelIndex(), reportedRows, reportedRows);
    ++reportedRows;
    endInsertRows();
}

Game1DialogImages::Game1DialogImages(const Game1Choice &choice, const QDir &gameDir, QWidget *parent)
    : QDialog(parent), m_ui(new Ui_Game1DialogImages), m_choice(choice), m_gameDir(gameDir)
{
    // The parts and their sounds always go in pairs.
    while (m_choice.partSounds.size() < m_choice.parts.size())
        m_choice.partSounds << QString();
    while (m_choice.partSounds.size() > m_choice.parts.size())
        m_choice.partSounds.removeLast();
    while (m_choice.parts.size() > game1MaxCount) {
        m_choice.parts.removeLast();
        m_choice.partSounds.removeLast();
    }
    m_ui->setupUi(this);
    m_model = new Game1DialogImagesModel(&m_choice);
    m_model->setParent(this);
    m_tableView = m_ui->tableView;
    m_tableView->setModel(m_model);
    m_tableView->verticalHeader()->hide();
    // The narrow button columns are narrower than the style's least width.
    m_tableView->horizontalHeader()->setMinimumSectionSize(1);
    m_tableView->setColumnWidth(0, 24);
    m_tableView->setColumnWidth(6, 24);
    m_tableView->setColumnWidth(7, 24);
    makeRowArrowPixmaps(&m_upArrow, &m_downArrow);
    for (int i = 0; i < m_choice.parts.size(); ++i)
        addPartRow();
    fitColumns();
    if (isTextChoice()) {
        m_ui->btnNew->hide();
        m_settingText = true;
        m_ui->text->setText(m_choice.text);
        m_settingText = false;
    } else if (isImageChoice()) {
        m_ui->text->hide();
    }
    m_ui->header->setText(m_choice.header);
    if (m_choice.headerIsImage)
        m_ui->rbImage->setChecked(true);
}

Game1DialogImages::~Game1DialogImages()
{
    delete m_ui;
}

Game1Choice Game1DialogImages::editedChoice() const
{
    Game1Choice edited = m_choice;
    edited.headerIsImage = m_ui->rbImage->isChecked();
    edited.header = m_ui->header->text();
    return edited;
}

QPixmap Game1DialogImages::textPixmap(const QString &text)
{
    QFont font(QStringLiteral("Sans"));
    font.setPointSize(30);
    const QFontMetrics metrics(font);
    QPixmap pixmap(qMax(1, metrics.horizontalAdvance(text)), qMax(1, metrics.height()));
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addText(QPointF(0, 40), font, text);
    painter.strokePath(outline, QPen(Qt::black, 5));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QPointF(0, 40), text);
    return pixmap;
}

void Game1DialogImages::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

int Game1DialogImages::senderRow() const
{
    const QObject *button = sender();
    return button ? button->property(kGame1RowProperty).toInt() : -1;
}

QPixmap Game1DialogImages::partPicture(int row) const
{
    const QString part = m_choice.parts.value(row);
    if (isTextChoice())
        return textPixmap(part);
    const QString file = gameFolderFilePath(m_gameDir, part);
    const QPixmap picture = file.isEmpty() ? QPixmap() : QPixmap(file);
    return picture.isNull() ? QPixmap() : picture.scaledToHeight(50, Qt::SmoothTransformation);
}

void Game1DialogImages::addPartRow()
{
    const int row = m_model->shownRows;
    ++m_model->shownRows;
    if (m_model->shownRows > m_model->reportedRows)
        m_model->addReportedRow();
    else
        m_tableView->setRowHidden(row, false);
    if (row > 0)
        m_model->refreshRow(row - 1);
    auto rowButton = [this, row](int column, const QString &text, const QPixmap &icon, void (Game1DialogImages::*slot)()) {
        auto *button = new QToolButton(m_tableView);
        button->setObjectName(QStringLiteral("game1part_%1_%2").arg(row).arg(column));
        button->setProperty(kGame1RowProperty, row);
        if (icon.isNull())
            button->setText(text);
        else
            button->setIcon(QIcon(icon));
        connect(button, &QToolButton::clicked, this, slot);
        m_tableView->setIndexWidget(m_model->index(row, column), button);
    };
    rowButton(0, QString(QChar(0x00D7)), QPixmap(), &Game1DialogImages::rowDelete);
    if (isImageChoice() || isTextChoice()) {
        m_tableView->setIndexWidget(m_model->index(row, 2), nullptr);
        const QPixmap picture = partPicture(row);
        if (!picture.isNull()) {
            auto *label = new QLabel(m_tableView);
            label->setObjectName(QStringLiteral("game1picture_%1").arg(row));
            label->setPixmap(picture);
            m_tableView->setIndexWidget(m_model->index(row, 2), label);
            m_tableView->setRowHeight(row, picture.height() + 1);
        }
    }
    if (isImageChoice()) {
        rowButton(6, QString(), m_upArrow, &Game1DialogImages::rowUp);
        rowButton(7, QString(), m_downArrow, &Game1DialogImages::rowDw);
    }
    rowButton(5, tr("Zvuk"), QPixmap(), &Game1DialogImages::rowSound);
}

void Game1DialogImages::refreshPartPicture(int row)
{
    if (!isTextChoice() && !isImageChoice())
        return;
    const QPixmap picture = partPicture(row);
    auto *label = qobject_cast<QLabel *>(m_tableView->indexWidget(m_model->index(row, 2)));
    if (picture.isNull()) {
        // A picture that does not load leaves its cell empty.
        if (label)
            label->clear();
        return;
    }
    if (!label) {
        label = new QLabel(m_tableView);
        label->setObjectName(QStringLiteral("game1picture_%1").arg(row));
        m_tableView->setIndexWidget(m_model->index(row, 2), label);
    }
    label->setPixmap(picture);
    m_tableView->setRowHeight(row, picture.height() + 1);
}

void Game1DialogImages::fitColumns()
{
    int c = m_tableView->contentsRect().width() - m_tableView->columnWidth(0);
    if (isImageChoice())
        c -= m_tableView->columnWidth(6) + m_tableView->columnWidth(7);
    if (m_tableView->verticalScrollBar()->maximum() != 0)
        c -= m_tableView->verticalScrollBar()->sizeHint().width();
    const int d = qMax(0, c) / 9;
    m_tableView->setColumnWidth(1, d);
    m_tableView->setColumnWidth(2, d);
    m_tableView->setColumnWidth(5, d);
    m_tableView->setColumnWidth(3, 3 * d);
    m_tableView->setColumnWidth(4, 3 * d + (qMax(0, c) - 9 * d));
}

void Game1DialogImages::rebuildRows(int rowsBefore)
{
    const int count = m_choice.parts.size();
    while (m_model->shownRows > count) {
        --m_model->shownRows;
        m_tableView->setRowHidden(m_model->shownRows, true);
    }
    while (m_model->shownRows < count)
        addPartRow();
    for (int row = 0; row < qMin(rowsBefore, count); ++row) {
        refreshPartPicture(row);
        m_model->refreshRow(row);
    }
}

void Game1DialogImages::on_text_textChanged(const QString &text)
{
    if (m_settingText)
        return;
    const int before = m_model->shownRows;
    m_choice.text = text;
    m_choice.parts.clear();
    m_choice.partSounds.clear();
    game1SplitText(m_choice);
    rebuildRows(before);
}

QStringList Game1DialogImages::chooseImages()
{
    return game1ChooseImageFiles(this, m_gameDir);
}

void Game1DialogImages::addImageParts(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (path.isEmpty() || m_choice.parts.size() >= game1MaxCount)
            continue;
        m_choice.parts << path;
        m_choice.partSounds << QString();
        addPartRow();
    }
}

QString Game1DialogImages::chooseSound()
{
    return game1ChooseSoundFile(this, m_gameDir);
}

void Game1DialogImages::on_btnNew_clicked()
{
    addImageParts(chooseImages());
}

void Game1DialogImages::on_btnOk_clicked()
{
    accept();
}

void Game1DialogImages::on_btnCancel_clicked()
{
    reject();
}

void Game1DialogImages::rowSound()
{
    const int row = senderRow();
    if (row < 0 || row >= m_model->shownRows)
        return;
    const QString sound = chooseSound();
    if (sound.isEmpty())
        return;
    m_choice.partSounds[row] = sound;
    m_model->refreshRow(row);
}

void Game1DialogImages::rowDelete()
{
    const int row = senderRow();
    if (row < 0 || row >= m_model->shownRows)
        return;
    if (modalWarning(this, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    --m_model->shownRows;
    m_tableView->setRowHidden(m_model->shownRows, true);
    m_choice.parts.removeAt(row);
    m_choice.partSounds.removeAt(row);
    if (isTextChoice()) {
        // The word loses the whole part; the other parts keep their sounds.
        game1JoinParts(m_choice);
        m_settingText = true;
        m_ui->text->setText(m_choice.text);
        m_settingText = false;
    }
    for (int r = row; r < m_choice.parts.size(); ++r) {
        refreshPartPicture(r);
        m_model->refreshRow(r);
    }
}

void Game1DialogImages::swapParts(int first, int second)
{
    m_choice.parts.swapItemsAt(first, second);
    m_choice.partSounds.swapItemsAt(first, second);
    m_model->refreshRow(first);
    m_model->refreshRow(second);
    refreshPartPicture(first);
    refreshPartPicture(second);
}

void Game1DialogImages::rowUp()
{
    const int row = senderRow();
    if (row >= 1 && row < m_model->shownRows)
        swapParts(row - 1, row);
}

void Game1DialogImages::rowDw()
{
    const int row = senderRow();
    if (row >= 0 && row + 1 < m_model->shownRows)
        swapParts(row, row + 1);
}

void Game1DialogImages::on_btnHeaderAdd_clicked()
{
    const QStringList pictures = chooseImages();
    // Cancelling the chooser keeps the header as it was.
    if (pictures.isEmpty())
        return;
    m_ui->header->setText(pictures.join(QStringLiteral("//")));
    m_ui->rbImage->setChecked(true);
}

void Game1DialogImages::on_btnHeaderReset_clicked()
{
    m_ui->header->clear();
    m_ui->rbText->setChecked(true);
}

} // namespace zt
