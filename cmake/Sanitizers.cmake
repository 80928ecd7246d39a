# QT_SANITIZE: AddressSanitizer and UndefinedBehaviorSanitizer. QT_TSAN: ThreadSanitizer (clang), for the
# tests that run threads; the two cannot be combined.
if(QT_SANITIZE AND QT_TSAN)
  message(FATAL_ERROR "QT_SANITIZE and QT_TSAN exclude each other")
endif()
if(QT_SANITIZE)
  set(qt_sanitizer_flags -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # This build is for finding faults, not for speed: -O1 optimises away fewer of the accesses the sanitizers
  # check than -O2 and about halves gcc's time for a test file, and line tables alone (-g1) still give every
  # frame of a report, inlined ones too, its file and line. Placed after the build type's -O2 -g, they win.
  add_compile_options(-O1 -g1 ${qt_sanitizer_flags})
  add_link_options(${qt_sanitizer_flags})
endif()
if(QT_TSAN)
  set(qt_sanitizer_flags -fsanitize=thread -fno-omit-frame-pointer)
  add_compile_options(${qt_sanitizer_flags})
  add_link_options(${qt_sanitizer_flags})
endif()
