# Shared compile settings for every target of the project.
add_library(tavlora_options INTERFACE)
target_compile_options(tavlora_options INTERFACE -Wall -Wextra -Wpedantic)
if(TAVLORA_WERROR)
  target_compile_options(tavlora_options INTERFACE -Werror)
endif()
if(TAVLORA_SANITIZE)
  target_compile_options(tavlora_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tavlora_options INTERFACE -fsanitize=address,undefined)
endif()
if(EMSCRIPTEN)
  # The web's libc++ lacks two C++20 pieces; one header supplies them to every file.
  target_compile_options(tavlora_options INTERFACE
    "SHELL:-include ${PROJECT_SOURCE_DIR}/src/engine/platform/LibcxxCompat.hpp")
endif()
if(TAVLORA_FUZZ)
  # Coverage for libFuzzer in every library; the fuzz targets themselves link the fuzzer's main.
  target_compile_options(tavlora_options INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tavlora_options INTERFACE -fsanitize=address,undefined)
endif()
target_compile_definitions(tavlora_options INTERFACE
  TAVLORA_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
  TAVLORA_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")

# A library made of every source file below DIR, but for those below the folders (relative to DIR)
# given after it.
function(tavlora_library NAME DIR)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${DIR}/*.cpp")
  foreach(skip ${ARGN})
    list(FILTER srcs EXCLUDE REGEX "^${DIR}/${skip}/")
  endforeach()
  if(NOT srcs)
    set(srcs "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${NAME} STATIC ${srcs})
  target_include_directories(${NAME} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${NAME} PUBLIC tavlora_options)
endfunction()
