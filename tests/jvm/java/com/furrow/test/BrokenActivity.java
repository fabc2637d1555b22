package com.furrow.test;

/** An activity that breaks the host contract in each way the native host must survive. */
public class BrokenActivity {
  /** Answers an int where the bridge expects a boolean. */
  public int getReward() {
    return 1;
  }

  /** Throws instead of answering. */
  public int getAge() {
    throw new IllegalStateException("age service down");
  }

  /** Throws from a method with no result. */
  public void openVideo() {
    throw new UnsupportedOperationException("no video today");
  }

  /** Takes an int, so a call with a text finds no such method. */
  public void showTip(int code) {}

  // No getChannel: the method is missing.
}
