/*
 * Builds a small project on disk, runs the symbol scanner or a concordance builder of the
 * main-window core on it, and turns the result into plain values that tests can compare. Project
 * writes the texts, copies letters and rules into the frame's project and compiles the code
 * tables, so it comes before any scan or run; Alphabet only stores letters and has to precede it.
 * Line, Kwic and Cooccurrence share one path: reset the run, replace the target document, call the
 * builder, return the document as text. The builder's tally stays in count until the next run.
 */
#include "concordance_harness.h"

#include "concordance/result_documents.h"
#include "scanner/symbol_types.h"
#include "support/test_env.h"

#include <gtest/gtest.h>
#include <wx/xml/xml.h>

namespace conctest {

namespace {

// Walks the tree depth first. Text is copied as stored, without escaping, and any other node is
// written as an element, so an empty one still gets both an opening and a closing tag.
void AppendNode(const wxXmlNode* node, wxString& out)
{
    if (node->GetType() == wxXML_TEXT_NODE) {
        out << node->GetContent();
        return;
    }
    out << "<" << node->GetName();
    for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        out << " " << a->GetName() << "=\"" << a->GetValue() << "\"";
    out << ">";
    for (const wxXmlNode* c = node->GetChildren(); c; c = c->GetNext())
        AppendNode(c, out);
    out << "</" << node->GetName() << ">";
}

}  // namespace

// A null document and one without a root both give an empty string.
wxString DocumentText(const wxXmlDocument* doc)
{
    wxString out;
    if (doc && doc->GetRoot())
        AppendNode(doc->GetRoot(), out);
    return out;
}

// The frame is built from app and host, which the class declares before it and which therefore
// exist by then. The default codes hold 26 ones, one for each letter of the alphabet.
Harness::Harness()
    : frame(app, host),
      capitals("ABCDEFGHIJKLMNOPQRSTUVWXYZ"),
      smalls("abcdefghijklmnopqrstuvwxyz"),
      codes(wxString('1', 26))
{
    app.MakeTempPaths();
}

void Harness::Alphabet(const wxString& c, const wxString& s, const wxString& k)
{
    capitals = c;
    smalls = s;
    codes = k;
}

void Harness::Project(const std::vector<std::string>& texts, const Rules& r)
{
    rules = r;
    dir = testenv::MakeTempDir("conc");
    project& p = frame.m_project;
    p.urllist.clear();
    p.enc.clear();
    for (size_t i = 0; i < texts.size(); ++i) {
        // File names count from 1, so the first text becomes item1.txt. They are stored without a
        // folder, which is why m_projectDirectory is set below.
        wxString name = wxString::Format("item%zu.txt", i + 1);
        testenv::WriteFile(dir + "/" + name, texts[i]);
        p.urllist.Add(name);
        p.enc.Add("UTF8");
    }
    p.urlcount = static_cast<long>(p.urllist.size());
    p.capital = capitals;
    p.smaller = smalls;
    p.codings = codes;
    p.begin = rules.begin;
    p.end = rules.end;
    p.referoption = rules.begin.empty();  // true: references off
    p.begincomment = rules.begincomment;
    p.endcomment = rules.endcomment;
    p.commentsOn = !rules.begincomment.empty();
    p.eol = rules.eol;
    p.join = rules.join;
    p.endhyphen = rules.endhyphen;
    frame.m_projectDirectory = dir;
    // A failed assertion leaves this method only; the calling test carries on.
    ASSERT_TRUE(frame.Create_code_tablesKPM(p));
}

void Harness::AddMissingItem(const wxString& name)
{
    // No file is written for the name. Project empties the lists, so this call belongs after it,
    // and the count has to be brought up to date here.
    frame.m_project.urllist.Add(name);
    frame.m_project.enc.Add("UTF8");
    frame.m_project.urlcount = static_cast<long>(frame.m_project.urllist.size());
}

std::vector<Symbol> Harness::StreamSymbols(size_t limit)
{
    std::vector<Symbol> out;
    if (!frame.BeginSymbolScan())
        return out;
    long pos = frame.m_ringStart;
    while (out.size() < limit) {
        // The symbol is stored before the test for the end, so a complete stream has the final end
        // as its last entry. If the limit is reached first, that entry is absent.
        out.push_back({frame.RingText(pos), frame.RingType(pos), frame.RingReference(pos)});
        if (frame.RingType(pos) == CODE_FINAL_EOF)
            break;
        frame.ConsumeSymbol(pos);
    }
    frame.EndSymbolScan();
    return out;
}

void Harness::SetUpRun()
{
    // The options are read first, since both context widths come from them. The right side gets
    // what the left half leaves over: 20 gives 10 and 10.
    frame.gettheoptions();
    frame.m_maxReferenceWidth = 0;
    frame.m_stopRequested = false;
    frame.m_leftContextChars = static_cast<int>(frame.m_optContext / 2);
    frame.m_rightContextChars = static_cast<int>(frame.m_optContext - frame.m_optContext / 2);
    count = 0;
}

wxArrayString Harness::SplitKeys(const wxString& text)
{
    wxArrayString words;
    frame.GetLineOfWords(text, words);
    return words;
}

namespace {

wxArrayLong Positions(size_t n)
{
    wxArrayLong numbers;
    for (size_t i = 0; i < n; ++i)
        numbers.Add(static_cast<long>(i));
    return numbers;
}

}  // namespace

wxString Harness::Line(const wxString& group, const wxString& mode, const wxString& keyText, bool index)
{
    SetUpRun();
    resultdoc::Replace(frame.m_concordanceDoc, index ? resultdoc::kLineIndex : resultdoc::kLineConcordance);
    wxArrayString keys = SplitKeys(keyText);
    frame.lineConcordance(group, mode, keys, Positions(keys.size()), false, index, count, true);
    return DocumentText(frame.m_concordanceDoc);
}

wxString Harness::Kwic(const wxString& group, const wxString& mode, const wxString& keyText, bool index)
{
    SetUpRun();
    resultdoc::Replace(frame.m_concordanceDoc, index ? resultdoc::kKwicIndex : resultdoc::kKwicConcordance);
    wxArrayString keys = SplitKeys(keyText);
    frame.kwicConcordance(frame.m_concordanceDoc, group, mode, keys, Positions(keys.size()), false, index, count,
                          true);
    return DocumentText(frame.m_concordanceDoc);
}

wxString Harness::Cooccurrence(const wxString& first, int gap, const wxString& second, bool equals)
{
    SetUpRun();
    resultdoc::Replace(frame.m_cooccurrenceDoc, resultdoc::kKwicConcordance);
    // The builder takes its request as three keys: word, gap as text, word. They are added
    // directly and not split, so each stays a single key.
    wxArrayString keys;
    keys.Add(first);
    keys.Add(wxString::Format("%d", gap));
    keys.Add(second);
    frame.kwicConcordance(frame.m_cooccurrenceDoc, equals ? "collocateequality" : "collocate", "word", keys,
                          Positions(3), false, false, count, false);
    return DocumentText(frame.m_cooccurrenceDoc);
}

}  // namespace conctest
