# Runs at install time: writes the menu entry with the installed program's full path (the prefix is only
# known now, and a menu's PATH may lack PREFIX/bin) and the game's name in each language of its table.
# In: BB_DESKTOP_TEMPLATE, BB_LANGUAGE_CSV, BB_DESKTOP_OUT, CMAKE_INSTALL_PREFIX, BB_BINDIR.

# Exec quoting of the desktop entry format: a path with any other character is quoted, and inside the
# quotes `"`, `` ` ``, `$` and `\` are escaped once for the quoting and once more for the file's strings.
set(exe "${CMAKE_INSTALL_PREFIX}/${BB_BINDIR}/block-bastion")
if(NOT exe MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REPLACE "\\" "\\\\\\\\" exe "${exe}")
  string(REPLACE "\"" "\\\\\"" exe "${exe}")
  string(REPLACE "`" "\\\\`" exe "${exe}")
  string(REPLACE "$" "\\\\$" exe "${exe}")
  set(exe "\"${exe}\"")
endif()
string(REPLACE "%" "%%" BB_DESKTOP_EXEC "${exe}")

# The table's language columns and the locales a desktop uses for them; the US column is the plain Name,
# and a name the same as it needs no line of its own.
set(locales CN=zh_CN GB=en_GB DE=de PT=pt RU=ru ES=es UA=uk FR=fr RO=ro RS=sr TR=tr IT=it PL=pl)
file(STRINGS "${BB_LANGUAGE_CSV}" header LIMIT_COUNT 1 ENCODING UTF-8)
file(STRINGS "${BB_LANGUAGE_CSV}" row REGEX "^string_game_name," ENCODING UTF-8)
if(NOT row)
  message(FATAL_ERROR "${BB_LANGUAGE_CSV} has no string_game_name row")
endif()
string(REPLACE "," ";" columns "${header}")
string(REGEX MATCHALL "\"[^\"]*\"" names "${row}")
list(TRANSFORM names REPLACE "^\"(.*)\"$" "\\1")
list(REMOVE_AT columns 0)
list(FIND columns US us)
list(GET names ${us} english)
set(BB_DESKTOP_NAMES "")
foreach(pair IN LISTS locales)
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 column)
  list(GET pair 1 locale)
  list(FIND columns ${column} i)
  if(i LESS 0)
    continue()
  endif()
  list(GET names ${i} name)
  if(NOT name STREQUAL english)
    string(APPEND BB_DESKTOP_NAMES "Name[${locale}]=${name}\n")
  endif()
endforeach()
configure_file("${BB_DESKTOP_TEMPLATE}" "${BB_DESKTOP_OUT}" @ONLY)
