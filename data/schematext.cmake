# Writes the text of data/schema.sql as a C++ raw string literal, so the
# program knows what a new book holds from the one file that says it.
# cmake -DSCHEMA=<schema.sql> -DOUTPUT=<file> -P schematext.cmake
file(READ ${SCHEMA} text ENCODING UTF-8)
string(FIND "${text}" ")schema\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${SCHEMA} holds the literal's end marker")
endif()
file(WRITE ${OUTPUT}.new "R\"schema(${text})schema\"\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
