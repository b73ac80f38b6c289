package com.quentorfall.Lumerath;

import com.zorvelink.support.ZVSupport;

/** A host activity whose support object has none of the methods the library may call. */
public final class Lumerath {
    private static final ZVSupport support = new ZVSupport();

    private Lumerath() {}

    /**
     * Loads the game library, as the activity does before it starts the game. The library's
     * native methods belong to the class loader of the class that loads it: this one.
     */
    public static void loadGameLibrary(String path) {
        System.load(path);
    }

    public static Object getSupportObject() {
        return support;
    }
}
