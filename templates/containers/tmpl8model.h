#pragma once
// The container and item tables of the containers exercise's configurator:
// one model per table over its rows, each row holding its box geometry,
// colour, font and sounds and pointing at the widgets of its cells (image
// chooser, description, visibility or sound button, container choice), and
// the delegate that draws the arrows moving a row up or down.
//
// The items' container choices follow the containers table ("Kontejner 1",
// "Kontejner 2", ..., "Není" last): a container added, moved or deleted
// keeps every item on the container it was given.

#include "templates/containers/tmpl8config.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>

class QAbstractButton;
class QComboBox;
class QImage;
class QLineEdit;
class QTableView;

namespace zt {

class FileSelectWithVal;

class Tmpl8Row : public QObject {
    Q_OBJECT
public:
    // containerChoice null and containerCount -1 make a container row; read
    // (or null for a new row's defaults) gives the values of a file's element.
    Tmpl8Row(const QDir &folder, QAbstractButton *firstButton, QAbstractButton *colourButton,
             FileSelectWithVal *imageChooser, QLineEdit *description, QAbstractButton *fontButton,
             QComboBox *containerChoice, int containerCount, const Tmpl8Box *read, int rowIndex);

    // A valid colour with alpha above 0 is shown on the swatch; any other
    // means no colour ("X").
    void setColor(const QColor &colour);
    QColor color() const { return colour; }
    QString imagePath() const;
    bool isItem() const { return containerChoice != nullptr; }

    // Only "Není".
    void resetContainerChoice();
    // n container entries and "Není" last.
    void setContainerCount(int count);

    // The row as the file holds it.
    Tmpl8Box box() const;
    QString containerXml(int number, bool showOn) const;
    QString itemXml() const;

    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    QFont font;
    QDir folder;
    QAbstractButton *firstButton;
    QString okSound;
    QString errSound;
    QColor colour;
    QAbstractButton *colourButton;
    FileSelectWithVal *imageChooser;
    QLineEdit *description;
    QComboBox *containerChoice;

private slots:
    void slot_selSnd();
    void slot_selCol();
    void slot_selFont();
};

// Exchanges everything two rows show.
void swapRowContents(Tmpl8Row *a, Tmpl8Row *b);

class Tmpl8SID : public QStyledItemDelegate {
    Q_OBJECT
public:
    // rows: the model's rows (for the down arrow, which the last row lacks);
    // null for the up arrow, which the first row lacks.
    Tmpl8SID(const QList<Tmpl8Row *> *rows, QImage *image);
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    const QList<Tmpl8Row *> *rows;
    QImage *image;
};

class Tmpl8Model : public QAbstractItemModel {
    Q_OBJECT
public:
    Tmpl8Model(const QDir &folder, QAbstractButton *newRowButton, QTableView *view, QWidget *fontForAllButton,
               Tmpl8Model *containerModel);
    ~Tmpl8Model() override;

    void setItemsModel(Tmpl8Model *items) { itemsModel = items; }
    // A new row at the end: read gives the values of a file's element, null
    // the defaults.
    Tmpl8Row *addRow(const Tmpl8Box *read);
    // Every row without a place gets its cell of the table's band.
    void placeUnplacedBoxes();
    void fitColumns();
    void syncContainerChoices();
    // Items model: containers a and b exchanged places; container k of
    // oldCount deleted (its items get "Není").
    void containersSwapped(int a, int b);
    void containerRemoved(int k, int oldCount);

    const QList<Tmpl8Row *> &rowList() const { return rows; }
    bool isItems() const { return containerModel != nullptr; }
    int upColumn() const { return isItems() ? 6 : 5; }
    // What a click on a cell does; the view's clicks come here.
    void clickCell(int row, int column);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private slots:
    void slot_vsbRangeChanged(int min, int max);
    void slot_newRow();
    void slot_tvClicked(const QModelIndex &index);

private:
    void swapRows(int a, int b);

    QDir folder;
    QTableView *view;
    Tmpl8Model *containerModel;
    QWidget *fontForAllButton;
    Tmpl8Model *itemsModel = nullptr;
    QList<Tmpl8Row *> rows;
    QList<int> savedWidths;
    bool userResized = false;
    Tmpl8SID *upDelegate = nullptr;
    Tmpl8SID *downDelegate = nullptr;
    QImage *upImage = nullptr;
    QImage *downImage = nullptr;
};

} // namespace zt
