# The program's application object joins the executable built by this folder.
target_sources(sinelog PRIVATE ${CMAKE_CURRENT_LIST_DIR}/Sinelog.cpp)
target_link_libraries(sinelog PRIVATE sinelog_windows sinelog_res)
