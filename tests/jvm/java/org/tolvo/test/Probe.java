package org.tolvo.test;

// Test-only access to the game's host bridge (libtolvoprobe.so).
public final class Probe {
    private Probe() {}

    public static native void enviarEvento(String category, String action, String label, int value);
}
