# The GTK drawing side under Xvfb: a widget painting through the graphics context, and the
# clipboard and drag data against another X client (xclip) and the pointer (xdotool). Labelled
# gui; skipped with a message where xvfb-run, xclip or xdotool is missing.
add_executable(gui_gtk_draw_test ${CMAKE_CURRENT_LIST_DIR}/GtkGuiTestMain.cpp
               ${CMAKE_CURRENT_LIST_DIR}/GtkClipboardTest.cpp
               ${CMAKE_CURRENT_LIST_DIR}/GtkDragTest.cpp
               ${CMAKE_CURRENT_LIST_DIR}/GtkWidgetDrawTest.cpp)
target_link_libraries(gui_gtk_draw_test PRIVATE folian_platform_gtk_draw folian_platform_posix
                      GTest::gtest)
add_test(NAME gui_gtk_draw
         COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/run-under-xvfb.sh "xclip xdotool" $<TARGET_FILE:gui_gtk_draw_test>)
set_tests_properties(gui_gtk_draw PROPERTIES LABELS gui SKIP_RETURN_CODE 77 TIMEOUT 600)
