#pragma once

#include <GLES2/gl2.h>

#include <string>

// One linked GL ES 2.0 shader program with the vertex attributes at fixed
// locations (position 0, texture coordinate 1, colour 2). Lives in the
// context it was built in; see GlesRenderer for the thread rules.
class GlesProgram {
public:
    static constexpr GLuint POSITION = 0;
    static constexpr GLuint TEXCOORD = 1;
    static constexpr GLuint COLOUR = 2;

    GlesProgram() = default;
    GlesProgram(const GlesProgram&) = delete;
    GlesProgram& operator=(const GlesProgram&) = delete;

    // Compiles and links the two stages. False, with the compiler's or the
    // linker's words in error, when they fail.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error);
    // Deletes the program (its context is current).
    void destroy();
    // Lets go of the program without deleting it (its context is gone).
    void forget() { program_ = 0; }

    GLuint name() const { return program_; }
    GLint uniform(const char* uniformName) const;

private:
    GLuint program_ = 0;
};
