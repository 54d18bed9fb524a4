#include "commands/script_writer.h"

#include "commands/script_new.h"

#include "output/escapers.h"
#include "files/output_file.h"
#include "scanner/kpm.h"

namespace {

const wxString kEnd = "\r\n";

class ScriptLines {
public:
    void Line(const wxString& line) { text_ << line << kEnd; }
    // <tag>value</tag>, the value as it stands.
    void Raw(const wxString& tag, const wxString& value) { Line("<" + tag + ">" + value + "</" + tag + ">"); }
    // <tag>value</tag>, the value escaped.
    void Text(const wxString& tag, const wxString& value) { Raw(tag, StringToXML(value)); }
    const wxString& Result() const { return text_; }

private:
    wxString text_;
};

// The settings that differ from what the script reader takes when they are
// left out. The letters and the font's character set are always written: the
// reader takes them from an entry of whatever alphabet list the running
// program has.
void WriteSettings(ScriptLines& out, const project& p, const ScriptWriterFont& font)
{
    const ScriptProjectSpec reader;
    out.Raw("charset", wxString::Format("%d", p.charset));
    if (font.face.CmpNoCase(reader.faceName) != 0)
        out.Text("fontname", font.face);
    if (font.pointSize != reader.pointSize)
        out.Raw("size", wxString::Format("%d", font.pointSize));
    if (font.bold)
        out.Raw("bold", "True");
    if (font.italic)
        out.Raw("italic", "True");
    if (font.strikethrough)
        out.Raw("strikethru", "True");
    if (font.underline)
        out.Raw("underline", "True");
    if (p.buildvocabcheck != reader.buildVocabulary)
        out.Raw("buildvocabcheck", "0");
    if (p.capitaloption != reader.mergeCase)
        out.Raw("capitaloption", "separate");
    if (p.alphabet.CmpNoCase(reader.alphabet) != 0)
        out.Text("alphabet", p.alphabet);
    out.Text("capital", p.capital);
    out.Text("smaller", p.smaller);
    out.Text("codings", p.codings);
    if (p.referoption != reader.referencesOff)
        out.Raw("referoption", "type1");
    const auto unlessReaders = [&out](const char* tag, const wxString& value, const wxString& readers) {
        if (value != readers)
            out.Text(tag, value);
    };
    unlessReaders("begin", p.begin, reader.begin);
    unlessReaders("end", p.end, reader.end);
    unlessReaders("eol", p.eol, reader.eol);
    unlessReaders("join", p.join, reader.join);
    unlessReaders("endhyphen", p.endhyphen, reader.endhyphen);
    if (!p.rmcontext.empty())  // comments on; the reader's default is off
        out.Text("rmcontext", p.rmcontext);
    unlessReaders("begincomment", p.begincomment, reader.beginComment);
    unlessReaders("endcomment", p.endcomment, reader.endComment);
}

void WriteReferenceRows(ScriptLines& out, project& p)
{
    if (p.refMaxLength[static_cast<int>('L')] == 0)
        p.refMaxLength[static_cast<int>('L')] = static_cast<int>(p.maxdigits);
    for (int letter = 'A'; letter <= 'Z'; ++letter) {
        if (p.refInUse[letter] <= 0)
            continue;
        out.Line(wxString::Format("<row><symbol>%c", letter) + "</symbol><maxlength>" +
                 wxString::Format("%d", p.refMaxLength[letter]) + "</maxlength><value>" +
                 StringToXML(p.refValue[letter]) + "</value><meaning>" + StringToXML(p.refMeaning[letter]) +
                 "</meaning></row>");
    }
}

}  // namespace

wxString ProjectScriptText(project& p, const ScriptWriterFont& font)
{
    ScriptLines out;
    out.Line("<kvx>");
    out.Line("<new project=\"" + StringToXML(p.title) + ".kiv\">");
    for (size_t i = 0; i < p.urllist.size(); ++i) {
        // Web addresses are written as "url", files as "filepath"; an item
        // read in another encoding than UTF-8 says which.
        wxString item = p.urllist[i];
        const bool web = IsWebAddress(item);
        if (item.Lower().StartsWith("file:"))
            item = FileUriToPath(item);  // the script reader takes a path
        const wxString tag = web ? "url" : "filepath";
        const wxString enc = i < p.enc.size() ? p.enc[i] : wxString("UTF8");
        wxString start = "<" + tag;
        if (!enc.empty() && enc != "UTF8")
            start << " enc=\"" << StringToXML(enc) << "\"";
        out.Line(start + ">" + StringToXML(item) + "</" + tag + ">");
    }
    WriteSettings(out, p, font);
    WriteReferenceRows(out, p);
    out.Line("</new>");
    out.Line("</kvx>");
    out.Line("");
    return out.Result();
}

bool WriteProjectScript(const wxString& path, project& p, const ScriptWriterFont& font)
{
    const wxString text = ProjectScriptText(p, font);
    OutputFile file(path);
    if (!file.IsOpen())
        return false;
    file.Write(text);
    return file.Commit();
}
