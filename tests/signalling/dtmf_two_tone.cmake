corvane_test(dtmf_model_test ${CMAKE_CURRENT_LIST_DIR}/dtmf_model_test.cpp)
corvane_test(two_tone_model_test ${CMAKE_CURRENT_LIST_DIR}/two_tone_model_test.cpp)
