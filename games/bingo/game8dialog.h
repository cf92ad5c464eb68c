#pragma once
// The configurator of the calendar game ("Bingo"): the title, the colours of
// the background and the panel, where the panel lies, the header block, the
// two pictures of a calendar sheet, the arrangement of the calendars, and the
// levels, each a numbered tab with a subtitle and up to four decks of pictures
// with texts, some of them marked right. OK stores them as game8_config.xml in
// the game folder.

#include "games/config/gameconfigdialog.h"

#include <QColor>
#include <QDir>
#include <QList>
#include <QObject>
#include <QString>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;
class QXmlStreamAttributes;

namespace zt {

class GameHeaderDialog;
class GraphicsFileItem;

struct Ui_Game8Dialog {
    QVBoxLayout *verticalLayout;
    QTabWidget *tabWidget_2;
    // "Hra"
    QWidget *tab;
    QFormLayout *formLayout_3;
    QLabel *lbheader;
    QLineEdit *header;
    QLabel *label;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnBgColor;
    QLabel *lbPanelColor;
    QPushButton *btnPanelColor;
    QSpacerItem *horizontalSpacer;
    QPushButton *btnHeader;
    QCheckBox *cbShowHeader;
    QLabel *lbLayout;
    QHBoxLayout *horizontalLayout_2;
    QRadioButton *cbLayoutDown;
    QRadioButton *cbLayoutRight;
    QSpacerItem *horizontalSpacer_2;
    // "Kalendář"
    QWidget *tab_2;
    QFormLayout *formLayout;
    QLabel *lbCalTop;
    QHBoxLayout *horizontalLayout_3;
    QLineEdit *calendarTop;
    QPushButton *btnCalTopSelect;
    QLabel *lbCalBottom;
    QHBoxLayout *horizontalLayout_4;
    QLineEdit *calendarBottom;
    QPushButton *btnCalBottomSelect;
    QLabel *lbLayout_2;
    QHBoxLayout *horizontalLayout_5;
    QComboBox *cbLayout;
    QSpacerItem *horizontalSpacer_3;
    // The levels, filled by the dialog
    QTabWidget *tabWidget;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game8Dialog;

// One deck of a level: its name, its items (a picture path with a check box
// for a right one, and a text) and its buttons. The level owns it; closing the
// deck deletes it with its container.
class Game8DialogList : public QObject {
    Q_OBJECT
public:
    Game8DialogList(Game8Dialog *dialog, int index);
    ~Game8DialogList() override;

    QWidget *container() const { return m_container; }
    QTreeWidget *tree() const { return m_tree; }
    QLineEdit *nameField() const { return m_name; }
    QPushButton *closeButton() const { return m_close; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *deleteButton() const { return m_delete; }
    void setGameFolder(const QDir &folder) { m_folder = folder; }
    // The deck's place in its level: its close button's "game8".
    void setIndex(int index);

    // Appends an item (unchecked unless correct).
    void appendItem(const QString &source, const QString &text, bool correct);

public slots:
    void addImage();
    void delImage();
    void listClicked(QTreeWidgetItem *item, int column);

private:
    QTreeWidget *m_tree = nullptr;
    QWidget *m_container = nullptr;
    QLineEdit *m_name = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QDir m_folder;
};

// One level tab: its decks in display order, their row, the add-deck button
// and the subtitle.
struct Game8Level {
    QWidget *page = nullptr;
    QList<Game8DialogList *> decks;
    QHBoxLayout *deckRow = nullptr;
    QPushButton *addDeck = nullptr;
    QLineEdit *subtitle = nullptr;
};

class Game8Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    Game8Dialog(const QDir &gameFolder, QWidget *parent = nullptr);
    ~Game8Dialog() override;

    // Discards the levels and reads the folder's file.
    bool loadConfig();
    QString configXml() const override;

    Ui_Game8Dialog *form() const { return m_ui; }
    GameHeaderDialog *headerDialog() const { return m_headerDialog; }
    int levelCount() const { return m_levels.size(); }
    const Game8Level &level(int index) const { return m_levels.at(index); }
    QColor backgroundColour() const { return m_bgColour; }
    QColor panelColour() const { return m_panelColour; }

public slots:
    void tabAdd(int decks = 3, const QString &subtitle = QString());
    void tabClose(int index);
    void listAdd(int level = -1, const QString &name = QString());
    void listClose();

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;

private slots:
    void on_btnOk_clicked();
    void on_btnHeader_clicked();
    void on_btnBgColor_clicked();
    void on_btnPanelColor_clicked();
    void on_btnCalTopSelect_clicked();
    void on_btnCalBottomSelect_clicked();

private:
    friend class Game8DialogReader;
    void readRootAttributes(const QXmlStreamAttributes &attributes);
    void deleteLevel(Game8Level &level);
    void clearLevels();
    void chooseColour(QColor &colour, QPushButton *button, const QString &title);
    void chooseCalendarImage(QLineEdit *field);

    Ui_Game8Dialog *m_ui;
    GameHeaderDialog *m_headerDialog = nullptr;
    QList<Game8Level> m_levels;
    QDir m_folder;
    QColor m_bgColour = Qt::white;
    QColor m_panelColour = Qt::white;
};

// The configurator on the folder of a calendar game's file, read first, run as
// the item's dialog when an item is given; its result.
int runGame8Dialog(const QString &configPath, GraphicsFileItem *item);

} // namespace zt
