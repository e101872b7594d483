# Runs one libFuzzer target for SECONDS seconds: first over the committed
# corpus (every input must pass), then on new inputs it derives from it.
# cmake -P script, run by the fuzz_<name> tests.
file(MAKE_DIRECTORY ${WORK} ${ARTIFACTS})
set(options -max_total_time=${SECONDS} -timeout=20 -rss_limit_mb=2560 -max_len=65536
  -artifact_prefix=${ARTIFACTS}/ -print_final_stats=1)
if(DICT)
  list(APPEND options -dict=${DICT})
endif()
# New inputs go to WORK (the first folder); CORPUS is only read.
execute_process(COMMAND ${FUZZER} ${options} ${WORK} ${CORPUS} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); the input is in ${ARTIFACTS}")
endif()
