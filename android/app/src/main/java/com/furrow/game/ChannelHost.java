package com.furrow.game;

/**
 * The host methods the game's channel bridge calls by name, with their exact argument and result
 * types. The answers are the channel's (chosen by the build flavour on the phone); the device's
 * part goes through {@link HostServices}.
 */
public class ChannelHost {
  /** The store page the more-games button opens. */
  public static final String MORE_GAMES_ADDRESS = "https://furrow.example/games";
  /** The privacy page the privacy button opens. */
  public static final String PRIVACY_ADDRESS = "https://furrow.example/privacy";

  private final HostServices services;
  private final String channel;
  private final int age;
  private volatile boolean rewardOffered;
  private volatile int lastState;

  public ChannelHost(HostServices services, String channel, int age, boolean rewardOffered) {
    this.services = services;
    this.channel = channel;
    this.age = age;
    this.rewardOffered = rewardOffered;
  }

  public boolean getReward() {
    return rewardOffered;
  }

  public void setRewardOffered(boolean offered) {
    rewardOffered = offered;
  }

  /** Plays a video; only one watched to the end reports "RewardSuccess" to the game. */
  public void openVideo() {
    services.playRewardedVideo(RewardBridge::RewardSuccess);
  }

  public void showTip(String text) {
    services.showTip(text);
  }

  public String getChannel() {
    return channel;
  }

  public int getAge() {
    return age;
  }

  public int getStatus() {
    return 0;
  }

  public int getPlan() {
    return 0;
  }

  public boolean getAdProj() {
    return false;
  }

  /** The game reports a panel or scene state; the host only keeps the last one. */
  public void changeState(int state) {
    lastState = state;
  }

  public int lastState() {
    return lastState;
  }

  public void exit() {
    services.exit();
  }

  public void moreGame() {
    services.openAddress(MORE_GAMES_ADDRESS);
  }

  public void clickYS() {
    services.openAddress(PRIVACY_ADDRESS);
  }

  public void openNativeIcon() {}

  public void closeNativeIcon() {}

  public void wuchu() {}
}
