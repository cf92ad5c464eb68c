#pragma once
// The editor of one caterpillar level: its parts (the letters or syllables of
// a word, or a row of pictures) each with its sound, and the level's header, a
// text or pictures. It works on a copy of the level; the configurator takes the
// edited copy back when the editor is accepted.

#include "games/caterpillar/game1choice.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QDir>
#include <QPixmap>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QVBoxLayout;

namespace zt {

struct Ui_Game1DialogImages {
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout_2;
    QLabel *label;
    QLineEdit *header;
    QPushButton *btnHeaderAdd;
    QPushButton *btnHeaderReset;
    QRadioButton *rbText;
    QRadioButton *rbImage;
    QTableView *tableView;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnNew;
    QLineEdit *text;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game1DialogImagesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Game1DialogImagesModel(const Game1Choice *choice);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void refreshRow(int row);
    void addReportedRow();

    int shownRows = 0;
    int reportedRows = 0;

private:
    const Game1Choice *m_choice;
};

class Game1DialogImages : public QDialog {
    Q_OBJECT
public:
    Game1DialogImages(const Game1Choice &choice, const QDir &gameDir, QWidget *parent = nullptr);
    ~Game1DialogImages() override;

    // The level as edited, with the header and its kind from the form.
    Game1Choice editedChoice() const;

    Ui_Game1DialogImages *form() const { return m_ui; }
    Game1DialogImagesModel *model() const { return m_model; }
    const Game1Choice &choice() const { return m_choice; }

    // White letters with a black border in 30-point "Sans".
    static QPixmap textPixmap(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_btnNew_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_text_textChanged(const QString &text);
    void on_btnHeaderAdd_clicked();
    void on_btnHeaderReset_clicked();
    void rowDelete();
    void rowSound();
    void rowUp();
    void rowDw();

private:
    bool isImageChoice() const { return m_choice.type == QLatin1String("image"); }
    bool isTextChoice() const { return m_choice.type == QLatin1String("text"); }
    int senderRow() const;
    void addPartRow();
    void refreshPartPicture(int row);
    QPixmap partPicture(int row) const;
    void fitColumns();
    void rebuildRows(int rowsBefore);
    QStringList chooseImages();
    void addImageParts(const QStringList &paths);
    QString chooseSound();
    void swapParts(int first, int second);

    Ui_Game1DialogImages *m_ui;
    Game1DialogImagesModel *m_model;
    QTableView *m_tableView;
    Game1Choice m_choice;
    QDir m_gameDir;
    QPixmap m_upArrow;
    QPixmap m_downArrow;
    // Set while the editor itself puts a rebuilt word into the text field.
    bool m_settingText = false;
};

} // namespace zt
