#pragma once
// What the generator dialogs ask of the main window (GeneratorWindowHost). The
// window makes one as its child; it is installed while it lives.

#include "scripting/generators/generatorwindowhost.h"

#include <QObject>

namespace zt {

class MainWindow;

class MainWindowGeneratorHost : public QObject, public GeneratorWindowHost {
    Q_OBJECT
public:
    explicit MainWindowGeneratorHost(MainWindow *window);
    ~MainWindowGeneratorHost() override;

    QWidget *window() override;
    QGraphicsItem *insertImageItemAtCenter(QWidget *parent, int displayMode, const QImage &image, const QString &src,
                                           const QString &script, const QString &name) override;
    int insertScriptItem(const QString &script, bool visible) override;
    void showCurrentPage() override;
    bool setupFloatKeybButton(QToolButton *button, bool force) override;

private:
    MainWindow *m_window;
};

} // namespace zt
