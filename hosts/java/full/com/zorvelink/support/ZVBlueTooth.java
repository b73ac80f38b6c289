package com.zorvelink.support;

/**
 * The Bluetooth link, which the game itself never uses. The library calls startConnectBluetooth
 * and SendBlueDataData; the link reports back through the native methods:
 *   nativeCancelOpenBlueTooth(int reason)      the player declined to switch Bluetooth on
 *   nativeCloseBlueTooth(int reason)           the link closed
 *   nativeConnectedOneDevice(int device)       a device connected
 *   nativeReceiveMessageFromeOneDevice(byte[] bytes, int length)   the first length bytes arrived
 */
public class ZVBlueTooth {
    private static boolean connects = false;

    public static void setConnects(boolean value) { connects = value; }

    public boolean startConnectBluetooth(String device) {
        ZVSupport.record("startConnectBluetooth", ZVSupport.hex(device));
        return connects;
    }

    public void SendBlueDataData(byte[] bytes) {
        StringBuilder hex = new StringBuilder();
        for (byte b : bytes) hex.append(String.format("%02x", b & 0xff));
        ZVSupport.record("SendBlueDataData", hex.toString());
    }

    /** Plays back a link's life: cancelled, connected, a message, closed. */
    public static void reportEvents(int reason, int device, byte[] message, int length) {
        ZVBlueTooth link = (ZVBlueTooth) ZVSupport.getBlueToothObject();
        link.nativeCancelOpenBlueTooth(reason);
        link.nativeConnectedOneDevice(device);
        link.nativeReceiveMessageFromeOneDevice(message, length);
        link.nativeCloseBlueTooth(reason);
    }

    public native void nativeCancelOpenBlueTooth(int reason);
    public native void nativeCloseBlueTooth(int reason);
    public native void nativeConnectedOneDevice(int device);
    public native void nativeReceiveMessageFromeOneDevice(byte[] bytes, int length);
}
