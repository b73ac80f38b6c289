package com.zorvelink.support;

/**
 * A support object of an older or smaller host: no service methods, no notification manager
 * and no Bluetooth object. Every call of the library must then do nothing and answer its
 * default. One method has the wrong signature, which is a missing method too.
 */
public class ZVSupport {
    public int getCurSystemLanguage(int unexpected) { return 2; }
}
