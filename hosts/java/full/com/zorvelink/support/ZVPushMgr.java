package com.zorvelink.support;

/** Local notifications: records what the game schedules and cancels. */
public class ZVPushMgr {
    public void StartToAddShowNotice(String title, String message, long delaySeconds,
                                     long repeatSeconds, boolean repeating) {
        ZVSupport.record("StartToAddShowNotice", ZVSupport.hex(title), ZVSupport.hex(message),
                         Long.toString(delaySeconds), Long.toString(repeatSeconds),
                         Boolean.toString(repeating));
    }

    public void StopAllNotifications() { ZVSupport.record("StopAllNotifications"); }
}
