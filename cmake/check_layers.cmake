cmake_minimum_required(VERSION 3.25)

# Checks every project include against the layer order: a file may include only its own layer
# and the layers below it. Run as `cmake -DROOT=<tree> -P check_layers.cmake`; it fails, listing
# each wrong include as `file:line: layer includes layer`, when any runs upwards.
#
# The order (docs/runtime.md): runtime (core, data) at the bottom; store, platform, audio,
# render and physics on the runtime; ui on runtime, platform, store and render; the engine's
# root files over every layer; game over the engine; app over everything.

set(allowed_runtime runtime)
set(allowed_store runtime store)
set(allowed_platform runtime platform)
set(allowed_audio runtime audio)
set(allowed_render runtime render)
set(allowed_physics runtime physics)
set(allowed_ui runtime platform store render ui)
set(engine_layers runtime store platform audio render physics ui engine)
set(allowed_engine ${engine_layers})
set(allowed_game ${engine_layers} game)
set(allowed_app ${engine_layers} game app)

# The layer of a path relative to the tree's root ("engine/ui/canvas.hpp" is ui), or "".
function(layer_of path out)
  set(layer "")
  if(path MATCHES "^engine/(core|data)/")
    set(layer runtime)
  elseif(path MATCHES "^engine/([a-z_]+)/")
    set(layer ${CMAKE_MATCH_1})
  elseif(path MATCHES "^engine/[^/]+$")
    set(layer engine)
  elseif(path MATCHES "^(game|app)/")
    set(layer ${CMAKE_MATCH_1})
  endif()
  set(${out} ${layer} PARENT_SCOPE)
endfunction()

if(NOT ROOT)
  message(FATAL_ERROR "check_layers: set ROOT to the tree to check")
endif()

file(GLOB_RECURSE sources RELATIVE ${ROOT}
  ${ROOT}/engine/*.cpp ${ROOT}/engine/*.hpp
  ${ROOT}/game/*.cpp ${ROOT}/game/*.hpp
  ${ROOT}/app/*.cpp ${ROOT}/app/*.hpp)

set(wrong "")
foreach(source ${sources})
  layer_of(${source} from)
  if(from STREQUAL "" OR NOT DEFINED allowed_${from})
    list(APPEND wrong "${source}: a folder outside every layer")
    continue()
  endif()
  file(STRINGS ${ROOT}/${source} lines)
  set(line_number 0)
  foreach(line IN LISTS lines)
    math(EXPR line_number "${line_number} + 1")
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\"")
      layer_of(${CMAKE_MATCH_1} to)
      if(NOT to STREQUAL "" AND NOT to IN_LIST allowed_${from})
        list(APPEND wrong "${source}:${line_number}: ${from} includes ${to} (${CMAKE_MATCH_1})")
      endif()
    endif()
  endforeach()
endforeach()

if(wrong)
  list(JOIN wrong "\n  " listed)
  message(FATAL_ERROR "includes that run against the layer order:\n  ${listed}")
endif()
list(LENGTH sources checked)
message(STATUS "layers: ${checked} files include only their own layer and those below")
