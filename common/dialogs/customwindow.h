#pragma once
// The program's own window frame: a frameless dialog with its own title bar
// (menu icon, title, minimise, maximise and close buttons) that hosts one content
// widget, as a rule a dialog, and ends with that dialog's result. Tablet mode runs
// every modal dialog in one (execInCustomWindow); detail windows and the browser
// use non-modal ones.

#include <QDialog>
#include <QList>
#include <QPointer>

class QHBoxLayout;
namespace Ui {
class CustomWindow;
}

class CustomWindow : public QDialog {
    Q_OBJECT
public:
    // unlisted keeps the frame out of the list that setAllVisible walks; the modal
    // runner passes true, non-modal users false.
    CustomWindow(QWidget *parent, bool unlisted);
    ~CustomWindow() override;

    // Puts the content below the title bar and the title into the title label.
    // A dialog content's finished, accepted and rejected end the frame the same
    // way on the next pass of the event loop. Called once, before showing.
    void setContent(QWidget *content, const QString &title);
    // Which title-bar buttons show: 0 none, 1 only close, 2 no menu icon, 3 no
    // minimise and maximise, 4 no maximise and full screen, 5 no maximise, 6 no
    // minimise (maximise with its maximise icon), any other value all four.
    // Modes 0 to 6 only hide.
    void setButtonMode(int mode);
    QWidget *content() const { return m_content; }

    // Shows or hides every listed frame.
    static void setAllVisible(bool visible);

protected:
    bool event(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

protected slots:
    void moveWindow(QMouseEvent *event);

private slots:
    void maximizeBtnClicked();
    void minimizeBtnClicked();

private:
    Ui::CustomWindow *ui = nullptr;
    QPointer<QWidget> m_content;
    QHBoxLayout *contentLayout = nullptr;
    int dragOffsetX = 0;
    int dragOffsetY = 0;
    int buttonMode = 7;
    bool dragging = false;
    bool contentIsDialog = false;

    static QList<CustomWindow *> frameList;
};
