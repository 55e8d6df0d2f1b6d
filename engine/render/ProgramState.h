#pragma once
// A program together with the values of its own uniforms and the extra
// textures it samples, so that one program can be used by many nodes with
// different settings. Nodes that share a state (and texture and blend)
// draw in one batch.
//
//   auto* state = ProgramState::create(GLProgram::createWithFiles("a.vsh", "a.fsh"));
//   state->setUniformTexture("u_texture1", paint->getTexture());
//   sprite->setProgramState(state);
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"

namespace eng {

class ProgramState : public Ref {
public:
    // Null for a null program.
    static ProgramState* create(GLProgram* program);
    bool init(GLProgram* program);

    GLProgram* getProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec4(const std::string& name, const Color4F& value);
    // Binds `texture` to the sampler `name` on a texture unit of its own
    // (unit 0 stays the node's texture).
    void setUniformTexture(const std::string& name, Texture2D* texture);
    Texture2D* getUniformTexture(const std::string& name) const;

    // Sends the values to the program, which must be in use; the renderer
    // calls it before each batch.
    void apply();

private:
    ProgramState() = default;
    enum class Kind { Float, Int, Vec2, Vec4, Texture };
    struct Uniform {
        std::string name;
        Kind kind = Kind::Float;
        float values[4] = {0, 0, 0, 0};
        int intValue = 0;
        RefPtr<Texture2D> texture;
        bool warned = false;
    };
    Uniform& slot(const std::string& name, Kind kind);

    RefPtr<GLProgram> program_;
    std::vector<Uniform> uniforms_;
};

}  // namespace eng
