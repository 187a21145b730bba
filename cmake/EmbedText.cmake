# cmake -DIN=file -DOUT=file.cpp -DSYMBOL=name -P EmbedText.cmake: writes the text of IN as a
# C++ character array named SYMBOL.
file(READ ${IN} text)
string(FIND "${text}" ")zkdesign\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${IN} holds the delimiter of the raw string it is embedded in")
endif()
file(WRITE ${OUT} "// Made from ${IN}; do not edit.\nextern const char ${SYMBOL}[];\nconst char ${SYMBOL}[] = R\"zkdesign(${text})zkdesign\";\n")
