/*
 * Collects what a script says about a new project into one ScriptProjectSpec, without touching any
 * file or the open project. CollectNewProject settles the project's path, lays down the "English"
 * letters as a base, then goes through the children in order, each adding an item or a reference
 * or overwriting a setting. TextFileProject fills the same value for a single text file. Both
 * start from a fresh spec, so nothing carries over from an earlier command, and the message
 * functions word the failures for the script's user.
 */
#include "commands/script_new.h"

#include "app/encodings.h"
#include "commands/script_rules.h"

#include <wx/filename.h>
#include <wx/fontenc.h>
#include <wx/intl.h>

#include <string>
#include <unordered_set>

int FindAlphabet(const SchemeLists& schemes, const wxString& name)
{
    for (size_t i = 0; i < schemes.names.size(); ++i)
        if (SameAnyCase(schemes.names[i], name))
            return static_cast<int>(i);
    return -1;
}

void TakeAlphabet(const SchemeLists& schemes, int index, ScriptProjectSpec& spec)
{
    // `index` is used unchecked, so callers rule out -1 first. The alphabet's name is not set
    // here; spec.alphabet is left to the caller.
    spec.capital = schemes.capitals[index];
    spec.smaller = schemes.smalls[index];
    spec.codings = schemes.codings[index];
    spec.hint = schemes.hints[index];
    spec.notes = schemes.notes[index];
}

int ScriptFontEncoding(const ScriptProjectSpec& spec)
{
    const int hinted = EncodingValueByName(HintEncodingName(spec.hint), wxFONTENCODING_DEFAULT);
    // The hint's encoding is tried first and kept if it has the number asked for; the number alone
    // decides only when the two disagree. A negative number means that none was given.
    if (spec.charset < 0 || GetCharsetNumber(hinted) == spec.charset)
        return hinted;
    return EncodingOfCharset(spec.charset, wxFONTENCODING_DEFAULT);
}

wxString MissingAlphabetMessage(const SchemeLists& schemes, const wxString& name)
{
    wxString text = wxString(_("Can't find alphabet named")) + " " + name;
    // One alphabet in the list is named in the message and an empty list gets its own sentence;
    // with two or more, the first sentence stands alone.
    if (schemes.size() == 1)
        text << " " << _("Only alphabet") << " " << schemes.names[0] << " "
             << _("available - not running an installed kiv5 !");
    else if (schemes.size() == 0)
        text << " " << _("No alphabets found - no kiv5.dat file ?");
    return text;
}

namespace {

wxString ScriptStopsAfter(const wxString& message)
{
    return message + "\n" + _("terminating the script");
}

}  // namespace

wxString BackupNotWrittenMessage(const wxString& path, const wxString& couldNotWrite)
{
    return ScriptStopsAfter(couldNotWrite + "\n" +
                            wxString::Format(_("%s is kept as it is: no new project is made."), path));
}

wxString ProjectNotMadeMessage(const wxString& current)
{
    return ScriptStopsAfter(
        current.empty() ? wxString(_("No new project is made."))
                        : wxString::Format(_("No new project is made: %s stays the current project."), current));
}

namespace {

wxString Absolute(const wxString& text, const wxString& cwd)
{
    wxFileName name(text);
    // Environment variables are not among the flags, so a "$" in a file name stays as it is
    // written.
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_TILDE | wxPATH_NORM_ABSOLUTE, cwd);
    return name.GetFullPath();
}

// An item listed twice (the same text, letter case counted) is taken once,
// where it was first listed; `listed` holds the items taken so far.
void AddItem(ScriptProjectSpec& spec, std::unordered_set<std::wstring>& listed, const wxString& item,
             const wxString& encoding)
{
    // The comparison is made on the resolved item, so "a.txt" and "./a.txt" are one. The repeat's
    // encoding is dropped with it, which keeps items and encodings the same length, matched by
    // index.
    if (!listed.insert(item.ToStdWstring()).second)
        return;
    spec.items.push_back(item);
    spec.encodings.push_back(encoding);
}

// The script writer writes web addresses as `filepath` too: such a path is
// taken as the web address it is.
bool IsWebAddress(const wxString& text)
{
    const wxString lower = text.Lower();
    return lower.StartsWith("http://") || lower.StartsWith("https://") || lower.StartsWith("ftp://");
}

bool IsTrue(const wxString& text)
{
    return SameAnyCase(text, "True");
}

// A reference row nested as the script writer writes it.
void AddRow(const ScriptNode& row, ScriptProjectSpec& spec)
{
    wxString symbol, value, meaning;
    bool hasSymbol = false;
    for (const ScriptNode& part : row.children) {
        const wxString key = part.name.Lower();
        if (key == "symbol") {
            symbol = part.text;
            hasSymbol = true;
        } else if (key == "value") {
            value = part.text;
        } else if (key == "meaning") {
            meaning = part.text;
        }
    }
    if (!hasSymbol)
        return;
    // Rows line up whatever single children came before them.
    const size_t n = spec.symbols.size();
    // Missing places are filled with empty texts first. After two single symbols and one value, n
    // is 2: values grows from one entry to two, and this row's value then lands at index 2, beside
    // its symbol.
    while (spec.values.size() < n)
        spec.values.push_back(wxString());
    while (spec.meanings.size() < n)
        spec.meanings.push_back(wxString());
    spec.symbols.push_back(symbol);
    if (spec.values.size() == n)
        spec.values.push_back(value);
    if (spec.meanings.size() == n)
        spec.meanings.push_back(meaning);
}

// Children that set the font, the letters or the scanning rules.
bool ApplySetting(const wxString& key, const wxString& text, ScriptProjectSpec& spec)
{
    // Switches differ in what they take as on: bold and its like need "True", buildvocabcheck
    // takes all but an empty text and "0", and capitaloption merges unless told "separate". For
    // the size, "12pt" gives 12, "big" gives 8 and "0" is raised to 1.
    if (key == "facename" || key == "fontname")
        spec.faceName = text;
    else if (key == "charset")
        spec.charset = static_cast<int>(LeadingNumber(text, -1, 0, 255));
    else if (key == "size")
        spec.pointSize = static_cast<int>(LeadingNumber(text, 8, 1, 1638));
    else if (key == "bold")
        spec.bold = IsTrue(text);
    else if (key == "italic")
        spec.italic = IsTrue(text);
    else if (key == "underline")
        spec.underline = IsTrue(text);
    else if (key == "strikethru")
        spec.strikethrough = IsTrue(text);
    else if (key == "buildvocabcheck")
        spec.buildVocabulary = !text.empty() && text != "0";
    else if (key == "capitaloption")
        spec.mergeCase = !SameAnyCase(text, "separate");
    else if (key == "referoption")
        spec.referencesOff = SameAnyCase(text, "none");
    else if (key == "rmcontext")
        spec.commentsOn = !text.empty();
    else if (key == "capital")
        spec.capital = text;
    else if (key == "smaller")
        spec.smaller = text;
    else if (key == "codings")
        spec.codings = text;
    else if (key == "begin")
        spec.begin = text;
    else if (key == "end")
        spec.end = text;
    else if (key == "eol")
        spec.eol = text;
    else if (key == "join")
        spec.join = text;
    else if (key == "endhyphen")
        spec.endhyphen = text;
    else if (key == "begincomment")
        spec.beginComment = text;
    else if (key == "endcomment")
        spec.endComment = text;
    else
        return false;
    return true;
}

}  // namespace

bool ScriptItemPath(const wxString& text, const wxString& cwd, const wxString& paths, wxString& item)
{
    // With `cwd` /home/u/work, "../texts/a.txt" becomes /home/u/texts/a.txt for "full" and a.txt
    // for "none". On false `item` keeps its old value.
    const wxString absolute = Absolute(text, cwd);
    if (SameAnyCase(paths, "full"))
        item = absolute;
    else if (paths == "none")
        item = wxFileName(absolute).GetFullName();
    else
        return false;
    return true;
}

bool CollectNewProject(const ScriptNode& command, const wxString& cwd, const SchemeLists& schemes,
                       ScriptProjectSpec& spec, wxString& error)
{
    spec = ScriptProjectSpec();
    spec.projectFile.clear();
    const wxString project = command.Attribute("project", "Project1.kiv");
    // The default name stands in only for a missing attribute; an empty one, or a path ending in a
    // separator, has no name and fails here.
    if (wxFileName(project).GetName().empty()) {
        error = project + " " + _("is not OK");
        return false;
    }
    const wxFileName file(Absolute(project, cwd));
    // An extension the script gave is replaced: "work/Letters.xml" under /home/u becomes
    // /home/u/work/Letters.kiv, with the title Letters.
    spec.projectFile = file.GetPathWithSep() + file.GetName() + ".kiv";
    spec.title = file.GetName();
    spec.mode = command.Attribute("mode");
    const wxString paths = command.Attribute("paths", "full");

    // These letters come before the children are read, so that a script naming no alphabet, or one
    // not in the list, still has a set to work with.
    const int english = FindAlphabet(schemes, "English");
    if (english >= 0)
        TakeAlphabet(schemes, english, spec);
    bool alphabetGiven = false;
    std::unordered_set<std::wstring> listed;
    // Order counts: an `alphabet` found in the list overwrites the letters and codings set by
    // earlier children, while a `capital` or `smaller` after it replaces the alphabet's own.
    for (const ScriptNode& child : command.children) {
        const wxString key = child.name.Lower();
        const wxString& text = child.text;
        if (key == "filepath" || key == "url") {
            wxString item = text;
            // A web address must not go through ScriptItemPath, which would resolve it as a file
            // under `cwd`. It is kept whole for "full" and "none" alike.
            const bool web = key == "url" || IsWebAddress(text);
            const bool taken = web ? SameAnyCase(paths, "full") || paths == "none"
                                   : ScriptItemPath(text, cwd, paths, item);
            if (!text.empty() && taken)
                AddItem(spec, listed, item, child.Attribute("enc", "UTF8"));
        } else if (key == "alphabet") {
            spec.alphabet = text;
            alphabetGiven = true;
            const int found = FindAlphabet(schemes, text);
            if (found >= 0)
                TakeAlphabet(schemes, found, spec);
        } else if (key == "symbol") {
            spec.symbols.push_back(text);
        } else if (key == "value") {
            spec.values.push_back(text);
        } else if (key == "meaning") {
            spec.meanings.push_back(text);
        } else if (key == "row") {
            AddRow(child, spec);
        } else {
            ApplySetting(key, text, spec);  // others (hint, notes, ...) are passed over
        }
    }
    // Letters from "English" or from the script's own `capital` are enough, even when the alphabet
    // named is unknown. With no letters, the message names the alphabet the script asked for, or
    // "English" if it asked for none.
    if (spec.capital.empty() && (!alphabetGiven || FindAlphabet(schemes, spec.alphabet) < 0)) {
        error = MissingAlphabetMessage(schemes, alphabetGiven ? spec.alphabet : wxString("English"));
        return false;
    }
    return true;
}

void TextFileProject(const wxString& absolutePath, const wxString& paths, const wxString& encoding,
                     const SchemeLists& schemes, ScriptProjectSpec& spec)
{
    spec = ScriptProjectSpec();
    const wxFileName file(absolutePath);
    spec.projectFile = file.GetPathWithSep() + file.GetName() + ".kiv";
    spec.projectFileChosen = true;
    spec.title = file.GetName();
    spec.useTextFont = true;
    // Only the exact "full" keeps the path; other values give the bare name, where ScriptItemPath
    // refuses those it does not know.
    spec.items.push_back(paths == "full" ? absolutePath : file.GetFullName());
    spec.encodings.push_back(encoding);
    int index = FindAlphabet(schemes, "English");
    if (index < 0 && schemes.size() > 0)
        index = 0;
    // With an empty list the letters stay empty and spec.alphabet keeps its default; no error is
    // reported from here.
    if (index >= 0) {
        spec.alphabet = schemes.names[index];
        TakeAlphabet(schemes, index, spec);
    }
}
