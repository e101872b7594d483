package com.zembagames.tolvorace;

import java.util.ArrayList;
import java.util.List;

// The host's main class as the game sees it: four static methods, which
// here only record their calls.
public final class Tolvo {
    public static final List<String> calls = new ArrayList<>();
    public static final List<Object[]> events = new ArrayList<>();

    private Tolvo() {}

    public static void showBanner() { calls.add("showBanner"); }
    public static void hideBanner() { calls.add("hideBanner"); }
    public static void salirJuego() { calls.add("salirJuego"); }

    public static void enviarEvento(String category, String action, String label, long value) {
        calls.add("enviarEvento");
        events.add(new Object[] {category, action, label, value});
    }
}
