package org.tolvo.test;

import com.zembagames.tolvorace.Tolvo;
import java.io.File;
import java.util.concurrent.TimeUnit;
import org.tolvo.engine.TolvoRenderer;

// A phone host in a JVM: a GL ES context made current on this thread (the
// render thread), the library driven through its entry points at real time
// as a phone's surface view would, through the intro into the menu, Play,
// Play again, and a race of course 0 steered by accelerometer readings in
// m/s^2 (the autoplay controller's answers). The surface is lost and made
// again mid-race, while the race is paused, as when the app goes away.
public final class PhoneHostDriver {
    static int failures = 0;
    static long context = 0;

    static void check(boolean ok, String what) {
        if (!ok) {
            failures++;
            System.out.println("FAILED: " + what);
        }
    }

    // Display frames at about 60 a second until the condition holds or the
    // time is up. Returns whether it held.
    static boolean renderUntil(TolvoRenderer r, java.util.function.BooleanSupplier until,
                               long millis) throws InterruptedException {
        final long end = System.nanoTime() + millis * 1_000_000L;
        while (System.nanoTime() < end) {
            if (until.getAsBoolean()) return true;
            r.nativeRender();
            Thread.sleep(16);
        }
        return until.getAsBoolean();
    }

    static void tap(TolvoRenderer r, String button, int pointer) {
        float[] at = PhoneProbe.buttonCentre(button);
        check(at != null, "the screen has " + button + " (" + PhoneProbe.screen() + ")");
        if (at == null) return;
        r.nativeTouchesBegin(pointer, at[0], at[1]);
        r.nativeTouchesEnd(pointer, at[0], at[1]);
    }

    // The controller's tilt as a landscape phone's sensor reports it: the
    // picture turned by 90 degrees, so its x is the device's y.
    static void lean(TolvoRenderer r, double tiltG) {
        final double g = 9.80665;
        double y = tiltG * g;
        double z = Math.sqrt(Math.max(0, g * g - y * y));
        r.nativeAccelerometer(0.0f, (float) y, (float) z);
    }

    static String reference(String binary, String dir) throws Exception {
        // The desktop renderer's picture of the menu, headless.
        String png = dir + "/desktop-menu.png";
        Process p = new ProcessBuilder(binary, "--headless", "--frames", "400", "--screenshot",
                                       png, "--data-dir", dir + "/desktop-data")
                        .inheritIO().start();
        check(p.waitFor(60, TimeUnit.SECONDS) && p.exitValue() == 0, "the desktop picture");
        return png;
    }

    public static void main(String[] args) throws Exception {
        final String dir = args[0];
        final String binary = args[1];
        new File(dir).mkdirs();
        SoundRecorder.install();
        System.loadLibrary("tolvo");
        System.loadLibrary("tolvoprobe");

        context = PhoneProbe.glCreate(1024, 768);
        check(context != 0, "a GL ES context");
        TolvoRenderer r = new TolvoRenderer();
        r.nativeDisplayRotation(90);
        final long startNanos = System.nanoTime();
        r.nativeInit(1024, 768);
        r.nativeRender();
        final double startMillis = (System.nanoTime() - startNanos) / 1e6;
        System.out.println("start-up through native-init to the first drawn frame: "
                           + startMillis + " ms");

        // Intro, then the main menu (which hides the banner), drawn with GL.
        check(renderUntil(r, () -> PhoneProbe.screen().equals("MenuPrincipal"), 15000),
              "the menu after the intro, at real time: " + PhoneProbe.screen());
        check(Tolvo.calls.contains("hideBanner"), "hideBanner at the menu");
        renderUntil(r, () -> false, 300);
        String menu = dir + "/phone-menu.png";
        check(PhoneProbe.screenshot(menu), "a picture read back from the GL surface");
        double vsDesktop = PhoneProbe.meanDifference(menu, reference(binary, dir));
        System.out.println("menu: GL ES against the desktop renderer, mean difference " + vsDesktop);
        check(vsDesktop >= 0 && vsDesktop < 2.0, "the menu as the desktop draws it: " + vsDesktop);

        tap(r, "menu.play", 0);
        check(renderUntil(r, () -> PhoneProbe.screen().equals("SelEscenario"), 2000),
              "the level selection");
        renderUntil(r, () -> false, 200);
        tap(r, "selection.play", 0);
        check(renderUntil(r, () -> PhoneProbe.screen().startsWith("TolvoScene"), 2000),
              "the race");

        // The race, steered like a phone held in both hands.
        PhoneProbe.startPilot();
        int frames = 0;
        boolean recreated = false;
        final long end = System.nanoTime() + 60_000_000_000L;
        while (System.nanoTime() < end && PhoneProbe.screen().equals("TolvoScene:1")) {
            float[] answer = PhoneProbe.pilot();
            lean(r, answer[0]);
            if (answer[1] == 1) tap(r, "race.left", 1);
            if (answer[1] == 2) tap(r, "race.right", 2);
            r.nativeRender();
            Thread.sleep(16);
            if (++frames == 120 && !recreated) {
                recreated = true;
                // The app goes away: the race pauses, the surface is lost.
                r.nativeOnPause();
                r.nativeRender();
                String before = dir + "/paused-before.png";
                check(PhoneProbe.screenshot(before), "the paused race read back");
                PhoneProbe.glDestroy(context);
                context = PhoneProbe.glCreate(1024, 768);
                check(context != 0, "a new GL ES context");
                int callsBefore = Tolvo.calls.size();
                r.nativeInit(1024, 768);
                r.nativeOnResume();
                r.nativeRender();
                String after = dir + "/paused-after.png";
                check(PhoneProbe.screenshot(after), "the paused race on the new surface");
                double same = PhoneProbe.meanDifference(before, after);
                System.out.println("surface made again: mean difference " + same);
                check(same >= 0 && same < 0.5, "the same picture on the new surface: " + same);
                check(Tolvo.calls.size() == callsBefore, "a new surface calls the host for nothing");
                check(PhoneProbe.screen().equals("TolvoScene:3"), "still paused");
                tap(r, "pause.play", 3);
                check(PhoneProbe.screen().equals("TolvoScene:1"), "the race goes on");
            }
        }
        PhoneProbe.stopPilot();
        String finalScreen = PhoneProbe.screen();
        System.out.println("race ended in " + finalScreen + " after " + frames + " frames");
        boolean won = false;
        for (Object[] e : Tolvo.events) won |= "Ganadas".equals(e[1]);
        check(won, "the race was won (Ganadas): " + finalScreen);

        // What the sound player was asked.
        boolean preloads = false, start = false, finish = false;
        for (String c : SoundRecorder.calls) {
            preloads |= c.startsWith("preload ") && c.endsWith("PX-KT-SMeta.ogg");
            start |= c.startsWith("playEffect ") && c.contains("PX-KT-SStart.ogg");
            finish |= c.startsWith("playEffect ") && c.contains("PX-KT-SMeta.ogg");
        }
        check(preloads, "the effects were preloaded through TolvoSound");
        check(start, "the start sound played through TolvoSound");
        check(finish, "the finish sound played through TolvoSound");

        System.out.println((failures == 0 ? "OK phone" : "FAILED phone") + " after " + frames
                           + " race frames");
        System.exit(failures == 0 ? 0 : 1);
    }
}
