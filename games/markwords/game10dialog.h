#pragma once
// "Konfigurátor hry Označ slova": the configurator of the mark-the-words game.
// One tab per level, each with its list of words (reordered by dragging), its
// picture and its line or column layout; the game's mode (all words run
// together, or only the checked words to be found), its final picture and its
// font. OK stores them as game10_config.xml in the game folder.

#include "games/config/gameconfigdialog.h"

#include <QFont>
#include <QList>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QTabWidget;
class QVBoxLayout;

namespace zt {

class GraphicsFileItem;

struct Ui_Game10Dialog {
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout_3;
    QRadioButton *rbSplit;
    QRadioButton *rbSelect;
    QHBoxLayout *horizontalLayout_4;
    QLabel *lbFinalImage;
    QLineEdit *leFinalImage;
    QPushButton *btnFinalImageAdd;
    QPushButton *btnFinalImageReset;
    QTabWidget *tabWidget;
    QHBoxLayout *horizontalLayout;
    QLineEdit *leWord;
    QPushButton *btnAdd;
    QPushButton *btnDelete;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *btnFont;
    QSpacerItem *horizontalSpacer;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// One level tab: its page and the three widgets on it (owned by the page).
struct Game10DialogLevel {
    QWidget *page = nullptr;
    QListWidget *wordList = nullptr;
    QCheckBox *columnCheck = nullptr;
    QLineEdit *imageEdit = nullptr;
};

class Game10Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // A new configuration: one empty level, all words, no final picture,
    // Arial 1000. Callers that edit a game call loadConfig.
    explicit Game10Dialog(const QDir &gameFolder, QWidget *parent = nullptr);
    ~Game10Dialog() override;

    // Removes every level and tab, then reads the folder's file.
    bool loadConfig();

    QString configXml() const override;

    int levelCount() const { return m_levels.size(); }
    // Level i, null outside the list.
    const Game10DialogLevel *level(int index) const;
    const QFont &gameFont() const { return m_font; }
    void setGameFont(const QFont &font) { m_font = font; }
    Ui_Game10Dialog *form() const { return m_ui; }

public slots:
    void tabAdd();
    void tabClose(int index);
    void tabMoved(int from, int to);
    void slot_categoryAdd();
    void slot_categoryReset();

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnAdd_clicked();
    void on_btnDelete_clicked();
    void on_rbSelect_toggled(bool checked);
    void on_btnFinalImageAdd_clicked();
    void on_btnFont_clicked();

private:
    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);
    void readRootAttributes(QXmlStreamReader &reader);
    void clearLevels();
    void addWord(Game10DialogLevel *level, const QString &text, bool checkable, bool checked);
    Game10DialogLevel *currentLevel() const;
    void chooseImage(QLineEdit *field);

    Ui_Game10Dialog *m_ui;
    QDir m_folder;
    QList<Game10DialogLevel *> m_levels;
    QFont m_font;
};

// The configurator on the folder of a mark-the-words game's file, read first,
// run as the item's dialog when an item is given; its result.
int runGame10Dialog(const QString &configPath, GraphicsFileItem *item);

} // namespace zt
