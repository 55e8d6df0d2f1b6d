#pragma once
// A shader program (GLSL ES 1.00) from vertex and fragment source.
//
// What the engine feeds every program:
//   attribute vec2 a_position;   design-space (or render-texture) position
//   attribute vec2 a_texCoord;   texture coordinate, (0,0) at the picture's top left
//   attribute vec4 a_color;      tint, premultiplied when the texture is
//   uniform mat4 u_MVPMatrix;    maps positions to clip space
//   uniform sampler2D u_texture; the node's texture, on unit 0
// Further uniforms and textures come from a ProgramState.
//
// Without a GL context the sources are kept and compiled on first use.
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"

namespace eng {

class GLProgram : public Ref {
public:
    static constexpr unsigned ATTRIB_POSITION = 0;
    static constexpr unsigned ATTRIB_TEX_COORD = 1;
    static constexpr unsigned ATTRIB_COLOR = 2;
    static const char* const UNIFORM_MVP;       // "u_MVPMatrix"
    static const char* const UNIFORM_TEXTURE;   // "u_texture"

    // `name` names the program in log lines. Null when a context is current
    // and the sources do not compile or link.
    static GLProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource,
                                        const std::string& name);
    // Paths are resolved against the asset root. Null (and a log line) when
    // a file is missing or the program does not build.
    static GLProgram* createWithFiles(const std::string& vertexFile, const std::string& fragmentFile);
    ~GLProgram() override;

    bool init(const std::string& vertexSource, const std::string& fragmentSource, const std::string& name);

    // Makes the program current, building it first if need be; false when
    // there is no context or it does not build.
    bool use();
    // -1 when the program has no such active uniform.
    int getUniformLocation(const std::string& name);
    const std::string& getName() const { return name_; }
    // True once a build failed; such a program is never used.
    bool isBroken() const { return broken_; }

private:
    GLProgram() = default;
    bool build();

    std::string vertexSource_, fragmentSource_, name_;
    unsigned program_ = 0;
    unsigned generation_ = 0;
    bool broken_ = false;
    std::unordered_map<std::string, int> uniformLocations_;
};

}  // namespace eng
