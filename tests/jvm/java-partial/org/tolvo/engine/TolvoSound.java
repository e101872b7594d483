package org.tolvo.engine;

import java.util.ArrayList;
import java.util.List;

// An old, partial copy of the sound class a phone app might still carry:
// most methods are missing and stopEffect has another signature. What it
// has is written down.
public final class TolvoSound {
    public static final List<String> calls = new ArrayList<>();

    private TolvoSound() {}

    public static int playEffect(String path, boolean loop) {
        calls.add("playEffect " + path + " " + loop);
        return 7;
    }

    public static void stopEffect(long id) {
        calls.add("stopEffect(long) " + id);
    }

    public static void stopAll() {
        calls.add("stopAll");
    }
}
