package com.furrow.game;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;

/**
 * Copies the packed assets out of the APK into the app's files folder, where the game reads them
 * as plain files. A stamp with the app's version keeps later launches from copying again.
 */
public final class AssetUnpacker {
  /** Where packed assets come from: the APK's asset manager on the phone. */
  public interface Source {
    /** The names in folder {@code path}; none for a file. */
    String[] list(String path) throws IOException;

    InputStream open(String path) throws IOException;
  }

  static final String STAMP = ".unpacked";

  private AssetUnpacker() {}

  /** Unpacks {@code from} into {@code to} unless this version already did; true when it copied. */
  public static boolean unpack(Source source, String from, File to, long version)
      throws IOException {
    File stamp = new File(to, STAMP);
    String wanted = Long.toString(version);
    if (stamp.isFile() && wanted.equals(Files.readString(stamp.toPath()).trim())) return false;
    copy(source, from, to);
    Files.writeString(stamp.toPath(), wanted, StandardCharsets.UTF_8);
    return true;
  }

  private static void copy(Source source, String from, File to) throws IOException {
    String[] names = source.list(from);
    if (names == null || names.length == 0) {
      File parent = to.getParentFile();
      if (parent != null && !parent.isDirectory() && !parent.mkdirs()) {
        throw new IOException("cannot make the folder " + parent);
      }
      try (InputStream in = source.open(from);
          OutputStream out = new FileOutputStream(to)) {
        in.transferTo(out);
      }
      return;
    }
    if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make the folder " + to);
    for (String name : names) copy(source, from + "/" + name, new File(to, name));
  }
}
