# The host methods' Java as the Android app carries it, compiled on the desktop with the
# development activity that answers them on a plain JVM (the JNI host's test runs against it).
include(UseJava)
set(CMAKE_JAVA_COMPILE_FLAGS -encoding UTF-8 -Xlint:all -Werror)
set(furrow_android_java ${CMAKE_CURRENT_LIST_DIR}/app/src/main/java/com/furrow/game)
add_jar(furrow_host_java
  SOURCES
    ${furrow_android_java}/RewardBridge.java
    ${furrow_android_java}/HostServices.java
    ${furrow_android_java}/ChannelHost.java
    ${furrow_android_java}/AssetUnpacker.java
    ${CMAKE_CURRENT_LIST_DIR}/desktop/java/com/furrow/game/DevActivity.java
  OUTPUT_NAME furrow_host
  OUTPUT_DIR ${PROJECT_BINARY_DIR}/java)
