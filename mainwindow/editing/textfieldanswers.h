#pragma once
// The answers typed into the text fields of the open document's pages, by item
// id. They are never written to the document; they outlive the page's items, so
// a field shown again shows its answer, and they are forgotten when another
// document is opened.

#include <QHash>
#include <QString>

namespace zt {

class TextFieldAnswers {
public:
    // The answer of the item in the document (empty when none).
    QString value(const QString &documentFile, int itemId);
    void insert(const QString &documentFile, int itemId, const QString &text);
    void remove(int itemId) { m_answers.remove(itemId); }
    void clear();
    int count() const { return m_answers.size(); }

private:
    // Forgets the answers of a document other than this one.
    void follow(const QString &documentFile);

    QString m_documentFile;
    QHash<int, QString> m_answers;
};

// The window's answers: one window per process.
TextFieldAnswers &textFieldAnswers();

} // namespace zt
