#pragma once
// "Editace položky": one item of the search game: its value, the object's
// mark and name, its author, the highlight, detail and label objects chosen
// from the page, and whether the object is raised while it is asked.

#include "document/records/fileitem.h"

#include <QDialog>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpacerItem;
class QSpinBox;
class QVBoxLayout;

namespace zt {

struct Ui_Game2DialogEdit {
    QVBoxLayout *verticalLayout;
    QFormLayout *formLayout;
    QLabel *label;
    QLineEdit *value;
    QLabel *label_2;
    QSpinBox *snapMark;
    QLabel *label_3;
    QLineEdit *name;
    QLabel *label_4;
    QLineEdit *createdBy;
    QLabel *label_5;
    QHBoxLayout *horizontalLayout_3;
    QSpinBox *highlightId;
    QPushButton *btnHighlight;
    QLabel *label_6;
    QHBoxLayout *horizontalLayout_4;
    QSpinBox *detailId;
    QPushButton *btnDetail;
    QLabel *label_7;
    QHBoxLayout *horizontalLayout_5;
    QSpinBox *labelId;
    QPushButton *btnLabel;
    QHBoxLayout *horizontalLayout_2;
    QCheckBox *cbMoveLayer;
    QSpacerItem *verticalSpacer;
    QHBoxLayout *horizontalLayout;
    QSpacerItem *horizontalSpacer;
    QPushButton *done;
    QPushButton *cancel;

    void setupUi(QDialog *dialog);
};

class Game2DialogEdit : public QDialog {
    Q_OBJECT
public:
    Game2DialogEdit(const QString &value, const FileItem &row, int highlightMark, int detailMark, int labelMark,
                    bool moveLayer, QWidget *parent);
    ~Game2DialogEdit() override;

    QString value() const;
    int snapMark() const;
    QString name() const;
    int highlightMark() const;
    int detailMark() const;
    int labelMark() const;
    bool moveLayer() const;

    Ui_Game2DialogEdit *form() const { return ui; }

public slots:
    void on_done_clicked();
    void on_cancel_clicked();
    void on_btnHighlight_pressed();
    void on_btnDetail_pressed();
    void on_btnLabel_pressed();

private:
    // The companion object chosen in the page's item picker, marked; -1 when
    // the picker was cancelled or gave no single page object.
    void chooseCompanion(QSpinBox *box);

    Ui_Game2DialogEdit *ui;
    int m_itemId;
};

} // namespace zt
