// Keeps the text of our PDF files readable: a CJK font draws a Kangxi radical
// (⽊ U+2F4A) and its ideograph (木 U+6728) with one glyph, and a PDF writer
// that names each glyph by the first character mapping to it writes the
// radical into the file's character maps, so the text is found and copied as
// radicals. Our texts never hold radicals, so the maps are set back to the
// ideographs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace hozokko {

// The ideograph a radical stands for; other characters unchanged.
char32_t ideographOfRadical(char32_t character);

// One ToUnicode character map (the text of its stream) with radicals
// replaced by their ideographs; ranges of consecutive characters that touch
// a radical become lists.
std::string mapRadicalsToIdeographs(std::string_view characterMap);

// A whole PDF file of uncompressed character maps with those maps mended,
// the stream lengths, the cross-reference offsets and the start of the
// cross-reference table moved to match. A file without such maps, or of a
// shape this does not know, comes back as it was.
std::string readablePdfText(std::string pdf);

} // namespace hozokko
