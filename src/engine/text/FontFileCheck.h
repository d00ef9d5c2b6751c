#pragma once

#include <cstddef>
#include <string>

#include "engine/text/CffOutlines.h"

namespace engine {

// Checks the parts of a TrueType or OpenType file (or one face of a collection) that the glyph
// rasteriser reads without checking them itself: the collection header, the table directory,
// every table it uses against the file's size, the fields that size other reads (glyph count,
// metrics count, glyph offsets, character map segments, kerning pairs), every glyph's outline
// header, the CFF table's structures and the GPOS table's pair adjustments. Returns false with
// one line saying what is wrong ("the table directory runs past the end of the file") when any
// of it would make the rasteriser read outside the file.
// When the face's outlines are in a CFF table and `cff` is given, it is left ready to check
// each glyph's outline program before the glyph is drawn. Glyph numbers handed to the
// rasteriser must be below the face's glyph count.
bool CheckFontFile(const unsigned char* data, size_t size, int faceIndex, std::string& problem,
                   CffOutlines* cff = nullptr);

}  // namespace engine
