// Loading pictures into textures: PNG and JPEG, once per file, removal of
// the unused ones, and missing or broken files. None of it needs GL.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "RenderHelpers.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"

using eng::Color4B;

namespace {

// Pictures checked in next to this file.
std::string dataDir() {
    // Keeps everything up to and including the last slash of the path the compiler was given. If
    // there is no slash, rfind returns npos, npos + 1 wraps to 0, and the result is just "data/",
    // relative to the working directory.
    const std::string here = __FILE__;
    return here.substr(0, here.rfind('/') + 1) + "data/";
}

class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        char dir[] = "/tmp/texture_cache_XXXXXX";
        dir_ = mkdtemp(dir) ? dir : "/tmp";
        // A 6 x 4 PNG with a transparent right half.
        render_test::makeImage(6, 4, [](int x, int) {
            return x < 3 ? Color4B(200, 100, 50, 255) : Color4B(255, 255, 255, 0);
        })->saveToPNG(dir_ + "/half.png", true);
        // Fetched again for each test, since TearDown resets the Director that hands it out.
        cache_ = eng::Director::getInstance()->getTextureCache();
    }
    void TearDown() override {
        std::system(("rm -rf '" + dir_ + "'").c_str());
        // Without the reset, textures cached by one test would count in the next one's
        // getTextureCount().
        eng::Director::reset();
    }
    std::string path(const char* name) const { return dir_ + "/" + name; }
    void writeFile(const char* name, const std::string& bytes) const {
        // Binary mode keeps the bytes as given. The temporary stream is closed at the end of the
        // statement, so the file is complete before a test reads it.
        std::ofstream(path(name), std::ios::binary) << bytes;
    }

    std::string dir_;
    eng::TextureCache* cache_ = nullptr;
};

TEST_F(TextureCacheTest, LoadsPngAndJpegWithTheirSizesWithoutGL) {
    struct Case {
        std::string file;
        int width, height;
        bool alpha;
        Color4B topLeft;
        int tolerance;
    };
    // PNG is lossless, so its pixel must match exactly. JPEG is lossy and may shift a pure red a
    // little, hence the tolerance of 12.
    const Case cases[] = {
        {path("half.png"), 6, 4, true, Color4B(200, 100, 50, 255), 0},
        {dataDir() + "red_8x4.jpg", 8, 4, false, Color4B(255, 0, 0, 255), 12},
    };
    for (const Case& c : cases) {
        eng::Image* image = eng::Image::createWithFile(c.file);
        ASSERT_NE(image, nullptr) << c.file;
        EXPECT_EQ(image->hasAlpha(), c.alpha) << c.file;
        EXPECT_TRUE(render_test::near(image->getPixel(0, 0), c.topLeft, c.tolerance)) << c.file;
        eng::Texture2D* texture = cache_->addImage(c.file);
        ASSERT_NE(texture, nullptr) << c.file;
        EXPECT_EQ(texture->getPixelsWide(), c.width) << c.file;
        EXPECT_EQ(texture->getPixelsHigh(), c.height) << c.file;
        // The sprite is made by file name and takes its content size from the picture, one unit
        // for each pixel.
        eng::Sprite* sprite = eng::Sprite::create(c.file);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), eng::Size(static_cast<float>(c.width), static_cast<float>(c.height)));
    }
}

TEST_F(TextureCacheTest, LoadsAFileOnceAndRemovesOnlyTexturesNobodyElseHolds) {
    eng::Texture2D* first = cache_->addImage(path("half.png"));
    EXPECT_EQ(cache_->addImage(path("half.png")), first);
    EXPECT_EQ(cache_->getTextureForKey(path("half.png")), first);
    EXPECT_EQ(cache_->getTextureCount(), 1u);

    render_test::makeImage(2, 2, [](int, int) { return Color4B(); })->saveToPNG(path("other.png"), true);
    // Creating a sprite by file name also goes through the cache, which is why the count rises to
    // 2.
    eng::Sprite* holder = eng::Sprite::create(path("other.png"));
    // Keeps the sprite alive when the step below drains the autorelease pool, and the sprite in
    // turn keeps its texture in use.
    holder->retain();
    EXPECT_EQ(cache_->getTextureCount(), 2u);

    // Still in this frame's autorelease pool: not yet unused.
    cache_->removeUnusedTextures();
    EXPECT_EQ(cache_->getTextureCount(), 2u);
    // The step drains the pool. After it, only the cache holds half.png, while other.png is still
    // held by the retained sprite.
    eng::Director::getInstance()->step(0);
    cache_->removeUnusedTextures();
    EXPECT_EQ(cache_->getTextureCount(), 1u);
    EXPECT_EQ(cache_->getTextureForKey(path("half.png")), nullptr);
    EXPECT_NE(cache_->getTextureForKey(path("other.png")), nullptr);

    // Drops the last reference to the sprite, and with it the hold on its texture, so the next
    // removal can empty the cache.
    holder->release();
    cache_->removeUnusedTextures();
    EXPECT_EQ(cache_->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, MissingOrBrokenPicturesGiveNullAndALogLine) {
    writeFile("text.png", "this is not a picture");
    // The length is given because the bytes contain zeros; without it the string would end after
    // the 8-byte signature. The 16 bytes are the signature, the length of the first chunk and its
    // name, so the file is recognised as PNG and then fails to decode.
    writeFile("cut.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    writeFile("cut.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10));
    writeFile("empty.png", "");
    struct Case {
        std::string file;
        const char* logged;
    };
    const Case cases[] = {
        {path("missing.png"), "cannot open"},
        {path("text.png"), "neither PNG nor JPEG"},
        {path("cut.png"), "broken PNG"},
        {path("cut.jpg"), "broken JPEG"},
        {path("empty.png"), "is empty"},
        {"", "no file name"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from an earlier file cannot satisfy this one's
        // check.
        render_test::LogCapture log;
        EXPECT_EQ(cache_->addImage(c.file), nullptr) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file << " should log \"" << c.logged << "\"";
        EXPECT_EQ(eng::Sprite::create(c.file), nullptr) << c.file;
    }
    // Failed loads must leave no entry behind, not even a null one.
    EXPECT_EQ(cache_->getTextureCount(), 0u);
    // Asking again is as safe as the first time.
    render_test::LogCapture log;
    EXPECT_EQ(cache_->addImage(path("missing.png")), nullptr);
}

TEST_F(TextureCacheTest, RelativeNamesResolveUnderTheAssetRoot) {
    eng::Texture2D* byName = cache_->addImage("demo/ball.png");
    ASSERT_NE(byName, nullptr) << "the demo pictures are under the asset root";
    // The same pointer for the full path shows that the cache looks files up by resolved path. If
    // it used the name as given, this call would load a second texture.
    EXPECT_EQ(cache_->addImage(std::string(TAVRIN_RESOURCES_DIR) + "/demo/ball.png"), byName);
}

}  // namespace
