# A set whose names are right gives a header with every name; each fault in names.tsv or in the
# set stops the generator with a message that names it.
cmake_minimum_required(VERSION 3.25)

set(good_names "string\t1\tIDR_MAIN\nstring\t2\tIDS_TWO\nicon\t1\tIDR_MAIN\nicon\t7\tIDI_SEVEN\n")
set(good_strings "# comment\n1\tone\n2\ttwo\n")

# Runs the generator on a set of two strings and icons 1 and 7; sets result and output.
function(run_generator names strings)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK}/set/icon)
  file(WRITE ${WORK}/set/names.tsv "${names}")
  file(WRITE ${WORK}/set/strings.tsv "${strings}")
  file(WRITE ${WORK}/set/icon/1.svg "<svg/>")
  file(WRITE ${WORK}/set/icon/7.png "")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSET_DIR=${WORK}/set -DSET_LABEL=set -DOUTPUT=${WORK}/Ids.h
                          -DTITLE=Test -P ${GENERATOR}
                  RESULT_VARIABLE code ERROR_VARIABLE error)
  set(result ${code} PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " error "${error}")  # the message comes wrapped
  set(output "${error}" PARENT_SCOPE)
endfunction()

run_generator("${good_names}" "# comment\n01\tone\n2\ttwo; with a semicolon\n")
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a right set was refused: ${output}")
endif()
file(READ ${WORK}/Ids.h header)
foreach(line "inline constexpr unsigned IDR_MAIN = 1;" "inline constexpr unsigned IDS_TWO = 2;"
             "inline constexpr int IDI_SEVEN = 7;" "// IDR_MAIN = 1, as above")
  string(FIND "${header}" "${line}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the header lacks \"${line}\":\n${header}")
  endif()
endforeach()

# Each case: names.tsv, strings.tsv, words the message must hold.
set(cases
  "${good_names}icon\t8\tIDI_EIGHT\n|${good_strings}|IDI_EIGHT names icon 8, which the set does not have"
  "string\t1\tIDR_MAIN\nicon\t1\tIDR_MAIN\nicon\t7\tIDI_SEVEN\n|${good_strings}|string 2 has no name"
  "${good_names}cursor\t2\tIDS_TWO\n|${good_strings}|cursor 2, which the set does not have"
  "${good_names}string\t2\tIDS_OTHER\n|${good_strings}|string 2 is named twice (IDS_TWO and IDS_OTHER)"
  "string\t1\tIDR_MAIN\nstring\t2\tIDS_TWO\nicon\t1\tIDR_MAIN\nicon\t7\tIDS_TWO\n|${good_strings}|IDS_TWO stands for 7 here and for 2 before"
  "${good_names}|${good_strings}2\tagain\n|string 2 is there twice"
  "${good_names}picture\t7\tIDP_SEVEN\n|${good_strings}|unknown kind picture"
  "${good_names}string 2 IDS_SPACES\n|${good_strings}|is not \"kind<TAB>id<TAB>NAME\"")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 names)
  list(GET parts 1 strings)
  list(GET parts 2 expected)
  run_generator("${names}" "${strings}")
  string(FIND "${output}" "${expected}" at)
  if(result EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "expected a stop with \"${expected}\", got ${result}: ${output}")
  endif()
endforeach()
