/*
 * Shows how the head of a file would read in a chosen encoding, led by a note when its bytes do
 * not fit. The bytes pass once through a TextDecoder, and Note then asks that same decoder how it
 * went, so the note can only be built after Decode, although it is shown first.
 */
#include "projectdialogs/encoding_preview.h"

#include "scanner/text_decoder.h"
#include "scanner/text_file_lines.h"
#include "scanner/text_sniff.h"

#include <wx/intl.h>

#include <string>
#include <vector>

namespace {

wxString Note(const TextDecoder& decoder, const wxString& encodingName)
{
    if (decoder.ReadAsLatin1())
        return wxString::Format(_("The file is not valid in %s: it is read as ISO8859_1"), encodingName) + "\n";
    if (decoder.InvalidBytes() > 0)
        return wxString::Format(_("Some bytes of the file are not valid in %s"), encodingName) + "\n";
    return wxString();
}

}  // namespace

wxString PreviewFileLines(const wxString& path, const wxString& encodingName, int lineCount)
{
    if (!TextDecoder::CanRead(encodingName))
        return wxString::Format(_("The system cannot convert text in %s"), encodingName) + "\n";
    // One byte past the limit tells whether the bytes read are all of the file.
    std::string bytes = FirstBytes(path, kPreviewByteLimit + 1);
    // Exactly 65536 bytes still count as the whole file; a 65537th proves that more follows and is
    // dropped again before decoding.
    const bool whole = bytes.size() <= kPreviewByteLimit;
    if (!whole)
        bytes.resize(kPreviewByteLimit);
    TextDecoder decoder;
    decoder.Begin(encodingName);
    std::vector<int32_t> codes(bytes.size() + 1);
    size_t produced = 0;
    decoder.Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), whole, codes.data(), produced);
    wxArrayString lines;
    SplitTextLines(TextOfCodePoints(codes.data(), produced), lines);
    wxString shown = Note(decoder, encodingName);
    // `lineCount` must not be negative: the cast would turn it into a huge limit.
    for (size_t i = 0; i < lines.size() && i < static_cast<size_t>(lineCount); ++i)
        shown << lines[i] << "\n";
    return shown;
}
