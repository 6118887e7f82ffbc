# Precompiled headers for the heavy headers (ZENDRILO_PCH): the toolkit's
# widgets and QtTest, and GoogleTest. Each is parsed once per target, or
# once for all the window tests, which are one source file each and share
# one precompiled header. The build with warnings as errors leaves them out,
# so each of its files still compiles from its own includes alone.

set(ZENDRILO_PCH_WIDGETS
  <QApplication> <QDialog> <QWidget> <QLineEdit> <QLabel> <QPushButton>
  <QGroupBox> <QListWidget> <QComboBox> <QMessageBox> <QFileDialog>
  <QPainter> <QString> <QDir> <QFile> <QFileInfo> <QTimer>)
set(ZENDRILO_PCH_WINDOW_TESTS ${ZENDRILO_PCH_WIDGETS}
  <QTest> <QSignalSpy> <QTemporaryDir> <QStandardPaths> <QTableWidget>)
set(ZENDRILO_PCH_GTEST <gtest/gtest.h> <string> <vector> <algorithm> <cmath>)

# zendrilo_precompile(TARGET HEADERS...): TARGET's own precompiled header.
function(zendrilo_precompile target)
  if(ZENDRILO_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# zendrilo_precompile_from(TARGET HOLDER): TARGET uses HOLDER's header,
# built once (HOLDER must be compiled with the same flags).
function(zendrilo_precompile_from target holder)
  if(ZENDRILO_PCH)
    target_precompile_headers(${target} REUSE_FROM ${holder})
  endif()
endfunction()

if(ZENDRILO_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  # ccache takes a precompiled header only through the preprocessor's
  # record of it.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fpch-preprocess)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options(-Xclang -fno-pch-timestamp)
  endif()
endif()
