corvane_test(five_tone_model_test
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_standards_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_test_image.h)
corvane_test(five_tone_transfer_test
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_transfer_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_test_image.h)
corvane_test(five_tone_window_test
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_window_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_test_image.h GUI)
