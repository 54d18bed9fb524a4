#pragma once
// Plain text from a web page: markup removed, white space collapsed, and
// character references and entities decoded.

#include <wx/string.h>

// Drops markup ("<" up to the next ">"), comments and the contents of script
// and style elements; of every run of white space (tab, line feed, carriage
// return, space) only its first character stays. Markup does not end a run.
wxString StripMarkup(const wxString& html);

// Decodes "&#N;", "&#xH;" and the named entities of HTML (the XML five, the
// Latin-1 set and the common typographic and Greek ones); "&nbsp;" gives a
// space. A "&" that does not start a known entity stays as it is.
wxString DecodeHtmlEntities(const wxString& text);
