// The program's window for now: the "choose a work" step and a status line
// naming the chosen work. The design window with its four steps takes its
// place; until then this keeps the program usable end to end.
#pragma once

#include <QMainWindow>

namespace hozokko {

struct ApplicationState;
class WebComponents;
class WorkChooserPage;

class MainWindow : public QMainWindow {
public:
    MainWindow(ApplicationState& state, WebComponents& web);

    WorkChooserPage* chooser() const { return chooser_; }

private:
    ApplicationState& state_;
    WorkChooserPage* chooser_;
};

// The caption of the main window: the title and the program's version.
QString mainWindowCaption(const ApplicationState& state);

} // namespace hozokko
