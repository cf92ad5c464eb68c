#pragma once
// "Konfigurátor hry Poznávací karty": the configurator of the recognition-cards
// game. The teacher sets the look of the game (background and cover colours,
// card back, closing picture, the font of the captions, whether the cards
// start face up or are shuffled), an optional header and back button, the
// speeds of the automatic play and any number of levels, each a grid of cards
// with a picture, a caption and two sounds; OK stores them as
// game11_config.xml in the game folder.

#include "games/config/gameconfigdialog.h"
#include "games/cards/game11dialogcards.h"
#include "games/cards/game11dialogspeed.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <memory>

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QVBoxLayout;

namespace zt {

class GameHeaderDialog;
class GraphicsFileItem;

struct Ui_Game11Dialog {
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout_3;
    QPushButton *btnHeader;
    QCheckBox *cbShowHeader;
    QLabel *lbBgColor;
    QPushButton *btnBgColor;
    QFormLayout *formLayout_2;
    QLabel *lbBackButton;
    QHBoxLayout *horizontalLayout_6;
    QLineEdit *leBackButton;
    QPushButton *btnBackButtonSel;
    QPushButton *btnBackButtonReset;
    QHBoxLayout *horizontalLayout_7;
    QSpinBox *sbBackButtonWidth;
    QLabel *lbBackButtonX;
    QSpinBox *sbBackButtonHeight;
    QLabel *lbCardBack;
    QHBoxLayout *horizontalLayout_4;
    QLineEdit *leCardBack;
    QPushButton *btnCardBackSel;
    QPushButton *btnCardBackReset;
    QCheckBox *cbNoFlip;
    QTabWidget *tabWidget;
    QFormLayout *formLayout;
    QLabel *lbFinalImage;
    QHBoxLayout *horizontalLayout_2;
    QLineEdit *leFinalImage;
    QPushButton *btnFinalImageSel;
    QPushButton *btnFinalImageReset;
    QHBoxLayout *horizontalLayout_5;
    QLabel *lbFadeColor;
    QPushButton *btnFadeColor;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnSpeedSetting;
    QPushButton *btnFont;
    QCheckBox *cbShuffleCards;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

// The widgets of one level tab; they belong to the tab's page.
struct Game11LevelWidgets {
    Game11DialogCardLayout *cardLayout = nullptr;
    QLineEdit *finalImageEdit = nullptr;
    QLineEdit *soundEdit = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *heightBox = nullptr;
};

class Game11Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // A new configuration: one 3 x 3 level of empty cards and the five
    // default speeds. Callers that edit a game call loadConfig.
    explicit Game11Dialog(const QDir &gameFolder, QWidget *parent = nullptr);
    ~Game11Dialog() override;

    // Empties the levels and speeds, then reads the folder's file.
    bool loadConfig();
    QString configXml() const override;

    // A new level tab "n" with a 3 x 3 grid.
    void addLevelTab();

    const QDir &folder() const { return m_folder; }
    Ui_Game11Dialog *form() const { return m_ui.get(); }
    GameHeaderDialog *headerDialog() const { return m_header; }
    const QList<Game11LevelWidgets> &levels() const { return m_levels; }
    QList<Game11Speed> speeds() const { return m_speeds; }
    void setSpeeds(const QList<Game11Speed> &speeds) { m_speeds = speeds; }
    QColor backgroundColor() const { return m_backgroundColor; }
    QColor fadeColor() const { return m_fadeColor; }
    const QFont &cardFont() const { return m_font; }
    // What the colour buttons show: "background-color: #rrggbb".
    static QString colourStyle(const QColor &colour);

public slots:
    void slot_card_clicked(Game11DialogCard *card);

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;

private slots:
    void slot_btnSoundSel_clicked();
    void slot_btnImageSel_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnFont_clicked();
    void on_btnHeader_clicked();
    void on_btnCardBackSel_clicked();
    void on_btnFinalImageSel_clicked();
    void on_btnBgColor_clicked();
    void on_btnFadeColor_clicked();
    void on_btnSpeedSetting_clicked();
    void on_btnBackButtonSel_clicked();
    void slot_newTab_clicked();

private:
    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);
    void clearLevels();
    void chooseImage(QLineEdit *field, const QString &title, bool gif);
    void chooseColour(QColor &colour, QPushButton *button, const QString &title);

    std::unique_ptr<Ui_Game11Dialog> m_ui;
    QDir m_folder;
    GameHeaderDialog *m_header = nullptr;
    QFont m_font;
    QList<Game11LevelWidgets> m_levels;
    QList<Game11CardData> m_readCards;
    QColor m_backgroundColor = Qt::white;
    QColor m_fadeColor = QColor(0, 0, 0, 150);
    QList<Game11Speed> m_speeds;
};

// The configurator on the folder of a recognition-cards game's file, read
// first, run as the item's dialog when an item is given; its result.
int runGame11Dialog(const QString &configPath, GraphicsFileItem *item);

} // namespace zt
