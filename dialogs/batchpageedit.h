#pragma once
// "Hromadné operace": one operation on many master pages of the open document
// at once. The chosen pages get one background (plain, ruled lines, squares of
// a chosen size, or one of four colours), or receive copies of the objects that
// were selected on the page when the dialog opened (a selected group gives its
// members, and the copies of one group on all chosen pages form one new
// group). Every change reaches the document at once; the report names the
// pages the document refused.

#include <QDialog>
#include <QList>

class QComboBox;
class QGraphicsItem;
class QGraphicsScene;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace zt {

class ScrivoFile;

class Ui_BatchPageEdit {
public:
    QPushButton *butSelectAll;
    QPushButton *butDeselectAll;
    QListWidget *listWidgetSrc;
    QComboBox *comboBoxGridType;
    QSpinBox *spinBoxGridSize;
    QPushButton *butApplyBackground;
    QPushButton *butCopyObjects;
    QPushButton *butDone;

    void setupUi(QDialog *dialog);
};

class BatchPageEdit : public QDialog {
    Q_OBJECT
public:
    // scene: the page scene whose selection is copied (may be null).
    explicit BatchPageEdit(QGraphicsScene *scene, QWidget *parent = nullptr);
    ~BatchPageEdit() override;

    Ui_BatchPageEdit *form() const { return ui; }
    // The ids of the listed pages, row by row.
    const QList<int> &listedPages() const { return m_pages; }
    // The grid type stored for the combo box index and grid size.
    static int gridTypeFor(int index, int size);

public slots:
    void on_comboBoxGridType_currentIndexChanged(int index);
    void on_butApplyBackground_clicked();
    void on_butCopyObjects_clicked();
    void on_butDone_clicked();

private:
    QList<int> selectedPageIds() const;

    Ui_BatchPageEdit *ui;
    ScrivoFile *m_document;
    QList<int> m_pages;
    QList<QGraphicsItem *> m_objects;
};

} // namespace zt
