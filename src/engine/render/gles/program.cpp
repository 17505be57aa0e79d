/*
 * Turns two shader sources into one linked program, stopping at the first stage that fails.
 * Compile and link failures both fetch the driver's text through `InfoLog`, and `BuildProgram`
 * alone writes it to the process log.
 */
#include "engine/render/gles/program.h"

#include <vector>

#include "engine/core/log.h"

namespace engine::render::gles {
namespace {

template <class Getter, class LogReader>
std::string InfoLog(GLuint object, Getter get, LogReader read) {
    GLint length = 0;
    get(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log; one zeroed byte
    // then still makes an empty string.
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    read(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, std::string_view source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length goes along because a string_view need not end in a zero.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            " shader does not compile: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GLuint BuildProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error) {
    error.clear();
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    // A failed vertex shader skips this stage, so `error` keeps the vertex message.
    const GLuint fragment = vertex != 0 ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    GLuint program = 0;
    if (fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            error = "shader program does not link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Runs on success and failure alike: a shader attached to a live program is only marked here,
    // and goes when that program is deleted.
    if (vertex != 0) glDeleteShader(vertex);
    if (fragment != 0) glDeleteShader(fragment);
    if (program == 0) log::Error(error);
    return program;
}

}  // namespace engine::render::gles
