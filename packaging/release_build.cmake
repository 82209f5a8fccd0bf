# The release build's settings, read before the program's folders: the
# quote server it is made for, and what makes two builds of one commit give
# the same bytes.  Included by the top CMakeLists.txt when TICKWELL_RELEASE
# is on (the release presets); packaging/CMakeLists.txt makes the packages.

# The program asks the one host it was built for, so a release names its
# server: the release presets pass QUOTE_HOST and QUOTE_HTTPS from the
# environment, empty when unset.  No default host: the sample server's
# would make a release nobody can use.  A downloaded program should check
# its server, so HTTPS is on unless asked off.
if("${QUOTE_HOST}" STREQUAL "")   # quoted: unset, as without the presets, counts as empty
  message(FATAL_ERROR "A release names the quote server it is made for, and QUOTE_HOST is not set: "
    "set it in the environment, as host or host:port, for example "
    "QUOTE_HOST=quotes.example.com cmake --workflow --preset release "
    "(QUOTE_HTTPS=OFF as well for a server that speaks plain HTTP)")
endif()
if("${QUOTE_HTTPS}" STREQUAL "")
  set(QUOTE_HTTPS ON CACHE BOOL "Ask the quote server over HTTPS" FORCE)
elseif(NOT QUOTE_HTTPS MATCHES "^(ON|OFF|on|off)$")
  message(FATAL_ERROR "QUOTE_HTTPS is ON or OFF (unset: ON), not \"${QUOTE_HTTPS}\"")
endif()

# The commit's time stands for the build's wherever a time is written (the
# zip's entry times): SOURCE_DATE_EPOCH from the environment when set, else
# the last commit's, else 1980-01-01, the first time a zip entry can hold.
set(release_epoch "$ENV{SOURCE_DATE_EPOCH}")
if(release_epoch STREQUAL "")
  execute_process(COMMAND git log -1 --format=%ct WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE release_epoch OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE git_status ERROR_QUIET)
  # A new commit or checkout configures the build again, for its time.
  execute_process(COMMAND git rev-parse --absolute-git-dir WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  if(EXISTS "${git_dir}/logs/HEAD")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${git_dir}/logs/HEAD")
  endif()
  if(NOT git_status EQUAL 0 OR NOT release_epoch MATCHES "^[0-9]+$")
    set(release_epoch 315532800)
    message(WARNING "No git commit to date the release by, and no SOURCE_DATE_EPOCH: the zip's times "
      "are 1980-01-01 00:00 UTC; set SOURCE_DATE_EPOCH to the sources' time to rebuild a release")
  endif()
elseif(NOT release_epoch MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is a count of seconds, not \"${release_epoch}\"")
endif()
set(TICKWELL_SOURCE_DATE_EPOCH "${release_epoch}")

# No path of the machine that built it inside the exe, and no time: the
# symbols and the runtime's debug information are left out by the linker
# (a later strip would stamp the header anew), and the header's time stamp
# is left 0.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=. -ffile-prefix-map=${PROJECT_BINARY_DIR}=.)
add_link_options(-s -Wl,--no-insert-timestamp)
