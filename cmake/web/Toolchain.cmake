# Builds the game for the browser with Debian's emscripten, against the libraries that
# scripts/web-deps builds into its cache (TAVLORA_WEB_PREFIX, default ~/.cache/tavlora-web/prefix).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT TAVLORA_WEB_PREFIX)
  if(DEFINED ENV{TAVLORA_WEB_PREFIX})
    set(TAVLORA_WEB_PREFIX "$ENV{TAVLORA_WEB_PREFIX}")
  elseif(DEFINED ENV{TAVLORA_WEB_CACHE})
    set(TAVLORA_WEB_PREFIX "$ENV{TAVLORA_WEB_CACHE}/prefix")
  else()
    set(TAVLORA_WEB_PREFIX "$ENV{HOME}/.cache/tavlora-web/prefix")
  endif()
endif()
set(TAVLORA_WEB_PREFIX "${TAVLORA_WEB_PREFIX}" CACHE PATH "Libraries built for the web by scripts/web-deps")
if(NOT EXISTS "${TAVLORA_WEB_PREFIX}/.complete")
  message(FATAL_ERROR "No web libraries in ${TAVLORA_WEB_PREFIX}: run scripts/web-deps first")
endif()

list(APPEND CMAKE_FIND_ROOT_PATH "${TAVLORA_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${TAVLORA_WEB_PREFIX}")
set(ENV{PKG_CONFIG_LIBDIR} "${TAVLORA_WEB_PREFIX}/lib/pkgconfig")

# Emscripten's own SDL ports cannot be used (its cache is frozen) and would clash with ours;
# exceptions are off by default there, and a throw would end the program.
set(CMAKE_C_FLAGS_INIT "-sUSE_SDL=0")
set(CMAKE_CXX_FLAGS_INIT "-sUSE_SDL=0 -fwasm-exceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-sUSE_SDL=0 -fwasm-exceptions")
