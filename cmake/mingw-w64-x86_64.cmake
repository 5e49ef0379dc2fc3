# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (posix threads, for std::thread and Qt).
# The Qt for MinGW prefix comes from VORLA_QT_MINGW_PREFIX (a cache variable or the environment).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triplet}-windres)

if(NOT VORLA_QT_MINGW_PREFIX AND DEFINED ENV{VORLA_QT_MINGW_PREFIX})
    set(VORLA_QT_MINGW_PREFIX "$ENV{VORLA_QT_MINGW_PREFIX}")
endif()
# try_compile projects read this file again; hand the prefix on to them.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VORLA_QT_MINGW_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triplet} ${VORLA_QT_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The Linux Qt provides moc, rcc and uic.
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake)
