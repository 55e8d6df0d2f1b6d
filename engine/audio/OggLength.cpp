#include "engine/audio/OggLength.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace eng {
namespace {

// The fixed part of an Ogg page header is 27 bytes; the granule position
// sits at offset 6, the segment count at 26, the segment table follows.
constexpr size_t kPageHeaderSize = 27;
// The last page of a stream is never longer than this (255 segments of 255
// bytes plus its header), so the tail of the file always holds it.
constexpr size_t kTailSize = 65307 + 1024;

uint32_t readLe32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint64_t readLe64(const unsigned char* p) {
    return uint64_t(readLe32(p)) | uint64_t(readLe32(p + 4)) << 32;
}

bool readBytes(std::ifstream& in, std::streamoff offset, size_t count, std::vector<unsigned char>& out) {
    out.resize(count);
    in.seekg(offset);
    in.read(reinterpret_cast<char*>(out.data()), std::streamsize(count));
    out.resize(size_t(in.gcount()));
    in.clear();
    return !out.empty();
}

// The sample rate from the identification packet at the start of the first
// page; 0 when the stream is not Vorbis.
uint32_t sampleRate(const std::vector<unsigned char>& head) {
    if (head.size() < kPageHeaderSize || std::memcmp(head.data(), "OggS", 4) != 0) return 0;
    const size_t segments = head[26];
    const size_t packet = kPageHeaderSize + segments;
    // 0x01 "vorbis", version (4), channels (1), rate (4)
    if (head.size() < packet + 16) return 0;
    const unsigned char* p = head.data() + packet;
    if (p[0] != 0x01 || std::memcmp(p + 1, "vorbis", 6) != 0) return 0;
    return readLe32(p + 12);
}

}  // namespace

double readOggVorbisLength(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    std::vector<unsigned char> head;
    if (!readBytes(in, 0, 128, head)) return -1;
    const uint32_t rate = sampleRate(head);
    if (rate == 0) return -1;

    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tailStart = size > std::streamoff(kTailSize) ? size - std::streamoff(kTailSize) : 0;
    std::vector<unsigned char> tail;
    if (!readBytes(in, tailStart, size_t(size - tailStart), tail)) return -1;
    for (size_t i = tail.size() >= kPageHeaderSize ? tail.size() - kPageHeaderSize + 1 : 0; i-- > 0;) {
        if (std::memcmp(tail.data() + i, "OggS", 4) != 0 || tail[i + 4] != 0) continue;
        const uint64_t granule = readLe64(tail.data() + i + 6);
        if (granule == ~uint64_t(0)) continue;  // a page on which no packet ends
        return double(granule) / rate;
    }
    return -1;
}

}  // namespace eng
