package com.Korvane.Game;

/** Desktop stand-in of the app's activity: counts what the library asks. */
public class testGame {
    static int isOpenMusicCalls;
    static int moveToBackgroundCalls;

    public static boolean isOpenMusic() {
        ++isOpenMusicCalls;
        return true;
    }

    public static void moveToBackground() {
        ++moveToBackgroundCalls;
    }
}
