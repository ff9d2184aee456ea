package com.Korvane.Game;

import android.opengl.GLSurfaceView;

import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * Drives the native library from the GL thread. nativeInit starts the game on
 * its first call only; when the GL context is recreated (the app came back)
 * it is called again and does nothing.
 */
public class ZephraRenderer implements GLSurfaceView.Renderer {
    private int mWidth;
    private int mHeight;

    @Override
    public void onSurfaceCreated(GL10 gl, EGLConfig config) {
        if (mWidth > 0 && mHeight > 0) nativeInit(mWidth, mHeight);
    }

    @Override
    public void onSurfaceChanged(GL10 gl, int width, int height) {
        mWidth = width;
        mHeight = height;
        nativeInit(width, height);
    }

    @Override
    public void onDrawFrame(GL10 gl) {
        nativeRender();
    }

    /** Frame size in pixels; creates and launches the game the first time. */
    static native void nativeInit(int width, int height);

    /** One frame of the game. */
    static native void nativeRender();
}
