# One place for the flags every target of ours shares.
add_library(ekimae_flags INTERFACE)
# Engine objects follow the create/init pattern: a subclass's init(args) hiding the base's init()
# is the design, so -Woverloaded-virtual stays off.
target_compile_options(ekimae_flags INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                              -Wno-unused-parameter -Wno-overloaded-virtual)
if(EKIMAE_WERROR)
  target_compile_options(ekimae_flags INTERFACE -Werror)
endif()
if(EKIMAE_SANITIZE)
  target_compile_options(ekimae_flags INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                -fno-sanitize-recover=undefined)
  target_link_options(ekimae_flags INTERFACE -fsanitize=address,undefined)
endif()
if(EKIMAE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "EKIMAE_FUZZ needs clang (libFuzzer): configure with CXX=clang++")
  endif()
  # Coverage for libFuzzer in all our code; only the fuzz programs link its main.
  target_compile_options(ekimae_flags INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(ekimae_flags INTERFACE -fsanitize=fuzzer-no-link)
endif()
