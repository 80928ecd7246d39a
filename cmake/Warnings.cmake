# Every target of ours is built warning-clean with -Wall -Wextra; warnings fail the build.
add_library(qt_warnings INTERFACE)
target_compile_options(qt_warnings INTERFACE -Wall -Wextra -Werror)
