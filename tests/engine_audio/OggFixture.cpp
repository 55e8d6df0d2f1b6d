/*
 * Builds small Ogg streams byte by byte and keeps them in a temporary folder. vorbisStream wraps
 * an identification packet and two filler packets in pages; the filler is not decodable audio.
 * TempDir writes such bytes to disk and deletes its folder when it goes out of scope.
 */
#include "OggFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace oggfixture {
namespace {

// Low byte first: 22050 (0x5622) in four bytes is 22 56 00 00. From the ninth byte on it writes 0,
// as shifting a 64-bit value by 64 is undefined.
void putLe(std::vector<unsigned char>& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(i < 8 ? static_cast<unsigned char>(value >> (8 * i)) : 0);
}

// The size goes into a single segment byte, so a packet must stay below 255 bytes. It begins at
// offset 28, after the page header.
void page(std::vector<unsigned char>& out, unsigned char type, uint64_t granule, uint32_t sequence,
          const std::vector<unsigned char>& packet) {
    const char magic[] = "OggS";
    out.insert(out.end(), magic, magic + 4);
    out.push_back(0);  // version
    out.push_back(type);
    putLe(out, granule, 8);
    putLe(out, 0x7A76, 4);  // serial
    putLe(out, sequence, 4);
    putLe(out, 0, 4);  // checksum: not checked by the reader
    out.push_back(1);  // one segment
    out.push_back(static_cast<unsigned char>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

}  // namespace

std::vector<unsigned char> vorbisStream(uint32_t rate, uint64_t samples) {
    std::vector<unsigned char> id = {0x01, 'v', 'o', 'r', 'b', 'i', 's'};
    putLe(id, 0, 4);     // version
    id.push_back(1);     // channels
    putLe(id, rate, 4);
    putLe(id, 0, 12);    // bitrates
    id.push_back(0xB8);  // block sizes
    id.push_back(1);     // framing
    std::vector<unsigned char> out;
    page(out, 0x02, 0, 0, id);
    page(out, 0x00, samples / 2, 1, std::vector<unsigned char>(200, 0x55));
    page(out, 0x04, samples, 2, std::vector<unsigned char>(100, 0x55));
    return out;
}

TempDir::TempDir() {
    // mkdtemp rewrites the pattern in place, hence the array. If it fails, /tmp itself is used,
    // which the destructor must not delete.
    char pattern[] = "/tmp/tavrin-audio-XXXXXX";
    const char* made = mkdtemp(pattern);
    path_ = made ? made : "/tmp";
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (path_ != "/tmp") std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    const std::string full = path_ + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream out(full, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return full;
}

}  // namespace oggfixture
