#pragma once
// "Výběr položky": the modal picker in which an author chooses what a region of
// an image map brings into play (one page item, an item group, a cut-out of
// several items, optionally with a sound; in sound mode one sound). The checked
// rows are written into the caller's target list on OK.

#include "common/dialogs/helppagefilter.h"
#include "document/regions/imagemapregion.h"

#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QSet>

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTableView;

namespace zt {

struct FileItem;
struct ImageMapDialog2Row;
class ImageMapDialog2Model;
class ImageMapDialog2SIDPixmap;

class ImageMapDialog2Dialog : public QDialog {
    Q_OBJECT
public:
    ImageMapDialog2Dialog(QList<RegionAction> *targets, const QList<QList<RegionAction>> &presetTargets,
                          int cycleCount, bool offerMakeIndependent, bool soundOnly, bool offerCutOuts,
                          int excludedItemId, QWidget *parent = nullptr);
    ~ImageMapDialog2Dialog() override;

    bool makeIndependentChecked() const;

    // The ids of the items every open picker shows (members of groups and
    // cut-outs included).
    static void collectShownItemIds(QSet<int> &ids);
    // Recomputes the pictures of the rows that show the item, in every picker.
    static void refreshItem(int itemId);

    // For tests and the window: the rows in table order, the table.
    const QList<ImageMapDialog2Row *> &rows() const { return m_rows; }
    QTableView *tableView() const { return m_tableView; }
    ImageMapDialog2SIDPixmap *delegate(int column) const;

    // "Oblast sestává z 1 cyklu." and its plural forms; empty below 1.
    static QString cycleCountText(int count);
    // The size of the enlarged picture of a group or cut-out whose items cover
    // w x h: the longer side brought to 2000 when shorter, to 5000 when longer.
    static QSize largeGroupSize(double w, double h);
    // The insert menu; null in preset mode.
    QMenu *insertMenu() const { return m_menu; }

public slots:
    void on_butOK_clicked();
    void on_tableView_clicked(const QModelIndex &index);
    void slot_showHideRows();
    void slot_vsbRangeChanged(int min, int max);
    void insImageItem();
    void insAudioItem();
    void insVideoItem();
    void insMathMLItem();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Candidate {
        QList<RegionAction> targets;
        bool preselected = false;
    };

    void setupForm();
    QList<Candidate> candidates(const QList<FileItem> &pageItems) const;
    bool addRow(const Candidate &candidate, const QList<FileItem> &pageItems);
    void updateRowPictures(int k);
    void updateRowButtons();
    void resetColumnWidths();
    void fitStretchColumns();
    void insertItem(int kind);
    void showRowDetail(int k);
    // The row's QR code drawn 32 high by a temporary page item.
    static QPixmap qrPreview(const ImageMapDialog2Row &row);

    bool m_firstResize = true;
    HelpPageFilter m_helpPage;
    QList<RegionAction> *m_targets;
    bool m_presetMode;
    bool m_soundOnly;
    bool m_offerCutOuts;
    int m_excludedItemId;
    QList<QList<RegionAction>> m_presetTargets;

    QComboBox *m_cbType = nullptr;
    QTableView *m_tableView = nullptr;
    QLabel *m_label = nullptr;
    QCheckBox *m_cbMakeIndependent = nullptr;
    QPushButton *m_butCancel = nullptr;
    QPushButton *m_butOK = nullptr;

    QMenu *m_menu = nullptr;
    ImageMapDialog2Model *m_model = nullptr;
    QList<ImageMapDialog2Row *> m_rows;
    ImageMapDialog2SIDPixmap *m_delegates[3] = {nullptr, nullptr, nullptr};
    int m_setWidths[6] = {0, 0, 0, 0, 0, 0};

    static QList<ImageMapDialog2Dialog *> s_openPickers;
    static QByteArray s_savedGeometry;
};

} // namespace zt
