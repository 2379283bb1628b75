# The 5-tone standards table and the 5-tone editor.
target_sources(corvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_standards.cpp ${CMAKE_CURRENT_LIST_DIR}/five_tone_standards.h
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_model.cpp ${CMAKE_CURRENT_LIST_DIR}/five_tone_model.h
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_texts.h
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_transfer.cpp ${CMAKE_CURRENT_LIST_DIR}/five_tone_transfer.h
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_file.cpp ${CMAKE_CURRENT_LIST_DIR}/five_tone_file.h
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_area.cpp ${CMAKE_CURRENT_LIST_DIR}/five_tone_area.h
)
target_sources(corvane_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/five_tone_window.cpp ${CMAKE_CURRENT_LIST_DIR}/five_tone_window.h
)
