package com.quentorfall.Lumerath;

import com.zorvelink.support.ZVSupport;

/** The host activity as the game library sees it: the holder of the support object. */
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
