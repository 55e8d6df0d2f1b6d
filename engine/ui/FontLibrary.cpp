/*
 * Finds font files by trying fixed paths and opens them through FreeType, handing out faces that
 * the library keeps owning. A request goes through face, which picks a path and passes it to open;
 * open remembers both successes and failures by path, so a file is opened, or reported as bad,
 * once. fallbackFaces goes through the same open, so its faces share that store.
 */
#include "engine/ui/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <sys/stat.h>

#include <map>

#include "engine/base/Log.h"

namespace eng::ui {
namespace {

// stat follows symbolic links, so a link to a font file passes while a directory does not.
bool fileExists(const std::string& path) {
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

const char* const kFontDirs[] = {
    "/usr/share/fonts/truetype/dejavu/",
    "/usr/share/fonts/TTF/",
    "/usr/share/fonts/dejavu/",
    "/usr/share/fonts/truetype/",
    "/usr/local/share/fonts/",
};

std::vector<std::string> withDirs(const char* fileName) {
    std::vector<std::string> out;
    for (const char* dir : kFontDirs) out.push_back(std::string(dir) + fileName);
    return out;
}

}  // namespace

// facesByPath owns the faces; fallbacks only borrows pointers to them, so the destructor must
// release through the map alone.
struct FontLibrary::Impl {
    FT_Library library = nullptr;
    bool initFailed = false;
    std::map<std::string, FT_Face> facesByPath;
    std::vector<std::string> failedPaths;
    std::vector<FT_Face> fallbacks;
    bool fallbacksLoaded = false;
    bool warnedNoFont = false;
};

FontLibrary& FontLibrary::instance() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : impl_(new Impl) {}

FontLibrary::~FontLibrary() {
    // Faces go before the library: FT_Done_FreeType also releases the faces still open, and
    // FT_Done_Face after it would touch freed memory.
    for (auto& entry : impl_->facesByPath) FT_Done_Face(entry.second);
    if (impl_->library) FT_Done_FreeType(impl_->library);
}

// Each list is built once, on first use, and holds seven paths: a DejaVu file in each of the five
// directories, then two Android files.
const std::vector<std::string>& FontLibrary::candidatePaths(FontWeight weight) {
    static const std::vector<std::string> regular = [] {
        std::vector<std::string> p = withDirs("DejaVuSans.ttf");
        p.push_back("/system/fonts/Roboto-Regular.ttf");
        p.push_back("/system/fonts/DroidSans.ttf");
        return p;
    }();
    static const std::vector<std::string> bold = [] {
        std::vector<std::string> p = withDirs("DejaVuSans-Bold.ttf");
        p.push_back("/system/fonts/Roboto-Bold.ttf");
        p.push_back("/system/fonts/DroidSans-Bold.ttf");
        return p;
    }();
    return weight == FontWeight::Bold ? bold : regular;
}

std::string FontLibrary::findSystemFont(FontWeight weight) {
    for (const std::string& path : candidatePaths(weight)) {
        if (fileExists(path)) return path;
    }
    return std::string();
}

FT_Face FontLibrary::open(const std::string& path) {
    auto found = impl_->facesByPath.find(path);
    if (found != impl_->facesByPath.end()) return found->second;
    for (const std::string& failed : impl_->failedPaths) {
        if (failed == path) return nullptr;
    }
    // FreeType starts with the first font asked for, and a failed start is not tried again.
    if (!impl_->library && !impl_->initFailed) {
        if (FT_Init_FreeType(&impl_->library) != 0) {
            logError("FontLibrary: FreeType failed to start; text will not be drawn");
            impl_->initFailed = true;
            impl_->library = nullptr;
        }
    }
    FT_Face face = nullptr;
    // The tests run left to right, so without a library or a file FT_New_Face is not called. Index
    // 0 takes the first face of a collection such as a .ttc.
    if (!impl_->library || !fileExists(path) || FT_New_Face(impl_->library, path.c_str(), 0, &face) != 0) {
        if (impl_->library) logError("FontLibrary: cannot open font '%s'", path.c_str());
        impl_->failedPaths.push_back(path);
        return nullptr;
    }
    // Lets glyphs be looked up by Unicode code point.
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    impl_->facesByPath[path] = face;
    return face;
}

FT_Face FontLibrary::face(FontWeight weight, const std::string& fontFile) {
    if (!fontFile.empty()) {
        if (FT_Face custom = open(fontFile)) return custom;
    }
    std::string path = findSystemFont(weight);
    if (path.empty() && weight == FontWeight::Bold) path = findSystemFont(FontWeight::Regular);
    FT_Face f = path.empty() ? nullptr : open(path);
    if (!f && !impl_->warnedNoFont) {
        impl_->warnedNoFont = true;
        logError("FontLibrary: no system font found (looked for DejaVu Sans, Roboto, Droid Sans); "
                 "text will not be drawn");
    }
    return f;
}

const std::vector<FT_Face>& FontLibrary::fallbackFaces() {
    if (impl_->fallbacksLoaded) return impl_->fallbacks;
    // Set before the search, so a system with none of these fonts is not searched again on each
    // call.
    impl_->fallbacksLoaded = true;
    // Characters outside Latin/Cyrillic/Greek: the CJK fonts of Android and
    // of the usual desktop packages, when they are there.
    static const char* const kFallbacks[] = {
        "/system/fonts/NotoSansCJK-Regular.ttc",
        "/system/fonts/DroidSansFallback.ttf",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    };
    for (const char* path : kFallbacks) {
        // Skipping missing files here keeps open from logging an error for each font the system
        // simply lacks.
        if (!fileExists(path)) continue;
        if (FT_Face f = open(path)) impl_->fallbacks.push_back(f);
    }
    return impl_->fallbacks;
}

}  // namespace eng::ui
