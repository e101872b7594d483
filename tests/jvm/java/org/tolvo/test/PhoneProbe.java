package org.tolvo.test;

// Test-only natives of the phone-host test (libtolvoprobe.so): a GL ES
// context with no display, the running screen's buttons, the autoplay
// controller's answers and pictures read back.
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
}
