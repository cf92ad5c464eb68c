/*
 * Keeps the rows of the container and item tables and the cell widgets through which they are
 * edited. One model class serves both tables: the item model holds a pointer to the container
 * model, and the container model holds one back to correct the item choices. Row objects stay at
 * their position for life; moving or deleting a row swaps contents between neighbours, so widgets
 * never have to be reassigned. An item refers to its container by combo box index, with "Není"
 * always last, so every change in the containers must be passed on to the items.
 */
#include "templates/containers/tmpl8model.h"

#include "common/dialogs/fonthelpers.h"
#include "common/dialogs/modaldialogs.h"
#include "common/paths/documentpaths.h"
#include "common/pictures/imagehelpers.h"
#include "common/pictures/rowarrows.h"
#include "common/widgets/fileselect.h"
#include "config/userpreffunctions.h"
#include "templates/frame/configdialogframe.h"
#include "templates/containers/itemsndchooser.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <memory>

namespace zt {

namespace {

// Starting colours of new containers. The first three rows get one each and every later row gets
// the fourth.
const char *const tmpl8modelContainerColours[] = {"#ffff00", "#00ffff", "#ff00ff", "#777777"};
// Starting colours of new items, used in rotation. The constructor of Tmpl8Row repeats the length
// 12, so both have to change together.
const char *const tmpl8modelItemColours[] = {"#ff0000", "#00ff00", "#0000ff", "#ffff00", "#ff00ff", "#00ffff",
                                             "#777777", "#ff7700", "#ff0077", "#7700ff", "#0077ff", "#00ff77"};

int tmpl8modelDigits(int n)
{
    return QString::number(n).size();
}

QPushButton *tmpl8modelCellButton()
{
    auto *button = new QPushButton;
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setMinimumSize(26, 26);
    button->setMaximumSize(26, 26);
    return button;
}

} // namespace

// Connects the widgets made by Tmpl8Model::addRow to this row and fills them. With read the values
// come from the file; without it the row gets only a starting colour and, for an item, the list of
// containers. containerChoice is null for containers.
Tmpl8Row::Tmpl8Row(const QDir &folder, QAbstractButton *firstButton, QAbstractButton *colourButton,
                   FileSelectWithVal *imageChooser, QLineEdit *description, QAbstractButton *fontButton,
                   QComboBox *containerChoice, int containerCount, const Tmpl8Box *read, int rowIndex)
    : QObject(nullptr), font(QStringLiteral("Arial"), 18), folder(folder), firstButton(firstButton),
      colourButton(colourButton), imageChooser(imageChooser), description(description),
      containerChoice(containerChoice)
{
    if (fontButton) {
        fontButton->setIcon(QIcon(*textIconPixmap()));
        fontButton->setIconSize(QSize(22, 22));
        connect(fontButton, &QAbstractButton::clicked, this, &Tmpl8Row::slot_selFont);
    }
    connect(colourButton, &QAbstractButton::clicked, this, &Tmpl8Row::slot_selCol);
    // The first button has two roles: in an item it opens the sound dialog, in a container it is a
    // toggle that marks the container as invisible.
    if (isItem()) {
        firstButton->setIcon(QIcon(*audioIconPixmap()));
        connect(firstButton, &QAbstractButton::clicked, this, &Tmpl8Row::slot_selSnd);
    } else {
        firstButton->setIcon(QIcon(QStringLiteral(":/general/resources/images/invisible.png")));
        firstButton->setCheckable(true);
    }
    if (read) {
        left = read->rect.left();
        top = read->rect.top();
        right = read->rect.right();
        bottom = read->rect.bottom();
        colour = read->colour;
        imageChooser->setFile(true, read->image);
        description->setText(read->label);
        font = read->font;
        if (isItem()) {
            okSound = read->okSound;
            errSound = read->errSound;
            // The choice needs its entries before an index can be selected, so the list is built
            // up to the current number of containers first.
            resetContainerChoice();
            setContainerCount(containerCount);
            containerChoice->setCurrentIndex(tmpl8ChoiceOfType(read->type, containerCount));
        } else {
            firstButton->setChecked(read->invisible);
        }
    } else if (isItem()) {
        resetContainerChoice();
        setContainerCount(containerCount);
        // Row index 11 takes the last colour and row index 12 starts again with the first.
        colour = QColor(QLatin1String(tmpl8modelItemColours[rowIndex % 12]));
    } else {
        colour = QColor(QLatin1String(tmpl8modelContainerColours[std::min(rowIndex, 3)]));
    }
    // Brings the button into line with the colour, and also turns a fully transparent colour from
    // the file into no colour.
    setColor(colour);
}

// Keeps the stored colour and the button in step, so a colour should be changed through here.
// Invalid and fully transparent colours both become an invalid QColor, shown as "X"; partly
// transparent ones keep their alpha, though the button shows them opaque.
void Tmpl8Row::setColor(const QColor &c)
{
    if (c.isValid() && c.alpha() > 0) {
        colour = c;
        colourButton->setStyleSheet(QStringLiteral("background: ") + c.name());
        colourButton->setText(QString());
    } else {
        colour = QColor();
        colourButton->setStyleSheet(QString());
        colourButton->setText(QStringLiteral("X"));
    }
}

QString Tmpl8Row::imagePath() const
{
    return imageChooser->path;
}

void Tmpl8Row::resetContainerChoice()
{
    if (!containerChoice)
        return;
    containerChoice->clear();
    containerChoice->addItem(QCoreApplication::translate("QObject", "Není"));
}

// Adjusts the list to one entry per container plus the closing "Není". Entries are added or
// removed just before that last one, and the combo box keeps its current entry selected when
// others are inserted ahead of it, so an item set to "Není" stays so.
void Tmpl8Row::setContainerCount(int count)
{
    if (!containerChoice)
        return;
    count = std::max(count, 0);
    // With three containers and a new count of 1, index 1 is removed twice: first "Kontejner 2",
    // then "Kontejner 3", leaving "Kontejner 1" and "Není".
    while (containerChoice->count() > count + 1)
        containerChoice->removeItem(count);
    // With only "Není" present, count() is 1, so "Kontejner 1" goes in at index 0; then count() is
    // 2 and "Kontejner 2" goes in at index 1.
    while (containerChoice->count() < count + 1)
        containerChoice->insertItem(containerChoice->count() - 1,
                                    QStringLiteral("Kontejner ") + QString::number(containerChoice->count()));
}

// Collects the current state of the row from its fields and widgets. Both the XML and the
// graphical placing start from this snapshot.
Tmpl8Box Tmpl8Row::box() const
{
    Tmpl8Box b;
    b.rect = QRect(QPoint(left, top), QPoint(right, bottom));
    b.image = imagePath();
    b.label = description->text();
    b.font = font;
    b.colour = colour;
    if (isItem()) {
        // The entry "Není" is not a container, hence the count less one.
        b.type = tmpl8TypeOfChoice(containerChoice->currentIndex(), containerChoice->count() - 1);
        b.okSound = okSound;
        b.errSound = errSound;
    } else {
        b.invisible = firstButton->isChecked();
    }
    return b;
}

QString Tmpl8Row::containerXml(int number, bool showOn) const
{
    return tmpl8ContainerXml(box(), number, showOn);
}

QString Tmpl8Row::itemXml() const
{
    return tmpl8ItemXml(box());
}

// The dialog works on copies of the two sounds, which return to the row only when it is accepted.
void Tmpl8Row::slot_selSnd()
{
    std::unique_ptr<ItemSndChooser> chooser(new ItemSndChooser(folder, dialogParentWindow()));
    chooser->setOkSound(okSound);
    chooser->setErrSound(errSound);
    if (execModalDialog(chooser.get()) == QDialog::Accepted) {
        okSound = chooser->okSound();
        errSound = chooser->errSound();
    }
}

void Tmpl8Row::slot_selCol()
{
    const QColor chosen = modalGetColor(colour, nullptr, QCoreApplication::translate("zt::Tmpl8Dialog", "Zvol barvu"),
                                        QColorDialog::ShowAlphaChannel);
    // An invalid colour means that the dialog was cancelled, and the old colour stays.
    if (chosen.isValid())
        setColor(chosen);
}

void Tmpl8Row::slot_selFont()
{
    chooseFont(font, nullptr);
}

// Exchanges everything the user can edit while both row objects and their widgets stay where they
// are. A new editable field in Tmpl8Row has to be added here too, or it would stay behind when
// rows move.
void swapRowContents(Tmpl8Row *a, Tmpl8Row *b)
{
    std::swap(a->left, b->left);
    std::swap(a->top, b->top);
    std::swap(a->right, b->right);
    std::swap(a->bottom, b->bottom);
    // Matters for containers only: the first button of an item is not checkable, and setChecked
    // does nothing on such a button.
    const bool checked = a->firstButton->isChecked();
    a->firstButton->setChecked(b->firstButton->isChecked());
    b->firstButton->setChecked(checked);
    std::swap(a->okSound, b->okSound);
    std::swap(a->errSound, b->errSound);
    // Colour, picture and text go through setters instead of a plain swap, because their widgets
    // have to show the new values.
    const QColor colour = a->colour;
    a->setColor(b->colour);
    b->setColor(colour);
    // Copies the value out of the chooser before the next line overwrites it.
    const FileSelectValue image = *a->imageChooser;
    a->imageChooser->setFile(b->imageChooser->chosenByDialog, b->imageChooser->path);
    b->imageChooser->setFile(image.chosenByDialog, image.path);
    const QString text = a->description->text();
    a->description->setText(b->description->text());
    b->description->setText(text);
    std::swap(a->font, b->font);
    if (a->containerChoice && b->containerChoice) {
        const int index = a->containerChoice->currentIndex();
        a->containerChoice->setCurrentIndex(b->containerChoice->currentIndex());
        b->containerChoice->setCurrentIndex(index);
    }
}

// Without a rows list the delegate draws the up arrow column, with one the down arrow column. It
// keeps the pointer, so the last row is always taken from the current state of the list.
Tmpl8SID::Tmpl8SID(const QList<Tmpl8Row *> *rows, QImage *image) : QStyledItemDelegate(nullptr), rows(rows), image(image)
{
}

void Tmpl8SID::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // This is the row that gets no arrow. Without a list it is row 0, which cannot move up; with
    // five rows in the list it is row 4, which cannot move down.
    const int last = rows ? rows->size() - 1 : 0;
    if (index.row() == last || !image)
        return;
    const QRect cell = option.rect;
    // Centres the arrow: in a cell 25 wide, an image 11 wide starts (25 - 11) >> 1 = 7 pixels from
    // the left edge.
    painter->drawImage(cell.left() + ((cell.width() - image->width()) >> 1),
                       cell.top() + ((cell.height() - image->height()) >> 1), *image);
}

// Attaches the model to its table and wires up clicks and scroll bar changes. The member
// containerModel is set before the body runs, which setModel relies on because the view then asks
// for the number of columns.
Tmpl8Model::Tmpl8Model(const QDir &folder, QAbstractButton *newRowButton, QTableView *view, QWidget *fontForAllButton,
                       Tmpl8Model *containerModel)
    : QAbstractItemModel(nullptr), folder(folder), view(view), containerModel(containerModel),
      fontForAllButton(fontForAllButton)
{
    view->setModel(this);
    makeRowArrowImages(&upImage, &downImage);
    upDelegate = new Tmpl8SID(nullptr, upImage);
    downDelegate = new Tmpl8SID(&rows, downImage);
    // Widths can only be set now that the view has a model and therefore columns. These four never
    // change in the code below, and slot_vsbRangeChanged counts on their sum.
    view->setColumnWidth(1, 26);
    view->setColumnWidth(2, 26);
    view->setColumnWidth(upColumn(), 25);
    view->setColumnWidth(upColumn() + 1, 25);
    view->setItemDelegateForColumn(upColumn(), upDelegate);
    view->setItemDelegateForColumn(upColumn() + 1, downDelegate);
    if (newRowButton)
        connect(newRowButton, &QAbstractButton::clicked, this, &Tmpl8Model::slot_newRow);
    connect(view, &QTableView::clicked, this, &Tmpl8Model::slot_tvClicked);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &Tmpl8Model::slot_vsbRangeChanged);
    if (fontForAllButton)
        fontForAllButton->setEnabled(false);
}

Tmpl8Model::~Tmpl8Model()
{
    // A view does not own its delegates, so they are taken out before being deleted; otherwise the
    // view would keep pointers to freed objects.
    if (view && view->model() == this) {
        view->setItemDelegateForColumn(upColumn(), nullptr);
        view->setItemDelegateForColumn(upColumn() + 1, nullptr);
    }
    delete upDelegate;
    delete downDelegate;
    delete upImage;
    delete downImage;
    // Frees the row objects only. The cell widgets belong to the view since setIndexWidget.
    qDeleteAll(rows);
}

// Creates the cell widgets and the row object, then appends the row at the end. A null read gives
// a new row with starting values. The container model must be up to date at this point, because an
// item row takes its number of choices from it.
Tmpl8Row *Tmpl8Model::addRow(const Tmpl8Box *read)
{
    QPushButton *first = tmpl8modelCellButton();
    QPushButton *colour = tmpl8modelCellButton();
    auto *image = new FileSelectWithVal(
        isItems() ? QCoreApplication::translate("zt::Tmpl8Dialog", "Zvol obrázek položky")
                  : QCoreApplication::translate("zt::Tmpl8Dialog", "Zvol obrázek kontejneru"),
        &lastImageFolder(), ConfigDialogFrame::imageFilter(), folder, QStringLiteral("images"), 800, 600);
    image->setFile(true, QString());
    auto *descriptionCell = new QWidget;
    auto *layout = new QHBoxLayout(descriptionCell);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *description = new QLineEdit;
    description->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *fontButton = new QPushButton;
    fontButton->setMinimumHeight(26);
    fontButton->setMaximumWidth(26);
    layout->addWidget(description);
    layout->addWidget(fontButton);
    QComboBox *choice = nullptr;
    if (isItems()) {
        choice = new QComboBox;
        adjustComboBox(choice);
    }
    // Taken before the row is appended, so it is both the index of the new row and the source of
    // names such as "item3Sound" for the third item. As deletion always removes the last object,
    // names stay unique and match the position.
    const int number = rows.size();
    const QString name = QStringLiteral("%1%2").arg(isItems() ? QStringLiteral("item") : QStringLiteral("cont")).arg(number + 1);
    first->setObjectName(name + (isItems() ? QStringLiteral("Sound") : QStringLiteral("Invisible")));
    colour->setObjectName(name + QStringLiteral("Colour"));
    image->setObjectName(name + QStringLiteral("Image"));
    description->setObjectName(name + QStringLiteral("Text"));
    fontButton->setObjectName(name + QStringLiteral("Font"));
    if (choice)
        choice->setObjectName(name + QStringLiteral("Container"));

    auto *row = new Tmpl8Row(folder, first, colour, image, description, fontButton, choice,
                             containerModel ? containerModel->rowCount() : -1, read, number);
    emit layoutAboutToBeChanged();
    rows.append(row);
    emit layoutChanged();
    if (fontForAllButton)
        fontForAllButton->setEnabled(true);
    // The widgets are placed only after the view has been told about the row, since each one is
    // tied to an index in it.
    view->setIndexWidget(index(number, 1), first);
    view->setIndexWidget(index(number, 2), colour);
    view->setIndexWidget(index(number, 3), image);
    view->setIndexWidget(index(number, 4), descriptionCell);
    if (choice)
        view->setIndexWidget(index(number, 5), choice);
    return row;
}

// Sends the rectangles of all rows through the shared placing function and stores the result,
// relying on one rectangle per row in the same order.
void Tmpl8Model::placeUnplacedBoxes()
{
    QList<QRect> rects;
    for (const Tmpl8Row *row : rows)
        rects << QRect(QPoint(row->left, row->top), QPoint(row->right, row->bottom));
    // The zt:: is needed: without it the name would find this method itself, which takes no
    // arguments.
    rects = zt::placeUnplacedBoxes(rects, !isItems());
    for (int i = 0; i < rows.size(); ++i) {
        rows[i]->left = rects.at(i).left();
        rows[i]->top = rects.at(i).top();
        rows[i]->right = rects.at(i).right();
        rows[i]->bottom = rects.at(i).bottom();
    }
}

// Runs the same fitting as a scroll bar change does, with the current maximum.
void Tmpl8Model::fitColumns()
{
    slot_vsbRangeChanged(0, view->verticalScrollBar()->maximum());
}

void Tmpl8Model::syncContainerChoices()
{
    if (!containerModel)
        return;
    for (Tmpl8Row *row : rows)
        row->setContainerCount(containerModel->rowCount());
}

// Called after containers a and b have traded contents, so that items follow their container. If
// rows 0 and 1 are swapped, an item on index 0 goes to 1 and the other way round. "Není" lies
// beyond the last container and is never touched.
void Tmpl8Model::containersSwapped(int a, int b)
{
    for (Tmpl8Row *row : rows) {
        const int choice = row->containerChoice->currentIndex();
        if (choice == a)
            row->containerChoice->setCurrentIndex(b);
        else if (choice == b)
            row->containerChoice->setCurrentIndex(a);
    }
}

// Moves the item choices over to the list without container k. The container model must already
// have dropped the row, because syncContainerChoices reads its current count.
void Tmpl8Model::containerRemoved(int k, int oldCount)
{
    const int newCount = oldCount - 1;
    QList<int> choices;
    for (const Tmpl8Row *row : rows) {
        const int c = row->containerChoice->currentIndex();
        // Items of the removed container, and those without one, end on "Není", whose new index is
        // newCount. With oldCount 3 and k 1, the choices 0, 1, 2, 3 become 0, 2, 1, 2.
        choices << (c == k || c < 0 || c >= oldCount ? newCount : c > k ? c - 1 : c);
    }
    // The new choices are worked out above, before this call shortens the lists and shifts the
    // selected indices.
    syncContainerChoices();
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->containerChoice->setCurrentIndex(choices.at(i));
}

void Tmpl8Model::swapRows(int a, int b)
{
    swapRowContents(rows[a], rows[b]);
    if (itemsModel)
        itemsModel->containersSwapped(a, b);
}

// Column 0 deletes the row after a question, and the arrow columns move it by one place. Deleting
// row 1 of 4 swaps rows 2 and 1, then 3 and 2, which carries the unwanted contents to row 3 with
// the others in order. Clicks on the columns between do nothing here.
void Tmpl8Model::clickCell(int row, int column)
{
    if (row < 0 || row >= rows.size())
        return;
    const int count = rows.size();
    if (column == 0) {
        if (modalWarning(nullptr, tr("Smazání"), tr("Opravdu smazat?"), QMessageBox::Yes | QMessageBox::No)
            != QMessageBox::Yes)
            return;
        // The contents bubble to the last row, whose object goes.
        for (int i = row + 1; i < count; ++i)
            swapRowContents(rows[i], rows[i - 1]);
        emit layoutAboutToBeChanged();
        delete rows.takeLast();
        emit layoutChanged();
        if (fontForAllButton && rows.isEmpty())
            fontForAllButton->setEnabled(false);
        // Comes after the row is gone but passes the old count, which containerRemoved needs to
        // recognise the old index of "Není".
        if (itemsModel)
            itemsModel->containerRemoved(row, count);
        return;
    }
    const int c = upColumn();
    if (column == c) {
        if (row > 0)
            swapRows(row, row - 1);
    } else if (column > c) {
        if (row + 1 < count)
            swapRows(row, row + 1);
    }
}

void Tmpl8Model::slot_tvClicked(const QModelIndex &index)
{
    clickCell(index.row(), index.column());
}

// After the new row exists, the column widths are fitted, since its number may have gained a
// digit, and the items learn of the added container.
void Tmpl8Model::slot_newRow()
{
    addRow(nullptr);
    view->scrollToBottom();
    fitColumns();
    if (itemsModel)
        itemsModel->syncContainerChoices();
}

// Spreads the table width over the columns, until the user drags one. From then on userResized
// stays set and the widths are left alone.
void Tmpl8Model::slot_vsbRangeChanged(int, int max)
{
    if (userResized)
        return;
    QHeaderView *header = view->horizontalHeader();
    // A width that differs from the one saved by the last run must have been changed from outside,
    // which is taken as the user's doing. On the first run the list is empty and nothing is
    // compared.
    for (int i = savedWidths.size() - 1; i >= 0; --i) {
        if (header->sectionSize(i) != savedWidths.at(i)) {
            userResized = true;
            return;
        }
    }
    savedWidths.clear();
    int available = view->contentsRect().width();
    if (max != 0)
        available -= view->verticalScrollBar()->sizeHint().width();
    // The widest text that data() can give for this many rows, written with eights: "× 88" for 10
    // to 99 rows.
    const QString sample = QStringLiteral("\u00d7 ") + QString(tmpl8modelDigits(std::max(1, int(rows.size()))), QLatin1Char('8'));
    QPixmap pixmap(1, 1);
    QPainter painter(&pixmap);
    const QRect bounds = painter.boundingRect(QRect(0, 0, 1999999999, 1999999999), 0, sample);
    painter.end();
    const int d = bounds.right() - bounds.left();
    view->setColumnWidth(0, d + 9);
    // 111 is the 9 added to column 0 plus the fixed columns: 26 and 26 for the buttons, 25 and 25
    // for the arrows.
    available -= d + 111;
    if (isItems()) {
        view->resizeColumnToContents(5);
        if (view->columnWidth(5) <= 89)
            view->setColumnWidth(5, 90);
        available -= view->columnWidth(5);
    }
    // The picture column gets 65 pixels more than the text column, and the rest is halved. With
    // 366 available, m is 301 and h is 150, so the columns get 215 and 151, which add up to 366
    // again.
    const int m = available - 65;
    const int h = m >> 1;
    if (h > 19) {
        view->setColumnWidth(3, h + 65);
        view->setColumnWidth(4, m - h);
    } else {
        // Below 105 available pixels the columns stop shrinking, and the table may become wider
        // than its view.
        view->setColumnWidth(3, 85);
        view->setColumnWidth(4, 20);
    }
    // Reads the widths back from the header instead of keeping the computed ones, as the header
    // may have limited them; a difference would later look like a change by the user.
    for (int i = 0; i < columnCount(); ++i)
        savedWidths << header->sectionSize(i);
}

QModelIndex Tmpl8Model::index(int row, int column, const QModelIndex &) const
{
    return createIndex(row, column);
}

QModelIndex Tmpl8Model::parent(const QModelIndex &) const
{
    return QModelIndex();
}

int Tmpl8Model::rowCount(const QModelIndex &) const
{
    return rows.size();
}

// Items have one column more, the container choice at index 5, which moves their arrows from
// columns 5 and 6 to 6 and 7.
int Tmpl8Model::columnCount(const QModelIndex &) const
{
    return containerModel ? 8 : 7;
}

QVariant Tmpl8Model::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() != 0 || role != Qt::DisplayRole)
        return QVariant();
    const int number = index.row() + 1;
    // Pads shorter numbers so that they line up on the right. With 12 rows, row 3 gets two spaces
    // after the cross and row 11 gets one.
    const int k = tmpl8modelDigits(rows.size()) - tmpl8modelDigits(number);
    return QStringLiteral("\u00d7") + QString(std::max(0, k) + 1, QLatin1Char(' ')) + QString::number(number);
}

QVariant Tmpl8Model::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    if (section == 3)
        return QCoreApplication::translate("zt::Tmpl8Dialog", "Obrázek");
    if (section == 4)
        return QCoreApplication::translate("zt::Tmpl8Dialog", "Popis");
    return QVariant();
}

} // namespace zt
