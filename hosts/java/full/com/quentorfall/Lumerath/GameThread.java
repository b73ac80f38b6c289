package com.quentorfall.Lumerath;

/**
 * Starts the game as SDL's activity does: once the libraries are loaded, a Java thread of its
 * own ("SDLThread") calls the game library's SDL_main with the activity's arguments and runs
 * the game until SDL_main returns.
 */
public final class GameThread {
  private static Thread thread;
  private static volatile int exitCode = -1;

  private GameThread() {}

  public static void start(final String library, final String[] arguments) {
    thread =
        new Thread(() -> exitCode = nativeRunMain(library, "SDL_main", arguments), "SDLThread");
    thread.start();
  }

  /** Waits for SDL_main to return; its exit code. */
  public static int join() throws InterruptedException {
    thread.join();
    return exitCode;
  }

  public static boolean isRunning() {
    return thread != null && thread.isAlive();
  }

  /** Opens `library` and calls its `function(argc, argv)`; SDL's Java part has the same native. */
  static native int nativeRunMain(String library, String function, String[] arguments);
}
