#pragma once
// "Vlastnosti stránky": one page of the open document: its name and exercise
// type (an exercise page keeps its type in the name after the first "#"), its
// background grid, its scale with unit and decimals, and its size; category,
// icon, exercise and hidden flags are shown only. Unlike the item dialogs it
// writes the changed columns of the pages row itself (name, grid, scale with
// unit, size, in this order), each through the store's owner check, and then
// lets the window show the current page again. "Storno" writes nothing. A page
// missing from the page cache leaves every editable field and OK disabled.

#include "common/dialogs/helppagefilter.h"

#include <QColor>
#include <QDialog>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace zt {

struct PagePropForm {
    QLineEdit *name = nullptr;
    QLineEdit *pgId = nullptr;
    QLineEdit *excType = nullptr;
    QPushButton *butExcType = nullptr;
    QLabel *labCat = nullptr;
    QComboBox *cbCat = nullptr;
    QComboBox *cbGrid = nullptr;
    QSpinBox *sbGrid = nullptr;
    QFrame *frameIcon = nullptr;
    QLabel *labelIcon = nullptr;
    QPushButton *butSelectIcon = nullptr;
    QLineEdit *scale = nullptr;
    QPushButton *butSetScale = nullptr;
    QLineEdit *unit = nullptr;
    QSpinBox *prec = nullptr;
    QSpinBox *width = nullptr;
    QSpinBox *height = nullptr;
    QSpinBox *fitHeight = nullptr;
    QLabel *labelDblPage = nullptr;
    QComboBox *dblPage = nullptr;
    QCheckBox *exc = nullptr;
    QCheckBox *hidden = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *butCancel = nullptr;
    QPushButton *butOK = nullptr;

    void setupUi(QDialog *dialog);
};

class PageProp : public QDialog {
    Q_OBJECT
public:
    explicit PageProp(int pageId);
    ~PageProp() override;

    PagePropForm *form() const { return ui; }
    // The page shown; -1 when it was not in the page cache.
    int pageId() const { return m_pageId; }

protected:
    bool event(QEvent *event) override;

public slots:
    void slot_enabButOK();

private slots:
    void on_name_textChanged(const QString &text);
    void on_exc_toggled(bool checked);
    void on_butExcType_clicked();
    void on_cbGrid_currentIndexChanged(int index);
    void on_butSetScale_clicked();
    void on_butOK_clicked();
    void on_butCancel_clicked();

private:
    PagePropForm *ui;
    HelpPageFilter helpFilter;
    int m_pageId = -1;
    QColor scaleTextColor;
    int defaultWidth = -1;
    int defaultHeight = -1;
};

// A 64 x 64 icon of the pixmap: scaled to fit (aspect kept) and centred on
// transparent; a transparent square for a null pixmap.
QPixmap iconPixmap64(const QPixmap &pixmap);

// Runs the page property dialog for the page by the program's modal sequence.
void runPageProp(int pageId);

} // namespace zt
