# Checks that keno_bench honours the library's output flags: JSON on the standard output
# for --benchmark_format=json, nothing else on it; the table and the paints against the
# clear for the console, with --benchmark_out writing its own JSON file.
#   cmake -DBENCH=path/to/keno_bench -DWORK=scratch/folder -P bench-output-test.cmake
set(common --benchmark_filter=^BM_ImageClear$ --benchmark_min_time=0.01)

function(check_json json what)
    string(JSON count ERROR_VARIABLE error LENGTH "${json}" benchmarks)
    if(error)
        message(FATAL_ERROR "${what} is not the library's JSON (${error}):\n${json}")
    endif()
    if(NOT count EQUAL 1)
        message(FATAL_ERROR "${what} holds ${count} benchmarks, not the one filtered:\n${json}")
    endif()
    string(JSON name GET "${json}" benchmarks 0 name)
    string(JSON time GET "${json}" benchmarks 0 real_time)
    if(NOT name STREQUAL "BM_ImageClear" OR NOT time GREATER 0)
        message(FATAL_ERROR "${what} names ${name} in ${time}:\n${json}")
    endif()
endfunction()

execute_process(COMMAND "${BENCH}" --benchmark_format=json ${common}
                OUTPUT_VARIABLE json RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "keno_bench --benchmark_format=json failed: ${result}")
endif()
check_json("${json}" "The standard output of --benchmark_format=json")

file(MAKE_DIRECTORY "${WORK}")
set(out "${WORK}/bench-output.json")
file(REMOVE "${out}")
execute_process(COMMAND "${BENCH}" ${common} "--benchmark_out=${out}" --benchmark_out_format=json
                OUTPUT_VARIABLE table RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "keno_bench --benchmark_out failed: ${result}")
endif()
if(NOT table MATCHES "\nBM_ImageClear +[0-9.]+ us" OR
   NOT table MATCHES "against one clear of the image \\([0-9.]+ us\\)")
    message(FATAL_ERROR "The console output lacks the table or the paints against the clear:\n"
                        "${table}")
endif()
file(READ "${out}" written)
check_json("${written}" "The file of --benchmark_out")
