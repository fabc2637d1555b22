package com.furrow.game;

import android.app.Activity;
import android.app.AlertDialog;
import android.content.Intent;
import android.content.res.AssetManager;
import android.net.Uri;
import android.os.Bundle;
import android.os.CountDownTimer;
import android.util.Log;
import android.widget.Toast;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's, which loads libmain.so and runs the game, carrying the host methods
 * the channel bridge calls by name over JNI. Their answers are the build flavour's channel.
 */
public class FurrowActivity extends SDLActivity {
  private static final String TAG = "Furrow";
  private ChannelHost host;

  @Override
  protected void onCreate(Bundle savedInstanceState) {
    host = new ChannelHost(new PhoneServices(this), BuildConfig.CHANNEL, BuildConfig.AGE, true);
    unpackAssets();
    super.onCreate(savedInstanceState);
  }

  @Override
  protected String[] getLibraries() {
    return new String[] {"c++_shared", "SDL2", "SDL2_mixer", "main"};
  }

  private void unpackAssets() {
    AssetManager assets = getAssets();
    AssetUnpacker.Source source =
        new AssetUnpacker.Source() {
          @Override
          public String[] list(String path) throws IOException {
            return assets.list(path);
          }

          @Override
          public InputStream open(String path) throws IOException {
            return assets.open(path);
          }
        };
    try {
      // The game's assets with the packed font under fonts/, as the painter looks for it.
      AssetUnpacker.unpack(source, "assets", new File(getFilesDir(), "assets"),
          BuildConfig.VERSION_CODE);
    } catch (IOException e) {
      Log.e(TAG, "the game's assets could not be unpacked", e);
    }
  }

  // The host methods, by the names and types the channel bridge looks up.

  public boolean getReward() {
    return host.getReward();
  }

  public void openVideo() {
    host.openVideo();
  }

  public void showTip(String text) {
    host.showTip(text);
  }

  public String getChannel() {
    return host.getChannel();
  }

  public int getAge() {
    return host.getAge();
  }

  public int getStatus() {
    return host.getStatus();
  }

  public int getPlan() {
    return host.getPlan();
  }

  public boolean getAdProj() {
    return host.getAdProj();
  }

  public void changeState(int state) {
    host.changeState(state);
  }

  public void exit() {
    host.exit();
  }

  public void moreGame() {
    host.moreGame();
  }

  public void clickYS() {
    host.clickYS();
  }

  public void openNativeIcon() {
    host.openNativeIcon();
  }

  public void closeNativeIcon() {
    host.closeNativeIcon();
  }

  public void wuchu() {
    host.wuchu();
  }

  /**
   * The phone's services. The rewarded video is a stand-in until a channel's video SDK takes its
   * place: a five-second countdown that can be closed early, and only a full one rewards.
   */
  private static final class PhoneServices implements HostServices {
    private final Activity activity;

    PhoneServices(Activity activity) {
      this.activity = activity;
    }

    @Override
    public void showTip(String text) {
      activity.runOnUiThread(() -> Toast.makeText(activity, text, Toast.LENGTH_SHORT).show());
    }

    @Override
    public void playRewardedVideo(Runnable watched) {
      activity.runOnUiThread(() -> {
        AlertDialog dialog = new AlertDialog.Builder(activity)
            .setTitle("Rewarded video")
            .setMessage("5")
            .setCancelable(true)
            .setNegativeButton("Close", null)
            .create();
        CountDownTimer timer = new CountDownTimer(5000, 250) {
          @Override
          public void onTick(long left) {
            dialog.setMessage(Long.toString((left + 999) / 1000));
          }

          @Override
          public void onFinish() {
            dialog.dismiss();
            watched.run();
          }
        };
        dialog.setOnDismissListener(d -> timer.cancel());
        dialog.show();
        timer.start();
      });
    }

    @Override
    public void exit() {
      activity.runOnUiThread(activity::finishAffinity);
    }

    @Override
    public void openAddress(String address) {
      activity.runOnUiThread(
          () -> activity.startActivity(new Intent(Intent.ACTION_VIEW, Uri.parse(address))));
    }
  }
}
