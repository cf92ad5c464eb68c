#pragma once
// "Vložit do stránky" of the media tab, the album preview and the album list:
// the dialog choosing the current page or a page by its number, and the
// insertion into the chosen page. Copies (and album icons) land on the centre of
// the page view when they go to the current page while no slide show runs,
// otherwise on the centre of the target page.

#include <QDialog>
#include <QList>
#include <QPointF>

class QComboBox;
class QRadioButton;

namespace zt {

class InsIntoPageDialog : public QDialog {
    Q_OBJECT
public:
    explicit InsIntoPageDialog(QWidget *parent);

    // The current page while "aktuální" is checked; else the chosen entry's page,
    // -1 when none is chosen.
    int pageId() const;
    QRadioButton *currentPageButton() const { return m_rbCurrentPg; }
    QRadioButton *pageOrdButton() const { return m_rbPgOrd; }
    QComboBox *pageBox() const { return m_comboBoxPgOrd; }

private slots:
    void on_rbPgOrd_toggled(bool checked);

private:
    QRadioButton *m_rbCurrentPg;
    QRadioButton *m_rbPgOrd;
    QComboBox *m_comboBoxPgOrd;
    QList<int> m_pageIds;
};

// Runs the dialog; the chosen page, or -2 when it was rejected.
int askInsertionPage();
// Where an insertion into the page is centred (see above).
QPointF insertionCentre(int targetPageId);
// Copies of the items on the page, detached from group and album, visible on
// layer 112, with their image maps; shown at once on the current page. The
// new ids (a refused copy is skipped).
QList<int> insertItemCopies(const QList<int> &itemIds, int targetPageId);
// One 32 x 32 album icon per album, cascading 5 pixels from the centre less 16.
QList<int> insertAlbumIcons(const QList<int> &albumIds, int targetPageId);

} // namespace zt
