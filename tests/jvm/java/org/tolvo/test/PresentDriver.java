package org.tolvo.test;

import org.tolvo.engine.TolvoRenderer;

// Every frame a phone host presents was drawn: display frames at the given
// rate into a swap chain whose buffers are undefined after each swap,
// through the intro, the menu, a race, the race paused and the paused race
// on a surface made again. Also: the intro, which has no music yet, sends
// no pause or resume of the music to the host's player when the app goes
// away and back.
public final class PresentDriver {
    static PhoneHost host;

    static void phase(String name, int framesBefore, int undrawnBefore) {
        int frames = host.frames - framesBefore;
        int undrawn = host.undrawn - undrawnBefore;
        System.out.println(name + ": " + frames + " frames presented, " + undrawn + " not drawn");
        host.check(frames > 0 && undrawn == 0, name + ": every presented frame drawn");
    }

    public static void main(String[] args) throws Exception {
        final double hz = Double.parseDouble(args[0]);
        SoundRecorder.install();
        System.loadLibrary("tolvo");
        System.loadLibrary("tolvoprobe");
        host = new PhoneHost(hz);
        TolvoRenderer r = host.r;
        long context = host.surface(640, 480);
        r.nativeDisplayRotation(90);
        r.nativeInit(640, 480);

        int f = host.frames, u = host.undrawn;
        for (int i = 0; i < 20; ++i) host.frame();
        r.nativeOnPause();
        r.nativeOnResume();
        host.check(host.atMenu(), "the menu after the intro: " + PhoneProbe.screen());
        phase("intro", f, u);
        int firstMusic = SoundRecorder.calls.size();
        for (int i = 0; i < SoundRecorder.calls.size(); ++i) {
            if (SoundRecorder.calls.get(i).startsWith("playMusic")) {
                firstMusic = i;
                break;
            }
        }
        for (String c : SoundRecorder.calls.subList(0, firstMusic)) {
            host.check(!c.equals("pauseMusic") && !c.equals("resumeMusic"),
                       "no music to pause or resume yet: " + c);
        }

        f = host.frames;
        u = host.undrawn;
        host.framesFor(1000);
        phase("menu", f, u);

        host.intoRace();
        f = host.frames;
        u = host.undrawn;
        final long end = System.nanoTime() + 1_500_000_000L;
        while (System.nanoTime() < end) {
            host.level();
            host.frame();
        }
        phase("race", f, u);

        host.tap("race.pause", 3);
        f = host.frames;
        u = host.undrawn;
        host.framesFor(1000);
        host.check(PhoneProbe.screen().equals("TolvoScene:3"), "paused: " + PhoneProbe.screen());
        phase("paused race", f, u);

        PhoneProbe.glDestroy(context);
        context = host.surface(640, 480);
        r.nativeInit(640, 480);
        f = host.frames;
        u = host.undrawn;
        host.framesFor(500);
        phase("paused race on a new surface", f, u);

        System.out.println((host.failures == 0 ? "OK present" : "FAILED present") + " at " + hz
                           + " Hz");
        System.exit(host.failures == 0 ? 0 : 1);
    }
}
