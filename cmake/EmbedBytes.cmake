# cmake -DIN=file -DOUT=file.cpp -DSYMBOL=name -P EmbedBytes.cmake: writes the bytes of IN as
# a C++ std::string_view named SYMBOL.
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
file(WRITE ${OUT} "// Made from ${IN}; do not edit.\n#include <string_view>\nextern const std::string_view ${SYMBOL};\nconst std::string_view ${SYMBOL}(\"${escaped}\", ${size});\n")
