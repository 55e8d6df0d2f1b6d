/*
 * Compiles and links shader programs, and rebuilds them when the GL context has been replaced. The
 * sources stay in the object, so init() can run without a context and use() can build later. A
 * program counts as usable only while its stored generation matches the current context. A failed
 * build sets broken_, which stops use() from compiling and logging the same error on every draw.
 */
#include "engine/render/GLProgram.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/AssetPath.h"
#include "engine/render/GLContext.h"

namespace eng {
namespace {

// False only when the file cannot be opened; an empty file gives an empty source.
bool readText(const std::string& file, std::string& out) {
    const std::string path = resolveAssetPath(file);
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// Returns the shader name, or 0 after logging the compiler's message and deleting the shader.
GLuint compile(GLenum type, const std::string& source, const std::string& name) {
    GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so info.data() is a valid string even when the driver has no log.
    std::vector<char> info(static_cast<size_t>(length > 1 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(info.size()), nullptr, info.data());
    logError("GLProgram \"%s\": the %s shader does not compile: %s", name.c_str(),
             type == GL_VERTEX_SHADER ? "vertex" : "fragment", info.data());
    glDeleteShader(shader);
    return 0;
}

}  // namespace

const char* const GLProgram::UNIFORM_MVP = "u_MVPMatrix";
const char* const GLProgram::UNIFORM_TEXTURE = "u_texture";

GLProgram* GLProgram::createWithSources(const std::string& vs, const std::string& fs, const std::string& name) {
    return createAndInit(new GLProgram(), vs, fs, name);
}

GLProgram* GLProgram::createWithFiles(const std::string& vertexFile, const std::string& fragmentFile) {
    std::string vs, fs;
    if (!readText(vertexFile, vs)) {
        logError("GLProgram: cannot read vertex shader \"%s\"", vertexFile.c_str());
        return nullptr;
    }
    if (!readText(fragmentFile, fs)) {
        logError("GLProgram: cannot read fragment shader \"%s\"", fragmentFile.c_str());
        return nullptr;
    }
    return createWithSources(vs, fs, vertexFile + " + " + fragmentFile);
}

GLProgram::~GLProgram() {
    // After its context is gone, the same number may name another program in a newer context.
    if (program_ && gl::isLive(generation_)) glDeleteProgram(program_);
}

bool GLProgram::init(const std::string& vs, const std::string& fs, const std::string& name) {
    vertexSource_ = vs;
    fragmentSource_ = fs;
    name_ = name;
    // With a context a broken program is reported at once; without one it
    // waits for its first use.
    if (gl::hasContext()) return build();
    return true;
}

bool GLProgram::build() {
    // Locations belong to one linked program and may differ after a rebuild.
    uniformLocations_.clear();
    program_ = 0;
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_, name_);
    // Skipped when the vertex shader fails, so only the first failure is logged.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource_, name_) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        broken_ = true;
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute bindings take effect at link time, so they must precede glLinkProgram.
    glBindAttribLocation(program, ATTRIB_POSITION, "a_position");
    glBindAttribLocation(program, ATTRIB_TEX_COORD, "a_texCoord");
    glBindAttribLocation(program, ATTRIB_COLOR, "a_color");
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> info(static_cast<size_t>(length > 1 ? length : 1), '\0');
        glGetProgramInfoLog(program, static_cast<GLsizei>(info.size()), nullptr, info.data());
        logError("GLProgram \"%s\": does not link: %s", name_.c_str(), info.data());
        glDeleteProgram(program);
        broken_ = true;
        return false;
    }
    program_ = program;
    generation_ = gl::contextGeneration();
    broken_ = false;
    return true;
}

bool GLProgram::use() {
    if (broken_ || !gl::hasContext()) return false;
    // A program built in generation 1 is not live once generation 2 is current, so it is built
    // again from the kept sources.
    if (!program_ || !gl::isLive(generation_)) {
        if (!build()) return false;
    }
    glUseProgram(program_);
    return true;
}

// Call use() first: before a build, or after the context changes, this returns -1 without asking
// GL. Otherwise the answer is cached, including -1 for a missing uniform, so each name is queried
// once per build.
int GLProgram::getUniformLocation(const std::string& name) {
    if (!program_ || !gl::isLive(generation_)) return -1;
    auto it = uniformLocations_.find(name);
    if (it != uniformLocations_.end()) return it->second;
    const int location = glGetUniformLocation(program_, name.c_str());
    uniformLocations_.emplace(name, location);
    return location;
}

}  // namespace eng
