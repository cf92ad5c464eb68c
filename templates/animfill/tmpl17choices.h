#pragma once
// The question editing of the animated fill-in exercise, shared by its
// dialog and its wizard's question page: words of the question box marked as
// links whose address is the id of their choice group, the group under the
// text cursor shown in the choice table, adding, unmarking and deleting
// choices, and the group's background, font and animation. The groups are
// children of the owner widget and die with it.

#include "templates/animfill/tmpl17config.h"
#include "templates/animfill/tmpl17model.h"

#include <QDir>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTableView>

class QComboBox;
class QModelIndex;
class QPushButton;
class QTextCursor;
class QTextEdit;
class QWidget;

namespace zt {

struct Tmpl17ChoiceWidgets {
    QTextEdit *question = nullptr;
    QPushButton *add = nullptr;
    QTableView *table = nullptr;
    QComboBox *animation = nullptr;
    QPushButton *font = nullptr;
    QPushButton *background = nullptr;
};

class Tmpl17ChoiceEditor : public QObject {
    Q_OBJECT
public:
    Tmpl17ChoiceEditor(QWidget *owner, const QDir &exerciseDir, const Tmpl17ChoiceWidgets &widgets);
    ~Tmpl17ChoiceEditor() override;

    // The nine entries of the animation list, the plus icon, the table's columns.
    void setupWidgets();

    // Where the cursor stands in the box's HTML, found on a copy of the
    // document so that the box and its undo history stay untouched.
    int htmlPosOfCursor(const QTextCursor &cursor, QString *html) const;
    // The id of the marked choice whose link spans the position; -1 for none.
    static int choiceIdAt(const QString &html, int position);

    void cursorMoved();
    void addChoice();
    void resetAll();
    void resetSelected();
    void tableClicked(const QModelIndex &index);
    void chooseBackground(const QString &title);
    void animationChanged(int index);
    void chooseGroupFont();
    void setControlsEnabled(bool enabled);

    // The question content of the file.
    QString questionContent() const;
    // Puts what the reader found into the box and the groups.
    void load(const Tmpl17ReadResult &read, int lastId);

    const QHash<int, Tmpl17Model *> &groups() const { return m_groups; }
    Tmpl17Model *currentGroup() const { return m_current; }
    int selectedId() const { return m_selectedId; }
    int lastId() const { return m_lastId; }

private:
    void showChoiceGroup();
    void setRowWidgets(int row);
    void removeChoiceLinks(const QString &pattern);

    QWidget *m_owner;
    QDir m_exerciseDir;
    Tmpl17ChoiceWidgets m_w;
    // The table may go before the editor, or after it.
    QPointer<QTableView> m_table;
    QHash<int, Tmpl17Model *> m_groups;
    Tmpl17Model m_empty;
    Tmpl17Model *m_current;
    Tmpl17RowDelegate m_delegate;
    int m_selectedId = -1;
    int m_lastId = 0;
    QString m_imageTitle;
    QString m_imageFilter;
};

} // namespace zt
