# The game's own tests that need no processes or threads, built to
# WebAssembly and run under node (TOLVO_WEB_TESTS): the course, race,
# screen and popup areas of tests/, on the desktop's headless renderer built
# for the web, with GoogleTest compiled from Debian's sources
# (/usr/src/googletest, libgtest-dev). Under node the module reads and
# writes the machine's files directly (NODERAWFS), so the tests find the
# baked assets where the native tests do.
#   ctest --test-dir build-web -L wasm
set(WASM_TEST_AREAS courses race screens popups)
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

set(SUPPORT ${CMAKE_SOURCE_DIR}/tests/support)
add_library(tolvo_wasm_test_support STATIC ${SUPPORT}/GameHarness.cpp ${SUPPORT}/TempFolder.cpp
  ${SUPPORT}/FileBytes.cpp ${SUPPORT}/PngClaim.cpp)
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

foreach(area ${WASM_TEST_AREAS})
  file(GLOB area_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${area}/*.cpp)
  add_executable(wasm_test_${area} ${area_sources} ${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp)
  target_link_libraries(wasm_test_${area} PRIVATE tolvo_wasm_test_support)
  target_link_options(wasm_test_${area} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node
    -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=4194304 -sEXIT_RUNTIME=1)
  add_test(NAME wasm_${area}
    COMMAND ${TOLVO_NODE} --no-experimental-fetch $<TARGET_FILE:wasm_test_${area}>)
  set_tests_properties(wasm_${area} PROPERTIES LABELS wasm TIMEOUT 900
    ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endforeach()
