# Run at install time: says so when bash-completion will not read the
# completions where they were installed (ORM_COMPLETION_DATADIR under the prefix).
set(data "${CMAKE_INSTALL_PREFIX}/${ORM_COMPLETION_DATADIR}")
if(NOT "$ENV{XDG_DATA_DIRS}" STREQUAL "")
  string(REPLACE ":" ";" read "$ENV{XDG_DATA_DIRS}")
else()
  set(read /usr/local/share /usr/share)
endif()
if(NOT "$ENV{XDG_DATA_HOME}" STREQUAL "")
  list(APPEND read "$ENV{XDG_DATA_HOME}")
else()
  list(APPEND read "$ENV{HOME}/.local/share")
endif()
# A staged install is a package's, whose prefix is read where it lands.
list(FIND read "${data}" found)
if("$ENV{DESTDIR}" STREQUAL "" AND found EQUAL -1)
  message(NOTICE "bash-completion does not look in ${data}: have it read there with "
    "XDG_DATA_DIRS=${data}:/usr/local/share:/usr/share, or install the completions with "
    "-DORM_BASH_COMPLETION_DIR=$ENV{HOME}/.local/share/bash-completion/completions")
endif()
