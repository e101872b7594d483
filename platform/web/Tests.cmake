# The game's own tests that need no processes or threads, built to
# WebAssembly and run under node (TOLVO_WEB_TESTS, ctest label wasm): the
# same sources as the native test areas, on the desktop's headless platform
# built for the web (SDL's dummy drivers, SDL_mixer linked in), with
# GoogleTest compiled from Debian's sources (/usr/src/googletest,
# libgtest-dev). Under node the module reads and writes the machine's files
# directly (NODERAWFS), so the tests find the baked assets, the source tree's
# fixtures and their temporary folders where the native tests do. Each area
# runs in a few shards of its cases, one node process each.
#   cmake --build build-web --target tolvo_wasm_tests
#   ctest --test-dir build-web -L wasm
set(WASM_TEST_AREAS courses race screens popups core engine assets web)

# What is left out, with the reason. Every source that calls the phone
# library's JNI entry points is left out too: they start the phone host (a
# render thread, EGL), which is not built for the web. Death tests compile
# only where GoogleTest has them: they run the case in a child process.
# WASM_LEAVE_OUT_<area>: source files; WASM_EXCLUDE_<area>: gtest's negative
# patterns, joined by ':'.
# A second process killed while it writes; a second thread holding the
# store's lock.
set(WASM_EXCLUDE_core "AtomicInsertTest.*:SharedStoreTest.StoreLockedAtLaunch")
# The decode queue's worker threads; a real window.
set(WASM_EXCLUDE_engine "ImageDecodeQueue.*:EngineTest.WindowModeUpdatesInFixedStepsAndCaptures")
# The baker run again as a child process; SDL's sound device, which runs on
# a thread of its own (SDL for the web is built without threads).
set(WASM_LEAVE_OUT_assets BakerTest.cpp)
set(WASM_EXCLUDE_assets "SoundFiles.*")
# Host parts an area's tests call that the desktop host does not hold.
set(WASM_SOURCES_engine ${CMAKE_SOURCE_DIR}/platform/phone/PhoneTilt.cpp)
set(WASM_SOURCES_web ${CMAKE_CURRENT_SOURCE_DIR}/CanvasFit.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FramePace.cpp ${CMAKE_CURRENT_SOURCE_DIR}/QueryFlags.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/WebKeys.cpp ${CMAKE_CURRENT_SOURCE_DIR}/StreamedRenderer.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/StreamedAudio.cpp ${CMAKE_SOURCE_DIR}/app/LaunchOptions.cpp)
set(WASM_SHARDS 3)

set(GTEST_SOURCE /usr/src/googletest/googletest)
if(NOT EXISTS ${GTEST_SOURCE}/src/gtest-all.cc)
  message(FATAL_ERROR "TOLVO_WEB_TESTS needs GoogleTest's sources in ${GTEST_SOURCE} (libgtest-dev)")
endif()
find_program(TOLVO_NODE node REQUIRED)

add_library(tolvo_wasm_gtest STATIC ${GTEST_SOURCE}/src/gtest-all.cc ${GTEST_SOURCE}/src/gtest_main.cc)
target_include_directories(tolvo_wasm_gtest SYSTEM PUBLIC ${GTEST_SOURCE}/include PRIVATE ${GTEST_SOURCE})
target_compile_definitions(tolvo_wasm_gtest PUBLIC GTEST_HAS_PTHREAD=0)

# The desktop host's headless renderer and platform, as the test harness
# runs the game on them; SDL_mixer linked in.
file(GLOB WASM_SDL_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
list(REMOVE_ITEM WASM_SDL_SOURCES ${CMAKE_SOURCE_DIR}/platform/sdl/MixerLibrary.cpp)
add_library(tolvo_wasm_sdl STATIC ${WASM_SDL_SOURCES} MixerLibraryLinked.cpp)
target_include_directories(tolvo_wasm_sdl PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(tolvo_wasm_sdl PUBLIC tolvo_platform tolvo_media SDL2_mixer::SDL2_mixer
  SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2::SDL2)

# The harness without what runs the launcher as a child process and what
# watches file opens (inotify).
file(GLOB WASM_SUPPORT_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
list(REMOVE_ITEM WASM_SUPPORT_SOURCES ${CMAKE_SOURCE_DIR}/tests/support/LauncherRun.cpp
  ${CMAKE_SOURCE_DIR}/tests/support/OpenCounter.cpp)
add_library(tolvo_wasm_test_support STATIC ${WASM_SUPPORT_SOURCES})
target_include_directories(tolvo_wasm_test_support PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(tolvo_wasm_test_support PUBLIC tolvo_scene_autoplay tolvo_game tolvo_wasm_sdl
  tolvo_wasm_gtest)
target_compile_definitions(tolvo_wasm_test_support PUBLIC
  TOLVO_ASSET_DIR="${TOLVO_ASSET_DIR}"
  TOLVO_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TOLVO_BINARY_DIR="${CMAKE_BINARY_DIR}")
if(TARGET assets)
  add_dependencies(tolvo_wasm_test_support assets)
endif()

add_custom_target(tolvo_wasm_tests)
set(WASM_NODE_SETUP ${CMAKE_CURRENT_SOURCE_DIR}/TestsUnderNode.js)
math(EXPR last_shard "${WASM_SHARDS} - 1")
foreach(area ${WASM_TEST_AREAS})
  file(GLOB area_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  foreach(file ${WASM_LEAVE_OUT_${area}})
    list(REMOVE_ITEM area_sources ${CMAKE_SOURCE_DIR}/tests/${area}/${file})
  endforeach()
  foreach(file ${area_sources})
    file(STRINGS ${file} phone_entry REGEX "Java_org_tolvo_|JNI_OnLoad" LIMIT_COUNT 1)
    if(phone_entry)
      list(REMOVE_ITEM area_sources ${file})
    endif()
  endforeach()
  set(target wasm_test_${area})
  add_executable(${target} ${area_sources} ${WASM_SOURCES_${area}}
    ${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_link_libraries(${target} PRIVATE tolvo_wasm_test_support)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
    -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304 -sEXIT_RUNTIME=1 --pre-js ${WASM_NODE_SETUP})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${WASM_NODE_SETUP})
  add_dependencies(tolvo_wasm_tests ${target})
  set(filter "*")
  if(WASM_EXCLUDE_${area})
    set(filter "*-${WASM_EXCLUDE_${area}}")
  endif()
  foreach(shard RANGE ${last_shard})
    # Debian's emscripten 3.1.6 output under node 20: node's own fetch would
    # shadow emscripten's file loading.
    add_test(NAME wasm_${area}_${shard} COMMAND ${TOLVO_NODE} --no-experimental-fetch
      $<TARGET_FILE:${target}> --gtest_filter=${filter} --gtest_brief=1)
    set_tests_properties(wasm_${area}_${shard} PROPERTIES LABELS wasm TIMEOUT 900
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${WASM_SHARDS};GTEST_SHARD_INDEX=${shard}")
  endforeach()
endforeach()
