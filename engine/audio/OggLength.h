#pragma once
// The playing time of an Ogg Vorbis file, read from its headers: the sample
// rate from the Vorbis identification header on the first page and the
// sample count from the granule position of the last page.
#include <string>

namespace eng {

// Seconds, or a negative value when the file cannot be read or is not Ogg
// Vorbis.
double readOggVorbisLength(const std::string& path);

}  // namespace eng
