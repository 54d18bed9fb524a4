// The script commands of the analysis pages: they set the page controls as
// a user would and call the same drivers as the page buttons.

#include "commands/ui/script_runner.h"

#include "app/ui/myframe.h"
#include "commands/script_rules.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

namespace {

// Index of `value` (any case) among `names`, or -1.
int IndexAnyCase(const wxString& value, std::initializer_list<const char*> names)
{
    int i = 0;
    for (const char* name : names) {
        // The first matching name wins, and its position is the result: callers list the names in
        // the order of the control's entries, so "anykey" among "keys", "anykey", "phrase" gives
        // 1.
        if (SameAnyCase(value, name))
            return i;
        ++i;
    }
    return -1;
}

// Selects an entry by position. The -1 that IndexAnyCase gives for a missing or unknown word
// leaves the selection alone, as does an index past the combo's last entry.
void Select(wxComboBox* combo, int index)
{
    if (index >= 0 && static_cast<unsigned>(index) < combo->GetCount())
        combo->SetSelection(index);
}

// "yes"/"no" (and, where given, "true"/"false") set or clear a check box;
// anything else leaves it.
void SetCheck(wxCheckBox* check, const wxString& value, bool trueFalse)
{
    if (SameAnyCase(value, "yes") || (trueFalse && SameAnyCase(value, "true")))
        check->SetValue(true);
    else if (SameAnyCase(value, "no") || (trueFalse && SameAnyCase(value, "false")))
        check->SetValue(false);
}

}  // namespace

// Takes "yes" or "no" from the command's text; "true" and "false" are not accepted here and leave
// the box as it is.
ScriptRunner::Next ScriptRunner::Invert(const ScriptNode& c)
{
    SetCheck(m_frame.m_invertCheck, c.text, false);
    return Next::Go;
}

// Only sets the order choice and runs no driver. The text must match in lower case exactly, and an
// unknown order changes nothing.
ScriptRunner::Next ScriptRunner::Sort(const ScriptNode& c)
{
    // The position here is the combo's entry number: "increasingfrequency" selects entry 2.
    static const char* const orders[] = {"ascendingalphabetic", "descendingalphabetic", "increasingfrequency",
                                         "decreasingfrequency", "increasinglength",    "decreasinglength"};
    for (int i = 0; i < 6; ++i)
        if (c.text == orders[i])
            Select(m_frame.m_wordOrderCombo, i);
    return Next::Go;
}

// Shared by Line and Kwic, which call it before their driver. An attribute that is left out keeps
// what the page already holds, so settings carry over from one command to the next.
void ScriptRunner::SetConcordancePage(const ScriptNode& c)
{
    MyFrame& f = m_frame;
    f.m_mainNotebook->SetSelection(0);
    const int style = IndexAnyCase(c.Attribute("style"), {"concordance", "index"});
    if (style >= 0)
        (style == 0 ? f.m_concordanceRadio : f.m_indexRadio)->SetValue(true);
    // Must stay in step with the scope names below: "word" gives 2, hence m_matchWordRadio.
    wxRadioButton* scopes[] = {f.m_matchPrefixRadio, f.m_matchSuffixRadio, f.m_matchWordRadio,
                               f.m_matchAnywhereRadio, f.m_concordanceAllRadio, f.m_concordanceKeyWordsRadio};
    const int scope =
        IndexAnyCase(c.Attribute("scope"), {"prefix", "suffix", "word", "anywhere", "all", "keywords"});
    if (scope >= 0)
        scopes[scope]->SetValue(true);
    // As the radio buttons do: a list run shows the box it compares with.
    const bool listRun = f.m_concordanceAllRadio->GetValue() || f.m_concordanceKeyWordsRadio->GetValue();
    // Setting a radio button from code sends no event, so the switch of the exact box has to be
    // made here.
    if (listRun)
        f.ShowListRunExact();
    else
        f.ShowTypedRunExact();
    // Asks the button and not `scope`, so a command without a scope follows the one already set. A
    // key words run leaves the method, exact box and key list untouched.
    if (!f.m_concordanceKeyWordsRadio->GetValue()) {
        Select(f.m_keyChoiceCombo,
               IndexAnyCase(c.Attribute("method"), {"keys", "anykey", "phrase", "series", "allkeys"}));
        // With scope "all" the method and key list are still taken, but "exact" is ignored.
        if (!listRun)
            SetCheck(f.m_exactCheck, c.Attribute("exact"), false);
        f.m_keyText->ChangeValue(c.Attribute("keyslist", f.m_keyText->GetValue()));
    }
    // Applies to every scope, key words included.
    f.m_referenceCodesText->ChangeValue(c.Attribute("reference", f.m_referenceCodesText->GetValue()));
}

ScriptRunner::Next ScriptRunner::Line(const ScriptNode& c)
{
    SetConcordancePage(c);
    m_frame.DoOnLine();
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::Kwic(const ScriptNode& c)
{
    SetConcordancePage(c);
    Select(m_frame.m_kwicSortCombo,
           IndexAnyCase(c.Attribute("kwiclist"), {"asitoccurs", "leftcontext", "rightcontext"}));
    m_frame.DoOnKwic();
    return Next::Go;
}

// Missing or unknown attributes leave their controls unchanged; the driver then runs with whatever
// the page shows.
ScriptRunner::Next ScriptRunner::WordList(const ScriptNode& c)
{
    MyFrame& f = m_frame;
    f.m_mainNotebook->SetSelection(1);
    SetCheck(f.m_wordListFrequenciesCheck, c.Attribute("frequencies"), true);
    const int scope = IndexAnyCase(c.Attribute("scope"), {"all", "keywords"});
    if (scope >= 0)
        (scope == 0 ? f.m_wordListAllRadio : f.m_wordListKeyWordsRadio)->SetValue(true);
    Select(f.m_wordListLayoutCombo, IndexAnyCase(c.Attribute("layout"), {"Columns Left Aligned",
                                                                         "Columns Right Aligned", "Packed",
                                                                         "One Column"}));
    f.DoOnWordList();
    return Next::Go;
}

ScriptRunner::Next ScriptRunner::Statistics(const ScriptNode& /*c*/)
{
    m_frame.m_mainNotebook->SetSelection(2);
    m_frame.DoOnStatistics();
    return Next::Go;
}

// Unlike the concordance commands, this one sets every control each time: a left-out attribute
// goes back to its default (4, "condensed", "yes") and does not keep the previous command's value.
ScriptRunner::Next ScriptRunner::Collocations(const ScriptNode& c)
{
    MyFrame& f = m_frame;
    f.m_mainNotebook->SetSelection(3);
    f.m_leftContextSpin->SetValue(LeadingNumber(c.Attribute("left", "4"), 4, 0, 100));
    f.m_rightContextSpin->SetValue(LeadingNumber(c.Attribute("right", "4"), 4, 0, 100));
    f.m_lowestPairFrequencySpin->SetValue(LeadingNumber(c.Attribute("limit", "4"), 4, 0, 10000));
    f.m_presentationStyleRadioBox->SetSelection(c.Attribute("style", "condensed") == "citations" ? 1 : 0);
    // Only an exact "yes" ticks the box; any other value, "Yes" and "true" among them, clears it.
    f.m_withRepetitionsCheck->SetValue(c.Attribute("repetitions", "yes") == "yes");
    f.DoCollocations();
    return Next::Go;
}

// The words, gap and method go to the driver as arguments; no control but the page itself is set.
ScriptRunner::Next ScriptRunner::Cooccurrence(const ScriptNode& c)
{
    m_frame.m_mainNotebook->SetSelection(4);
    const int gap = static_cast<int>(LeadingNumber(c.Attribute("gap", "1"), 1, 0, 10));
    // Any method other than an exact "equals" counts as "upto" and passes false.
    m_frame.DoOnColl(c.Attribute("word1"), gap, c.Attribute("method", "upto") == "equals", c.Attribute("word2"));
    return Next::Go;
}
