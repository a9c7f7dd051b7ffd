# Every file parsed the same Qt, standard and GoogleTest headers again, some
# two seconds each. They are precompiled once per build tree: zv_pch for the
# program's code, zv_test_support's for the tests, and every target of the
# same flags reuses one of them. Only headers from outside the program go in:
# one of its own would rebuild every file whenever it changed.
# -Winvalid-pch says so when a target's flags no longer fit the header, which
# the compiler would otherwise read as text again, slowly and silently.

set(ZV_PCH_HEADERS
  <algorithm> <atomic> <functional> <memory> <optional> <stdexcept> <string> <utility> <vector>
  <QAction> <QApplication> <QCheckBox> <QCloseEvent> <QComboBox> <QCoreApplication> <QDate>
  <QDateTime> <QDialog> <QDir> <QEvent> <QFile> <QFileInfo> <QFormLayout> <QFrame>
  <QGridLayout> <QGroupBox> <QHash> <QHBoxLayout> <QKeyEvent> <QLabel> <QLineEdit> <QList>
  <QLocale> <QMouseEvent> <QObject> <QPointer> <QPushButton> <QRadioButton>
  <QRegularExpression> <QScopeGuard> <QSignalBlocker> <QString> <QStringList> <QStyle>
  <QTimer> <QToolBar> <QToolButton> <QVariant> <QVBoxLayout> <QWidget>)

set(ZV_TEST_PCH_HEADERS ${ZV_PCH_HEADERS}
  <gtest/gtest.h> <QTest> <QTemporaryDir> <QClipboard> <QMenu> <QProgressBar>)

# Owns the program's header; its one source is empty.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/zv_pch.cpp CONTENT "")
add_library(zv_pch OBJECT ${CMAKE_BINARY_DIR}/zv_pch.cpp)
target_link_libraries(zv_pch PRIVATE Qt6::Widgets)
set_target_properties(zv_pch PROPERTIES AUTOMOC OFF)
target_precompile_headers(zv_pch PRIVATE ${ZV_PCH_HEADERS})
target_compile_options(zv_pch PRIVATE -Winvalid-pch)

# zv_use_pch(<target> [TESTS])
# Compiles <target> against the program's precompiled header, or the tests'.
# The target must use Qt Widgets (and, for TESTS, link zv_test_support).
function(zv_use_pch target)
  cmake_parse_arguments(ARG "TESTS" "" "" ${ARGN})
  if(ARG_TESTS)
    target_precompile_headers(${target} REUSE_FROM zv_test_support)
  else()
    target_precompile_headers(${target} REUSE_FROM zv_pch)
  endif()
  target_compile_options(${target} PRIVATE -Winvalid-pch)
endfunction()

# Sets <out> to whether the targets in <deps>, or those they link, use Qt Widgets.
function(zv_uses_widgets out deps)
  set(_uses FALSE)
  foreach(_d IN LISTS deps)
    if(_d STREQUAL "Qt6::Widgets")
      set(_uses TRUE)
    elseif(_d MATCHES "^zv_" AND TARGET ${_d})
      get_target_property(_next ${_d} INTERFACE_LINK_LIBRARIES)
      if(_next)
        zv_uses_widgets(_nested "${_next}")
        if(_nested)
          set(_uses TRUE)
        endif()
      endif()
    endif()
  endforeach()
  set(${out} ${_uses} PARENT_SCOPE)
endfunction()
