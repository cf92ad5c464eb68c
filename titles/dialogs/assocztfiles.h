#pragma once
// "Pracovní sešity": the small modal list from which the user picks one of the
// workbooks of the open title. Each workbook shows its icon, its name and
// description and its publication text, read one workbook at a time by a
// 50 ms step timer so that the dialog appears at once. The dialog stands with
// its lower left corner at the anchor (the workbook button), within the
// screen area.

#include <QAbstractItemModel>
#include <QDialog>
#include <QLabel>
#include <QPixmap>
#include <QStyledItemDelegate>

class QTableView;
class QVBoxLayout;

namespace zt {

// A label that tells every mouse press.
class MyLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void signalMousePressEvent();

protected:
    void mousePressEvent(QMouseEvent *event) override;
};

// Row 2k shows workbook k, row 2k + 1 is an empty separator; columns: icon,
// name and description, publication text.
class AssocZTFilesModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit AssocZTFilesModel(const QStringList &paths, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The absolute path of workbook k (resolved on first use).
    QString path(int k);
    int infoCount() const { return m_infos.size(); }
    void addInfo(int status, const QString &published);
    // Column 0 of workbook k changed; all workbooks when k is below 0.
    void iconChanged(int k);

private:
    struct Info {
        int status;
        QString published;
    };
    QStringList m_paths;
    QList<Info> m_infos;
    QStringList m_resolved;
};

// Paints the icons of column 0, centred in their cells.
class AssocZTFilesSID : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QList<QPixmap> icons;
};

class AssocZTFiles : public QDialog {
    Q_OBJECT
public:
    AssocZTFiles(const QStringList &paths, const QRect &screenArea, int anchorX, int anchorY,
                 QWidget *parent = nullptr);
    ~AssocZTFiles() override;

    // The chosen index into the paths; -1 when none.
    int chosenRow() const { return m_chosen; }
    QTableView *tableView() const { return m_tableView; }
    AssocZTFilesModel *model() const { return m_model; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void slot_vsbRangeChanged(int min, int max);
    void on_tableView_clicked(const QModelIndex &index);
    void on_tableView_doubleClicked(const QModelIndex &index);
    void slot_step();
    void slot_pressed();

private:
    QVBoxLayout *m_layout = nullptr;
    QTableView *m_tableView = nullptr;
    AssocZTFilesModel *m_model = nullptr;
    QRect m_screenArea;
    int m_anchorX;
    int m_anchorY;
    bool m_shown = false;
    int m_chosen = -1;
    AssocZTFilesSID *m_delegate = nullptr;
    int m_count;
};

} // namespace zt
