// The program's dialogs take the main window's font (which carries the zoom)
// when they are made.

#include "alphabet/ui/alphabet_file_dialogs.h"
#include "app/ui/copy_examples.h"
#include "app/ui/kiv5.h"
#include "app/ui/myframe.h"
#include "app/ui/options_dialog.h"
#include "concordance/ui/keys_table_dialog.h"
#include "concordance/ui/references_dialog.h"
#include "projectdialogs/ui/encoding_dialog.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <functional>
#include <memory>

TEST(MainWindowFont, DialogsTakeItWhenMade)
{
    MyFrame& f = *wxGetApp().m_mainFrame;
    wxFont font = f.GetFont();
    font.SetPointSize(font.GetPointSize() + 7);  // no dialog has this size of its own
    f.SetFont(font);
    const std::function<wxWindow*()> makers[] = {
        [&] { return new OptionsDialog(&f, wxID_ANY, "Options"); },
        [&] { return new CopyExamplesDialog(&f, wxID_ANY, "Copy Examples"); },
        [&] { return new KeysTable(&f); },
        [&] { return new ReferencesDialog(&f); },
        [&] { return new EncodingDialog(&f, wxID_ANY, "Encoding"); },
        [&] { return new OpenAlphabet(&f); },
        [&] { return new SaveAlphabet(&f); },
    };
    for (const auto& make : makers) {
        wxWindow* dialog = make();
        dialog->Show();  // the toolkit tells a window it was made once it is realised
        for (int i = 0; i < 20 && dialog->GetFont().GetPointSize() != font.GetPointSize(); ++i)
            wxTheApp->Yield(true);
        EXPECT_EQ(dialog->GetFont().GetPointSize(), font.GetPointSize()) << dialog->GetClassInfo()->GetClassName();
        dialog->Destroy();
    }
}
