package org.tolvo.test;

import java.io.File;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.tolvo.engine.TolvoRenderer;

// The phone host's lifecycle at its edges, one per mode:
//   nocontext  native-init with no GL context: one line, nothing drawn;
//              then one with a context: the menu drawn
//   reinit     native-init again with the same context kept: the live GL
//              objects stay as they were, in the menu and in a paused race
//   resize     the surface made again at another size: the picture equals
//              a fresh start at that size (mode "fresh", in a child JVM)
//   threads    a second thread calls every entry point during a race: the
//              calls are refused with one line each, the race goes on
public final class EdgesDriver {
    static PhoneHost host = new PhoneHost(60);

    static List<String> libraryLines(String file) throws Exception {
        List<String> lines = new ArrayList<>();
        for (String line : Files.readAllLines(new File(file).toPath())) {
            if (line.startsWith("tolvo: ")) lines.add(line);
        }
        return lines;
    }

    static void noContext(String dir) throws Exception {
        TolvoRenderer r = host.r;
        String log = dir + "/nocontext.txt";
        PhoneProbe.stderrToFile(log);
        r.nativeInit(640, 480);
        for (int i = 0; i < 3; ++i) r.nativeRender();
        r.nativeAccelerometer(0.0f, 1.0f, 9.75f);
        PhoneProbe.stderrRestore();
        List<String> lines = libraryLines(log);
        System.out.println("without a context: " + lines);
        host.check(lines.size() == 1 && lines.get(0).contains("no GL context"),
                   "one line naming the missing context: " + lines);
        host.check(PhoneProbe.screen().equals("none"), "no game without a context");

        host.surface(640, 480);
        r.nativeInit(640, 480);
        host.check(host.atMenu(), "the menu once a context came: " + PhoneProbe.screen());
        host.framesFor(200);
        host.check(host.undrawn == 0, "every frame drawn: " + host.undrawn + " were not");
    }

    static void reinit() {
        TolvoRenderer r = host.r;
        host.surface(1024, 768);
        r.nativeInit(1024, 768);
        host.check(host.atMenu(), "the menu: " + PhoneProbe.screen());
        host.framesFor(300);
        final int menu = PhoneProbe.liveGlObjects();
        for (int i = 0; i < 4; ++i) {
            r.nativeInit(1024, 768);
            host.frame();
        }
        host.framesFor(200);
        final int menuAfter = PhoneProbe.liveGlObjects();
        System.out.println("menu: live GL objects " + menu + ", after four native-inits " + menuAfter);
        host.check(menu > 0 && menuAfter == menu, "the menu's GL objects, no more");

        host.intoRace();
        host.framesFor(500);
        host.tap("race.pause", 3);
        host.framesFor(300);
        r.nativeInit(1024, 768);
        host.framesFor(100);
        final int once = PhoneProbe.liveGlObjects();
        for (int i = 0; i < 9; ++i) {
            r.nativeInit(1024, 768);
            host.frame();
        }
        host.framesFor(100);
        final int tenTimes = PhoneProbe.liveGlObjects();
        System.out.println("paused race: live GL objects after 1 native-init " + once
                           + ", after 10 " + tenTimes);
        host.check(once > menu && tenTimes == once, "the race's GL objects, no more");
        host.check(host.undrawn == 0, "every frame drawn: " + host.undrawn + " were not");
    }

    static void fresh(String png) {
        host.surface(800, 600);
        host.r.nativeInit(800, 600);
        host.check(host.atMenu(), "the menu: " + PhoneProbe.screen());
        host.framesFor(300);
        host.check(PhoneProbe.screenshot(png), "the fresh start's menu read back");
    }

    static void resize(String dir) throws Exception {
        TolvoRenderer r = host.r;
        long context = host.surface(1024, 768);
        r.nativeInit(1024, 768);
        host.check(host.atMenu(), "the menu: " + PhoneProbe.screen());
        host.framesFor(300);
        PhoneProbe.glDestroy(context);
        host.surface(800, 600);
        r.nativeInit(800, 600);
        host.frame();
        host.check(host.undrawn == 0, "the first frame on the new surface drawn");
        host.framesFor(300);
        String recreated = dir + "/recreated-800.png";
        host.check(PhoneProbe.screenshot(recreated), "the menu on the new surface read back");

        String freshPng = dir + "/fresh-800.png";
        String java = System.getProperty("java.home") + "/bin/java";
        Process p = new ProcessBuilder(java, "-Djava.library.path="
                                       + System.getProperty("java.library.path"),
                                       "-Dtolvo.data=" + dir + "/fresh-data",
                                       "-cp", System.getProperty("java.class.path"),
                                       EdgesDriver.class.getName(), "fresh", freshPng)
                        .inheritIO().start();
        host.check(p.waitFor(300, TimeUnit.SECONDS) && p.exitValue() == 0, "the fresh start");
        double d = PhoneProbe.meanDifference(recreated, freshPng);
        System.out.println("800x600 made again against a fresh start: mean difference " + d);
        host.check(d >= 0 && d < 2.0, "the picture of a fresh start at that size: " + d);
    }

    static void threads(String dir) throws Exception {
        TolvoRenderer r = host.r;
        host.surface(640, 480);
        r.nativeInit(640, 480);
        host.check(host.atMenu(), "the menu: " + PhoneProbe.screen());
        host.intoRace();
        String log = dir + "/threads.txt";
        PhoneProbe.stderrToFile(log);
        Thread other = new Thread(() -> {
            TolvoRenderer wrong = new TolvoRenderer();
            for (int i = 0; i < 200; ++i) {
                wrong.nativeInit(640, 480);
                wrong.nativeRender();
                wrong.nativeTouchesBegin(5, 10.0f, 10.0f);
                wrong.nativeTouchesEnd(5, 10.0f, 10.0f);
                wrong.nativeDisplayRotation(270);
                wrong.nativeAccelerometer(0.0f, -5.0f, 8.0f);
                wrong.nativeOnPause();
                wrong.nativeOnResume();
            }
        });
        other.start();
        while (other.isAlive()) {
            host.level();
            host.frame();
        }
        other.join();
        for (int i = 0; i < 60; ++i) {
            host.level();
            host.frame();
        }
        PhoneProbe.stderrRestore();
        List<String> lines = libraryLines(log);
        System.out.println("from a second thread: " + lines);
        String[] entries = {"nativeInit", "nativeRender", "nativeTouchesBegin", "nativeTouchesEnd",
                            "nativeDisplayRotation", "nativeAccelerometer", "nativeOnPause",
                            "nativeOnResume"};
        host.check(lines.size() == entries.length, "one line per entry point: " + lines.size());
        for (String entry : entries) {
            long named = lines.stream().filter(l -> l.startsWith("tolvo: " + entry + " ")).count();
            host.check(named == 1, entry + " named once: " + named);
        }
        host.check(PhoneProbe.screen().equals("TolvoScene:1"),
                   "the race goes on, not paused: " + PhoneProbe.screen());
    }

    public static void main(String[] args) throws Exception {
        final String mode = args[0];
        final String dir = args.length > 1 ? args[1] : ".";
        if (!mode.equals("fresh")) new File(dir).mkdirs();
        System.loadLibrary("tolvo");
        System.loadLibrary("tolvoprobe");
        switch (mode) {
            case "nocontext": noContext(dir); break;
            case "reinit": reinit(); break;
            case "resize": resize(dir); break;
            case "fresh": fresh(dir); break;
            case "threads": threads(dir); break;
            default: host.check(false, "unknown mode " + mode);
        }
        System.out.println((host.failures == 0 ? "OK " : "FAILED ") + mode);
        System.exit(host.failures == 0 ? 0 : 1);
    }
}
