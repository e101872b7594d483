/*
 * Builds a GL ES 2.0 context for drawing without a window. Creation opens and initializes a
 * display, then tries a pbuffer and falls back to a framebuffer object, and leaves the context
 * current. A nonzero framebuffer name marks the fallback from then on: it decides what is bound
 * again and what is deleted. A count of open contexts is shared, and the display is terminated
 * when it drops to zero.
 */
#include "tests/support/OffscreenGl.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct OffscreenGl {
    EGLDisplay display;
    EGLContext context;
    EGLSurface surface; /* EGL_NO_SURFACE when drawing into the framebuffer object */
    GLuint framebuffer;
    GLuint colour;
    int width;
    int height;
};

/* Contexts open on the display: it is terminated with the last one. */
static int g_open = 0;

/* eglGetError also resets the thread's last error, so this must run before another EGL call
   replaces the code to be reported. */
static void fail(char* error, int errorSize, const char* what) {
    if (error != NULL && errorSize > 0) {
        snprintf(error, (size_t)errorSize, "%s (EGL error 0x%04x)", what, (unsigned)eglGetError());
    }
}

/* Matches whole words in a space-separated list: EGL_KHR_image is not found inside
   EGL_KHR_image_base, and the search goes on after it. */
static int hasExtension(const char* list, const char* name) {
    const size_t length = strlen(name);
    const char* at = list;
    while (at != NULL && (at = strstr(at, name)) != NULL) {
        /* Testing for the start of the list first keeps at[-1] from reading before the string. */
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) {
            return 1;
        }
        at += length;
    }
    return 0;
}

static EGLDisplay openDisplay(void) {
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (client != NULL && hasExtension(client, "EGL_MESA_platform_surfaceless")) {
        PFNEGLGETPLATFORMDISPLAYEXTPROC getPlatformDisplay =
            (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
        if (getPlatformDisplay != NULL) {
            EGLDisplay display =
                getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
            if (display != EGL_NO_DISPLAY) {
                return display;
            }
        }
    }
    /* Reached when the extension is absent, its function cannot be found, or it yields no display. */
    return eglGetDisplay(EGL_DEFAULT_DISPLAY);
}

/* A surfaceType of 0 asks for no particular kind of surface. eglChooseConfig can succeed with no
   match, hence the test on count. */
static int chooseConfig(EGLDisplay display, EGLint surfaceType, EGLConfig* config) {
    const EGLint attributes[] = {EGL_SURFACE_TYPE, surfaceType,
                                 EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                 EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLint count = 0;
    return eglChooseConfig(display, attributes, config, 1, &count) && count > 0;
}

/* Needs the context to be current. The names go straight into gl, so offscreenGlDestroy can delete
   them even when the framebuffer turns out incomplete. */
static int makeFramebuffer(OffscreenGl* gl) {
    glGenRenderbuffers(1, &gl->colour);
    glBindRenderbuffer(GL_RENDERBUFFER, gl->colour);
    /* RGBA8 where the driver has it (OES_rgb8_rgba8, as Mesa does). */
    glRenderbufferStorage(GL_RENDERBUFFER, 0x8058 /* GL_RGBA8_OES */, gl->width, gl->height);
    /* An error means the driver refused RGBA8; RGBA4 is a renderbuffer format that GL ES 2.0
       itself guarantees. */
    if (glGetError() != GL_NO_ERROR) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA4, gl->width, gl->height);
    }
    glGenFramebuffers(1, &gl->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl->colour);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

/* On failure whatever was already made stays in gl, and the caller releases it with
   offscreenGlDestroy. */
static int openContext(OffscreenGl* gl, char* error, int errorSize) {
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLConfig config;
    if (chooseConfig(gl->display, EGL_PBUFFER_BIT, &config)) {
        const EGLint size[] = {EGL_WIDTH, gl->width, EGL_HEIGHT, gl->height, EGL_NONE};
        gl->surface = eglCreatePbufferSurface(gl->display, config, size);
    }
    /* Covers both a missing pbuffer configuration and a surface that could not be created, so
       config is chosen afresh before the context is made from it. */
    if (gl->surface == EGL_NO_SURFACE) {
        /* No pbuffer: a context without a surface, drawing into an FBO. */
        if (!chooseConfig(gl->display, 0, &config)) {
            fail(error, errorSize, "no EGL configuration for GL ES 2.0");
            return 0;
        }
    }
    gl->context = eglCreateContext(gl->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (gl->context == EGL_NO_CONTEXT) {
        fail(error, errorSize, "cannot create a GL ES 2.0 context");
        return 0;
    }
    if (!eglMakeCurrent(gl->display, gl->surface, gl->surface, gl->context)) {
        fail(error, errorSize, "cannot make the GL ES context current");
        return 0;
    }
    if (gl->surface == EGL_NO_SURFACE && !makeFramebuffer(gl)) {
        fail(error, errorSize, "cannot make a framebuffer object to draw into");
        return 0;
    }
    /* A context made current without a surface starts with an empty viewport, so the framebuffer
       object needs this before drawing. */
    glViewport(0, 0, gl->width, gl->height);
    return 1;
}

OffscreenGl* offscreenGlCreate(int width, int height, char* error, int errorSize) {
    if (width <= 0 || height <= 0) {
        fail(error, errorSize, "the offscreen GL size must be positive");
        return NULL;
    }
    OffscreenGl* gl = (OffscreenGl*)calloc(1, sizeof(OffscreenGl));
    if (gl == NULL) {
        fail(error, errorSize, "out of memory");
        return NULL;
    }
    gl->width = width;
    gl->height = height;
    gl->surface = EGL_NO_SURFACE;
    gl->context = EGL_NO_CONTEXT;
    gl->display = openDisplay();
    if (gl->display == EGL_NO_DISPLAY || !eglInitialize(gl->display, NULL, NULL)) {
        fail(error, errorSize, "cannot open an EGL display");
        free(gl);
        return NULL;
    }
    /* Counted only once the display is initialized. Earlier failures just free gl; later ones go
       through offscreenGlDestroy, which takes the count down again. */
    ++g_open;
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !openContext(gl, error, errorSize)) {
        /* Binding again tells which half of the condition failed; if it was the binding, this
           message is the one reported. */
        if (!eglBindAPI(EGL_OPENGL_ES_API)) {
            fail(error, errorSize, "EGL has no GL ES");
        }
        offscreenGlDestroy(gl);
        return NULL;
    }
    return gl;
}

int offscreenGlMakeCurrent(OffscreenGl* gl) {
    if (gl == NULL || !eglMakeCurrent(gl->display, gl->surface, gl->surface, gl->context)) {
        return 0;
    }
    /* The framebuffer binding belongs to the context, so drawing code may have changed it since;
       this points it back at our object. */
    if (gl->framebuffer != 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, gl->framebuffer);
    }
    return 1;
}

void offscreenGlDestroy(OffscreenGl* gl) {
    if (gl == NULL) {
        return;
    }
    /* GL names can be deleted only while their own context is current, so this comes before the
       context is released. */
    if (gl->context != EGL_NO_CONTEXT &&
        eglMakeCurrent(gl->display, gl->surface, gl->surface, gl->context) &&
        gl->framebuffer != 0) {
        glDeleteFramebuffers(1, &gl->framebuffer);
        glDeleteRenderbuffers(1, &gl->colour);
    }
    /* A context that is still current is not really destroyed until it is released, so it is
       released first. */
    eglMakeCurrent(gl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (gl->context != EGL_NO_CONTEXT) {
        eglDestroyContext(gl->display, gl->context);
    }
    if (gl->surface != EGL_NO_SURFACE) {
        eglDestroySurface(gl->display, gl->surface);
    }
    /* With two contexts open, destroying one leaves 1 and the display stays usable for the other. */
    if (--g_open == 0) {
        eglTerminate(gl->display);
        eglReleaseThread();
    }
    free(gl);
}

int offscreenGlWidth(const OffscreenGl* gl) { return gl->width; }
int offscreenGlHeight(const OffscreenGl* gl) { return gl->height; }
int offscreenGlUsesFramebufferObject(const OffscreenGl* gl) { return gl->framebuffer != 0; }
