#pragma once
// "Konfigurátor kvízu": the configurator of the quiz (template 11) and of the
// new quiz (template 24, with its layout mode, random order and evaluation
// switches). Its table holds one row per question: points, category, text
// with font and colour, two pictures, a sound, a video, the layout switches
// and the answers editor. With the title page on the questions form a board
// of categories against 100 to 500 points, which every save checks.

#include "templates/frame/configpagedialogframe.h"
#include "templates/quiz/tmpl11config.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPixmap>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTableView;

namespace zt {

class Tmpl11DialogModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit Tmpl11DialogModel(const QList<Tmpl11QuestionData *> *questions);
    ~Tmpl11DialogModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The row whose answers are being edited shows yellow; -1 none.
    void setHighlightedRow(int row);
    int highlightedRow() const { return m_highlighted; }

    void beginAddRow(int row) { beginInsertRows(QModelIndex(), row, row); }
    void endAddRow() { endInsertRows(); }
    void beginTakeRow(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void endTakeRow() { endRemoveRows(); }
    void layoutChangedNow();

private:
    const QList<Tmpl11QuestionData *> *m_questions;
    int m_highlighted = -1;
};

class Tmpl11Dialog : public ConfigPageDialogFrame {
    Q_OBJECT
public:
    Tmpl11Dialog(bool home, const QString &exerciseFolder, const QString &playerPage, QWidget *parent = nullptr,
                 bool is24 = false);
    ~Tmpl11Dialog() override;

    QString configXml() const;
    bool buildConfigXml(QString &text) override;
    // The board check of the title page, then the write; a failure is shown
    // and nothing is written.
    bool writeConfigFile() override;
    bool saveConfig() { return writeConfigFile(); }
    // Reads the file into the dialog; its messages are shown.
    bool loadConfig();

    // The dialog's settings as the file holds them.
    Tmpl11Config config() const;
    const QList<Tmpl11QuestionData *> &questions() const { return m_questions; }
    const QList<Tmpl11Category> &categories() const { return m_categories; }
    Tmpl11DialogModel *model() const { return m_model; }
    QTableView *questionTable() const { return m_table; }

public slots:
    void on_newQuestButton_clicked();
    void on_cbAllot_toggled(bool checked);
    void on_selAllFonts_clicked();
    void on_cbTitlePage_clicked();
    void on_butConfig_clicked();
    void rowButAnswers();
    void rowButUp();
    void rowButDw();
    void rowButDel();
    void rowButSelFont();
    void rowButSelCol();
    void rowMultipleToggled(bool checked);
    void slot_vsbRangeChanged(int min, int max);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupForm();
    void setRowWidgets(int row);
    void clearRowWidgets(int row);
    void showRow(int row);
    void updateAllotCounts();
    void fitColumns();
    // The row the sending widget carries; -1 outside the list.
    int senderRow() const;

    bool m_is24;
    QList<Tmpl11QuestionData *> m_questions;
    QList<Tmpl11Category> m_categories;
    QString m_cardBg;
    QColor m_cardTextColor{0, 0, 0, 255};
    Tmpl11DialogModel *m_model = nullptr;
    QString m_imageCaption;
    QString m_imageFilter;
    QString m_soundCaption;
    QString m_soundFilter;
    QString m_videoCaption;
    QString m_videoFilter;
    QPixmap m_up;
    QPixmap m_down;
    QPixmap m_upDisabled;
    QPixmap m_downDisabled;

    QTableView *m_table = nullptr;
    QCheckBox *cbNumerate = nullptr;
    QCheckBox *cbTime = nullptr;
    QCheckBox *cbScore = nullptr;
    QCheckBox *cbSymbols = nullptr;
    QCheckBox *cbAllot = nullptr;
    QComboBox *cbAllotCnt = nullptr;
    QCheckBox *cbTwoPlayers = nullptr;
    QCheckBox *cbRandQuest = nullptr;
    QCheckBox *cbRandAnsw = nullptr;
    QCheckBox *cbPointsEval = nullptr;
    QCheckBox *cbTextEval = nullptr;
    QSpinBox *modeES5SpinBox = nullptr;
    QCheckBox *cbTitlePage = nullptr;
    QPushButton *butConfig = nullptr;
};

} // namespace zt
