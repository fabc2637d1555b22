# The libraries of the phone's build, compiled from their sources with the NDK under the target
# names the desktop's packages give. FURROW_ANDROID_SOURCES names the folder that
# docs/android.md fills (one subfolder per library, at the versions Debian 12 ships).
if(NOT FURROW_ANDROID_SOURCES OR NOT IS_DIRECTORY "${FURROW_ANDROID_SOURCES}")
  message(FATAL_ERROR "FURROW_ANDROID_SOURCES must name the folder of the libraries' sources "
    "(docs/android.md, 'The libraries'); it is '${FURROW_ANDROID_SOURCES}'")
endif()
set(src ${FURROW_ANDROID_SOURCES})

# Every static library goes into the one shared library SDL's activity loads.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

# SDL2 and SDL2_mixer (WAV only: the game's sounds are WAV files).
add_subdirectory(${src}/SDL2 ${CMAKE_BINARY_DIR}/deps/SDL2)
set(SDL2MIXER_VENDORED OFF)
set(SDL2MIXER_SAMPLES OFF)
foreach(codec FLAC MOD MIDI OPUS MP3 VORBIS)
  set(SDL2MIXER_${codec} OFF)
endforeach()
add_subdirectory(${src}/SDL2_mixer ${CMAKE_BINARY_DIR}/deps/SDL2_mixer)
add_library(PkgConfig::SDL2_MIXER INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL2_MIXER PROPERTIES INTERFACE_LINK_LIBRARIES SDL2_mixer::SDL2_mixer)

# GLES 3.0 and EGL from the NDK stand where the desktop's OpenGL::GL stands.
add_library(OpenGL::GL INTERFACE IMPORTED)
set_target_properties(OpenGL::GL PROPERTIES INTERFACE_LINK_LIBRARIES "GLESv3;EGL")

# Bullet: only the parts the vehicle kit and colliders use.
set(BUILD_BULLET2_DEMOS OFF)
set(BUILD_CPU_DEMOS OFF)
set(BUILD_EXTRAS OFF)
set(BUILD_OPENGL3_DEMOS OFF)
set(BUILD_UNIT_TESTS OFF)
set(BUILD_BULLET3 OFF)
set(BUILD_PYBULLET OFF)
add_subdirectory(${src}/bullet3 ${CMAKE_BINARY_DIR}/deps/bullet3)
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
set_target_properties(PkgConfig::BULLET PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${src}/bullet3/src
  INTERFACE_LINK_LIBRARIES "BulletDynamics;BulletCollision;LinearMath")

# SQLite's amalgamation.
add_library(sqlite3 STATIC ${src}/sqlite/sqlite3.c)
target_include_directories(sqlite3 PUBLIC ${src}/sqlite)
add_library(SQLite::SQLite3 ALIAS sqlite3)

# Dear ImGui 1.86 with its SDL2 and OpenGL 3 back ends (which build for GLES 3 on Android).
add_library(imgui STATIC ${src}/imgui/imgui.cpp ${src}/imgui/imgui_draw.cpp
  ${src}/imgui/imgui_tables.cpp ${src}/imgui/imgui_widgets.cpp)
target_include_directories(imgui PUBLIC ${src}/imgui)
add_library(PkgConfig::IMGUI INTERFACE IMPORTED)
set_target_properties(PkgConfig::IMGUI PROPERTIES INTERFACE_LINK_LIBRARIES imgui)
set(FURROW_IMGUI_BACKENDS ${src}/imgui/backends)
set(FURROW_IMGUI_INCLUDE ${src}/imgui)

# Header-only libraries, and stb's two parts with their implementations.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES ${src}/json/single_include)
add_library(glm::glm INTERFACE IMPORTED)
set_target_properties(glm::glm PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${src}/glm)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(CLI11::CLI11 PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${src}/CLI11/include)
file(WRITE ${CMAKE_BINARY_DIR}/deps/stb/stb.c
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(stb STATIC ${CMAKE_BINARY_DIR}/deps/stb/stb.c)
# The engine includes them as <stb/stb_image.h>, as Debian installs them.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/deps/stb/include)
file(CREATE_LINK ${src}/stb ${CMAKE_BINARY_DIR}/deps/stb/include/stb SYMBOLIC)
target_include_directories(stb PUBLIC ${src}/stb ${CMAKE_BINARY_DIR}/deps/stb/include)
