#pragma once
// Shared by the writer tests: the fixture documents, the settings they were
// made with, and cheap checks that real readers will accept a file.

#include "output/writer_settings.h"

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <memory>
#include <string>

namespace writertest {

// A fixture document of tests/output/fixtures/ (whitespace-only text kept:
// a context may be made of blanks).
std::unique_ptr<wxXmlDocument> LoadFixture(const wxString& name);
// The settings of the runs the fixtures stand for: bold keys, context 40,
// widest reference 11, lowest pair frequency 4, word list width 40, the line
// separator ", " and the separator in force "; ", A4 with 25 mm margins.
WriterSettings FixtureSettings();

// The file parses as XML.
bool ParsesAsXml(const std::string& bytes, wxString* error = nullptr);
// Every character could stand in an XML file.
bool OnlyXmlCharacters(const std::string& bytes);
// Seven-bit text whose groups open and close in turn (escaped braces aside).
bool LooksLikeRtf(const std::string& bytes);

}  // namespace writertest
