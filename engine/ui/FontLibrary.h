#pragma once
// The fonts text is drawn with. The engine ships no font file: it uses the
// system's, found by path (no fontconfig): DejaVu Sans on desktop Linux,
// Roboto / Droid Sans on Android, with a list of fallbacks. Faces are opened
// once and kept for the life of the process; all on the game thread.
#include <memory>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace eng::ui {

enum class FontWeight { Regular, Bold };

class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // The face for a weight; a custom font file when `fontFile` names one
    // that opens, else the first system font of that weight that exists
    // (bold falls back to regular). Null only when no font opens at all.
    FT_Face face(FontWeight weight, const std::string& fontFile = std::string());
    // Faces tried, in order, for characters the main face lacks.
    const std::vector<FT_Face>& fallbackFaces();

    // The system font paths tried for a weight, in order.
    static const std::vector<std::string>& candidatePaths(FontWeight weight);
    // The first existing path of candidatePaths(weight), or "" when none.
    static std::string findSystemFont(FontWeight weight);

private:
    FontLibrary();
    FT_Face open(const std::string& path);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng::ui
