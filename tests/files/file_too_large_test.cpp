// A user's file whose reading runs out of memory is refused by the reader
// of its kind with a message that names the file and says the file is too
// large: the program goes on, and nothing of the file is kept.

#include "alphabet/alphabet_file.h"
#include "app/shell_state.h"
#include "commands/script_file.h"
#include "project/font_host.h"
#include "project/kiv4_import.h"
#include "project/project_file.h"

#include "support/failing_allocations.h"
#include "support/test_env.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A project, an alphabet file, a script and a previous-format project, each
// with a text of 4 MB, read while no allocation of 8 MB or more is given
// (the text takes 16 MB in the tree).
TEST(FileTooLarge, EveryReaderOfAUsersFileSaysTheFileIsTooLarge)
{
    const std::string text(4 << 20, 'x');
    const wxString dir = testenv::MakeTempDir("too_large");
    const struct {
        const char* file;
        std::string content;
        std::function<bool(const wxString& path, wxString& error)> read;
        const char* told;  // %s: the path
    } cases[] = {
        {"big.kiv", "<kiv5><parameters><project><notes>" + text + "</notes></project></parameters></kiv5>",
         [](const wxString& path, wxString& error) {
             FontHost host;
             ProjectFileContents contents;
             ProjectFileReadContext context;
             context.host = &host;
             const bool read = ReadProjectFile(path, context, contents);
             error = contents.failure;
             return read;
         },
         "the file is too large to read in the memory there is: the file is not read"},
        {"big.dat", "<kivdata><block><alphabet>a</alphabet><notes>" + text + "</notes></block></kivdata>",
         [](const wxString& path, wxString& error) {
             SchemeLists lists;
             return ReadSchemesFile(path, false, lists, &error);
         },
         "The alphabet file '%s': the file is too large to read in the memory there is: the file is not read."},
        {"big.kvx", "<kvx><echo>" + text + "</echo></kvx>",
         [](const wxString& path, wxString& error) {
             std::vector<ScriptNode> commands;
             return ReadScriptFile(path, commands, error);
         },
         "Script big.kvx: the file is too large to read in the memory there is: the file is not read"},
        {"old.kiv", "<kiv producedby=\"kiv4.0\"><notes>" + text + "</notes></kiv>",
         [](const wxString& path, wxString& error) {
             ShellState shell;
             shell.FillCodePageTable();
             return IsKiv4ProjectFile(path, shell.m_charsetEncodingNames, error);
         },
         "%s: the file is too large to read in the memory there is: the file is not read"},
    };
    for (const auto& c : cases) {
        const wxString path = dir + "/" + c.file;
        testenv::WriteFile(path, c.content);
        wxString error;
        bool read = true;
        {
            FailingAllocations failing(8 << 20);
            EXPECT_NO_THROW(read = c.read(path, error)) << c.file;
            EXPECT_GT(failing.Refused(), 0u) << c.file;
        }
        EXPECT_FALSE(read) << c.file;
        EXPECT_EQ(error.utf8_string(), wxString::Format(c.told, path).utf8_string()) << c.file;
    }
}

}  // namespace
