# DTMF and 2-tone editors: models, codecs, plans and files in the core; windows in the UI.
target_sources(corvane_core PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dtmf_two_tone_texts.h
  ${CMAKE_CURRENT_LIST_DIR}/dtmf_two_tone_area.cpp ${CMAKE_CURRENT_LIST_DIR}/dtmf_two_tone_area.h
  ${CMAKE_CURRENT_LIST_DIR}/dtmf_model.cpp ${CMAKE_CURRENT_LIST_DIR}/dtmf_model.h
  ${CMAKE_CURRENT_LIST_DIR}/dtmf_area.cpp ${CMAKE_CURRENT_LIST_DIR}/dtmf_area.h
  ${CMAKE_CURRENT_LIST_DIR}/two_tone_model.cpp ${CMAKE_CURRENT_LIST_DIR}/two_tone_model.h
  ${CMAKE_CURRENT_LIST_DIR}/two_tone_area.cpp ${CMAKE_CURRENT_LIST_DIR}/two_tone_area.h
)
target_sources(corvane_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/dtmf_two_tone_widgets.cpp ${CMAKE_CURRENT_LIST_DIR}/dtmf_two_tone_widgets.h
  ${CMAKE_CURRENT_LIST_DIR}/dtmf_window.cpp ${CMAKE_CURRENT_LIST_DIR}/dtmf_window.h
  ${CMAKE_CURRENT_LIST_DIR}/two_tone_window.cpp ${CMAKE_CURRENT_LIST_DIR}/two_tone_window.h
)
