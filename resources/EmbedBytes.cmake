# Turns a binary file into a C++ source that defines its bytes as an array.
# Run as: cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DSYMBOL=<name> -P EmbedBytes.cmake
# The source defines keno::<SYMBOL>Data (the bytes) and keno::<SYMBOL>Size.
if(NOT DEFINED INPUT OR NOT DEFINED OUTPUT OR NOT DEFINED SYMBOL)
    message(FATAL_ERROR "EmbedBytes.cmake needs INPUT, OUTPUT and SYMBOL")
endif()

file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hexLength)
math(EXPR size "${hexLength} / 2")
if(size EQUAL 0)
    message(FATAL_ERROR "EmbedBytes.cmake: ${INPUT} is empty")
endif()

# Sixteen bytes a line.
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x[0-9a-f][0-9a-f],){16})" "\\1\n    " bytes "${bytes}")

get_filename_component(inputName "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp"
    "// Generated from ${inputName} by EmbedBytes.cmake. Do not edit.\n"
    "#include <cstddef>\n"
    "#include <cstdint>\n\n"
    "namespace keno {\n\n"
    "extern const std::uint8_t ${SYMBOL}Data[];\n"
    "extern const std::size_t ${SYMBOL}Size;\n\n"
    "const std::uint8_t ${SYMBOL}Data[] = {\n    ${bytes}\n};\n"
    "const std::size_t ${SYMBOL}Size = ${size};\n\n"
    "}  // namespace keno\n")
# Only touch the output when it changed, so an unchanged file does not rebuild.
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
