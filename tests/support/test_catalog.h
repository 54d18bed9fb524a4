#pragma once
// A message catalogue for tests: made in memory in the .mo form from pairs of
// original and translation, and installed for the language "de" while a
// TestCatalog lives.

#include <wx/translation.h>

#include <cstdint>
#include <map>
#include <string>

namespace testcatalog {

inline std::string MakeCatalog(std::map<std::string, std::string> pairs)
{
    pairs[""] = "Content-Type: text/plain; charset=UTF-8\n";
    const uint32_t n = static_cast<uint32_t>(pairs.size());
    const uint32_t tables = 28, strings = tables + 16 * n;
    std::string head, originals, translations, data;
    auto put = [](std::string& to, uint32_t v) { to.append(reinterpret_cast<const char*>(&v), 4); };
    for (uint32_t v : {0x950412deu, 0u, n, tables, tables + 8 * n, 0u, strings})
        put(head, v);
    for (const auto& [original, translation] : pairs) {
        put(originals, static_cast<uint32_t>(original.size()));
        put(originals, strings + static_cast<uint32_t>(data.size()));
        data += original + '\0';
    }
    for (const auto& [original, translation] : pairs) {
        put(translations, static_cast<uint32_t>(translation.size()));
        put(translations, strings + static_cast<uint32_t>(data.size()));
        data += translation + '\0';
    }
    return head + originals + translations + data;
}

class MemoryLoader : public wxTranslationsLoader {
public:
    explicit MemoryLoader(std::string mo) : mo_(std::move(mo)) {}
    wxMsgCatalog* LoadCatalog(const wxString& domain, const wxString& lang) override
    {
        if (lang != "de")
            return nullptr;
        return wxMsgCatalog::CreateFromData(wxScopedCharBuffer::CreateNonOwned(mo_.data(), mo_.size()), domain);
    }
    wxArrayString GetAvailableTranslations(const wxString&) const override { return wxArrayString(1, "de"); }

private:
    std::string mo_;
};

// Installs the pairs as the program's catalogue; the previous translations
// are dropped when it goes.
class TestCatalog {
public:
    explicit TestCatalog(std::map<std::string, std::string> pairs)
    {
        auto* t = new wxTranslations;
        t->SetLoader(new MemoryLoader(MakeCatalog(std::move(pairs))));
        t->SetLanguage("de");
        t->AddCatalog("KIV5");
        wxTranslations::Set(t);
    }
    ~TestCatalog() { wxTranslations::Set(nullptr); }
    TestCatalog(const TestCatalog&) = delete;
    TestCatalog& operator=(const TestCatalog&) = delete;
};

}  // namespace testcatalog
