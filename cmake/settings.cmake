# The settings the game itself is built with, in one generated header (tarrowby_settings.h): the
# version of the project and the game's web page, which the credits screen opens and draws, the
# package names and the metadata give. Included before the browser build branches off.
# The default is the address the committed credits picture shows (content/art/gen/scenes.py).
set(TARROWBY_HOMEPAGE_DEFAULT "https://www.example.org/tarrowby")
set(TARROWBY_HOMEPAGE "${TARROWBY_HOMEPAGE_DEFAULT}" CACHE STRING
  "The game's web page: opened and drawn by the credits screen, named by the package and metadata")
# The address goes into C++ and SVG text and a shell-free argument list: it must be a plain http(s)
# address with none of the characters those would read.
if(NOT TARROWBY_HOMEPAGE MATCHES "^https?://[A-Za-z0-9._~:/?#@!$()*+,=%-]+$")
  message(FATAL_ERROR "TARROWBY_HOMEPAGE must be an http:// or https:// address of letters, digits and ._~:/?#@!$()*+,=%- only: ${TARROWBY_HOMEPAGE}")
endif()
set(TARROWBY_SETTINGS_DIR ${PROJECT_BINARY_DIR}/settings)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tarrowby_settings.h.in ${TARROWBY_SETTINGS_DIR}/tarrowby_settings.h @ONLY)
include_directories(${TARROWBY_SETTINGS_DIR})
