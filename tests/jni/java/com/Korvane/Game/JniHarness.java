package com.Korvane.Game;

/** Loads the game library into this VM and starts it as the app shell would. */
public class JniHarness {
    /** isOpenMusic calls after the first and after the second native-init call. */
    public static int[] initTwice(String library) {
        System.load(library);
        ZephraRenderer.nativeInit(480, 800);
        int afterFirst = testGame.isOpenMusicCalls;
        ZephraRenderer.nativeInit(480, 800);
        return new int[] {afterFirst, testGame.isOpenMusicCalls};
    }

    /** Runs frames of the started game. */
    public static void render(int frames) {
        for (int i = 0; i < frames; ++i) ZephraRenderer.nativeRender();
    }
}
