#pragma once

// Every entry point of the phone library runs on the host's render thread
// (a phone's GL surface view calls the renderer there): the engine, the GL
// context and the game all belong to it. A host queues its input events onto
// that thread (queueEvent on a GL surface view) rather than calling from its
// UI thread.
//
// Debug builds check it: adopt() names the thread at the first native-init,
// and check() ends the process with one line naming the entry point called
// from another thread. Release builds check nothing.
class RenderThread {
public:
    static void adopt();
    static void check(const char* entryPoint);
};
