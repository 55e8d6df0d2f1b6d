// Custom shader programs on sprites: uniforms, a second texture bound to
// a named sampler, and programs that do not build.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "RenderHelpers.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "support/HeadlessGL.h"

using eng::Color4B;
using eng::GLProgram;
using eng::ProgramState;
using test_support::describe;
using test_support::nearColor;

namespace {

// The engine's own vertex shader, so the tests vary only the fragment side.
const char* const kVertex = eng::builtinVertexShaderSource();

// Builds a whole fragment shader: the declarations go in at global scope and the body inside
// main(). The precision line is needed because GLSL ES gives fragment shaders no default precision
// for floats. The varyings must keep the names and types that the built-in vertex shader writes,
// or a program that uses them does not link.
std::string fragment(const std::string& declarations, const std::string& body) {
    return "precision mediump float;\nuniform sampler2D u_texture;\nvarying vec2 v_texCoord;\nvarying vec4 v_color;\n" +
           declarations + "\nvoid main() {\n" + body + "\n}\n";
}

class ShaderTest : public test_support::HeadlessGLTest {};

TEST_F(ShaderTest, SpriteDrawsThroughItsProgramAndUniforms) {
    struct Case {
        const char* what;
        std::string fragmentSource;
        std::function<void(ProgramState*)> setUp;
        Color4B expected;
    };
    // The sprite's own texture is opaque yellow, and each expected colour is chosen to tell the
    // uniform from it. For the second sampler, green times the yellow texture's alpha of 1 stays
    // green; if both samplers read the same unit, the result would be yellow. For the float, 0.5 *
    // 255 = 127.5, which the tolerance of 2 covers whichever way it is rounded.
    const Case cases[] = {
        {"second sampler",
         fragment("uniform sampler2D u_texture1;",
                  "gl_FragColor = texture2D(u_texture1, v_texCoord) * texture2D(u_texture, v_texCoord).a;"),
         [](ProgramState* state) {
             eng::RenderTexture* paint = eng::RenderTexture::create(8, 8);
             paint->clear(0, 1, 0, 1);
             state->setUniformTexture("u_texture1", paint->getTexture());
         },
         {0, 255, 0, 255}},
        {"vec4 uniform", fragment("uniform vec4 u_tint;", "gl_FragColor = u_tint;"),
         [](ProgramState* state) { state->setUniformVec4("u_tint", eng::Color4F(1, 0, 1, 1)); }, {255, 0, 255, 255}},
        {"float uniform", fragment("uniform float u_level;", "gl_FragColor = vec4(u_level, u_level, u_level, 1.0);"),
         [](ProgramState* state) { state->setUniformFloat("u_level", 0.5f); }, {128, 128, 128, 255}},
        {"the primary texture stays on unit 0", fragment("", "gl_FragColor = texture2D(u_texture, v_texCoord);"),
         [](ProgramState*) {}, {255, 255, 0, 255}},
    };
    for (const Case& c : cases) {
        // Takes away the sprite of the case before, so that it cannot supply the pixel this case
        // checks.
        scene()->removeAllChildren();
        GLProgram* program = GLProgram::createWithSources(kVertex, c.fragmentSource, c.what);
        ASSERT_NE(program, nullptr) << c.what;
        // Uniform values are set on the state, not on the program, so the program has to be built
        // first and setUp runs on the state made from it.
        ProgramState* state = ProgramState::create(program);
        c.setUp(state);
        eng::Sprite* sprite = eng::Sprite::createWithTexture(render_test::solidTexture(Color4B(255, 255, 0, 255), 16));
        // The 16 x 16 sprite is centred here and covers 24 to 40 on both axes, so (32, 32) is
        // inside it and (4, 4) shows the untouched background.
        sprite->setPosition(32, 32);
        sprite->setProgramState(state);
        scene()->addChild(sprite);
        drawFrame();
        const Color4B got = pixelAt(32, 32);
        EXPECT_TRUE(nearColor(got, c.expected, 2)) << c.what << ": got " << describe(got);
        EXPECT_EQ(pixelAt(4, 4), Color4B(0, 0, 0, 255)) << c.what << ": outside the sprite";
    }
}

TEST_F(ShaderTest, ProgramsThatDoNotBuildAreRejectedWithALogLine) {
    render_test::LogCapture log;
    // The name oops is not declared anywhere, so compiling fails. The last argument is the label
    // that the log line quotes.
    EXPECT_EQ(GLProgram::createWithSources(kVertex, "void main() { gl_FragColor = oops; }", "broken"), nullptr);
    EXPECT_TRUE(log.contains("\"broken\": the fragment shader does not compile"));
    EXPECT_EQ(GLProgram::createWithFiles("Shaders/no_such.vsh", "Shaders/no_such.fsh"), nullptr);
    EXPECT_TRUE(log.contains("cannot read vertex shader \"Shaders/no_such.vsh\""));
    // A null program gives a null state, so a failed build can be passed straight on.
    EXPECT_EQ(ProgramState::create(nullptr), nullptr);
}

TEST_F(ShaderTest, AnUnknownUniformIsLoggedOnceAndIgnored) {
    render_test::LogCapture log;
    GLProgram* program = GLProgram::createWithSources(kVertex, fragment("", "gl_FragColor = vec4(1.0);"), "plain");
    ProgramState* state = ProgramState::create(program);
    // The shader does not declare this uniform. The state accepts the value, and the sprite must
    // still draw with it.
    state->setUniformFloat("u_missing", 1);
    eng::Sprite* sprite = eng::Sprite::createWithTexture(render_test::solidTexture(Color4B(0, 0, 0, 255)));
    sprite->setPosition(32, 32);
    sprite->setProgramState(state);
    scene()->addChild(sprite);
    drawFrame();
    // A second frame, because a message written on each draw would show up twice in the count
    // below.
    drawFrame();
    int mentions = 0;
    for (const std::string& line : log.lines()) mentions += line.find("u_missing") != std::string::npos;
    EXPECT_EQ(mentions, 1);
    // White comes from the shader, as the texture is black. The unknown uniform did not stop the
    // program from being used.
    EXPECT_EQ(pixelAt(32, 32), Color4B(255, 255, 255, 255));
}

}  // namespace
