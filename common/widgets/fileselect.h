#pragma once
// The one-row file chooser of the exercise configurators' tables: a path field,
// a "+" button that opens a file dialog and imports the chosen file into the
// exercise folder, and a reset button. Every change is written into the bound
// value at once, so the configurator reads its row records when it saves. A
// typed path must stay inside the exercise folder: an absolute one or one that
// climbs out of it turns the field red and the value holds no file. A path
// wider than its field shows its end (the file's name) with the cut marked at
// the left until the field is edited, and the field's tool tip gives it whole.

#include <QAbstractTableModel>
#include <QColor>
#include <QDir>
#include <QString>
#include <QTableView>

class QLineEdit;
class QToolButton;

namespace zt {

// The value a chooser edits, held in the caller's row record.
struct FileSelectValue {
    // The path came from the file dialog and names the imported file.
    bool chosenByDialog = false;
    // Relative to the exercise folder when imported; empty: no file.
    QString path;
};

// The empty 1 x 3 model that gives the chooser's view its three cells.
class FileSelectModel : public QAbstractTableModel {
    Q_OBJECT
public:
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
};

class FileSelect : public QTableView {
    Q_OBJECT
public:
    // value and lastFolder must outlive the chooser. Images are imported with
    // importImage when both limits are at least 1, other files with
    // importFileRelative and the kind.
    FileSelect(FileSelectValue *value, const QString &caption, QString *lastFolder, const QString &filter,
               const QDir &targetFolder, const QString &kind, int maxWidth, int maxHeight);

    // Shows the file and writes it into the bound value; an empty path clears
    // the chooser and makes it editable.
    void setFile(bool chosenByDialog, const QString &path);
    // Binds the chooser to another record and shows it.
    void setValue(FileSelectValue *value);
    QLineEdit *lineEdit() const { return m_lineEdit; }
    QToolButton *selectButton() const { return m_selectButton; }
    QToolButton *resetButton() const { return m_resetButton; }
    // The typed path was refused (absolute, or out of the exercise folder).
    bool isRefused() const { return m_refused; }

    // The file dialog of slotSelect; tests replace it. Null restores Qt's.
    using OpenFileDialog = QString (*)(QWidget *parent, const QString &caption, const QString &folder,
                                       const QString &filter);
    static void setOpenFileDialog(OpenFileDialog dialog);

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotEdited(const QString &text);
    void slotSelect();
    void slotClear();

private:
    void markRefused(bool refused);

    FileSelectValue *m_value;
    FileSelectModel m_model;
    QLineEdit *m_lineEdit;
    QToolButton *m_selectButton;
    QToolButton *m_resetButton;
    QString m_caption;
    QString *m_lastFolder;
    QString m_filter;
    QDir m_targetFolder;
    QString m_kind;
    int m_maxWidth;
    int m_maxHeight;
    bool m_refused = false;
    QColor m_normalText;
};

// A chooser that owns its value.
class FileSelectWithVal : public FileSelectValue, public FileSelect {
public:
    FileSelectWithVal(const QString &caption, QString *lastFolder, const QString &filter, const QDir &targetFolder,
                      const QString &kind, int maxWidth, int maxHeight);
};

} // namespace zt
