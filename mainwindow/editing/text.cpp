// The window's side of text items and answer fields.

#include "mainwindow/mainwindow.h"
#include "mainwindow/mainwindowform.h"
#include "mainwindow/editing/textfieldanswers.h"

#include <QAction>

namespace zt {

TextFieldAnswers &MainWindow::textFieldAnswers()
{
    // One window per process; the answers live as long as the process.
    static TextFieldAnswers answers;
    return answers;
}

bool MainWindow::isAbsPosText() const
{
    return m_form && m_form->actionSrc2 && m_form->actionSrc2->isChecked();
}

} // namespace zt
