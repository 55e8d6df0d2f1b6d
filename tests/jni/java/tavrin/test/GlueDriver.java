package tavrin.test;

import com.tavrin.engine.EngineGlue;

/** Drives the engine the way an activity's GL thread does. */
public class GlueDriver {
    static {
        String lib = System.getProperty("tavrin.nativeLib");
        if (lib != null && !lib.isEmpty()) System.load(lib);
    }

    public static void start(int width, int height) { EngineGlue.nativeInit(width, height); }
    public static void frames(int count) {
        for (int i = 0; i < count; ++i) EngineGlue.nativeRender();
    }
    public static void tap(int id, float x, float y) {
        EngineGlue.nativeTouch(0, id, x, y);
        EngineGlue.nativeTouch(2, id, x, y);
    }
    public static void touch(int phase, int id, float x, float y) { EngineGlue.nativeTouch(phase, id, x, y); }
    public static void key(int code, boolean pressed) { EngineGlue.nativeKey(code, pressed); }
    public static void pause() { EngineGlue.nativeOnPause(); }
    public static void resume() { EngineGlue.nativeOnResume(); }
    public static void stop() { EngineGlue.nativeDestroy(); }
}
