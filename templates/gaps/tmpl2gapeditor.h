#pragma once
// The gap editing of the fill-in configurator and of its wizard's question
// page: the text editor's range mapped onto its gap links, "Zadat volby" and
// "Zrušit volby", the context menu with "Změnit", "Zrušit" and, in the typing
// mode, "Generuj" > "Matematika", and the gap lists numbered by the links.

#include "templates/gaps/tmpl2config.h"

#include <QObject>
#include <QPoint>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QPushButton;
class QTextEdit;

namespace zt {

class Tmpl2GapEditor : public QObject {
    Q_OBJECT
public:
    // edit: the exercise text; mode: the combo box of "Volby", "Doplňování"
    // and "Rolety"; set, reset: "Zadat volby" and "Zrušit volby". dialog: the
    // parent of the choices and generator dialogs and of the context menu.
    Tmpl2GapEditor(QTextEdit *edit, QComboBox *mode, QPushButton *set, QPushButton *reset, QWidget *dialog);
    ~Tmpl2GapEditor() override;

    // Finds the range a gap command acts on, between the editor positions
    // from <= to: without blanks at its ends, the whole link when it reaches
    // into one (its number in selGap, else -1).
    void locateGap(int from, int to);

    QList<GapChoiceList *> &gapLists() { return m_gaps; }
    int selStart() const { return m_selStart; }
    int selEnd() const { return m_selEnd; }
    int selGap() const { return m_selGap; }
    const QString &selText() const { return m_selText; }
    int lastGap() const { return m_lastGap; }
    bool onlyRight() const;

    // The context menu for the viewport point, its range selected: "Změnit"
    // and "Zrušit" over a found range, "Generuj" in the typing mode; none
    // when it would be empty. The caller owns it.
    QMenu *contextMenuAt(const QPoint &point);

    QAction *changeAction() const { return m_actChange; }
    QAction *cancelAction() const { return m_actCancel; }
    QAction *mathAction() const { return m_actMath; }

    // Called with true when a gap is entered or examples are generated, and
    // after every text or cursor change with whether the text holds a link.
    std::function<void(bool)> onGapsPresent;

public slots:
    void slot_changed();
    void on_zadatButton_clicked();
    void on_zrusitButton_clicked();
    void slot_zadatMoznosti();
    void slot_zrusitMoznosti();
    void slot_generMath();
    void slot_contextMenu(const QPoint &point);
    void on_mode_currentIndexChanged(int index);

private:
    void selectFound();
    // Right after a gap's link, text typed next is plain text.
    void typePlainAtLinkEdge();

    QTextEdit *m_edit;
    QComboBox *m_mode;
    QPushButton *m_set;
    QPushButton *m_reset;
    QWidget *m_dialog;
    QList<GapChoiceList *> m_gaps;
    QAction *m_actChange = nullptr;
    QAction *m_actCancel = nullptr;
    QAction *m_actMath = nullptr;
    int m_selStart = 0;
    int m_selEnd = 0;
    int m_selGap = -1;
    QString m_selText;
    int m_lastGap = -1;
    QString m_setText;
    QString m_resetText;
};

} // namespace zt
