# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers (package
# g++-mingw-w64-x86-64-posix). Used both to build the Windows libraries of the cache (zlib,
# libzip, Qt) and to build Tirolan itself against them, so that both sides agree on the
# compiler, its thread model and where libraries are looked for:
#
#   cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DCMAKE_PREFIX_PATH=$HOME/.cache/tirolan-windows
#
# scripts/windows.sh builds that cache and runs this command.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(TIROLAN_TRIPLET x86_64-w64-mingw32)

# The "posix" thread model: std::thread and std::mutex come from winpthreads. The "win32" one
# has no std::thread in GCC 12, and Qt's build needs it.
set(CMAKE_C_COMPILER ${TIROLAN_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TIROLAN_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${TIROLAN_TRIPLET}-windres)

# Headers, libraries and CMake packages come only from the MinGW tree and from the prefixes
# given in CMAKE_PREFIX_PATH (the cache): never from the Linux system, whose libraries have the
# same names. Programs (moc, rcc, pkg-config) are the build machine's own.
set(CMAKE_FIND_ROOT_PATH /usr/${TIROLAN_TRIPLET} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# pkg-config reads only the .pc files of the Windows prefixes.
set(tirolan_pc)
foreach(p IN LISTS CMAKE_PREFIX_PATH)
  list(APPEND tirolan_pc ${p}/lib/pkgconfig)
endforeach()
list(APPEND tirolan_pc /usr/${TIROLAN_TRIPLET}/lib/pkgconfig)
string(REPLACE ";" ":" tirolan_pc "${tirolan_pc}")
set(ENV{PKG_CONFIG_LIBDIR} "${tirolan_pc}")
set(ENV{PKG_CONFIG_PATH} "")

# Qt's tools (moc, rcc, uic) run on the build machine: they are Debian's Qt 6 of the same
# version (qt6-base-dev, qt6-base-dev-tools), whose CMake files sit in the multiarch folder.
if(NOT QT_HOST_PATH)
  set(QT_HOST_PATH /usr CACHE PATH "Qt for the build machine, whose tools a cross build runs")
endif()
if(NOT QT_HOST_PATH_CMAKE_DIR)
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH "CMake files of that Qt")
endif()
