#pragma once

/* A GL ES 2.0 context made current on the calling thread with no display
   and no window: Mesa's surfaceless EGL platform (llvmpipe when there is no
   GPU), drawing into a pbuffer of the asked size, or into a framebuffer
   object of that size when the driver gives no pbuffer. Whatever draws into
   the default framebuffer of a phone's GL surface draws into it alike (the
   framebuffer object, if any, is left bound).

   Plain C, so a JNI test library can use it as well as the C++ tests. All
   calls for one context belong on one thread at a time. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct OffscreenGl OffscreenGl;

/* Creates the context and makes it current. Returns NULL on failure, with
   one line naming the problem in error (when error is not NULL). */
OffscreenGl* offscreenGlCreate(int width, int height, char* error, int errorSize);

/* Makes the context current on the calling thread again. 0 on failure. */
int offscreenGlMakeCurrent(OffscreenGl* gl);

/* Releases the context from the thread and destroys it with everything
   made in it. NULL is ignored. */
void offscreenGlDestroy(OffscreenGl* gl);

int offscreenGlWidth(const OffscreenGl* gl);
int offscreenGlHeight(const OffscreenGl* gl);
/* 1 when drawing goes into a framebuffer object instead of a pbuffer. */
int offscreenGlUsesFramebufferObject(const OffscreenGl* gl);

#ifdef __cplusplus
}
#endif
