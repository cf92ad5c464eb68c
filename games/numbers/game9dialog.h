#pragma once
// The configurator of the numbers game "Dopočítadlo": the range of numbers,
// the style of the labels and the header block, stored as game9_config.xml in
// the game folder.

#include "games/config/gameconfigdialog.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QVBoxLayout;

namespace zt {

class GameHeaderDialog;

struct Ui_Game9Dialog {
    QVBoxLayout *verticalLayout;
    QHBoxLayout *horizontalLayout_22;
    QPushButton *btnHeader;
    QCheckBox *cbShowHeader;
    QHBoxLayout *horizontalLayout_2;
    QLabel *label;
    QSpinBox *sbMin;
    QHBoxLayout *horizontalLayout_3;
    QLabel *label_2;
    QSpinBox *sbMax;
    QHBoxLayout *horizontalLayout_4;
    QLabel *label_3;
    QComboBox *cbStyle;
    QHBoxLayout *horizontalLayout;
    QPushButton *btnOk;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};

class Game9Dialog : public GameConfigDialog {
    Q_OBJECT
public:
    // Loads the folder's file when it exists, and once more with load set.
    Game9Dialog(const QDir &gameFolder, QWidget *parent = nullptr, bool load = false);
    ~Game9Dialog() override;

    QString configXml() const override;

    // The style index of the label names; exact and case-sensitive.
    static int styleFromLabels(const QString &counterLabels, const QString &cardLabels);
    void setStyleFromLabels(const QString &counterLabels, const QString &cardLabels);
    // The label attributes of the chosen style, each with its leading blank.
    QString styleAttributes() const;
    QString headerXmlIfShown() const;

    Ui_Game9Dialog *form() const { return m_ui.get(); }
    GameHeaderDialog *headerDialog() const { return m_header; }

protected:
    void readConfigElement(QXmlStreamReader &reader, const QString &endName) override;

private slots:
    void on_btnOk_clicked();
    void on_btnHeader_clicked();

private:
    void readElements(QXmlStreamReader &reader, const QString &endName, int depth);

    std::unique_ptr<Ui_Game9Dialog> m_ui;
    GameHeaderDialog *m_header = nullptr;
};

} // namespace zt
