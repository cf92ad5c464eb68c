#pragma once
// The Generate commands of the main window: the generator dialogs that turn
// items of the current page into exercises, the solution switch, the
// text-field tool (generators.cpp) and the exercise configurators of the
// "Generovat" menu (exercises.cpp). The window keeps one, made on first use,
// and its slots of the same names forward here.

#include <QCoreApplication>

#include <memory>

namespace zt {

class DropField;
class GenerateHost;

class GenerateCommands {
    // The texts keep the window's translation context.
    Q_DECLARE_TR_FUNCTIONS(zt::MainWindow)

public:
    explicit GenerateCommands(std::unique_ptr<GenerateHost> host);
    ~GenerateCommands();

    void genDropField();
    void genRandomVisible();
    void genCyclicItems();
    void genSelectOne();
    void genSolSwitch();
    void genSingleChoiceImageItem();
    void insTextField();

    // The solution switch on the current page: the visible show button and the
    // hidden hide button, each script naming both. All or nothing: false, with
    // nothing kept, when the store refuses a row or a script.
    bool insertSolutionSwitch(int *showId, int *hideId);

    // Drag and drop and symbol switching stay open beside the page while the
    // teacher selects items and delete themselves when closed; the shutter
    // runs modally.
    void genDragAndDrop();
    void genDragAndDropMap();
    void genSymbolSelect();
    void insShield();

private:
    std::unique_ptr<GenerateHost> m_host;
    // "Drop pole", made on its first use as the window's child and kept until
    // the window goes.
    DropField *m_dropField = nullptr;
};

} // namespace zt
