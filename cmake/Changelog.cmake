# The release notes (CHANGELOG at the root) in the two forms the package carries: the Debian
# changelog and the AppStream <release> elements. A release starts with a line
# "## VERSION (YYYY-MM-DD)"; each of its changes is an item starting with "- ", continued on lines
# indented by two spaces. Lines before the first release are the file's own introduction.
#
# talve_read_changelog(<file> <debian revision> <maintainer>) sets, in the caller's scope:
#   TALVE_CHANGELOG_VERSION   the newest release's version
#   TALVE_CHANGELOG_DEBIAN    the Debian changelog text, newest entry first
#   TALVE_CHANGELOG_RELEASES  the <release> elements, indented for <releases>

# Ends the item being read: appends it to both forms.
macro(_talve_changelog_end_item)
  if(NOT item_lines STREQUAL "")
    set(first TRUE)
    set(xml_text "")
    foreach(part IN LISTS item_lines)
      if(first)
        string(APPEND debian "  * ${part}\n")
        set(first FALSE)
      else()
        string(APPEND debian "    ${part}\n")
        string(APPEND xml_text " ")
      endif()
      string(APPEND xml_text "${part}")
    endforeach()
    string(REPLACE "&" "&amp;" xml_text "${xml_text}")
    string(REPLACE "<" "&lt;" xml_text "${xml_text}")
    string(REPLACE ">" "&gt;" xml_text "${xml_text}")
    string(APPEND releases "          <li>${xml_text}</li>\n")
    set(item_lines "")
  endif()
endmacro()

# Ends the release being read, with its trailer line.
macro(_talve_changelog_end_release)
  _talve_changelog_end_item()
  if(NOT version STREQUAL "")
    execute_process(COMMAND date -u -R -d "${date}" OUTPUT_VARIABLE stamp
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${file}: release ${version} has a date that is no date: ${date}")
    endif()
    string(APPEND debian "\n -- ${maintainer}  ${stamp}\n")
    string(APPEND releases "        </ul>\n      </description>\n    </release>\n")
  endif()
endmacro()

function(talve_read_changelog file revision maintainer)
  file(READ ${file} text)
  # Every line becomes one list element: semicolons and square brackets in the text (which would
  # split or join list elements) are held as control characters until the end.
  string(ASCII 31 semicolon)
  string(ASCII 30 open)
  string(ASCII 29 close)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REPLACE "[" "${open}" text "${text}")
  string(REPLACE "]" "${close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(debian "")
  set(releases "")
  set(newest "")
  set(version "")
  set(item_lines "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      _talve_changelog_end_release()
      set(version ${CMAKE_MATCH_1})
      set(date ${CMAKE_MATCH_2})
      if(newest STREQUAL "")
        set(newest ${version})
      else()
        string(APPEND debian "\n")
      endif()
      string(APPEND debian "talve (${version}-${revision}) unstable; urgency=medium\n\n")
      string(APPEND releases "    <release version=\"${version}\" date=\"${date}\">\n"
                             "      <description>\n        <ul>\n")
    elseif(line MATCHES "^## ")
      message(FATAL_ERROR "${file}: a release heading is \"## VERSION (YYYY-MM-DD)\": ${line}")
    elseif(NOT version STREQUAL "" AND line MATCHES "^- (.+)$")
      _talve_changelog_end_item()
      set(item_lines "${CMAKE_MATCH_1}")
    elseif(version AND item_lines AND line MATCHES "^  +(.+)$")
      list(APPEND item_lines "${CMAKE_MATCH_1}")
    elseif(NOT version STREQUAL "" AND line MATCHES "[^ ]")
      message(FATAL_ERROR "${file}: a change is an item \"- ...\" and its indented lines: ${line}")
    endif()
  endforeach()
  _talve_changelog_end_release()

  if(newest STREQUAL "")
    message(FATAL_ERROR "${file} holds no release")
  endif()
  foreach(form debian releases)
    string(REPLACE "${semicolon}" ";" ${form} "${${form}}")
    string(REPLACE "${open}" "[" ${form} "${${form}}")
    string(REPLACE "${close}" "]" ${form} "${${form}}")
  endforeach()
  set(TALVE_CHANGELOG_VERSION ${newest} PARENT_SCOPE)
  set(TALVE_CHANGELOG_DEBIAN "${debian}" PARENT_SCOPE)
  set(TALVE_CHANGELOG_RELEASES "${releases}" PARENT_SCOPE)
endfunction()
