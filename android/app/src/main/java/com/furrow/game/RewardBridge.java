package com.furrow.game;

/** The game's native side: the host reports a rewarded video watched to the end. */
public final class RewardBridge {
  private RewardBridge() {}

  /**
   * Tells the game that the last rewarded video was watched to the end. Safe on any thread: the
   * game queues it and hands it to the bridge's receiver on its main thread at the next frame.
   */
  public static native void RewardSuccess();
}
