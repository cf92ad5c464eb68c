#pragma once
// The window's utilities: the classroom utilities (classroom.cpp: the
// calculator, the on-screen keyboard, the clock and map pages, the timeline
// pages), the classroom tools (classroomtools.cpp: the roulettes and the macro
// recorder), the title test manager and the submit-test script
// (testmanager.cpp) and the word list (wordslist.cpp). The window makes one at
// its start and its slots of the same names forward here.

#include <QCoreApplication>
#include <QPointer>
#include <QString>

#include <memory>

class QPixmap;
class QPoint;
class QToolButton;
class QWidget;

namespace zt {

class FlashWebUtil;
class UtilityHost;
struct UtilityPage;

class UtilityCommands {
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(zt::MainWindow)

public:
    explicit UtilityCommands(std::unique_ptr<UtilityHost> host);
    ~UtilityCommands();

    // The timeline commands are enabled only when the program tree holds
    // their pages; release closes the utility windows.
    void setupClassroomUtilities();
    void releaseClassroomUtilities();
    // The calculator of zt.ini's "calc"; the clock and the map unpacked anew
    // and shown in their one window ("Detail" frames of their own in tablet
    // mode); the timeline pages.
    void launchCalc();
    void launchClock();
    void showMapCR();
    void showTimeLine4();
    void showTimeLine5();
    // Starts the on-screen keyboard, detached, at every use; a program that
    // cannot be started does nothing.
    void launchFloatKeyb();
    // A dialog's keyboard button: in tablet mode, or forced, it gets
    // "Plovoucí klávesnice" as its default action with a 40 x 40 icon and
    // true comes back; otherwise false (the dialog hides it).
    bool setupFloatKeybButton(QToolButton *button, bool force);
    // The shown utility windows by their page's file name, joined by ",".
    QString utilityWindowsProbe() const;

    // A new roulette with the fields, parented to the parent given, shown
    // without waiting, at the screen point when one is given.
    static QWidget *showRoulette(int fields, QWidget *parent, const QPoint *at = nullptr);
    void showRouletteWindow();
    // "Zahájit nahrávání": a new macro recorder replaces the previous one and starts.
    void startMacroRec2();
    // "roulettes=" with each open roulette's state, "macroRec=" 1 while recording.
    QString classroomToolsProbe() const;

    // The title test manager, run modally and deleted; "Odeslání testu" on
    // the current page.
    void titleTestMan();
    void genSubmitTest();
    // A page rendered off-screen, as the preview dock loads it for a
    // thumbnail, scaled to fit the screen.
    static QPixmap pagePreviewPixmap(int pageId);

    // "Korpus": the word list dialog, made for each use, run modally and deleted.
    void wordsList();

    UtilityHost *host() const { return m_host.get(); }

private:
    void showUtilityPage(const UtilityPage &utility, QPointer<FlashWebUtil> &window);

    std::unique_ptr<UtilityHost> m_host;
    QPointer<FlashWebUtil> m_clockWindow;
    QPointer<FlashWebUtil> m_mapWindow;
    QPointer<FlashWebUtil> m_timeLine4Window;
    QPointer<FlashWebUtil> m_timeLine5Window;
};

} // namespace zt
