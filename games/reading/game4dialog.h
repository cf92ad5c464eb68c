#pragma once
// "Konfigurátor čtení": the configurator of the reading game. The teacher types
// the texts (one per line, pictures among the words as "\image <path>"), picks
// the fonts, the five cover times and the cover's transparency, the random
// order and the header block; OK stores them as game4_config.xml in the game
// folder.

#include "games/config/gameconfigdialog.h"

#include <QFont>
#include <memory>

class QCheckBox;
class QHBoxLayout;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace zt {

class GameHeaderDialog;

struct Ui_Game4Dialog {
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnHeaderFont;
    QPushButton *btnHeader;
    QCheckBox *cbShowHeader;
    QCheckBox *cbShuffle;
    QPlainTextEdit *text;
    QHBoxLayout *horizontalLayout_2;
    QPushButton *btnSettings;
    QPushButton *btnWordFont;
    QPushButton *btnImage;
    QPushButton *btnCancel;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game4Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // With load set the folder's file is read at once; otherwise the caller
    // calls loadConfig when it edits an existing game.
    Game4Dialog(const QDir &gameDir, QWidget *parent = nullptr, bool load = false);
    ~Game4Dialog() override;

    QString configXml() const override;
    // The header block when "Zobrazit záhlaví" is checked, else empty.
    QString headerXml() const;

    // Puts "\image " and the stored path at the cursor of the text.
    void insertImageReference(const QString &storedPath);

    // The cover times in milliseconds (1 to 5) and the cover's opacity, 0 to 255.
    int speed(int number) const;
    void setSpeed(int number, int milliseconds);
    int alpha() const { return m_alpha; }
    void setAlpha(int alpha);
    const QString &wordFont() const { return m_wordFont; }
    const QFont &headerFont() const { return m_headerFont; }

    Ui_Game4Dialog *form() const { return m_ui.get(); }
    GameHeaderDialog *headerDialog() const { return m_header; }

    // The cover times of a new game, speed 1 to 5.
    static const int defaultSpeeds[5];

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_btnWordFont_clicked();
    void on_btnHeaderFont_clicked();
    void on_btnSettings_clicked();
    void on_btnImage_clicked();
    void on_btnHeader_clicked();

private:
    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);
    void readRootAttributes(QXmlStreamReader &reader);

    std::unique_ptr<Ui_Game4Dialog> m_ui;
    GameHeaderDialog *m_header = nullptr;
    QDir m_gameDir;
    QFont m_headerFont;
    QString m_wordFont;
    int m_speeds[5];
    int m_alpha = 255;
};

} // namespace zt
