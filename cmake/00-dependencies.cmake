# Libraries the reader links; the build-time tools find their own.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The window's frames go to its X11 display directly, in shared memory.
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xext)
pkg_check_modules(CHAFA REQUIRED IMPORTED_TARGET chafa)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
find_library(X86EMU_LIBRARY NAMES x86emu REQUIRED)
find_path(X86EMU_INCLUDE_DIR NAMES x86emu.h REQUIRED)
add_library(x86emu::x86emu UNKNOWN IMPORTED)
set_target_properties(x86emu::x86emu PROPERTIES IMPORTED_LOCATION ${X86EMU_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${X86EMU_INCLUDE_DIR})
# What the parts link (the web and fuzz builds name theirs the same way).
set(ORM_PNG_LIBRARY PkgConfig::PNG)
set(ORM_X86EMU_LIBRARY x86emu::x86emu)
set(ORM_THREADS_LIBRARY Threads::Threads)
set(ORM_CHAFA_LIBRARY PkgConfig::CHAFA)
set(ORM_WINDOW_LIBRARIES PkgConfig::SDL2 PkgConfig::X11)
# Both programs read their command lines through CLI11 (header only).
find_path(CLI11_INCLUDE_DIR NAMES CLI/CLI.hpp REQUIRED)
