// Test-only JNI entries for the presenting and lifecycle tests of the phone
// host: a swap chain of two framebuffer objects whose buffers come back
// undefined after a swap (filled with a colour the game never draws), the
// GL objects alive in the current context, and the process's stderr
// written to a file so that the Java side can count the library's lines.
#include <GLES2/gl2.h>
#include <jni.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "tests/jvm/ProbeText.h"

namespace {

// The colour of a buffer nobody drew: RGB 255, 0, 255.
constexpr GLubyte kUndrawn[3] = {255, 0, 255};

struct SwapChain {
    GLuint framebuffers[2] = {0, 0};
    GLuint colours[2] = {0, 0};
    int width = 0;
    int height = 0;
    int next = 0;
};
SwapChain gChain;

int gSavedStderr = -1;

}  // namespace

// Two framebuffer objects of the size in the current context.
extern "C" JNIEXPORT jboolean JNICALL Java_org_tolvo_test_PhoneProbe_swapChainCreate(JNIEnv*,
                                                                                    jclass,
                                                                                    jint w,
                                                                                    jint h) {
    gChain = SwapChain();
    gChain.width = w;
    gChain.height = h;
    glGenFramebuffers(2, gChain.framebuffers);
    glGenRenderbuffers(2, gChain.colours);
    bool complete = true;
    for (int i = 0; i < 2; ++i) {
        glBindRenderbuffer(GL_RENDERBUFFER, gChain.colours[i]);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, gChain.framebuffers[i]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  gChain.colours[i]);
        complete &= glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    return complete;
}

// The swap: the other buffer is bound for the next frame, its contents
// undefined.
extern "C" JNIEXPORT void JNICALL Java_org_tolvo_test_PhoneProbe_swapChainNext(JNIEnv*, jclass) {
    gChain.next = 1 - gChain.next;
    glBindFramebuffer(GL_FRAMEBUFFER, gChain.framebuffers[gChain.next]);
    glViewport(0, 0, gChain.width, gChain.height);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(kUndrawn[0] / 255.0f, kUndrawn[1] / 255.0f, kUndrawn[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Pixels of the bound buffer still as the swap left them: what the host
// would present of a buffer the frame did not draw.
extern "C" JNIEXPORT jint JNICALL Java_org_tolvo_test_PhoneProbe_swapChainUndrawn(JNIEnv*, jclass) {
    std::vector<GLubyte> rgba(static_cast<std::size_t>(gChain.width) * gChain.height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, gChain.width, gChain.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    jint undrawn = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        undrawn += rgba[i] == kUndrawn[0] && rgba[i + 1] == kUndrawn[1] && rgba[i + 2] == kUndrawn[2];
    }
    return undrawn;
}

// GL objects alive in the current context among the first names: textures,
// buffers, programs and shaders.
extern "C" JNIEXPORT jint JNICALL Java_org_tolvo_test_PhoneProbe_liveGlObjects(JNIEnv*, jclass) {
    jint live = 0;
    for (GLuint name = 1; name <= 4096; ++name) {
        live += glIsTexture(name) + glIsBuffer(name) + glIsProgram(name) + glIsShader(name);
    }
    return live;
}

// stderr goes to the file from now on (and back with stderrRestore).
extern "C" JNIEXPORT jboolean JNICALL Java_org_tolvo_test_PhoneProbe_stderrToFile(JNIEnv* env,
                                                                                 jclass,
                                                                                 jstring path) {
    std::fflush(stderr);
    const int file = open(utf8(env, path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) return false;
    if (gSavedStderr < 0) gSavedStderr = dup(STDERR_FILENO);
    const bool moved = dup2(file, STDERR_FILENO) >= 0;
    close(file);
    return moved;
}

extern "C" JNIEXPORT void JNICALL Java_org_tolvo_test_PhoneProbe_stderrRestore(JNIEnv*, jclass) {
    std::fflush(stderr);
    if (gSavedStderr >= 0) {
        dup2(gSavedStderr, STDERR_FILENO);
        close(gSavedStderr);
        gSavedStderr = -1;
    }
}
