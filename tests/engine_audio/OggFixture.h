#pragma once
// Small Ogg files written for a test: only the parts the length reader
// looks at (the Vorbis identification header on the first page, the
// granule position of the last page), in a folder removed afterwards.
#include <cstdint>
#include <string>
#include <vector>

namespace oggfixture {

// The bytes of an Ogg Vorbis stream of `samples` samples at `rate` Hz.
std::vector<unsigned char> vorbisStream(uint32_t rate, uint64_t samples);

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    // Writes `bytes` to path()/name (creating sub folders); returns the full path.
    std::string write(const std::string& name, const std::vector<unsigned char>& bytes) const;

private:
    std::string path_;
};

}  // namespace oggfixture
