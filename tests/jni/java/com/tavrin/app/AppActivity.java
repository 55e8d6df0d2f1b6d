package com.tavrin.app;

import java.util.ArrayList;
import java.util.List;

/**
 * A host activity for the bridge tests: every method writes down its name
 * and arguments and answers what the test set.
 */
public class AppActivity {
    static {
        String lib = System.getProperty("tavrin.nativeLib");
        if (lib != null && !lib.isEmpty()) System.load(lib);
    }

    public static native void finishWatchView();
    public static native void onAdClickedReward();
    public static native void onAdClickedfinshReward();
    public static native void showNativeExitDialog();

    private static final List<String> calls = new ArrayList<>();
    /** What every "()Z" and "(...)Z" method answers. */
    public static boolean answer = false;
    /** What getCaptureImgPath answers (may be null). */
    public static String captureAnswer = "/pictures/photo.png";
    /** When set, every void method throws after recording. */
    public static boolean throwFromVoid = false;

    private static synchronized void record(String call) {
        calls.add(call);
    }

    /** The calls so far, one a line, and forgets them. */
    public static synchronized String takeCalls() {
        String all = String.join("\n", calls);
        calls.clear();
        return all;
    }

    public static void configure(boolean boolAnswer, String capture) {
        answer = boolAnswer;
        captureAnswer = capture;
    }

    private static void v(String call) {
        record(call);
        if (throwFromVoid) throw new IllegalStateException("host failure in " + call);
    }

    private static boolean z(String call) {
        record(call);
        return answer;
    }

    public static void More() { v("More()"); }
    public static void showBannerAD(String placement) { v("showBannerAD(" + placement + ")"); }
    public static void showBannerAD() { v("showBannerAD()"); }
    public static void hideBannerAD() { v("hideBannerAD()"); }
    public static void share() { v("share()"); }
    public static void comment() { v("comment()"); }
    public static void sendEmail(String path) { v("sendEmail(" + path + ")"); }
    public static String getCaptureImgPath() { record("getCaptureImgPath()"); return captureAnswer; }
    public static void showFullAD() { v("showFullAD()"); }
    public static void showPAUSEAdBegin() { v("showPAUSEAdBegin()"); }
    public static void showPAUSEAdEnd() { v("showPAUSEAdEnd()"); }
    public static boolean isNativeWithPop() { return z("isNativeWithPop()"); }
    public static void gamePause() { v("gamePause()"); }
    public static void gameAgain() { v("gameAgain()"); }
    public static boolean isIncludeAd() { return z("isIncludeAd()"); }
    public static void ExitAD() { v("ExitAD()"); }
    public static void flushCameraEnviroment(String path) { v("flushCameraEnviroment(" + path + ")"); }
    public static void hideOptAD() { v("hideOptAD()"); }
    public static void showParentsMail() { v("showParentsMail()"); }
    public static boolean canShowOptAD() { return z("canShowOptAD()"); }
    public static void showOptAD(int x, int y, int w, int h) { v("showOptAD(" + x + "," + y + "," + w + "," + h + ")"); }
    public static void playRewardVideo() { v("playRewardVideo()"); }
    public static boolean hasAwardVideoAd() { return z("hasAwardVideoAd()"); }
    public static boolean hasAwardINTERSTITIALAd() { return z("hasAwardINTERSTITIALAd()"); }
    public static boolean isNativeLoaded() { return z("isNativeLoaded()"); }
    public static void showNativeAd() { v("showNativeAd()"); }
    public static void showNativeAdForLoading() { v("showNativeAdForLoading()"); }
    public static void hideNativeAd() { v("hideNativeAd()"); }
    public static boolean isDevAdSwitch() { return z("isDevAdSwitch()"); }
    public static void devAdClick() { v("devAdClick()"); }
    public static boolean switch_control(String key) { return z("switch_control(" + key + ")"); }
    public static boolean isShowJiLi() { return z("isShowJiLi()"); }
    public static boolean canShowAdTip() { return z("canShowAdTip()"); }
    public static void showGiftVideoAD(String tag, boolean flag) { v("showGiftVideoAD(" + tag + "," + flag + ")"); }
    public static void showPopAD(String placement) { v("showPopAD(" + placement + ")"); }
    public static void showPopAD() { v("showPopAD()"); }
}
