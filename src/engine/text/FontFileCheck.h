#pragma once

#include <cstddef>
#include <string>

namespace engine {

// Checks the parts of a TrueType or OpenType file (or one face of a collection) that the glyph
// rasteriser reads without checking them itself: the collection header, the table directory,
// every table it uses against the file's size, the fields that size other reads (glyph count,
// metrics count, glyph offsets, character map segments, kerning pairs) and every glyph's
// outline header. Returns false with one line saying what is wrong ("the table directory runs
// past the end of the file") when any of it would make the rasteriser read outside the file.
bool CheckFontFile(const unsigned char* data, size_t size, int faceIndex, std::string& problem);

}  // namespace engine
