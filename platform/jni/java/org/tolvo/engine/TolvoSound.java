package org.tolvo.engine;

// The engine's sounds as the native library asks for them: effects by file
// path, each played one with the id this class returns, and one background
// music. The library calls these static methods on its render thread.
//
// A phone app gives it a Player that maps the calls onto its platform's
// sound pool and media player (the engine checks that the files exist
// before asking). Until one is set, nothing plays and effects get no id.
public final class TolvoSound {
    public interface Player {
        void preload(String path);

        // An id greater than 0 for the effect now playing, or 0 when it
        // cannot play.
        int playEffect(String path, boolean loop);

        void stopEffect(int id);

        void stopAll();

        void playMusic(String path, boolean loop);

        void pauseMusic();

        void resumeMusic();
    }

    private static volatile Player player;

    private TolvoSound() {}

    public static void setPlayer(Player p) {
        player = p;
    }

    public static void preload(String path) {
        Player p = player;
        if (p != null) p.preload(path);
    }

    public static int playEffect(String path, boolean loop) {
        Player p = player;
        return p != null ? p.playEffect(path, loop) : 0;
    }

    public static void stopEffect(int id) {
        Player p = player;
        if (p != null) p.stopEffect(id);
    }

    public static void stopAll() {
        Player p = player;
        if (p != null) p.stopAll();
    }

    public static void playMusic(String path, boolean loop) {
        Player p = player;
        if (p != null) p.playMusic(path, loop);
    }

    public static void pauseMusic() {
        Player p = player;
        if (p != null) p.pauseMusic();
    }

    public static void resumeMusic() {
        Player p = player;
        if (p != null) p.resumeMusic();
    }
}
