# The libraries of the browser build, found in TAVLORA_WEB_PREFIX (see Toolchain.cmake) and
# published under the target names the desktop build uses. All are static; there is no libcurl
# (the debug log sink is off on the web) and no thread library (the web build runs on one thread).
find_package(SDL2 2.26 CONFIG REQUIRED)
find_package(Freetype REQUIRED)
find_package(harfbuzz CONFIG REQUIRED)
find_package(PNG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf 2.20 CONFIG REQUIRED)
find_package(SDL2_mixer 2.6 CONFIG REQUIRED)
find_package(pugixml 1.13 CONFIG REQUIRED)
find_library(TAVLORA_UTF8PROC_LIB utf8proc REQUIRED)
find_path(TAVLORA_UTF8PROC_INCLUDE utf8proc.h REQUIRED)

foreach(lib SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    target_link_libraries(${lib}::${lib} INTERFACE ${lib}::${lib}-static)
  endif()
endforeach()
add_library(PkgConfig::UTF8PROC INTERFACE IMPORTED)
target_link_libraries(PkgConfig::UTF8PROC INTERFACE "${TAVLORA_UTF8PROC_LIB}")
target_include_directories(PkgConfig::UTF8PROC INTERFACE "${TAVLORA_UTF8PROC_INCLUDE}")
target_compile_definitions(PkgConfig::UTF8PROC INTERFACE UTF8PROC_STATIC)
