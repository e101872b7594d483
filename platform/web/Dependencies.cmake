# The libraries the browser's build links: static WebAssembly archives built
# from Debian's source packages (scripts/web-deps), in TOLVO_WEB_DEPS/lib with
# their headers in TOLVO_WEB_DEPS/include. Each becomes an imported target
# under the name the native build's find_package gives it, so the libraries
# of the tree link them the same way on every host. Nothing is looked up
# anywhere else, and nothing comes from emscripten's ports.
set(TOLVO_WEB_DEPS "" CACHE PATH "Prefix of the web build's libraries (scripts/web-deps)")
if(NOT IS_DIRECTORY "${TOLVO_WEB_DEPS}/lib")
  message(FATAL_ERROR "TOLVO_WEB_DEPS must name the prefix scripts/web-deps builds (<dir>/deps/prefix)")
endif()

set(WEB_INCLUDE ${TOLVO_WEB_DEPS}/include)

# tolvo_web_archive(<target> <include dirs> <links> <archive names>...):
# the first archive name found in lib/ is the target's.
function(tolvo_web_archive target includes links)
  set(found "")
  foreach(name ${ARGN})
    if(EXISTS ${TOLVO_WEB_DEPS}/lib/${name})
      set(found ${TOLVO_WEB_DEPS}/lib/${name})
      break()
    endif()
  endforeach()
  if(NOT found)
    message(FATAL_ERROR "No ${ARGN} in ${TOLVO_WEB_DEPS}/lib: run scripts/web-deps")
  endif()
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${found}
    INTERFACE_INCLUDE_DIRECTORIES "${includes}" INTERFACE_LINK_LIBRARIES "${links}")
endfunction()

tolvo_web_archive(ZLIB::ZLIB "${WEB_INCLUDE}" "" libz.a)
tolvo_web_archive(PNG::PNG "${WEB_INCLUDE}" "ZLIB::ZLIB" libpng16.a libpng.a)
tolvo_web_archive(tolvo_web_freetype "${WEB_INCLUDE}/freetype2" "" libfreetype.a)
tolvo_web_archive(tolvo_web_harfbuzz "${WEB_INCLUDE}/harfbuzz" "tolvo_web_freetype" libharfbuzz.a)
tolvo_web_archive(SDL2::SDL2 "${WEB_INCLUDE}/SDL2;${WEB_INCLUDE}" "" libSDL2.a)
tolvo_web_archive(SDL2_image::SDL2_image "${WEB_INCLUDE}/SDL2" "SDL2::SDL2;PNG::PNG" libSDL2_image.a)
# SDL_ttf shapes with HarfBuzz, which uses FreeType: FreeType last.
tolvo_web_archive(SDL2_ttf::SDL2_ttf "${WEB_INCLUDE}/SDL2"
  "SDL2::SDL2;tolvo_web_harfbuzz;tolvo_web_freetype" libSDL2_ttf.a)
tolvo_web_archive(tolvo_web_ogg "${WEB_INCLUDE}" "" libogg.a)
tolvo_web_archive(tolvo_web_vorbis "${WEB_INCLUDE}" "tolvo_web_ogg" libvorbis.a)
tolvo_web_archive(tolvo_web_vorbisfile "${WEB_INCLUDE}" "tolvo_web_vorbis" libvorbisfile.a)
tolvo_web_archive(SDL2_mixer::SDL2_mixer "${WEB_INCLUDE}/SDL2"
  "SDL2::SDL2;tolvo_web_vorbisfile" libSDL2_mixer.a)
tolvo_web_archive(SQLite::SQLite3 "${WEB_INCLUDE}" "" libsqlite3.a)
tolvo_web_archive(box2d::box2d "${WEB_INCLUDE}" "" libbox2d.a)

# The game's fatal errors throw where a host must live on (here, the page);
# emscripten compiles exceptions out unless asked.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
