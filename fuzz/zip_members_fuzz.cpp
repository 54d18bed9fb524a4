// The zip member reader on any bytes: the members File > Open offers
// (the toolkit's reader and the central directory read by ZipMemberFacts),
// then each offered member opened by its location and read to its end.

#include "app/zip_members.h"
#include "fuzz_support.h"
#include "projectdialogs/project_dialog_logic.h"

#include <wx/filename.h>
#include <wx/stream.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

std::string g_base;  // the archive files of this process, less a number
std::string g_path;  // the archive file of this input

void RemoveArchive()
{
    if (!g_path.empty())
        std::remove(g_path.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartToolkit();
    const char* tmp = std::getenv("TMPDIR");
    g_base = std::string(tmp && *tmp ? tmp : "/tmp") + "/tarvelo-fuzz-" + std::to_string(getpid());
    std::atexit(RemoveArchive);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each input is an archive of a name of its own, so that no archive
    // read before (whose catalogue the reader keeps while the file looks
    // unchanged) is taken for it.
    static unsigned long long inputs = 0;
    RemoveArchive();
    g_path = g_base + "-" + std::to_string(++inputs) + ".zip";
    FILE* file = std::fopen(g_path.c_str(), "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();
    const wxString archive = wxString::FromUTF8(g_path);
    wxArrayString locations;
    wxString error;
    if (!ZipTextMembers(archive, locations, error))
        return 0;
    for (const wxString& location : locations) {
        wxString path, member;
        if (!SplitZipMemberLocation(location, path, member) || path != archive)
            std::abort();  // an offered location names its archive and member
        std::unique_ptr<wxInputStream> stream = OpenZipMember(path, member);
        if (!stream)
            continue;
        // A member may inflate far beyond the input: read a bounded amount.
        char buffer[4096];
        for (size_t total = 0; total < (1u << 20) && stream->Read(buffer, sizeof buffer).LastRead() > 0;)
            total += stream->LastRead();
    }
    return 0;
}
