#pragma once
// The current project as a change of project found it, kept while the change
// goes on, so that a change an exception ends (memory ran out) leaves the old
// project whole: its record, the symbol census, the compiled alphabet and
// scanner program, the ligature keys, the vocabulary's truncation mark, the
// project's file and folder.
//
// What the change may replace is copied when the keeper is made, except the
// record: that is taken when the change puts its new record in place
// (MyFrameCore::ReplaceProject hands the old one to the innermost keeper), so
// it is never copied. Putting the old project back only exchanges what is
// held and frees what the change made; it allocates nothing, so it is safe
// while an exception unwinds. A keeper that ends normally passes the record it
// holds on to the keeper around it (whose change is not over), or frees it.

#include "project/project.h"

#include <memory>

class MyFrameCore;

class ProjectKeeper {
public:
    explicit ProjectKeeper(MyFrameCore& core);
    // Puts the old project back when an exception ends the keeper's scope.
    ~ProjectKeeper();
    ProjectKeeper(const ProjectKeeper&) = delete;
    ProjectKeeper& operator=(const ProjectKeeper&) = delete;

    // Takes the record a change has just replaced (its first replacement
    // only: later ones replace what the change made); `old` is left empty.
    void KeepRecord(project& old) noexcept;
    bool HoldsRecord() const { return m_holdsRecord; }
    // The old project back in the core, whatever the change did meanwhile;
    // the unfinished vocabulary tree and the open input are released.
    void Restore() noexcept;
    bool Restored() const { return m_restored; }

private:
    struct Saved;
    MyFrameCore& m_core;
    ProjectKeeper* m_outer;
    int m_exceptions;
    std::unique_ptr<Saved> m_saved;
    project m_record;
    bool m_holdsRecord = false;
    bool m_restored = false;
};
