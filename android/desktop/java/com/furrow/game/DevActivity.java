package com.furrow.game;

import java.util.ArrayList;
import java.util.List;

/**
 * The desktop's development activity: the Android activity's host methods, by the same names,
 * on a plain JVM. Every call is recorded; a video "plays" on a thread of its own and reports
 * "RewardSuccess" from there when it is set to be watched, as a channel's video SDK does.
 */
public class DevActivity extends ChannelHost {
  private final List<String> calls = new ArrayList<>();
  private volatile boolean videoWatched = true;
  private Thread lastVideo;

  public DevActivity(String channel, int age, boolean rewardOffered) {
    this(new Recorder(), channel, age, rewardOffered);
  }

  private DevActivity(Recorder recorder, String channel, int age, boolean rewardOffered) {
    super(recorder, channel, age, rewardOffered);
    recorder.owner = this;
  }

  /** The next videos are closed before their end: none reports "RewardSuccess". */
  public void closeVideosEarly() {
    videoWatched = false;
  }

  /** Waits for the last video's thread to end. */
  public void awaitVideo() throws InterruptedException {
    Thread video;
    synchronized (this) {
      video = lastVideo;
    }
    if (video != null) video.join();
  }

  /** The calls so far, one a line: the method and its argument. */
  public synchronized String calls() {
    return String.join("\n", calls);
  }

  private synchronized void record(String call) {
    calls.add(call);
  }

  @Override
  public boolean getReward() {
    record("getReward");
    return super.getReward();
  }

  @Override
  public void openVideo() {
    record("openVideo");
    super.openVideo();
  }

  @Override
  public void showTip(String text) {
    record("showTip " + text);
    super.showTip(text);
  }

  @Override
  public String getChannel() {
    record("getChannel");
    return super.getChannel();
  }

  @Override
  public int getAge() {
    record("getAge");
    return super.getAge();
  }

  @Override
  public int getStatus() {
    record("getStatus");
    return super.getStatus();
  }

  @Override
  public int getPlan() {
    record("getPlan");
    return super.getPlan();
  }

  @Override
  public boolean getAdProj() {
    record("getAdProj");
    return super.getAdProj();
  }

  @Override
  public void changeState(int state) {
    record("changeState " + state);
    super.changeState(state);
  }

  @Override
  public void exit() {
    record("exit");
  }

  @Override
  public void moreGame() {
    record("moreGame");
  }

  @Override
  public void clickYS() {
    record("clickYS");
  }

  @Override
  public void openNativeIcon() {
    record("openNativeIcon");
  }

  @Override
  public void closeNativeIcon() {
    record("closeNativeIcon");
  }

  @Override
  public void wuchu() {
    record("wuchu");
  }

  /** The desktop's services: tips are recorded, videos play on their own thread. */
  private static final class Recorder implements HostServices {
    DevActivity owner;

    @Override
    public void showTip(String text) {}

    @Override
    public void playRewardedVideo(Runnable watched) {
      boolean toTheEnd = owner.videoWatched;
      Thread video = new Thread(() -> {
        if (toTheEnd) watched.run();
      }, "rewarded-video");
      synchronized (owner) {
        owner.lastVideo = video;
      }
      video.start();
    }

    @Override
    public void exit() {}

    @Override
    public void openAddress(String address) {}
  }
}
