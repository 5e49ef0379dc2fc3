# Debian's hardening (what dpkg-buildflags gives with hardening=+all) and paths that
# do not depend on where the tree is built, for every build route, not only the package.
include(CheckPIESupported)

option(VORLA_HARDENING "Build with stack protector, fortified libc calls, PIE and full RELRO" ON)

# A plain `cmake -S . -B build` would otherwise build without optimisation, and so
# without fortified calls.
get_property(vorla_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(NOT vorla_multi_config AND NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE RelWithDebInfo CACHE STRING "Build type" FORCE)
endif()

# The build folders leave no trace in the debug info, and so none in the Build ID.
# The build folder comes last: it wins when it lies inside the source tree.
add_compile_options(
    "-ffile-prefix-map=${CMAKE_SOURCE_DIR}=."
    "-ffile-prefix-map=${CMAKE_BINARY_DIR}=build")

if(VORLA_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux")
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)
    check_pie_supported(LANGUAGES CXX)
    add_compile_options(-fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
    # Fortified calls need optimisation; without it glibc warns and checks nothing.
    # The sanitizers check the same calls themselves, and better, without them.
    if(NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
        add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
        if(CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
            set(VORLA_FORTIFIED ON) # the package test then expects fortified calls
        endif()
    endif()
    add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
