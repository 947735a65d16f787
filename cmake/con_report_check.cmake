# cmake -DPROGRAM=FILE -DEXPECTED=FILE [-DINPUT=FILE] [-DCRLF=ON]
#       [-DEMULATOR=COMMAND] -DWORK=FOLDER -P con_report_check.cmake
#
# Runs PROGRAM (under EMULATOR, a list, for a program built for another
# processor) with INPUT, or an empty input, on its standard input, and
# passes if it exits with status 0 and writes on its standard output the
# very bytes of EXPECTED; with CRLF, EXPECTED's each line feed as CR LF, as
# a DOS build writes it. The report is left in WORK/report.
cmake_minimum_required(VERSION 3.25)
file(MAKE_DIRECTORY ${WORK})
if(NOT INPUT)
  set(INPUT ${WORK}/no_input)
  file(WRITE ${INPUT} "")
endif()
execute_process(COMMAND ${EMULATOR} ${PROGRAM} INPUT_FILE ${INPUT} OUTPUT_FILE ${WORK}/report
                RESULT_VARIABLE status)
# fail(WHY): the check fails, saying WHY in one line, unwrapped.
macro(fail why)
  message(NOTICE "${why}")
  message(FATAL_ERROR "")
endmacro()
if(NOT status STREQUAL "0")
  fail("${PROGRAM} ended with ${status}, not with status 0")
endif()
# The bytes as hex pairs, each followed by a blank, so that a line feed is
# "0a " and never half of two bytes.
function(hex_pairs file out_var)
  file(READ ${file} hex HEX)
  string(REGEX REPLACE "(..)" "\\1 " hex "${hex}")
  set(${out_var} "${hex}" PARENT_SCOPE)
endfunction()
hex_pairs(${EXPECTED} expected)
if(CRLF)
  string(REPLACE "0a " "0d 0a " expected "${expected}")
endif()
hex_pairs(${WORK}/report report)
set(note "")
if(CRLF)
  set(note ", each line end CR LF")
endif()
if(NOT report STREQUAL expected)
  string(LENGTH "${expected}" expected_length)
  string(LENGTH "${report}" report_length)
  math(EXPR expected_length "${expected_length} / 3")
  math(EXPR report_length "${report_length} / 3")
  fail("the report (${WORK}/report, ${report_length} bytes) is not ${EXPECTED} (${expected_length} bytes${note}), byte for byte")
endif()
