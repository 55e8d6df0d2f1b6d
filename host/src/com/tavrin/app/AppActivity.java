package com.tavrin.app;

import java.io.File;
import java.text.SimpleDateFormat;
import java.util.Date;

/**
 * The desktop host activity: what a phone's host activity does for the game,
 * for a desktop player. It shows no advertising; the two video vehicles open
 * as if a reward video had been watched. What a phone would do (share, rate,
 * send mail) is written to the log instead.
 *
 * System properties, set by the native side that starts the VM:
 *   tavrin.nativeLib    the native library to bind the callbacks to
 *   tavrin.picturesDir  where photos go (the --user-dir's Pictures/ when given)
 */
public class AppActivity {
    private static final String TAG = "AppActivity: ";
    /** How long the desktop "reward video" takes before the reward arrives. */
    private static final long REWARD_DELAY_MS = 300;
    private static int captureCount = 0;

    static {
        String lib = System.getProperty("tavrin.nativeLib");
        if (lib != null && !lib.isEmpty()) {
            try {
                System.load(lib);
            } catch (UnsatisfiedLinkError e) {
                log("cannot bind to " + lib + ": " + e.getMessage());
            }
        }
    }

    // --- what the host reports back to the game -----------------------------
    public static native void finishWatchView();
    public static native void onAdClickedReward();
    public static native void onAdClickedfinshReward();
    public static native void showNativeExitDialog();

    static void log(String line) {
        System.out.println(TAG + line);
        System.out.flush();
    }

    /** Runs `work` on a host thread after `delayMs`, as a phone's ad SDK calls back. */
    private static void later(String name, long delayMs, Runnable work) {
        Thread t = new Thread(() -> {
            try {
                Thread.sleep(delayMs);
            } catch (InterruptedException e) {
                return;
            }
            work.run();
        }, "tavrin-host-" + name);
        t.setDaemon(true);
        t.start();
    }

    // --- advertising: none on the desktop ------------------------------------
    public static void showBannerAD(String placement) {}
    public static void showBannerAD() {}
    public static void hideBannerAD() {}
    public static void showFullAD() {}
    public static void showPAUSEAdBegin() {}
    public static void showPAUSEAdEnd() {}
    public static void showPopAD(String placement) {}
    public static void showPopAD() {}
    public static boolean isNativeWithPop() { return false; }
    public static boolean isNativeLoaded() { return false; }
    public static void showNativeAd() {}
    public static void showNativeAdForLoading() {}
    public static void hideNativeAd() {}
    public static boolean canShowOptAD() { return false; }
    public static void showOptAD(int x, int y, int width, int height) {}
    public static void hideOptAD() {}
    public static boolean isDevAdSwitch() { return false; }
    public static void devAdClick() {}
    public static boolean canShowAdTip() { return false; }
    public static void gamePause() {}
    public static void gameAgain() {}

    // --- reward videos: granted at once, so both video vehicles can be opened
    /** Whether the build has ads at all; true so that the video vehicles are offered. */
    public static boolean isIncludeAd() { return true; }
    public static boolean isShowJiLi() { return true; }
    public static boolean hasAwardVideoAd() { return true; }
    public static boolean hasAwardINTERSTITIALAd() { return false; }

    public static void showGiftVideoAD(String tag, boolean flag) {
        log("reward video \"" + tag + "\" counted as watched");
        later("reward", REWARD_DELAY_MS, AppActivity::onAdClickedReward);
    }

    public static void playRewardVideo() {
        log("reward video counted as watched");
        later("video", REWARD_DELAY_MS, AppActivity::finishWatchView);
    }

    // --- photos --------------------------------------------------------------
    public static String getCaptureImgPath() {
        String dir = System.getProperty("tavrin.picturesDir");
        if (dir == null || dir.isEmpty()) dir = System.getProperty("user.home") + "/Pictures/Tavrin";
        File folder = new File(dir);
        if (!folder.isDirectory() && !folder.mkdirs()) {
            log("cannot create the pictures folder " + dir);
            return "";
        }
        String stamp = new SimpleDateFormat("yyyyMMdd_HHmmss").format(new Date());
        File file;
        do {
            ++captureCount;
            file = new File(folder, "Tavrin_" + stamp + "_" + captureCount + ".png");
        } while (file.exists());
        return file.getAbsolutePath();
    }

    public static void flushCameraEnviroment(String path) {
        log("photo saved: " + path);
    }

    // --- what a phone would hand to other apps -------------------------------
    public static void share() { log("a phone would open the share sheet now"); }
    public static void comment() { log("a phone would open the app's rating page now"); }
    public static void More() { log("a phone would open the store page of more games now"); }
    public static void sendEmail(String path) { log("a phone would write an e-mail with " + path + " now"); }
    public static void showParentsMail() { log("a phone would open the parents' page now"); }

    /** Feature switches: the desktop has nowhere to share to or rate in. */
    public static boolean switch_control(String key) {
        return false;
    }

    // --- leaving the app -----------------------------------------------------
    /** The back key on the home screen: the game asks the player itself. */
    public static void ExitAD() {
        showNativeExitDialog();
    }
}
