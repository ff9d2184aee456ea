# Warnings are errors everywhere in our own code.
add_library(zephra_warnings INTERFACE)
target_compile_options(zephra_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Werror -Wnon-virtual-dtor -Woverloaded-virtual
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  $<$<CXX_COMPILER_ID:Clang>:-Wshadow-uncaptured-local>)

add_library(zephra_sanitize INTERFACE)
if(ZEPHRA_SANITIZE)
  target_compile_options(zephra_sanitize INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(zephra_sanitize INTERFACE -fsanitize=address,undefined)
endif()
