package org.tolvo.engine;

// The host renderer's native side: what a real renderer calls from its
// surface and input callbacks, all on the GL render thread (calls from any
// other thread are refused, with one line per entry point).
public final class TolvoRenderer {
    // With the surface's GL context current; without one nothing starts.
    public native void nativeInit(int width, int height);
    // Draws the whole frame every time: the host swaps after it.
    public native void nativeRender();
    // Each touch with the host's pointer id.
    public native void nativeTouchesBegin(int pointer, float x, float y);
    public native void nativeTouchesEnd(int pointer, float x, float y);
    // The display's rotation in degrees (0, 90, 180, 270).
    public native void nativeDisplayRotation(int degrees);
    // A sensor reading as the phone gives it: m/s^2 in the device's axes.
    public native void nativeAccelerometer(float x, float y, float z);
    public native void nativeOnPause();
    public native void nativeOnResume();
}
