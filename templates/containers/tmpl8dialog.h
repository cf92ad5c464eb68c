#pragma once
// "Konfigurátor cvičení s kontejnery": the configurator of the containers
// exercise. The background, the header and the task are single settings; the
// containers and the items are two tables (tmpl8model.h), placed on the stage
// with "Napozicovat". OK writes "sample.xml" and accepts only when the file
// was written; after a file that did not read whole it asks before writing
// over it.

#include "templates/frame/configdialogframe.h"
#include "templates/containers/tmpl8config.h"

#include <QPixmap>

class QComboBox;
class QTableView;

namespace zt {

class Tmpl8Model;

class Tmpl8Dialog : public ConfigDialogFrame {
    Q_OBJECT
public:
    Tmpl8Dialog(bool homeMode, const QString &relDir, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl8Dialog() override;

    // The whole file text from the dialog (rows without a place get theirs).
    QString buildConfig();
    bool buildConfigXml(QString &text) override;
    bool writeConfig();
    // Reads the file into the dialog; false only when it cannot be opened.
    bool readConfig(const QString &path);
    // The question and the font dialog that set the font of every row.
    void setFontForAll(Tmpl8Model *model, const QString &question);

    Tmpl8Model *containers() const { return contModel; }
    Tmpl8Model *items() const { return itemsModel; }
    void setBgColor(const QColor &colour);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_selHdrFont_clicked();
    void on_selHdrCol_clicked();
    void on_selTodoFont_clicked();
    void on_selTodoCol_clicked();
    void on_selBgImg_clicked();
    void on_clearBgImg_clicked();
    void on_selBgCol_clicked();
    void on_selAllContFont_clicked();
    void on_selAllContCol_clicked();
    void on_placeBoxes_clicked();
    void on_selAllItemsFont_clicked();
    void on_selAllItemsCol_clicked();
    void on_saveButton_clicked();
    void on_prevButton_clicked();

private:
    void setupForm();
    // The path of a picture of the exercise when it lies inside the
    // document's media; empty otherwise.
    QString confinedPicture(const QString &relative) const;
    // After a file that did not read whole: whether the user lets it be
    // written over.
    bool mayOverwrite();
    void setAllColour(Tmpl8Model *model, QPushButton *button, QColor &stored, const QString &question);

    bool homeMode;
    QString relDir;
    QString playerPage;
    QColor hdrCol = Qt::black;
    QFont hdrFont;
    QColor todoCol = Qt::black;
    QFont todoFont;
    QColor bgCol = Qt::white;
    QColor allContCol;
    QColor allItemsCol;
    Tmpl8Model *contModel = nullptr;
    Tmpl8Model *itemsModel = nullptr;
    // The file was there but did not read whole: OK asks before writing.
    bool readIncomplete = false;

    QLineEdit *bgImg = nullptr;
    QPushButton *selBgCol = nullptr;
    QComboBox *selMode = nullptr;
    QLineEdit *hdrText = nullptr;
    QPushButton *selHdrCol = nullptr;
    QLineEdit *todoText = nullptr;
    QPushButton *selTodoCol = nullptr;
    QPushButton *addCont = nullptr;
    QComboBox *contMode = nullptr;
    QComboBox *showDropArea = nullptr;
    QPushButton *selAllContFont = nullptr;
    QPushButton *selAllContCol = nullptr;
    QTableView *contsTableView = nullptr;
    QPushButton *addItem = nullptr;
    QPushButton *selAllItemsFont = nullptr;
    QPushButton *selAllItemsCol = nullptr;
    QTableView *itemsTableView = nullptr;
    QToolButton *keybButton = nullptr;
    QPushButton *prevButton = nullptr;
    QPushButton *saveButton = nullptr;
};

} // namespace zt
