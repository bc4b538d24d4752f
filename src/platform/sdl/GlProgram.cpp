/*
 * Builds shader programs from two sources, each compiled behind the shared prelude that carries
 * the version line. Any failure yields 0 and leaves no object behind.
 */
#include "platform/sdl/GlProgram.h"

#include "platform/sdl/GlApi.h"

const char* const TintedTextureShader = R"(
in vec2 uv;
in vec4 tint;
out vec4 fragColor;
uniform sampler2D stage0;
void main() {
    fragColor = texture(stage0, uv) * tint;
}
)";

namespace {

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    const char* sources[2] = {GlShaderPrelude, source};
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

unsigned LinkGlProgram(const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint linked = 0;
    if (vs && fs) {
        linked = glCreateProgram();
        glAttachShader(linked, vs);
        glAttachShader(linked, fs);
        glLinkProgram(linked);
        GLint ok = 0;
        glGetProgramiv(linked, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(linked);
            linked = 0;
        }
    }
    // Once linked, the program no longer needs its shaders; deleting them here only marks them,
    // and they go when the program does. The checks also clean up the one that compiled when the
    // other failed.
    if (vs)
        glDeleteShader(vs);
    if (fs)
        glDeleteShader(fs);
    return linked;
}
