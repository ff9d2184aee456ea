package com.Korvane.Game;

/** Desktop stand-in of the app's renderer: only its native entries. */
public class ZephraRenderer {
    static native void nativeInit(int width, int height);

    static native void nativeRender();
}
