#pragma once
// "Obsah": the chapter tree editor. The author edits a working copy of the
// table of contents (names, start pages, whether the chapter panel lists a
// chapter, the nesting); OK rewrites the document's chapters below the root
// in one savepoint, so that a failed statement leaves the stored tree as it
// was. Apart from a missing root chapter, which it creates when it opens,
// nothing is written before OK.

#include "common/dialogs/helppagefilter.h"

#include <QDialog>
#include <QList>
#include <QStringList>

class QAction;
class QDialogButtonBox;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace zt {

class ScrivoFile;

class ContentManager : public QDialog {
    Q_OBJECT
public:
    explicit ContentManager(QWidget *parent);
    ~ContentManager() override;

    QTreeWidget *tree() const { return m_tree; }
    QTreeWidgetItem *rootItem() const { return m_rootItem; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }
    const QStringList &pageLabels() const { return m_pageLabels; }
    // The labels the page picker offers for a row (after the empty entry).
    QStringList allowedLabels(QTreeWidgetItem *row) const;

public slots:
    void slot_add();
    void slot_delete();
    void slot_contextMenu(const QPoint &position);
    void slot_currentItemChanged();
    void on_treeWidget_itemDoubleClicked(QTreeWidgetItem *row, int column);
    void slot_ok();

protected:
    bool event(QEvent *event) override;

private:
    void buildChapterTree(int parentId, QTreeWidgetItem *parentRow);
    void attachRowWidgets(QTreeWidgetItem *row);
    int labelIndex(const QTreeWidgetItem *row) const;
    int firstChildLabelIndex(const QTreeWidgetItem *row, int limit) const;
    int nextSiblingLabelIndex(const QTreeWidgetItem *ancestor) const;
    bool deleteChapterSubtree(int chapterId);
    bool saveChapterTree(int parentId, QTreeWidgetItem *parentRow);

    HelpPageFilter m_helpPage;
    ScrivoFile *m_document;
    QList<int> m_pageIds;
    QStringList m_pageLabels;
    int m_labelOffset = 0;
    bool m_doublePages = false;
    QTreeWidget *m_tree;
    QTreeWidgetItem *m_rootItem;
    QAction *m_addAction;
    QAction *m_deleteAction;
    QPushButton *m_addButton;
    QPushButton *m_deleteButton;
    QToolButton *m_keybButton;
    QDialogButtonBox *m_buttonBox;
};

} // namespace zt
