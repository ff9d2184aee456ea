package com.Korvane.Game;

import android.app.Activity;
import android.content.SharedPreferences;
import android.opengl.GLSurfaceView;
import android.os.Bundle;

/**
 * The game's activity: a full-screen GL view whose renderer drives the native
 * library. The library calls the two static methods below through JNI.
 */
public class testGame extends Activity {
    static {
        System.loadLibrary("zephra_native");   // runs JNI_OnLoad
    }

    private static testGame sInstance;
    private GLSurfaceView mView;

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        sInstance = this;
        mView = new GLSurfaceView(this);
        mView.setEGLContextClientVersion(2);
        mView.setRenderer(new ZephraRenderer());
        setContentView(mView);
    }

    @Override
    protected void onPause() {
        super.onPause();
        mView.onPause();
    }

    @Override
    protected void onResume() {
        super.onResume();
        mView.onResume();
    }

    /** Whether the player wants sound ("()Z"); the title screen switches it on when true. */
    public static boolean isOpenMusic() {
        if (sInstance == null) return true;
        SharedPreferences settings = sInstance.getSharedPreferences("zephra", MODE_PRIVATE);
        return settings.getBoolean("music", true);
    }

    /** The title screen's second back press: the app goes to the background ("()V"). */
    public static void moveToBackground() {
        final testGame activity = sInstance;
        if (activity == null) return;
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                activity.moveTaskToBack(true);
            }
        });
    }
}
