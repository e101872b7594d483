#pragma once

#include <mutex>

// Every entry point of the phone library runs on the host's render thread
// (a phone's GL surface view calls the renderer there): the engine, the GL
// context and the game all belong to it. A host queues its input events onto
// that thread (queueEvent on a GL surface view) rather than calling from its
// UI thread.
//
// The render thread is the one of the last native-init that had a GL
// context current: an app whose view is made again gets a new render thread
// with a new context, and that native-init takes over (after a call still
// running on the old thread ends). Until the first such native-init any
// thread is let in; there is nothing yet to race with.
//
// A call from any other thread is refused, in every build: the first
// refused call of each entry point logs one line naming it, and the call
// does nothing. A host's mistake must not crash the host app, and a refused
// call never waits for the render thread.
class RenderThread {
public:
    // One call through an entry point; while it is admitted it holds the
    // library, so a take-over waits for it to end.
    class Call {
    public:
        explicit Call(const char* entryPoint, bool takeOver = false);
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;
        explicit operator bool() const { return admitted_; }

    private:
        std::unique_lock<std::recursive_mutex> hold_;
        bool admitted_ = false;
    };

    // Whether the calling thread is the render thread, or none is named.
    static bool isCurrent();
};
