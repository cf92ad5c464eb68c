#pragma once
// What the generator dialogs need of the main window above them: the parent of
// their windows, the insertion of the picture and script items they build, the
// page shown again after they wrote rows, and the on-screen keyboard button.
// The main window installs its host at start-up; tests install a recorder.
// Without a host nothing can be inserted and the dialogs' runs fail cleanly.

#include <QMessageBox>
#include <QString>

class QGraphicsItem;
class QImage;
class QToolButton;
class QWidget;

namespace zt {

class GeneratorWindowHost {
public:
    virtual ~GeneratorWindowHost();
    // The main window; null while there is none.
    virtual QWidget *window() = 0;
    // A picture row centred in the view with its page item (displayMode 1: at
    // the picture's size); src is relative to the media base. Null when not
    // stored.
    virtual QGraphicsItem *insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image,
                                                   const QString &src, const QString &script,
                                                   const QString &name) = 0;
    // A 32 x 32 "script" row at the view centre holding the text; hidden and
    // without a page item when not visible. The new id, -1 when not stored.
    virtual int insertScriptItem(const QString &script, bool visible) = 0;
    // The current page shown again from its rows.
    virtual void showCurrentPage() = 0;
    // Gives the keyboard button its on-screen keyboard action; false when there
    // is none, and the caller hides the button.
    virtual bool setupFloatKeybButton(QToolButton *button, bool force) = 0;
};

void setGeneratorWindowHost(GeneratorWindowHost *host);
GeneratorWindowHost *generatorWindowHost();

// A message box of a generator over the top window, run as every modal box
// of the program.
void generatorMessage(QMessageBox::Icon icon, const QString &title, const QString &text);

// Sets up the button through the host, hiding it when there is no keyboard.
void setupGeneratorKeybButton(QToolButton *button);

} // namespace zt
