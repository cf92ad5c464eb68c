#pragma once
// The picture list of a single-choice image item: the ordered pictures among
// which a pupil chooses and which of them is correct. Every entry is the source
// path (relative to the document folder) of a picture the document already
// holds, chosen in the document's media list. The correct mark is a row: moving
// or deleting pictures leaves it at its row number. GUI thread only.

#include <QAbstractTableModel>
#include <QDialog>
#include <QPixmap>
#include <QStringList>
#include <functional>

class QHBoxLayout;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace zt {

// Picks one item of the document: true when accepted, with its type ("image",
// ...) and its source path. The media list registers itself here; until it
// does, the dialog offers no choosing ("Přidat volbu" and "Změnit" disabled).
using SCIIImagePicker = std::function<bool(QWidget *parent, QString *type, QString *source)>;

class SCIIImagesDialogImagesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SCIIImagesDialogImagesModel(const QStringList *images, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void layoutChangedNow();

private:
    const QStringList *m_images;
};

class Ui_SCIIImagesDialog {
public:
    QVBoxLayout *verticalLayout = nullptr;
    QTableView *tableView = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *pushButtonNew = nullptr;
    QPushButton *pushButtonOK = nullptr;
    QPushButton *pushButtonCancel = nullptr;

    void setupUi(QDialog *dialog);
};

class SCIIImagesDialog : public QDialog {
    Q_OBJECT
public:
    SCIIImagesDialog(const QStringList &images, int correctRow, QWidget *parent = nullptr);
    ~SCIIImagesDialog() override;

    QStringList images() const { return m_images; }
    int correctIndex() const { return m_correctRow; }
    Ui_SCIIImagesDialog *form() const { return ui; }

    static void setImagePicker(SCIIImagePicker picker);

private slots:
    void on_pushButtonNew_clicked();
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void rowButUp();
    void rowButDown();
    void rowButDel();
    void rowButEdit();
    void rowCbClicked(bool checked);

private:
    void setRowWidgets(int row);
    int senderRow() const;
    bool pickImage(QString *source);
    void swapRows(int a, int b);

    SCIIImagesDialogImagesModel *m_model;
    QTableView *m_table;
    Ui_SCIIImagesDialog *ui;
    QPixmap m_upPixmap;
    QPixmap m_downPixmap;
    QString m_imageFolder;
    int m_correctRow;
    QStringList m_images;
};

} // namespace zt
