# cmake -DSCRIPT=skin.rc -DOUTPUT=embedded.cpp -P embed_bitmaps.cmake
# Writes the table behind findEmbeddedBitmap: every "ID BITMAP "file.bmp""
# line of the resource script, the file read from beside the script.
file(STRINGS "${SCRIPT}" lines REGEX "^[0-9]+ +BITMAP +\"[^\"]+\"")
get_filename_component(folder "${SCRIPT}" DIRECTORY)
set(arrays "")
set(entries "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^([0-9]+) +BITMAP +\"([^\"]+)\".*" "\\1" id "${line}")
  string(REGEX REPLACE "^([0-9]+) +BITMAP +\"([^\"]+)\".*" "\\2" name "${line}")
  file(READ "${folder}/${name}" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char bitmap${id}[${size}] = {${bytes}};\n")
  string(APPEND entries "    {${id}, bitmap${id}, ${size}},\n")
endforeach()
file(WRITE "${OUTPUT}.tmp"
  "// Written by cmake/embed_bitmaps.cmake from ${SCRIPT}; do not edit.\n"
  "#include \"framework/embedded_bitmaps.h\"\n\nnamespace {\n\n${arrays}\n"
  "const EmbeddedBitmap table[] = {\n${entries}};\n\n} // namespace\n\n"
  "const EmbeddedBitmap* findEmbeddedBitmap(std::int32_t id)\n{\n"
  "    for (const EmbeddedBitmap& bitmap : table)\n        if (bitmap.id == id)\n            return &bitmap;\n"
  "    return nullptr;\n}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
