/*
 * Keeps a list of named uniform values beside a program and replays them into GL on demand. The
 * setters only record: each finds or adds its entry through slot() and stores the value there.
 * Nothing reaches the shader until apply() walks the list, so a value set twice before that is
 * sent once, with its last setting.
 */
#include "engine/render/ProgramState.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"

namespace eng {

ProgramState* ProgramState::create(GLProgram* program) { return createAndInit(new ProgramState(), program); }

bool ProgramState::init(GLProgram* program) {
    if (!program) {
        logError("ProgramState: no program");
        return false;
    }
    program_ = program;
    return true;
}

// Finds the entry by linear search or appends one, so a name has a single entry and the latest
// setter decides its kind. The reference is good only until the next append, which may move the
// vector's storage; the setters write through it at once.
ProgramState::Uniform& ProgramState::slot(const std::string& name, Kind kind) {
    for (Uniform& u : uniforms_) {
        if (u.name == name) {
            u.kind = kind;
            return u;
        }
    }
    uniforms_.emplace_back();
    uniforms_.back().name = name;
    uniforms_.back().kind = kind;
    return uniforms_.back();
}

void ProgramState::setUniformFloat(const std::string& name, float v) { slot(name, Kind::Float).values[0] = v; }
void ProgramState::setUniformInt(const std::string& name, int v) { slot(name, Kind::Int).intValue = v; }

void ProgramState::setUniformVec2(const std::string& name, const Vec2& v) {
    Uniform& u = slot(name, Kind::Vec2);
    u.values[0] = v.x;
    u.values[1] = v.y;
}

void ProgramState::setUniformVec4(const std::string& name, const Color4F& v) {
    Uniform& u = slot(name, Kind::Vec4);
    u.values[0] = v.r;
    u.values[1] = v.g;
    u.values[2] = v.b;
    u.values[3] = v.a;
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    slot(name, Kind::Texture).texture = texture;
}

Texture2D* ProgramState::getUniformTexture(const std::string& name) const {
    for (const Uniform& u : uniforms_)
        if (u.name == name && u.kind == Kind::Texture) return u.texture.get();
    return nullptr;
}

void ProgramState::apply() {
    if (!gl::hasContext()) return;
    // Unit 0 belongs to the batch texture bound by Renderer::flush(). Two texture uniforms that
    // the program uses get units 1 and 2; one it lacks is skipped below and takes no unit.
    GLint unit = 1;
    for (Uniform& u : uniforms_) {
        const int location = program_->getUniformLocation(u.name);
        if (location < 0) {
            // A uniform the shader does not use (or optimised away).
            if (!u.warned) log("ProgramState: \"%s\" has no uniform \"%s\"", program_->getName().c_str(), u.name.c_str());
            u.warned = true;
            continue;
        }
        switch (u.kind) {
            case Kind::Float: glUniform1f(location, u.values[0]); break;
            case Kind::Int: glUniform1i(location, u.intValue); break;
            case Kind::Vec2: glUniform2f(location, u.values[0], u.values[1]); break;
            case Kind::Vec4: glUniform4f(location, u.values[0], u.values[1], u.values[2], u.values[3]); break;
            case Kind::Texture:
                glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                glBindTexture(GL_TEXTURE_2D, u.texture ? u.texture->getName() : 0);
                glUniform1i(location, unit);
                ++unit;
                break;
        }
    }
    // Later texture binds act on the active unit, so unit 0 is made current again.
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace eng
