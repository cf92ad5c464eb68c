#pragma once
// "Konfigurátor Clony": the shutter exercise's look, start position, size and
// movement and its list of moves (the word printed at each step and the length
// of the shutter's move). OK writes the shutter script for the current page's
// height into a new script item, or into the script item the dialog was opened
// for, whose settings it read back when it was made.

#include "dialogs/exercises/shieldscript.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QList>
#include <QPixmap>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace zt {

class ShieldCfgModel;

class Ui_ShieldCfg {
public:
    QGroupBox *verticalGroupBox;
    QLabel *label_5;
    QPushButton *selBgCol;
    QPushButton *pushButton;
    QLabel *label_12;
    QSpinBox *spinBoxTransparency;
    QLabel *label_13;
    QGroupBox *verticalGroupBox1;
    QLabel *label_4;
    QSpinBox *spinBoxX;
    QLabel *label_2;
    QSpinBox *spinBoxY;
    QGroupBox *verticalGroupBox2;
    QLabel *label_11;
    QSpinBox *spinBoxWidth;
    QLabel *label_14;
    QSpinBox *spinBoxHeight;
    QGroupBox *verticalGroupBox3;
    QLabel *label_19;
    QSpinBox *spinBoxDX;
    QLabel *label_3;
    QSpinBox *spinBoxDY;
    QLabel *label_6;
    QLabel *label;
    QComboBox *comboBoxMoveType;
    QLabel *label_7;
    QComboBox *comboBoxDisappearType;
    QLabel *label_8;
    QSpinBox *spinBoxDisappearSpeed;
    QLabel *label_9;
    QTableView *tableView;
    QPushButton *addWordButton;
    QPushButton *saveButton;

    void setupUi(QDialog *dialog);
};

class ShieldCfg : public QDialog {
    Q_OBJECT
public:
    ShieldCfg(QWidget *parent, bool editExisting, const QString &script, int itemId, bool home);
    ~ShieldCfg() override;

    Ui_ShieldCfg *form() { return &ui; }
    // The settings the widgets hold now.
    ShieldSettings settings() const;
    const QList<ShieldMove *> &moves() const { return m_moves; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_selBgCol_clicked();
    void on_comboBoxDisappearType_currentIndexChanged(int index);
    void slot_vsbRangeChanged(int min, int max);
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void on_addWordButton_clicked();
    void on_saveButton_clicked();
    void on_pushButton_clicked();

private:
    void applySettings(const ShieldSettings &settings);
    void buildRow(int row);
    void scrollToRow(int row);
    int senderRow() const;

    Ui_ShieldCfg ui;
    QColor m_colour;
    QFont m_font;
    QPixmap m_upArrow;
    QPixmap m_downArrow;
    QList<ShieldMove *> m_moves;
    ShieldCfgModel *m_model;
    bool m_editExisting;
    int m_itemId;
    bool m_home;
};

} // namespace zt
