# Most of the libraries' build time went into reading the same standard and Qt headers again for every
# file; they read them once, precompiled. Only other projects' headers go in, so that a change to one of
# the project's own headers rebuilds no more than before.
set(LORVEX_STD_HEADERS <algorithm> <array> <cmath> <cstdint> <cstring> <filesystem> <functional> <map> <memory>
    <numbers> <optional> <span> <string> <string_view> <utility> <vector>)
set(LORVEX_QT_HEADERS <QAction> <QApplication> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout> <QImage>
    <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMouseEvent> <QPainter> <QPointer> <QPushButton> <QString>
    <QStringList> <QTabWidget> <QToolButton> <QVBoxLayout> <QWidget>)

# The targets, built with the same options as the first one, read the headers it precompiled. A library
# without sources yet compiles nothing.
function(lorvex_reuse_precompiled first)
  foreach(target IN LISTS ARGN)
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      target_precompile_headers(${target} REUSE_FROM ${first})
    endif()
  endforeach()
endfunction()
