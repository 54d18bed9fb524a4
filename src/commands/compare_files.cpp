#include "commands/compare_files.h"

#include "app/myframe_core.h"
#include "scanner/text_decoder.h"

#include <wx/strconv.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <algorithm>
#include <string>

namespace {

bool ReadBytes(const wxString& path, std::string& bytes)
{
    if (!wxFileName::FileExists(path))
        return false;
    wxLogNull quiet;
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0)
        return false;
    bytes.resize(static_cast<size_t>(length));
    return length == 0 || file.Read(bytes.data(), bytes.size()) == bytes.size();
}

// Code points of `bytes` through `conv`; false when they do not decode.
bool DecodeWith(const wxMBConv& conv, const char* data, size_t size, std::u32string& text)
{
    if (size == 0)
        return true;
    const size_t length = conv.ToWChar(nullptr, 0, data, size);
    if (length == wxCONV_FAILED)
        return false;
    std::wstring wide(length, L'\0');
    if (conv.ToWChar(wide.data(), length, data, size) == wxCONV_FAILED)
        return false;
    text.assign(wide.begin(), wide.end());
    return true;
}

// The text of a file as code points: a byte-order mark selects UTF-8,
// UTF-16 or UTF-32; without one the text is UTF-8, and a byte that is not
// part of valid UTF-8 is its ISO-8859-1 character, so a stray byte costs
// only its own place (embedded NULs kept).
std::u32string Decode(const std::string& bytes)
{
    struct Mark {
        const char* bom;
        size_t length;
        const wxMBConv* conv;  // null for UTF-8
    };
    static const wxMBConvUTF32LE utf32le;
    static const wxMBConvUTF32BE utf32be;
    static const wxMBConvUTF16LE utf16le;
    static const wxMBConvUTF16BE utf16be;
    static const Mark marks[] = {
        {"\xFF\xFE\0\0", 4, &utf32le}, {"\0\0\xFE\xFF", 4, &utf32be}, {"\xEF\xBB\xBF", 3, nullptr},
        {"\xFF\xFE", 2, &utf16le},     {"\xFE\xFF", 2, &utf16be},
    };
    std::u32string text;
    size_t start = 0;
    for (const Mark& m : marks)
        if (bytes.compare(0, m.length, m.bom, m.length) == 0) {
            if (!m.conv)
                start = m.length;
            else if (DecodeWith(*m.conv, bytes.data() + m.length, bytes.size() - m.length, text))
                return text;
            break;
        }
    const std::vector<int32_t> codes = TextDecoder::DecodeUtf8OrLatin1(bytes.substr(start));
    return std::u32string(codes.begin(), codes.end());
}

}  // namespace

int CompareTextFiles(const wxString& first, const wxString& second)
{
    std::string a, b;
    if (!ReadBytes(first, a))
        return -1;
    if (!ReadBytes(second, b))
        return -2;
    const std::u32string ta = Decode(a), tb = Decode(b);
    const size_t common = std::min(ta.size(), tb.size());
    for (size_t i = 0; i < common; ++i)
        if (ta[i] != tb[i])
            return static_cast<int>(i + 1);
    if (ta.size() == tb.size())
        return 0;
    return static_cast<int>(common + 1);
}

bool ListFolderFiles(const wxString& folder, wxArrayString& names)
{
    names.clear();
    if (!wxFileName::DirExists(folder))
        return false;
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return false;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        names.push_back(name);
    names.Sort();  // wxString comparison: code-point order
    return true;
}

bool IsSingleFolderName(const wxString& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    for (wxUniChar c : name)
        if (wxFileName::GetPathSeparators().Find(c) != wxNOT_FOUND)
            return false;
    return true;
}

// ---------------------------------------------------------------- the frame's operations

int MyFrameCore::Compare2Files(const wxString& first, const wxString& second)
{
    return CompareTextFiles(first, second);
}

void MyFrameCore::compareallfiles(const wxString& referenceFolder, const wxString& testFolder, bool checkFileCount)
{
    wxArrayString reference, test;
    const bool haveReference = ListFolderFiles(referenceFolder, reference);
    const bool haveTest = ListFolderFiles(testFolder, test);
    if (!haveReference || !haveTest) {
        for (const wxString& folder : {referenceFolder, testFolder})
            if (!wxFileName::DirExists(folder))
                m_host->Message(wxString::Format(_("Folder %s not found: nothing compared"), folder));
        return;
    }
    for (const wxString& name : reference) {
        const wxString refPath = referenceFolder + wxFileName::GetPathSeparator() + name;
        const wxString testPath = testFolder + wxFileName::GetPathSeparator() + name;
        const bool inTest = std::binary_search(test.begin(), test.end(), name);  // both lists are sorted
        const int result = inTest ? Compare2Files(refPath, testPath) : -2;
        if (result != 0)
            m_host->Message(
                wxString::Format("f1=%s/%s,f2=%s/%s,result=%d", referenceFolder, name, testFolder, name, result));
    }
    if (!checkFileCount)
        return;
    for (const wxString& name : test)
        if (!std::binary_search(reference.begin(), reference.end(), name)) {
            m_host->Message(wxString(_("too many files in dir ")) + testFolder);
            break;
        }
}
