#pragma once
// The views of the word list: the word table's model (one page of 100 rows),
// the two-row header above it (search controls, column titles that sort when
// clicked and resize the word table's columns when dragged at their edges) and
// the per-row buttons "Kopírovat" and "Vyřadit".

#include <QAbstractItemModel>
#include <QFont>
#include <QPushButton>
#include <QTableView>

namespace zt {

class ShowWordsList;

// 123456789 parts per billion -> "12.35%".
QString formatShare(qint32 share);

class ShowWordsListModel : public QAbstractItemModel {
    Q_OBJECT
public:
    ShowWordsListModel(ShowWordsList *dialog, const QFont &font);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    void refreshRows();

private:
    ShowWordsList *m_dialog;
    QFont m_font;
};

class ShowWordsListTVH;

class ShowWordsListModelH : public QAbstractItemModel {
    Q_OBJECT
public:
    ShowWordsListModelH(ShowWordsList *dialog, ShowWordsListTVH *view);
    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QString title(int key) const { return m_titles.value(key); }
    QFont titleFont() const { return m_font; }
    void refreshTitles();

private:
    ShowWordsList *m_dialog;
    ShowWordsListTVH *m_view;
    QFont m_font;
    QFont m_italic;
    QStringList m_titles;
};

class ShowWordsListTVH : public QTableView {
    Q_OBJECT
public:
    explicit ShowWordsListTVH(ShowWordsList *dialog);
    ~ShowWordsListTVH() override;

    qint32 sortMode = 0xCBA09;
    // The sort mode with key (0-4) made the first sort field, its direction
    // kept; a key that is first already has its direction reversed.
    static qint32 promoteSortKey(qint32 sortMode, int key);
    ShowWordsListModelH *headerModel() const { return m_model; }

    struct Hit {
        enum Kind { None, Sort, Resize } kind = None;
        int value = 0; // sort key or word column
    };
    Hit headerHitTest(const QPoint &point) const;

protected:
    bool event(QEvent *e) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;

private:
    void setCursorFor(const QPoint &point);

    ShowWordsList *m_dialog;
    ShowWordsListModelH *m_model;
    int m_titleWidths[5] = {0, 0, 0, 0, 0};
    bool m_dragging = false;
    int m_pressX = 0;
};

class ShowWordsListButton : public QPushButton {
    Q_OBJECT
public:
    ShowWordsListButton(const QString &text, ShowWordsList *dialog, int row, int column);
    int row() const { return m_row; }
    int column() const { return m_column; }

private slots:
    void ccc();

private:
    ShowWordsList *m_dialog;
    int m_row;
    int m_column;
};

} // namespace zt
