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
