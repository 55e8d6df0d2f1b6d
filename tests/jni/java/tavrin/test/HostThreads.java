package tavrin.test;

import com.tavrin.app.AppActivity;

/** Calls the host's natives the way an ad SDK does: from a thread of its own. */
public class HostThreads {
    public static void callFromThread(String which) throws InterruptedException {
        Thread t = new Thread(() -> {
            switch (which) {
                case "finishWatchView": AppActivity.finishWatchView(); break;
                case "onAdClickedReward": AppActivity.onAdClickedReward(); break;
                case "onAdClickedfinshReward": AppActivity.onAdClickedfinshReward(); break;
                case "showNativeExitDialog": AppActivity.showNativeExitDialog(); break;
                default: throw new IllegalArgumentException(which);
            }
        }, "host-callback");
        t.start();
        t.join();
    }
}
