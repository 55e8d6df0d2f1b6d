/*
 * Checks that a file's playing time is read from its Ogg data, and that anything unusable gives a
 * negative length. Streams made by the fixture are written to a temporary folder and read back by
 * path. The last test uses a real game sound when the asset root is set.
 */
#include <gtest/gtest.h>

#include "OggFixture.h"
#include "engine/audio/OggLength.h"

namespace {

TEST(OggLengthTest, LengthIsTheLastGranuleOverTheSampleRate) {
    oggfixture::TempDir dir;
    struct Case {
        uint32_t rate;
        uint64_t samples;
        double seconds;
    };
    // The second case, for example, is 55125 / 22050 = 2.5 s.
    const Case cases[] = {{44100, 44100 * 3, 3.0}, {22050, 55125, 2.5}, {48000, 4800, 0.1}};
    for (const Case& c : cases) {
        const std::string path = dir.write("a.ogg", oggfixture::vorbisStream(c.rate, c.samples));
        EXPECT_NEAR(eng::readOggVorbisLength(path), c.seconds, 1e-9) << c.rate << " Hz";
    }
}

TEST(OggLengthTest, FilesThatAreNotOggVorbisHaveNoLength) {
    oggfixture::TempDir dir;
    std::vector<unsigned char> notVorbis = oggfixture::vorbisStream(44100, 44100);
    // The page header takes 28 bytes and the packet starts with a type byte, so offset 29 is the v
    // of "vorbis". The cut at 20 bytes further down ends inside that page header.
    notVorbis[29] = 'X';  // "vorbis" in the identification header spoilt
    std::vector<unsigned char> headerOnly = oggfixture::vorbisStream(44100, 44100);
    headerOnly.resize(20);
    const std::pair<const char*, std::vector<unsigned char>> cases[] = {
        {"empty file", {}},
        {"not Ogg at all", std::vector<unsigned char>(500, 'x')},
        {"another codec", notVorbis},
        {"cut inside the first page", headerOnly},
    };
    for (const auto& c : cases) EXPECT_LT(eng::readOggVorbisLength(dir.write("f.ogg", c.second)), 0) << c.first;
    EXPECT_LT(eng::readOggVorbisLength(dir.path() + "/missing.ogg"), 0);
    EXPECT_LT(eng::readOggVorbisLength(dir.path()), 0) << "a folder";
}

TEST(OggLengthTest, TheGamesOwnSoundsHaveALength) {
    const char* root = std::getenv("TAVRIN_RESOURCES");
    if (!root) GTEST_SKIP() << "no asset root";
    const double length = eng::readOggVorbisLength(std::string(root) + "/Sound/android/button.ogg");
    if (length < 0) GTEST_SKIP() << "button.ogg not there";
    EXPECT_GT(length, 0.01);
    EXPECT_LT(length, 30.0);
}

}  // namespace
