package org.tolvo.test;

import java.util.List;
import org.tolvo.engine.TolvoRenderer;

// Loads the game library into this JVM, starts it through the renderer's
// native-init entry, drives frames headless and checks what reached the
// host class. Mode "host": the host class is on the class path. Mode
// "missing": it is not, and nothing may break.
public final class JvmDriver {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            failures++;
        }
    }

    @SuppressWarnings("unchecked")
    private static List<String> calls() throws Exception {
        return (List<String>) hostClass().getField("calls").get(null);
    }

    @SuppressWarnings("unchecked")
    private static List<Object[]> events() throws Exception {
        return (List<Object[]>) hostClass().getField("events").get(null);
    }

    private static Class<?> hostClass() throws ClassNotFoundException {
        return Class.forName("com.zembagames.tolvorace.Tolvo");
    }

    private static boolean hostPresent() {
        try {
            hostClass();
            return true;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }

    // Renders display frames for the given real time.
    static void renderFor(TolvoRenderer renderer, long millis) throws InterruptedException {
        final long end = System.nanoTime() + millis * 1_000_000L;
        while (System.nanoTime() < end) {
            renderer.nativeRender();
            Thread.sleep(16);
        }
    }

    public static void main(String[] args) throws Exception {
        final boolean withHost = args.length > 0 && args[0].equals("host");
        check(hostPresent() == withHost, "host class present: " + withHost);

        System.loadLibrary("tolvo");
        System.loadLibrary("tolvoprobe");
        // The GL ES context a phone's render thread has current.
        check(PhoneProbe.glCreate(1024, 768) != 0, "a GL ES context");
        TolvoRenderer renderer = new TolvoRenderer();
        renderer.nativeInit(1024, 768);

        // Intro, then the main menu, which hides the banner. The render entry
        // follows real time, as on a phone: about 60 frames a second.
        int frames = 0;
        final long deadline = System.nanoTime() + 15_000_000_000L;
        while (System.nanoTime() < deadline && !(withHost && calls().contains("hideBanner"))) {
            renderer.nativeRender();
            frames++;
            if (!withHost && frames >= 300) break;
            Thread.sleep(16);
        }
        if (withHost) {
            check(calls().contains("hideBanner"), "hideBanner when the main menu is built");
        }

        // The surface is re-created: nothing new is built.
        int before = withHost ? calls().size() : 0;
        renderer.nativeInit(1024, 768);
        renderFor(renderer, 500);
        renderer.nativeOnPause();
        renderer.nativeOnResume();
        renderer.nativeDisplayRotation(90);
        renderer.nativeAccelerometer(0.0f, 2.9f, 9.5f);
        renderer.nativeTouchesBegin(0, 1.0f, 1.0f);
        renderer.nativeTouchesEnd(0, 1.0f, 1.0f);
        renderFor(renderer, 500);
        if (withHost) {
            check(calls().size() == before, "a second native-init calls nothing: " + calls());
        }

        Probe.enviarEvento("Usabilidad", "PartidasMoneda", "España", 0);
        Probe.enviarEvento("JuegoEasy", "Acelerometro", "Curso1", -1);
        if (withHost) {
            List<Object[]> ev = events();
            check(ev.size() >= 2, "two events arrived");
            if (ev.size() >= 2) {
                Object[] coin = ev.get(ev.size() - 2);
                Object[] tilt = ev.get(ev.size() - 1);
                check("Usabilidad".equals(coin[0]) && "PartidasMoneda".equals(coin[1]),
                      "category and action in order");
                check("España".equals(coin[2]), "label España arrives as that string: " + coin[2]);
                check(((String) coin[2]).length() == 6, "España has six characters");
                check(Long.valueOf(0L).equals(coin[3]), "value 0");
                check(Long.valueOf(-1L).equals(tilt[3]), "value -1 arrives as long -1: " + tilt[3]);
            }
        }

        System.out.println((failures == 0 ? "OK " : "FAILED ") + (withHost ? "host" : "missing")
                           + " after " + frames + " frames");
        System.exit(failures == 0 ? 0 : 1);
    }
}
