package org.tolvo.engine;

// The host renderer's native side: what a real renderer calls from its
// surface and input callbacks.
public final class TolvoRenderer {
    public native void nativeInit(int width, int height);
    public native void nativeRender();
    public native void nativeTouchesBegin(float x, float y);
    public native void nativeTouchesEnd(float x, float y);
    public native void nativeAccelerometer(float x, float y, float z);
    public native void nativeOnPause();
    public native void nativeOnResume();
}
