package com.zorvelink.support;

import com.quentorfall.Lumerath.Lumerath;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;

/**
 * A phone host for tests: records every call the game library makes (one line each: the
 * method's name, then its arguments joined by '|', texts as hex of their UTF-8 bytes so that
 * the test compares bytes, not decodings), answers queries with values a test sets, and gives
 * the player's answers through the library's native methods, as a phone's UI would.
 *
 * Native callbacks, all on the thread that runs the game's tick:
 *   nativeClickDialogBtn(dialog handle, button)  the handle first; button 0 is the first button
 *   nativeSetEditTextFieldResult(UTF-8 bytes)
 *   nativeUploadPhoto(JPEG bytes, byte count)
 *   nativePayTypeCallBack(pay type, offer index), then
 *   nativePayResultCallBack(result, offer index, pay type)  result 0 paid, 1 failed, 2 cancelled
 *   or, for a paid purchase with the store's receipt,
 *   nativePayReceiptCallBack(offer index, pay type, purchase token, signature)
 * The game confirms a purchase it has recorded with confirmPurchase(purchase token); until then
 * a phone's store delivers it again at every start (deliverPurchaseAgain here).
 *
 * Like a phone's app it can also answer by itself, from its own threads as a phone's UI does
 * while the game runs on SDL's: the text entry with a set text and every dialog with its first
 * button on the UI thread ("ui"), and the store on a thread of each purchase ("store").
 */
public class ZVSupport {
    private static final List<String> calls = new ArrayList<>();
    // The names of the threads the library called showZVDialog on, oldest first.
    private static final List<String> dialogThreads = new ArrayList<>();

    // What the host reports when asked.
    private static int language = 1;
    private static int carrier = 0;
    private static String udid = "";
    private static String localIp = "";
    // How the store ends a purchase that buyDiamond starts; -1: the store never answers.
    private static int storeResult = -1;
    // Whether the store answers on a thread of its own instead of inside buyDiamond.
    private static boolean storeOnItsThread = false;
    // What the text entry answers by itself (UTF-8); null: the test answers.
    private static byte[] textEntryAnswer = null;
    private static boolean answerDialogs = false;
    // "method thread" for every call of the library and every answer of this host, oldest first.
    private static final List<String> threads = new ArrayList<>();

    private static final ExecutorService uiThread = Executors.newSingleThreadExecutor(task -> {
        Thread thread = new Thread(task, "ui");
        thread.setDaemon(true);
        return thread;
    });
    // The receipt the store hands over with a paid purchase; null: a store that gives none.
    private static String receiptToken = null;
    private static String receiptSignature = null;

    private static final ZVPushMgr pushMgr = new ZVPushMgr();
    private static final ZVBlueTooth blueTooth = new ZVBlueTooth();

    static synchronized void record(String method, String... args) {
        threads.add(method + " " + Thread.currentThread().getName());
        StringBuilder line = new StringBuilder(method);
        for (String arg : args) line.append('|').append(arg);
        calls.add(line.toString());
    }

    static String hex(String text) {
        StringBuilder out = new StringBuilder();
        for (byte b : text.getBytes(StandardCharsets.UTF_8)) out.append(String.format("%02x", b & 0xff));
        return out.toString();
    }

    /** The calls recorded since the last take, oldest first. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static void setLanguage(int value) { language = value; }
    public static void setCarrier(int value) { carrier = value; }
    public static void setUdid(byte[] utf8) { udid = new String(utf8, StandardCharsets.UTF_8); }
    public static void setLocalIp(String value) { localIp = value; }
    public static void setStoreResult(int result) { storeResult = result; }
    public static void setStoreOnItsThread(boolean value) { storeOnItsThread = value; }
    public static void setTextEntryAnswer(byte[] utf8) { textEntryAnswer = utf8; }
    public static void setAnswerDialogs(boolean value) { answerDialogs = value; }

    /** Where each call of the library and each answer of this host ran since the last take. */
    public static synchronized String[] takeThreads() {
        String[] taken = threads.toArray(new String[0]);
        threads.clear();
        return taken;
    }

    private static synchronized void noteAnswer(String method) {
        threads.add(method + " " + Thread.currentThread().getName());
    }

    public static void setStoreReceipt(String token, String signature) {
        receiptToken = token;
        receiptSignature = signature;
    }

    /** The store delivering a paid purchase again that the game has not confirmed yet. */
    public static void deliverPurchaseAgain(int offerIndex, int payType, String token, String signature) {
        support().nativePayReceiptCallBack(offerIndex, payType, token, signature);
    }

    public static synchronized String[] takeDialogThreads() {
      String[] taken = dialogThreads.toArray(new String[0]);
      dialogThreads.clear();
      return taken;
    }

    /**
     * A store that answers on a thread of its own ("store"), as a phone's store answers on the
     * UI thread while the game runs on SDL's: how the player paid, then the outcome. Returns
     * once both answers are handed over.
     */
    public static void answerStoreFromAnotherThread(
        final int result, final int offerIndex, final int payType) throws InterruptedException {
      Thread store = new Thread(() -> {
        support().nativePayTypeCallBack(payType, offerIndex);
        support().nativePayResultCallBack(result, offerIndex, payType);
      }, "store");
      store.start();
      store.join();
    }

    public static Object GetPushMgr() { return pushMgr; }
    public static Object getBlueToothObject() { return blueTooth; }

    private static ZVSupport support() { return (ZVSupport) Lumerath.getSupportObject(); }

    // The player's answers.
    public static void answerDialog(int dialogHandle, int button) {
        support().nativeClickDialogBtn(dialogHandle, button);
    }
    public static void answerTextEntry(byte[] utf8) { support().nativeSetEditTextFieldResult(utf8); }
    public static void deliverPhoto(byte[] jpeg, int size) { support().nativeUploadPhoto(jpeg, size); }

    // The library's calls.
    public void showZVDialog(String title, String message, String first, String second, int handle) {
      synchronized (ZVSupport.class) {
        dialogThreads.add(Thread.currentThread().getName());
      }
        record("showZVDialog", hex(title), hex(message), hex(first), hex(second), Integer.toString(handle));
        if (answerDialogs) {
            uiThread.execute(() -> {
                noteAnswer("nativeClickDialogBtn");
                nativeClickDialogBtn(handle, 0);
            });
        }
    }
    public void dismissZVDialog(int handle) { record("dismissZVDialog", Integer.toString(handle)); }
    public void showZVEditText(String first, String second, int n1, int n2, int n3, int n4) {
        record("showZVEditText", hex(first), hex(second), Integer.toString(n1), Integer.toString(n2),
               Integer.toString(n3), Integer.toString(n4));
        final byte[] answer = textEntryAnswer;
        if (answer != null) {
            uiThread.execute(() -> {
                noteAnswer("nativeSetEditTextFieldResult");
                nativeSetEditTextFieldResult(answer);
            });
        }
    }
    public void StartToShowUMengShared() { record("StartToShowUMengShared"); }
    public int getCurSystemLanguage() { record("getCurSystemLanguage"); return language; }
    public void SendEMail(String mailto) { record("SendEMail", hex(mailto)); }
    public void OpenURL(String url) { record("OpenURL", hex(url)); }
    public void SetScreenAlwaysLighting(boolean lit) { record("SetScreenAlwaysLighting", Boolean.toString(lit)); }
    public void ExitCurGame() { record("ExitCurGame"); }
    public void showAd() { record("showAd"); }
    public String getDeviceUDID() { record("getDeviceUDID"); return udid; }
    public void StartToShowClipImage() { record("StartToShowClipImage"); }
    public int getProvidersType() { record("getProvidersType"); return carrier; }
    public void SetJpushAliasName(String alias) { record("SetJpushAliasName", hex(alias)); }
    public String getLocalIpAddress() { record("getLocalIpAddress"); return localIp; }

    /** A store that first learns how the player pays, then reports the outcome. */
    public void buyDiamond(int payType, int offerIndex) {
        record("buyDiamond", Integer.toString(payType), Integer.toString(offerIndex));
        final int result = storeResult;
        if (result < 0) return;
        final String token = receiptToken;
        final String signature = receiptSignature;
        Runnable answer = () -> {
            noteAnswer("nativePayTypeCallBack");
            nativePayTypeCallBack(payType, offerIndex);
            if (result == 0 && token != null) {
                noteAnswer("nativePayReceiptCallBack");
                nativePayReceiptCallBack(offerIndex, payType, token, signature);
            } else {
                noteAnswer("nativePayResultCallBack");
                nativePayResultCallBack(result, offerIndex, payType);
            }
        };
        if (storeOnItsThread) {
            new Thread(answer, "store").start();
        } else {
            answer.run();
        }
    }

    /** The game has recorded the purchase of this receipt: the store may let it go. */
    public void confirmPurchase(String token) { record("confirmPurchase", hex(token)); }

    public native void nativeClickDialogBtn(int dialogHandle, int button);
    public native void nativeSetEditTextFieldResult(byte[] text);
    public native void nativeUploadPhoto(byte[] photo, int size);
    public native void nativePayResultCallBack(int result, int offerIndex, int payType);
    public native void nativePayTypeCallBack(int payType, int offerIndex);
    public native void nativePayReceiptCallBack(int offerIndex, int payType, String token, String signature);
}
