#pragma once
// A caption the user may edit in place: a double click on the label puts a line
// edit in its place; Return offers the new text (textChange), Escape or leaving
// the field ends editing without it. The owner sets the label's text itself.

#include "common/widgets/previewdockcontainer.h"

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <QVBoxLayout>

namespace zt {

class EditableWidget : public PreviewDockContainer {
    Q_OBJECT
public:
    EditableWidget();

    // The caption is a document's text (an item's or album's name): markup in
    // it shows through the document rich text.
    void setText(const QString &text);
    QString text() const { return m_text; }
    void setAlignment(Qt::Alignment alignment);
    // The text offered for editing; editing becomes possible.
    void setEditText(const QString &text);
    void disableEditing();
    bool isEditingEnabled() const { return m_editingEnabled; }
    // The line edit stands in the layout.
    bool isEditing() const;
    QLabel *label() const { return m_label; }
    QLineEdit *lineEdit() const { return m_lineEdit; }

signals:
    void textChange(const QString &text);
    void editingFinished();

public slots:
    void slot_cancelEditing();

private slots:
    void slot_edit();
    void slot_returnPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVBoxLayout m_layout;
    QLabel *m_label;
    QString m_text;
    QLineEdit *m_lineEdit;
    bool m_editingEnabled = false;
    QString m_editText;
};

} // namespace zt
