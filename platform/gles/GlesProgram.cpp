/*
 * Turns a vertex and a fragment shader source into one linked GL program and keeps its name in
 * program_. build() drops the previous program, compiles both stages, ties the attribute names to
 * fixed locations and links. When a step fails, program_ is left at 0 and the reason is in error.
 * The GL calls act on the current context, so the one the program belongs to has to be current,
 * except for forget().
 */
#include "platform/gles/GlesProgram.h"

#include <vector>

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) {
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    } else {
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    }
    // The length counts the closing null character, so 1 means an empty log.
    if (length <= 1) {
        return "no details";
    }
    std::vector<char> text(static_cast<std::size_t>(length));
    if (isProgram) {
        glGetProgramInfoLog(object, length, nullptr, text.data());
    } else {
        glGetShaderInfoLog(object, length, nullptr, text.data());
    }
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) {
        log.pop_back();
    }
    return log;
}

GLuint compile(GLenum stage, const char* source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    if (shader == 0) {
        error = "cannot create a shader";
        return 0;
    }
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + infoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool GlesProgram::build(const char* vertexSource, const char* fragmentSource, std::string& error) {
    destroy();
    GLuint vertex = compile(GL_VERTEX_SHADER, vertexSource, error);
    // After a failed vertex stage the fragment stage is not tried, so error keeps the vertex
    // shader's message.
    GLuint fragment = vertex != 0 ? compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (fragment == 0) {
        // vertex may be 0 here; GL ignores the deletion of shader 0.
        glDeleteShader(vertex);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    // Attribute locations take effect at the next link, so they are bound before glLinkProgram.
    glBindAttribLocation(program_, POSITION, "a_position");
    glBindAttribLocation(program_, TEXCOORD, "a_texcoord");
    glBindAttribLocation(program_, COLOUR, "a_colour");
    glLinkProgram(program_);
    // Flagged for deletion: they go with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        error = "shader program does not link: " + infoLog(program_, true);
        destroy();
        return false;
    }
    return true;
}

void GlesProgram::destroy() {
    if (program_ != 0) {
        glDeleteProgram(program_);
        program_ = 0;
    }
}

GLint GlesProgram::uniform(const char* uniformName) const {
    return glGetUniformLocation(program_, uniformName);
}
