#include "project/ui/project_change_scope.h"

#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <exception>

namespace {

std::unique_ptr<MyFrame::ShownProject> ShownNow(MyFrame& frame)
{
    auto shown = std::make_unique<MyFrame::ShownProject>();
    if (frame.ProjectLoaded())
        shown->name =
            frame.m_projectPath.empty() ? frame.m_project.title : wxFileName(frame.m_projectPath).GetFullName();
    shown->title = frame.GetTitle();
    if (const wxStatusBar* bar = frame.GetStatusBar()) {
        for (int field = 1; field <= 3 && field < bar->GetFieldsCount(); ++field)
            shown->status[field - 1] = bar->GetStatusText(field);
    }
    // A script's command in field 3 is the script's: the project's text is
    // what shows beside it.
    shown->status[2] = frame.StatusBesideScript();
    shown->keyWords = frame.m_keyWordsText->GetValue();
    shown->referenceCodes = frame.m_referenceCodesText->GetValue();
    return shown;
}

}  // namespace

MyFrame::ProjectChangeScope::ProjectChangeScope(MyFrame& frame)
    : m_frame(frame), m_exceptions(std::uncaught_exceptions()), m_shown(ShownNow(frame)), m_textFont(frame.m_textFont),
      m_projectFont(frame.m_projectFont), m_loaded(frame.m_projectLoaded),
      m_resultPagesCleared(frame.m_resultPagesCleared), m_keeper(frame)
{
}

MyFrame::ProjectChangeScope::~ProjectChangeScope()
{
    if (std::uncaught_exceptions() <= m_exceptions || !m_shown)
        return;
    // The failure is still unwinding: what the window showed is shown again
    // once it is over.
    PutBack();
    // A scope around this one, ended by the same failure, replaces it with
    // what showed before its own change.
    m_frame.m_restoredProject = std::move(m_shown);
}

void MyFrame::ProjectChangeScope::PutBack()
{
    m_keeper.Restore();
    m_frame.m_textFont = m_textFont;
    m_frame.m_projectFont = m_projectFont;
    m_frame.m_projectLoaded = m_loaded;
    m_shown->resultsCleared = m_frame.m_resultPagesCleared != m_resultPagesCleared;
}

void MyFrame::ProjectChangeScope::Revert()
{
    if (!m_shown)
        return;
    PutBack();
    const std::unique_ptr<ShownProject> shown = std::move(m_shown);
    m_frame.ShowProjectAsBefore(*shown);
}
