package org.tolvo.test;

import java.util.ArrayList;
import java.util.List;

// Drives the engine's Java sound backend through SoundProbe and checks the
// calls that reached the sound class. Mode "sound": org.tolvo.engine.TolvoSound
// is on the class path with a recording player. Mode "nosound": it is not,
// and every request must be silent. Mode "partial": an old copy of the class
// with most methods missing; those requests must be silent.
public final class SoundDriver {
    private static int failures = 0;

    private static void check(boolean ok, String what) {
        if (!ok) {
            System.err.println("FAILED: " + what);
            failures++;
        }
    }

    private static boolean present(String name) {
        try {
            Class.forName(name);
            return true;
        } catch (ClassNotFoundException e) {
            return false;
        }
    }

    @SuppressWarnings("unchecked")
    private static List<String> recorded(String className) throws Exception {
        return (List<String>) Class.forName(className).getField("calls").get(null);
    }

    private static void expectCalls(List<String> got, List<String> expected) {
        check(got.equals(expected), "the calls that reached the sound class:\n  got      " + got
              + "\n  expected " + expected);
    }

    public static void main(String[] args) throws Exception {
        final String mode = args.length > 0 ? args[0] : "";
        final boolean withSound = mode.equals("sound");
        final boolean partial = mode.equals("partial");
        final String assets = System.getenv("TOLVO_ASSETS");
        final String effect = assets + "/PX-KT-STecla.ogg";
        final String motor = assets + "/PX-KT-SMotor.ogg";
        final String music = assets + "/PX-KT-SPrincipal.mp3";
        final String wide = "/música/\uD83C\uDFB5 tema.mp3";  // a character beyond 16 bits
        check(present("org.tolvo.engine.TolvoSound") == (withSound || partial), "sound class present");

        System.loadLibrary("tolvo");
        System.loadLibrary("tolvoprobe");
        if (withSound) Class.forName("org.tolvo.test.SoundRecorder").getMethod("install").invoke(null);
        SoundProbe.reset();

        check(SoundProbe.preload(effect), "an effect that exists preloads");
        check(!SoundProbe.preload(assets + "/PX-KT-SMissing.ogg"), "a missing effect does not");
        check(SoundProbe.loadMusic(music), "music that exists loads");
        check(!SoundProbe.loadMusic(assets + "/PX-KT-SMissing.mp3"), "missing music does not");
        check(SoundProbe.hostFound() == (withSound || partial), "the backend found the sound class");

        SoundProbe.play(1, effect, false);
        SoundProbe.play(2, motor, true);
        for (int i = 0; i < 100; i++) SoundProbe.play(10 + i, effect, false);
        SoundProbe.stop(2);    // a loop stays stoppable however many effects follow
        SoundProbe.stop(1);    // long over: forgotten, nothing is asked
        SoundProbe.stop(109);  // the last one still plays
        SoundProbe.stop(999);  // never played
        SoundProbe.playMusic(music, true);
        SoundProbe.pauseMusic();
        SoundProbe.resumeMusic();
        SoundProbe.playMusic(wide, false);
        SoundProbe.play(500, "/x/throw.ogg", false);  // the player throws: nothing reaches us
        SoundProbe.stop(500);                         // it got no id: nothing to stop
        SoundProbe.stopAll();
        SoundProbe.stop(108);                         // after stop all nothing is left to stop

        if (withSound) {
            List<String> expected = new ArrayList<>();
            expected.add("preload " + effect);
            expected.add("playEffect " + effect + " false -> 101");
            expected.add("playEffect " + motor + " true -> 102");
            for (int i = 0; i < 100; i++) expected.add("playEffect " + effect + " false -> " + (103 + i));
            expected.add("stopEffect 102");
            expected.add("stopEffect 202");
            expected.add("playMusic " + music + " true");
            expected.add("pauseMusic");
            expected.add("resumeMusic");
            expected.add("playMusic " + wide + " false");
            expected.add("stopAll");
            expectCalls(recorded("org.tolvo.test.SoundRecorder"), expected);
        }
        if (partial) {
            List<String> expected = new ArrayList<>();
            expected.add("playEffect " + effect + " false");
            expected.add("playEffect " + motor + " true");
            for (int i = 0; i < 100; i++) expected.add("playEffect " + effect + " false");
            expected.add("playEffect /x/throw.ogg false");
            expected.add("stopAll");
            expectCalls(recorded("org.tolvo.engine.TolvoSound"), expected);
        }

        SoundProbe.release();
        System.out.println((failures == 0 ? "OK " : "FAILED ") + mode);
        System.exit(failures == 0 ? 0 : 1);
    }
}
