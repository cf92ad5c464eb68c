#pragma once
// "Konfigurátor plánování cesty": the teacher sizes the grid the figure walks
// on, places items and the figure on it, may prefill and lock the command bar
// and the path bar, sets their slot counts, chooses the item and command
// palettes the pupil draws from, the background colour, an optional header
// and the trail picture. OK writes tmpl22_config.xml into the exercise folder;
// an existing file is read back at the first show.

#include "templates/frame/configdialogframe.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <memory>

class QXmlStreamReader;

namespace zt {

class GameHeaderDialog;
class Tmpl22DialogGridLabel;
struct Ui_Tmpl22Dialog;

class Tmpl22Dialog : public ConfigDialogFrame {
    Q_OBJECT
public:
    Tmpl22Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl22Dialog() override;

    Ui_Tmpl22Dialog *form() const { return ui.get(); }
    GameHeaderDialog *headerEditor() const { return header; }
    const QColor &backgroundColor() const { return bgColor; }

    // The file's text.
    QString configXml() const;
    bool buildConfigXml(QString &text) override;
    // Copies the built-in pictures still in use into the exercise folder,
    // then writes the file.
    bool writeConfigFile() override;
    void loadConfig();
    void setBgColor(const QColor &colour);
    // Puts the figure on the grid (negative values and an empty source keep
    // those of the figure already there).
    void setPlayer(int x, int y, int angle, const QString &source);

    // The picture of a card's source: a built-in picture from the resources,
    // else the file in the exercise folder when it lies inside the document's
    // folder (anything else reads as missing).
    QPixmap cardImage(const QString &source) const;
    // A chosen picture taken into the exercise folder; empty when refused.
    QString importCardImage(const QString &source) const;

    // The built-in commands (actions and pictures) and the default figure.
    static const QStringList &builtInActions();
    static const QStringList &builtInCommandImages();
    static QString defaultFigureImage();
    // The default figure as the grids and the player show it at angle 0: the
    // caterpillar's head, drawn looking right, turned to look up, the way a
    // figure at angle 0 walks.
    static QPixmap defaultFigurePicture();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_btnAddItems_clicked();
    void on_btnHeader_clicked();
    void on_btnBgColor_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_rbImgDefault_toggled(bool checked);
    void on_btnChangeItem_clicked();
    void on_btnRemoveItem_clicked();
    void on_btnChgPlayer_clicked();
    void on_btnPath_clicked();
    void on_btnPathDel_clicked();

private:
    // The grids' signals, connected by the constructor (plain members, so
    // that the connection by object name does not look for them).
    void on_grid_dropped(Tmpl22DialogGridLabel *target);
    void on_commandBar_dropped(Tmpl22DialogGridLabel *target);
    void on_pathBar_dropped(Tmpl22DialogGridLabel *target);
    void on_itemList_selected(Tmpl22DialogGridLabel *target);

    struct PendingPlayer {
        bool present = false;
        int x = 0;
        int y = 0;
        int angle = 0;
        QString src;
    };
    void setupGrids();
    void readElement(QXmlStreamReader &reader, const QString &parent, int depth);
    void readItemAttributes(QXmlStreamReader &reader, const QString &parent);
    QString chooseOneImage();
    void storeBuiltInImages();

    std::unique_ptr<Ui_Tmpl22Dialog> ui;
    bool homeFolderFlag = false;
    QString relativeFolder;
    GameHeaderDialog *header = nullptr;
    bool loaded = false;
    QColor bgColor;
    QPointer<Tmpl22DialogGridLabel> selected;
    // While reading: the figure waits for the end of its level, when the grid
    // has its size; the first commands block replaces the built-in commands.
    PendingPlayer pendingPlayer;
    bool commandsReplaced = false;
};

} // namespace zt
