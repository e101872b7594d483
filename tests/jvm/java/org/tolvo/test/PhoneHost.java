package org.tolvo.test;

import java.util.concurrent.locks.LockSupport;
import java.util.function.BooleanSupplier;
import org.tolvo.engine.TolvoRenderer;

// A phone's GL surface view in a JVM: display frames at a steady rate on
// this thread (the render thread), each swapped and presented after the
// render entry returns. With the probe's swap chain every buffer comes back
// undefined, and a presented frame that still shows it is counted.
final class PhoneHost {
    final TolvoRenderer r = new TolvoRenderer();
    private final long periodNanos;
    private long nextFrame = System.nanoTime();
    private boolean chain = false;
    int frames = 0;
    int undrawn = 0;  // frames presented with pixels nobody drew
    int failures = 0;

    PhoneHost(double hz) {
        periodNanos = (long) (1e9 / hz);
    }

    void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    // A GL ES context of the size current on this thread, drawing into the
    // swap chain; 0 when it cannot be made.
    long surface(int width, int height) {
        long context = PhoneProbe.glCreate(width, height);
        check(context != 0, "a GL ES context");
        chain = context != 0 && PhoneProbe.swapChainCreate(width, height);
        check(chain, "a swap chain of two framebuffer objects");
        return context;
    }

    // One display frame: the swap, the render entry, the frame presented.
    void frame() {
        if (chain) PhoneProbe.swapChainNext();
        r.nativeRender();
        if (chain && PhoneProbe.swapChainUndrawn() > 0) undrawn++;
        frames++;
        nextFrame += periodNanos;
        long wait = nextFrame - System.nanoTime();
        if (wait > 0) {
            LockSupport.parkNanos(wait);
        } else {
            nextFrame = System.nanoTime();  // late: no frames are made up
        }
    }

    boolean framesUntil(BooleanSupplier until, long millis) {
        final long end = System.nanoTime() + millis * 1_000_000L;
        while (System.nanoTime() < end) {
            if (until.getAsBoolean()) return true;
            frame();
        }
        return until.getAsBoolean();
    }

    void framesFor(long millis) {
        framesUntil(() -> false, millis);
    }

    void tap(String button, int pointer) {
        float[] at = PhoneProbe.buttonCentre(button);
        check(at != null, "the screen has " + button + " (" + PhoneProbe.screen() + ")");
        if (at == null) return;
        r.nativeTouchesBegin(pointer, at[0], at[1]);
        r.nativeTouchesEnd(pointer, at[0], at[1]);
    }

    // A landscape phone lying still, a little tipped: the race goes on.
    void level() {
        r.nativeAccelerometer(0.0f, 1.0f, 9.75f);
    }

    // Real time allowed for a screen to come, generous for an emulator on a
    // busy machine (the wait ends as soon as the screen is there).
    static final long SCREEN_MILLIS = 90_000;

    // From the menu into a race of the first course.
    void intoRace() {
        tap("menu.play", 0);
        check(framesUntil(() -> PhoneProbe.screen().equals("SelEscenario"), SCREEN_MILLIS),
              "the level selection");
        framesFor(200);
        tap("selection.play", 0);
        check(framesUntil(() -> PhoneProbe.screen().startsWith("TolvoScene"), SCREEN_MILLIS),
              "the race");
    }

    // Frames until the intro has given way to the menu.
    boolean atMenu() {
        return framesUntil(() -> PhoneProbe.screen().equals("MenuPrincipal"), SCREEN_MILLIS);
    }
}
