#pragma once
// A CoreHost for window-free tests: it records what the core says, answers
// yes/no questions from a queue and runs a hook on every yield (so a test can
// request a stop after N yields).

#include "app/core_host.h"

#include <deque>
#include <functional>
#include <vector>

class RecordingHost : public CoreHost {
public:
    void Yield() override
    {
        ++yields;
        if (onYield)
            onYield(yields);
    }
    void BeginBusy() override { ++busyDepth; }
    void EndBusy() override { --busyDepth; }
    void SetStatusText(const wxString& text, int field) override
    {
        if (field >= 0 && field < 4)
            status[field] = text;
    }
    void SetProgressText(const wxString& text) override { progress.push_back(text); }
    void SetProgressRange(int range) override { gaugeRange = range; }
    void SetProgressValue(int value) override { gaugeValue = value; }
    void HideProgress() override { gaugeHidden = true; }
    void SetResultText(const wxString& text) override { results.push_back(text); }
    void Message(const wxString& text) override { messages.push_back(text); }
    // The box's text in `messages`, what goes to the log in `logged`.
    void MessageWithLog(const wxString& text, const wxString& logText) override
    {
        logged.push_back(logText);
        Message(text);
    }
    bool AskYesNo(const wxString& question) override
    {
        questions.push_back(question);
        if (answers.empty())
            return false;
        bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    long yields = 0;
    std::function<void(long)> onYield;
    int busyDepth = 0;
    wxString status[4];
    std::vector<wxString> progress;
    std::vector<wxString> results;
    int gaugeRange = 0;
    int gaugeValue = 0;
    bool gaugeHidden = false;
    std::vector<wxString> messages;
    std::vector<wxString> logged;
    std::vector<wxString> questions;
    std::deque<bool> answers;
};
