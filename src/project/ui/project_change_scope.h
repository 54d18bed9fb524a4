#pragma once
// The scope of a change of project on the main window (see
// MyFrame::ProjectChangeScope in myframe.h): made where a command may change
// the project, before anything of the project changes; scopes nest. When an
// exception ends it, the old project is back in the core at once and what the
// window showed of it waits in m_restoredProject for RanOutOfMemory. A
// change that finds it cannot be kept (its project file cannot be written)
// puts the old project back itself, with Revert.

#include "app/ui/myframe.h"
#include "project/project_keeper.h"

#include <wx/font.h>

#include <memory>

class MyFrame::ProjectChangeScope {
public:
    explicit ProjectChangeScope(MyFrame& frame);
    ~ProjectChangeScope();
    ProjectChangeScope(const ProjectChangeScope&) = delete;
    ProjectChangeScope& operator=(const ProjectChangeScope&) = delete;

    // The old project back in the core and on the window, as it showed
    // before the change; the change is over.
    void Revert();

private:
    // The core's part and the fonts back; nothing here allocates.
    void PutBack();
    MyFrame& m_frame;
    int m_exceptions;
    std::unique_ptr<ShownProject> m_shown;
    wxFont* m_textFont;
    wxFont m_projectFont;
    bool m_loaded;
    long m_resultPagesCleared;
    // Made last, once the window's part is kept.
    ProjectKeeper m_keeper;
};
