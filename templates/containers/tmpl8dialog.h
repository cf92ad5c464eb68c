#pragma once
// "Konfigurátor cvičení s kontejnery": the configurator of the containers
// exercise. The background, the header and the task are single settings; the
// containers and the items are two tables (tmpl8model.h), placed on the stage
// with "Napozicovat". OK writes "sample.xml" and accepts only when the file
// was written; after a file that did not read whole it asks before writing
// over it.

#include "templates/frame/configpagedialogframe.h"
#include "templates/containers/tmpl8config.h"

#include <QPixmap>

class QComboBox;
class QTableView;

namespace zt {

class Tmpl8Model;

class Tmpl8Dialog : public ConfigPageDialogFrame {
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

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Widens the picture with a white band on the right when the user wants it.
    void chooseBackgroundPicture() override;
    bool mayPreview() override { return mayOverwrite(); }
    bool maySave() override { return mayOverwrite(); }

private slots:
    void on_selAllContFont_clicked();
    void on_selAllContCol_clicked();
    void on_placeBoxes_clicked();
    void on_selAllItemsFont_clicked();
    void on_selAllItemsCol_clicked();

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
    QColor allContCol;
    QColor allItemsCol;
    Tmpl8Model *contModel = nullptr;
    Tmpl8Model *itemsModel = nullptr;
    // The file was there but did not read whole: OK asks before writing.
    bool readIncomplete = false;

    QComboBox *selMode = nullptr;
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
};

} // namespace zt
