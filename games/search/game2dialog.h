#pragma once
// "Konfigurátor poznávačky": the configurator of the search game, played over
// the pictures of the page that holds it. The author picks the pictures from
// the page's objects and gives each a value (and optionally highlight, detail
// and label objects); every picture taken gets a snap mark unique on the page,
// written into the document at once, by which the game finds it. Besides the
// items: the kind of game (find or pick from a menu), the task line, the menu,
// the icon, the final object and the two sounds. OK stores game2_config.xml.

#include "games/config/gameconfigdialog.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpacerItem;
class QSpinBox;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class QWidget;

namespace zt {

struct FileItem;
struct Game2Entry;
class Game2DialogModel;

struct Ui_Game2Dialog {
    QVBoxLayout *verticalLayout;
    QTabWidget *tabWidget;
    QWidget *tabTodo;
    QFormLayout *formLayout_4;
    QLabel *lbHeader;
    QLineEdit *header;
    QHBoxLayout *layoutHeader;
    QLabel *lbHeaderLeft;
    QSpinBox *headerLeft;
    QLabel *lbHeaderTop;
    QSpinBox *headerTop;
    QLabel *lbHeaderWidth;
    QSpinBox *headerWidth;
    QPushButton *headerFont;
    QSpacerItem *horizontalSpacer;
    QLabel *label;
    QHBoxLayout *horizontalLayout_4;
    QLineEdit *finalItem;
    QPushButton *finalItemSel;
    QPushButton *finalItemReset;
    QWidget *tabType;
    QFormLayout *formLayout;
    QRadioButton *typeSearch;
    QRadioButton *typeMenu;
    QHBoxLayout *layoutMenu;
    QLabel *lbMenuLeft;
    QSpinBox *menuLeft;
    QLabel *lbMenuTop;
    QSpinBox *menuTop;
    QLabel *lbMenuWidth;
    QSpinBox *menuWidth;
    QPushButton *menuFont;
    QPushButton *menuFontColor;
    QLabel *label_2;
    QPushButton *menuColor;
    QSpacerItem *horizontalSpacer_2;
    QLabel *label_6;
    QHBoxLayout *horizontalLayout_3;
    QLabel *lbIconLeft;
    QSpinBox *iconLeft;
    QLabel *lbIconTop;
    QSpinBox *iconTop;
    QLabel *lbIconSize;
    QSpinBox *iconSize;
    QSpacerItem *horizontalSpacer_3;
    QWidget *tabSound;
    QFormLayout *formLayout_2;
    QLabel *lbRight;
    QHBoxLayout *horizontalLayout;
    QLineEdit *soundRight;
    QPushButton *soundRightSel;
    QPushButton *soundRightReset;
    QLabel *lbWrong;
    QHBoxLayout *horizontalLayout_2;
    QLineEdit *soundWrong;
    QPushButton *soundWrongSel;
    QPushButton *soundWrongReset;
    QTableView *tableView;
    QHBoxLayout *layoutBottom;
    QPushButton *addItem;
    QSpacerItem *horizontalSpacer_4;
    QLabel *lbPages;
    QPushButton *pgFirst;
    QPushButton *pgPrev;
    QPushButton *pgNext;
    QPushButton *pgLast;
    QSpacerItem *horizontalSpacer_5;
    QPushButton *done;
    QPushButton *cancel;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game2Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    Game2Dialog(const QDir &gameFolder, QWidget *parent);
    ~Game2Dialog() override;

    // Reads the folder's file and shows the first table page.
    bool loadConfig();
    QString configXml() const override;

    Ui_Game2Dialog *form() const { return ui; }
    Game2DialogModel *model() const { return m_model; }
    const QList<Game2Entry *> &entries() const { return m_entries; }
    int currentPage() const { return m_currentPage; }
    int markedItemId() const { return m_markedItemId; }
    QFont headerTextFont() const { return m_headerTextFont; }
    QFont menuTextFont() const { return m_menuTextFont; }
    QColor menuBackground() const { return m_menuBackground; }
    QColor menuTextColor() const { return m_menuTextColor; }

public slots:
    void on_pgFirst_clicked();
    void on_pgPrev_clicked();
    void on_pgNext_clicked();
    void on_pgLast_clicked();
    void on_typeMenu_toggled(bool checked);
    void on_headerFont_clicked();
    void on_menuFont_clicked();
    void on_menuFontColor_clicked();
    void on_menuColor_clicked();
    void on_addItem_clicked();
    void on_done_clicked();
    void on_cancel_clicked();
    void rowDelete();
    void rowMark();
    void rowAction();
    void rowPreviewClicked();
    void on_soundRightSel_clicked();
    void on_soundWrongSel_clicked();
    void on_finalItemSel_clicked();
    void on_soundRightReset_clicked();
    void on_soundWrongReset_clicked();
    void on_finalItemReset_clicked();

    // The row commands for row r of the table page shown.
    void deleteRow(int row);
    void markRow(int row);
    void editRow(int row);
    void replaceRow(int row);

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(int page);
    void addRow();
    void clearRows();
    void fitColumns();
    void restoreMarkedItem();
    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);
    void readItem(QXmlStreamReader &reader);
    void clearEntries();
    bool isNewEntry(int id) const;
    bool canReplaceEntry(int newId, int replacedId) const;
    // The entry a row button acts on; null for none.
    Game2Entry *entryOfRow(int row) const;
    int rowOfSender() const;
    // The chosen page object of the picker, run plainly or the program's
    // modal way; false when it was cancelled or the object is gone.
    bool pickObject(FileItem &row, bool modal);
    int pickSoundSnapMark();

    Ui_Game2Dialog *ui;
    QTableView *m_tableView;
    Game2DialogModel *m_model;
    QList<Game2Entry *> m_entries;
    QDir m_gameDir;
    int m_currentPage = 0;
    QString m_headerText;
    QFont m_headerTextFont;
    QFont m_menuTextFont;
    int m_markedItemId = -1;
    bool m_markedItemFlag = false;
    QColor m_menuBackground;
    QColor m_menuTextColor;
};

} // namespace zt
