/*
 * Gives each UI test a scene of its own, a captured log and a scratch folder, and takes them all
 * down again. SetUp must run before pictures are written or log lines counted, since it fills dir_
 * and directs the log into lines_. The log sink captures the fixture itself, so TearDown has to
 * clear it before the fixture is gone; it does so after the Director reset, which keeps lines
 * logged during the reset in the capture.
 */
#include "UiFixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/render/Image.h"

namespace uitest {

bool writeSolidPicture(const std::string& path, int w, int h, eng::Color4B color) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = color.r;
        rgba[i + 1] = color.g;
        rgba[i + 2] = color.b;
        rgba[i + 3] = color.a;
    }
    eng::RefPtr<eng::Image> image(eng::Image::createWithRGBA(w, h, std::move(rgba)));
    return image && image->saveToPNG(path, true);
}

void UiFixture::SetUp() {
    eng::setLogQuiet(true);
    eng::setLogSink([this](eng::LogPriority, const std::string& line) { lines_.push_back(line); });
    char tmpl[] = "/tmp/tavrin_ui_XXXXXX";
    // mkdtemp replaces the X characters in tmpl itself, so the array holds the real path
    // afterwards.
    dir_ = mkdtemp(tmpl) ? std::string(tmpl) : std::string("/tmp");
    scene_ = eng::Scene::create();
    eng::Director::getInstance()->runWithScene(scene_);
}

void UiFixture::TearDown() {
    eng::Director::reset();
    eng::setLogSink(nullptr);
    eng::setLogQuiet(false);
    const std::string rm = "rm -rf '" + dir_ + "'";
    // The prefix test keeps the fallback folder, /tmp itself, from being deleted.
    if (dir_.rfind("/tmp/tavrin_ui_", 0) == 0 && std::system(rm.c_str()) != 0) {
        ADD_FAILURE() << "could not remove " << dir_;
    }
}

std::string UiFixture::picture(const std::string& name, int w, int h, eng::Color4B color) {
    const std::string path = dir_ + "/" + name;
    struct stat st;
    // An existing file is returned as it is, so within a test one name stands for one size and
    // colour.
    if (stat(path.c_str(), &st) == 0) return path;
    EXPECT_TRUE(writeSolidPicture(path, w, h, color)) << path;
    return path;
}

size_t UiFixture::logLinesWith(const std::string& text) const {
    size_t n = 0;
    for (const auto& l : lines_) n += l.find(text) != std::string::npos;
    return n;
}

}  // namespace uitest
