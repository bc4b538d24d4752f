# The warnings our own code is held to beyond -Wall -Wextra: a name that hides another
# (-Wshadow) and an implicit conversion that may change a value (-Wconversion). They are given
# to our targets one by one (talve_strict_warnings), never to the whole folder, so that code we
# do not write is not judged by them; system headers (SDL, ImGui, GoogleTest, stb) are already
# exempt. Under TALVE_WERROR they are errors like the rest.
#
# Clang's -Wconversion also takes in -Wsign-conversion, which GCC's leaves out for C++: it is
# turned off again so that both compilers ask for the same thing.
set(TALVE_STRICT_WARNINGS -Wshadow -Wconversion)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  list(APPEND TALVE_STRICT_WARNINGS -Wno-sign-conversion)
endif()

function(talve_strict_warnings)
  foreach(target ${ARGN})
    target_compile_options(${target} PRIVATE ${TALVE_STRICT_WARNINGS})
  endforeach()
endfunction()
