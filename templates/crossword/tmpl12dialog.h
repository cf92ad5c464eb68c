#pragma once
// "Konfigurátor křížovky": the configurator of the crossword exercise. Its
// table holds one row per word: the word, the letter in the secret-word column
// ("Tajenka"), the prefilled letters ("Písmena"), the clue text and the clue
// picture, with buttons that delete a row and move it up or down. The dialog's
// size and the table's column widths hold for the next crossword dialog of the
// same run of the program.

#include "templates/frame/cellwidgettable.h"
#include "templates/frame/configpagedialogframe.h"
#include "templates/crossword/tmpl12config.h"

#include <QFont>
#include <QPixmap>

class QComboBox;
class QTableView;

namespace zt {

class Tmpl12DialogModel : public CellWidgetTableModel<Tmpl12WordRow> {
    Q_OBJECT
public:
    explicit Tmpl12DialogModel(QList<Tmpl12WordRow *> *words);
    ~Tmpl12DialogModel() override;

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

class Tmpl12Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl12Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr);
    ~Tmpl12Dialog() override;

    bool buildConfigXml(QString &text) override;
    // Reads the file into the dialog; a failure is shown, and what was read stays.
    bool readConfigFile();

    // The dialog's settings as the file holds them.
    Tmpl12Config config() const;
    const QList<Tmpl12WordRow *> &words() const { return m_words; }
    QTableView *wordTable() const { return m_table; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void on_selHintFont_clicked();
    void on_selSoundSrcOk_clicked();
    void on_clearSoundSrcOk_clicked();
    void on_selSoundSrcErr_clicked();
    void on_clearSoundSrcErr_clicked();
    void on_addWordButton_clicked();
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void rowButLetters();
    void slot_vsbRangeChanged(int min, int max);
    void wordChanged();

private:
    void setupForm();
    void setupWordTable(Tmpl12DialogModel *model);
    void fillHelpDelayCBox();
    void buildRowWidgets(int row);
    void showRow(int row);
    // The row number the sending widget carries; -1 outside the list.
    int senderRow() const;

    QTableView *m_table = nullptr;
    QList<Tmpl12WordRow *> m_words;
    Tmpl12DialogModel *m_model = nullptr;
    QString m_imageTitle;
    QString m_imageFilter;
    QString m_soundTitle;
    QString m_soundFilter;
    QPixmap m_upArrow;
    QPixmap m_downArrow;
    QString m_hint;
    QFont m_hintFont;

    QComboBox *helpDelayCBox = nullptr;
    QLineEdit *soundSrcOk = nullptr;
    QLineEdit *soundSrcErr = nullptr;
};

} // namespace zt
