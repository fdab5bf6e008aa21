# platform/gtk: the GTK 3 backend's drawing side (folian_platform_gtk_draw): Cairo graphics
# contexts, Pango fonts with the device fonts measured by the reader's width tables, gdk-pixbuf
# images, regions, the clipboard and drag data.
pkg_check_modules(GTK_DRAW_GTK REQUIRED IMPORTED_TARGET gtk+-3.0 pangocairo)
# Included from platform/CMakeLists.txt, so that the rest of the GTK backend keeps its own file.
set(GTK_DRAW_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(folian_platform_gtk_draw STATIC
  ${GTK_DRAW_DIR}/CLxGtkDragImp.cpp
  ${GTK_DRAW_DIR}/CLxGtkFontImp.cpp
  ${GTK_DRAW_DIR}/CLxGtkGraphicsContextImp.cpp
  ${GTK_DRAW_DIR}/CLxGtkImageImp.cpp
  ${GTK_DRAW_DIR}/CLxGtkScrapImp.cpp
  ${GTK_DRAW_DIR}/LxGtkFlavours.cpp
  ${GTK_DRAW_DIR}/LxGtkGraphics.cpp
  ${GTK_DRAW_DIR}/LxGtkTheme.cpp
)
target_include_directories(folian_platform_gtk_draw PUBLIC ${GTK_DRAW_DIR})
# The device fonts are measured with the compiler's width tables (DeviceFontMetrics.h).
target_link_libraries(folian_platform_gtk_draw PUBLIC folian_platform folian_platform_pictures folian_platform_cairo folian_compiler
                      PkgConfig::GTK_DRAW_GTK)
