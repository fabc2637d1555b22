package com.furrow.game;

/** What a host needs from the device it runs on: the parts that differ on a phone and a desk. */
public interface HostServices {
  /** Shows a short text to the player. */
  void showTip(String text);

  /** Plays a rewarded video; runs {@code watched} only when it was played to the end. */
  void playRewardedVideo(Runnable watched);

  /** Leaves the application. */
  void exit();

  /** Opens an address in the device's browser or store. */
  void openAddress(String address);
}
