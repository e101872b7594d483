package org.tolvo.test;

// Test-only natives of the phone-host tests (libtolvoprobe.so): a GL ES
// context with no display, the running screen's buttons, the autoplay
// controller's answers, pictures read back, a swap chain whose buffers are
// undefined after a swap, the live GL objects, and stderr into a file.
public final class PhoneProbe {
    private PhoneProbe() {}

    public static native long glCreate(int width, int height);
    public static native void glDestroy(long context);
    public static native float[] buttonCentre(String name);
    public static native String screen();
    public static native void startPilot();
    public static native float[] pilot();
    public static native void stopPilot();
    public static native boolean screenshot(String path);
    public static native double meanDifference(String a, String b);
    public static native boolean swapChainCreate(int width, int height);
    public static native void swapChainNext();
    public static native int swapChainUndrawn();
    public static native int liveGlObjects();
    public static native boolean stderrToFile(String path);
    public static native void stderrRestore();
}
