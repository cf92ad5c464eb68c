/*
 * Edits a list of picture paths and the number of the correct row in a table whose cells are
 * widgets, not model data. The dialog owns the list; the model points at it to count rows, and
 * layoutChangedNow() tells the view when the length changes. Buttons and check boxes carry their
 * row number as a property, which the slots read back through senderRow(), so setRowWidgets() has
 * to rebuild a row whenever its picture or number changes. Edits go straight into the list, so
 * images() returns them even after a cancel, and the caller has to go by the dialog's result.
 */
#include "dialogs/sciiimagesdialog.h"

#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/rowarrows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace zt {

namespace {

// One picker shared by all the dialogs. It is created on first use, so setImagePicker() works
// whatever the order in which static objects are set up.
SCIIImagePicker &sciiimagesPicker()
{
    static SCIIImagePicker picker;
    return picker;
}

const char *const sciiimagesRowProperty = "scii";

} // namespace

// Keeps the pointer, so rowCount() follows the dialog's list at once, although the view learns of
// a change through layoutChangedNow().
SCIIImagesDialogImagesModel::SCIIImagesDialogImagesModel(const QStringList *images, QObject *parent)
    : QAbstractTableModel(parent), m_images(images)
{
}

int SCIIImagesDialogImagesModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : m_images->size();
}

int SCIIImagesDialogImagesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 7;
}

QVariant SCIIImagesDialogImagesModel::data(const QModelIndex &, int) const
{
    // The cells are shown by their widgets.
    return QVariant();
}

QVariant SCIIImagesDialogImagesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 2)
        return tr("Správně");
    if (section == 3)
        return tr("Zdroj");
    if (section > 6)
        return QString::number(section);
    return tr("");
}

// Makes the view count the rows again. Persistent indexes are not moved, so cell widgets stay at
// their row and column, and rows whose picture shifted need setRowWidgets() as well.
void SCIIImagesDialogImagesModel::layoutChangedNow()
{
    emit layoutAboutToBeChanged();
    emit layoutChanged();
}

void Ui_SCIIImagesDialog::setupUi(QDialog *dialog)
{
    dialog->setObjectName(QStringLiteral("SCIIImagesDialog"));
    dialog->resize(681, 300);
    dialog->setWindowTitle(QObject::tr("Editor obrázkových voleb"));
    verticalLayout = new QVBoxLayout(dialog);
    tableView = new QTableView(dialog);
    tableView->setObjectName(QStringLiteral("tableView"));
    verticalLayout->addWidget(tableView);
    horizontalLayout = new QHBoxLayout;
    pushButtonNew = new QPushButton(QObject::tr("Přidat volbu"), dialog);
    pushButtonNew->setObjectName(QStringLiteral("pushButtonNew"));
    horizontalLayout->addWidget(pushButtonNew);
    horizontalLayout->addStretch();
    pushButtonOK = new QPushButton(QObject::tr("OK"), dialog);
    pushButtonOK->setObjectName(QStringLiteral("pushButtonOK"));
    horizontalLayout->addWidget(pushButtonOK);
    pushButtonCancel = new QPushButton(QObject::tr("Zpět"), dialog);
    pushButtonCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    horizontalLayout->addWidget(pushButtonCancel);
    verticalLayout->addLayout(horizontalLayout);
}

SCIIImagesDialog::SCIIImagesDialog(const QStringList &images, int correctRow, QWidget *parent)
    : QDialog(parent), m_model(nullptr), m_table(nullptr), ui(new Ui_SCIIImagesDialog),
      m_imageFolder(currentDocumentDir() + QLatin1Char('/')), m_correctRow(correctRow), m_images(images)
{
    ui->setupUi(this);
    m_table = ui->tableView;
    m_model = new SCIIImagesDialogImagesModel(&m_images, this);
    m_table->setModel(m_model);
    m_table->verticalHeader()->hide();
    const int widths[7] = {25, 50, 75, 400, 50, 25, 25};
    for (int c = 0; c < 7; ++c)
        m_table->setColumnWidth(c, widths[c]);
    // As high as the 48 pixel preview of setRowWidgets().
    m_table->verticalHeader()->setDefaultSectionSize(48);
    QImage *up = nullptr;
    QImage *down = nullptr;
    // The two images come back allocated and are deleted here once the pixmaps hold copies. This
    // has to precede the loop below, as setRowWidgets() puts the pixmaps on the buttons.
    makeRowArrowImages(&up, &down);
    m_upPixmap = QPixmap::fromImage(*up);
    m_downPixmap = QPixmap::fromImage(*down);
    delete up;
    delete down;
    // Choosing needs the document's media list.
    ui->pushButtonNew->setEnabled(bool(sciiimagesPicker()));
    for (int row = 0; row < m_images.size(); ++row)
        setRowWidgets(row);
    // Binds the slots of the three buttons named in setupUi(); the row widgets are connected by
    // hand in setRowWidgets().
    QMetaObject::connectSlotsByName(this);
}

SCIIImagesDialog::~SCIIImagesDialog()
{
    delete ui;
}

void SCIIImagesDialog::setImagePicker(SCIIImagePicker picker)
{
    sciiimagesPicker() = std::move(picker);
}

// Fills the seven cells of a row with new widgets made from m_images and m_correctRow.
// setIndexWidget() takes ownership and disposes of the widget it replaces, so calling this again
// is how a row is refreshed. The row has to be in the list already, since an index beyond
// rowCount() is invalid and the view ignores it.
void SCIIImagesDialog::setRowWidgets(int row)
{
    auto model = [this, row](int column) { return m_model->index(row, column); };
    auto tagged = [row](QWidget *w) {
        w->setProperty(sciiimagesRowProperty, row);
        return w;
    };
    // Gives names that are unique in the table: the delete button of row 2 is "rowDel2".
    const auto named = [row](QWidget *w, const char *what) {
        w->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(what)).arg(row));
    };
    auto *del = new QToolButton(m_table);
    named(del, "rowDel");
    del->setText(QString(QChar(0x00D7)));
    connect(del, &QToolButton::clicked, this, &SCIIImagesDialog::rowButDel);
    m_table->setIndexWidget(model(0), tagged(del));
    auto *edit = new QToolButton(m_table);
    named(edit, "rowEdit");
    edit->setText(tr("Změnit"));
    // Decided when the row is built; a picker set later shows up here after the row is rebuilt.
    edit->setEnabled(bool(sciiimagesPicker()));
    connect(edit, &QToolButton::clicked, this, &SCIIImagesDialog::rowButEdit);
    m_table->setIndexWidget(model(1), tagged(edit));
    auto *correct = new QCheckBox(m_table);
    named(correct, "rowCorrect");
    correct->setChecked(row == m_correctRow);
    // clicked comes from a user's click and not from setChecked(), so rowCbClicked() can set the
    // boxes without calling itself.
    connect(correct, &QCheckBox::clicked, this, &SCIIImagesDialog::rowCbClicked);
    m_table->setIndexWidget(model(2), tagged(correct));
    auto *path = new QPlainTextEdit(m_table);
    path->setPlainText(m_images.at(row));
    path->setEnabled(false);
    m_table->setIndexWidget(model(3), path);
    auto *preview = new QLabel(m_table);
    preview->resize(48, 48);
    // A file that cannot be read gives a null image and leaves the preview empty. Scaling keeps
    // the proportions: 200 x 100 becomes 48 x 24.
    const QImage picture(m_imageFolder + m_images.at(row));
    if (!picture.isNull())
        preview->setPixmap(QPixmap::fromImage(picture.scaled(48, 48, Qt::KeepAspectRatio, Qt::FastTransformation)));
    m_table->setIndexWidget(model(4), preview);
    auto *upButton = new QToolButton(m_table);
    named(upButton, "rowUp");
    upButton->setIcon(QIcon(m_upPixmap));
    connect(upButton, &QToolButton::clicked, this, &SCIIImagesDialog::rowButUp);
    m_table->setIndexWidget(model(5), tagged(upButton));
    auto *downButton = new QToolButton(m_table);
    named(downButton, "rowDown");
    downButton->setIcon(QIcon(m_downPixmap));
    connect(downButton, &QToolButton::clicked, this, &SCIIImagesDialog::rowButDown);
    m_table->setIndexWidget(model(6), tagged(downButton));
}

// Works only inside a slot called by a signal, otherwise it gives -1. A sender without the
// property would count as row 0, because an empty QVariant converts to 0, so a widget connected to
// such a slot has to be tagged.
int SCIIImagesDialog::senderRow() const
{
    const QObject *from = sender();
    return from ? from->property(sciiimagesRowProperty).toInt() : -1;
}

// Writes *source only when it returns true, so callers can drop out on false with nothing changed.
bool SCIIImagesDialog::pickImage(QString *source)
{
    const SCIIImagePicker &picker = sciiimagesPicker();
    if (!picker)
        return false;
    QString type;
    QString chosen;
    if (!picker(this, &type, &chosen))
        return false;
    // The picker may hand over an item of another type; the user is told and the list stays as it
    // was.
    if (type != QLatin1String("image")) {
        modalCritical(this, tr("Chyba"), tr("Vybraná položka není obrázek."), QMessageBox::Ok);
        return false;
    }
    *source = chosen;
    return true;
}

void SCIIImagesDialog::on_pushButtonNew_clicked()
{
    QString source;
    if (!pickImage(&source))
        return;
    m_images.append(source);
    // The view has to know the new row before setRowWidgets() places widgets in it.
    m_model->layoutChangedNow();
    setRowWidgets(m_images.size() - 1);
}

void SCIIImagesDialog::rowButEdit()
{
    const int row = senderRow();
    QString source;
    // The row is tested first, so the picker does not open for a row that is not there.
    if (row < 0 || row >= m_images.size() || !pickImage(&source))
        return;
    m_images[row] = source;
    setRowWidgets(row);
    m_model->layoutChangedNow();
}

void SCIIImagesDialog::on_pushButtonOK_clicked()
{
    accept();
}

void SCIIImagesDialog::on_pushButtonCancel_clicked()
{
    reject();
}

void SCIIImagesDialog::rowCbClicked(bool checked)
{
    auto *box = qobject_cast<QCheckBox *>(sender());
    const int row = senderRow();
    // Qt has already cleared the box when the slot runs, so a click on the correct row is undone
    // here and m_correctRow stays.
    if (!checked) {
        // One box stays checked.
        if (box)
            box->setChecked(true);
        return;
    }
    // With row 0 marked, a click on row 2 sets m_correctRow to 2, and the loop clears box 0 and
    // leaves 2 checked.
    m_correctRow = row;
    for (int r = 0; r < m_images.size(); ++r) {
        if (auto *other = qobject_cast<QCheckBox *>(m_table->indexWidget(m_model->index(r, 2))))
            other->setChecked(r == row);
    }
}

// Both rows have to be in range, which the callers check. The length stays the same, so rebuilding
// the two rows is enough and the layout signal is not needed.
void SCIIImagesDialog::swapRows(int a, int b)
{
    // The correct mark is a row: it stays where it is and marks the picture
    // that moved there.
    m_images.swapItemsAt(a, b);
    setRowWidgets(a);
    setRowWidgets(b);
}

void SCIIImagesDialog::rowButUp()
{
    const int row = senderRow();
    if (row <= 0 || row >= m_images.size())
        return;
    swapRows(row - 1, row);
}

void SCIIImagesDialog::rowButDown()
{
    // The last row has nothing below it: with three pictures, row 2 gives 3 >= 3 and is left
    // alone.
    const int row = senderRow();
    if (row < 0 || row + 1 >= m_images.size())
        return;
    swapRows(row, row + 1);
}

void SCIIImagesDialog::rowButDel()
{
    // Read before the question is shown, because sender() is tied to the click being handled.
    const int row = senderRow();
    if (modalWarning(this, tr("Smazání") + QChar(0x00AD), tr("Opravdu smazat?"),
                     QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return;
    if (row < 0 || row >= m_images.size())
        return;
    // The correct row stays as it was: it marks the picture that takes its
    // place, or no picture once the list is shorter.
    m_images.removeAt(row);
    m_model->layoutChangedNow();
    // Later pictures moved up by one, so their tags, names and previews are rebuilt; rows above
    // keep theirs. With three pictures and mark 2, deleting row 0 leaves two pictures and
    // correctIndex() still 2, so a caller has to expect a mark beyond the list.
    for (int r = row; r < m_images.size(); ++r)
        setRowWidgets(r);
}

} // namespace zt
