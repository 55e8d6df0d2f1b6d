package com.tavrin.engine;

/**
 * How a Java activity drives the native engine (libtavrin.so). Call every
 * method on the thread that renders; that thread is the game thread.
 * Touch phases: 0 began, 1 moved, 2 ended, 3 cancelled; coordinates in frame
 * pixels with y down. Key 6 is the back key.
 */
public final class EngineGlue {
    private EngineGlue() {}

    /** Creates the view (frame of width x height pixels) and starts the game; later calls resize the frame. */
    public static native void nativeInit(int width, int height);
    /** One frame of 1/60 s. */
    public static native void nativeRender();
    public static native void nativeTouch(int phase, int id, float x, float y);
    public static native void nativeKey(int code, boolean pressed);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    /** Takes the game and the engine down; nativeInit may start them again. */
    public static native void nativeDestroy();
}
