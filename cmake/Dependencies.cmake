# Third-party libraries, all from Debian packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)   # no version: its version file is broken
find_package(SDL2_mixer REQUIRED CONFIG)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)   # Debian's BulletConfig.cmake is broken
pkg_check_modules(GMPXX REQUIRED IMPORTED_TARGET gmpxx)
find_package(nlohmann_json 3.11 REQUIRED CONFIG)
find_package(SQLite3 REQUIRED)
find_package(fmt REQUIRED CONFIG)
find_package(spdlog REQUIRED CONFIG)
find_package(CLI11 REQUIRED CONFIG)
find_package(glm REQUIRED CONFIG)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)          # implementations live in libstb.so
find_package(CURL REQUIRED)
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)       # header-only, no CMake file
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
# The crash reporter: backward-cpp is header-only (in /usr/include, so only checked for here; only
# sdk/CrashHandler.cpp includes it); libdw names the frames from the debug information.
find_path(BACKWARD_INCLUDE_DIR backward.hpp REQUIRED)
pkg_check_modules(LIBDW REQUIRED IMPORTED_TARGET libdw)
if(BB_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(BB_BUILD_TESTS OR BB_FUZZ)  # the loopback server of the tests and the HTTP fuzz target
  pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)  # a compiled library on Debian
endif()
if(BB_BUILD_BENCH)
  find_package(benchmark REQUIRED CONFIG)
endif()
