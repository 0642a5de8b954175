set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

# Members of a network session must compute the same bits, so no multiply is ever fused with an add.
add_compile_options(-ffp-contract=off -fno-math-errno)

# Designated initialisers leave out the fields that keep their defaults.
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports these from inside its own std::string and std::optional, where they are false.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized)
endif()

if(MARAVEL_SANITIZE)
  add_compile_options(-fsanitize=${MARAVEL_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_compile_definitions(_GLIBCXX_ASSERTIONS)
  add_link_options(-fsanitize=${MARAVEL_SANITIZE})
endif()
if(MARAVEL_FUZZ)
  # Neither ninja nor ccache takes the list for an input, but both see the command line: a copy named by its
  # digest puts what it says there.
  set(ignored ${PROJECT_SOURCE_DIR}/tests/fuzz/coverage_ignorelist.txt)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ignored})
  file(SHA1 ${ignored} ignoredDigest)
  configure_file(${ignored} ${PROJECT_BINARY_DIR}/coverage_ignorelist_${ignoredDigest}.txt COPYONLY)
  add_compile_options(-fsanitize=fuzzer-no-link
                      -fsanitize-coverage-ignorelist=${PROJECT_BINARY_DIR}/coverage_ignorelist_${ignoredDigest}.txt)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()
find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()
