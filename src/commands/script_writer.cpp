#include "commands/script_writer.h"

#include "output/escapers.h"
#include "output/output_file.h"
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

// The settings that differ from the defaults a new project starts with.
void WriteSettings(ScriptLines& out, const project& p, const ScriptWriterFont& font)
{
    if (p.charset != 0)
        out.Raw("charset", wxString::Format("%d", p.charset));
    if (font.face.CmpNoCase("Courier New") != 0)
        out.Text("fontname", font.face);
    if (font.strikethrough)
        out.Raw("strikethru", "True");
    if (font.underline)
        out.Raw("underline", "True");
    if (!p.buildvocabcheck)
        out.Raw("buildvocabcheck", "0");
    if (!p.capitaloption)
        out.Raw("capitaloption", "separate");
    if (p.alphabet.CmpNoCase("English") != 0)
        out.Text("alphabet", p.alphabet);
    if (p.capital != "ABCDEFGHIJKLMNOPQRSTUVWXYZ-'")
        out.Text("capital", p.capital);
    if (p.smaller != "abcdefghijklmnopqrstuvwxyz-'")
        out.Text("smaller", p.smaller);
    if (p.codings != "1111111111111111111111111133")
        out.Text("codings", p.codings);
    if (!p.referoption)
        out.Raw("referoption", "type1");
    if (p.begin != "<")
        out.Text("begin", p.begin);
    if (p.end != ">")
        out.Text("end", p.end);
    if (p.eol != "/")
        out.Text("eol", p.eol);
    if (!p.join.empty())
        out.Text("join", p.join);
    if (!p.endhyphen.empty())
        out.Text("endhyphen", p.endhyphen);
    if (!p.rmcontext.empty())
        out.Text("rmcontext", p.rmcontext);
    if (p.begincomment != "((")
        out.Text("begincomment", p.begincomment);
    if (p.endcomment != "))")
        out.Text("endcomment", p.endcomment);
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
