/*
 * Keeps typed answers for one document at a time: reading and storing both pass through follow,
 * which drops the old answers when the file name changes.
 */
#include "mainwindow/editing/textfieldanswers.h"

namespace zt {

void TextFieldAnswers::follow(const QString &documentFile)
{
    // Without this return, each read would empty the answers stored before it.
    if (documentFile == m_documentFile)
        return;
    m_answers.clear();
    m_documentFile = documentFile;
}

QString TextFieldAnswers::value(const QString &documentFile, int itemId)
{
    follow(documentFile);
    return m_answers.value(itemId);
}

void TextFieldAnswers::insert(const QString &documentFile, int itemId, const QString &text)
{
    follow(documentFile);
    m_answers.insert(itemId, text);
}

TextFieldAnswers &textFieldAnswers()
{
    static TextFieldAnswers answers;
    return answers;
}

void TextFieldAnswers::clear()
{
    m_answers.clear();
    m_documentFile.clear();
}

} // namespace zt
