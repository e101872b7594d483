package org.tolvo.test;

// Test-only access to the engine's Java sound backend (libtolvoprobe.so):
// each method is the backend's own, on one backend made by reset() and
// destroyed by release().
public final class SoundProbe {
    private SoundProbe() {}

    public static native void reset();
    public static native void release();
    public static native boolean preload(String path);
    public static native void play(int id, String path, boolean loop);
    public static native void stop(int id);
    public static native void stopAll();
    public static native boolean loadMusic(String path);
    public static native void playMusic(String path, boolean loop);
    public static native void pauseMusic();
    public static native void resumeMusic();
    public static native boolean hostFound();
}
