corvane_test(five_tone_model_test
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_standards_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_test_image.h)
corvane_test(five_tone_transfer_test
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_transfer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_test_image.h)

# The test list of a window test is taken by running it at build time, outside ctest's
# environment, where there may be no display: run it on the offscreen platform there too.
set(_five_tone_saved_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
set(CMAKE_CROSSCOMPILING_EMULATOR env QT_QPA_PLATFORM=offscreen)
corvane_test(five_tone_window_test
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_test_image.h GUI)
set(CMAKE_CROSSCOMPILING_EMULATOR "${_five_tone_saved_emulator}")
