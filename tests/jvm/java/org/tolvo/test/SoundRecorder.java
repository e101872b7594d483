package org.tolvo.test;

import java.util.ArrayList;
import java.util.List;
import org.tolvo.engine.TolvoSound;

// A sound player that only writes down what it is asked, one line a call,
// and gives effects the ids 101, 102, ... A path containing "throw" makes
// it throw, as a broken player would.
public final class SoundRecorder implements TolvoSound.Player {
    public static final List<String> calls = new ArrayList<>();
    private int nextId = 101;

    public static void install() {
        TolvoSound.setPlayer(new SoundRecorder());
    }

    private static void check(String path) {
        if (path.contains("throw")) throw new IllegalStateException("player broke on " + path);
    }

    @Override public void preload(String path) { calls.add("preload " + path); check(path); }

    @Override public int playEffect(String path, boolean loop) {
        check(path);
        int id = nextId++;
        calls.add("playEffect " + path + " " + loop + " -> " + id);
        return id;
    }

    @Override public void stopEffect(int id) { calls.add("stopEffect " + id); }
    @Override public void stopAll() { calls.add("stopAll"); }

    @Override public void playMusic(String path, boolean loop) {
        calls.add("playMusic " + path + " " + loop);
        check(path);
    }

    @Override public void pauseMusic() { calls.add("pauseMusic"); }
    @Override public void resumeMusic() { calls.add("resumeMusic"); }
}
