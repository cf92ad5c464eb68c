#pragma once
// The corrections an XML page file needs before it can be read, shown for
// the user to change: each correction's position, its byte and the bytes
// around it, and under it what the import will read instead.

#include "common/parsing/xmlpagescan.h"

#include <QAbstractItemModel>
#include <QDialog>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;

namespace zt {

// Three rows per correction: the source row, the replacement row and an
// empty separator before the next one. Reads the caller's list afresh on
// every call and owns nothing.
class ImportXMLCorrectionModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ImportXMLCorrectionModel(ImportXMLCorrections *corrections);
    ~ImportXMLCorrectionModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Only the replacement cell takes an edit, and only without a byte XML
    // forbids; anything typed into a context cell is dropped.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    ImportXMLCorrections *m_corrections;
};

class ImportXMLCorrection : public QDialog
{
    Q_OBJECT
public:
    ImportXMLCorrection(ImportXMLCorrections *corrections, QWidget *parent = nullptr);
    ~ImportXMLCorrection() override;

    QTableView *table() const { return tableView; }

public slots:
    void slot_vsbRangeChanged(int min, int max);
    void on_butOK_clicked();
    void on_butCancel_clicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void fitColumns();

    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QTableView *tableView = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *butOK = nullptr;
    QPushButton *butCancel = nullptr;
    ImportXMLCorrectionModel *m_model = nullptr;
    bool m_shown = false;
    bool m_scrollBarInUse = false;
};

// The pre-scan's questions as the program asks them: "Nepřípustné znaky"
// as a message box, the corrections in the dialog above, both modal over
// the dialog parent.
XmlPrescanQuestions xmlPrescanDialogs();

} // namespace zt
