#pragma once
// The current project as a change of project found it, kept while the change
// goes on, so that a change an exception ends (memory ran out) leaves the old
// project whole: its record, the symbol census, the compiled alphabet and
// scanner program, the ligature keys, the vocabulary's truncation mark, the
// project's file and folder.
//
// The large parts are never copied: the record is taken when the change puts
// its new record in place (MyFrameCore::ReplaceProject), the scanner program
// and its tables when the change compiles an alphabet, the census when it
// starts a new one (ReplacedScannerState), each handed to the innermost
// keeper the first time. The small parts (the alphabet's tables, the
// ligature keys, paths) are copied when the keeper is made. Putting the old
// project back only exchanges what is held and frees what the change made; it
// allocates nothing, so it is safe while an exception unwinds. A keeper that
// ends normally passes what it holds on to the keeper around it (whose
// change is not over), or frees it.

#include "project/project.h"
#include "scanner/scanner_state.h"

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
    ReplacedScannerState m_scanner;
    project m_record;
    bool m_holdsRecord = false;
    bool m_restored = false;
};
