# Writes the definition of BuiltInCampaigns() from the campaign packs the data generator made, so the
# digests the catalogue checks are always those of the packs that ship.
#   cmake -DQT_BUILT_IN_FOLDER=<stage>/Campaigns -DQT_BUILT_IN_NAMES=<a.game;b.game> -DQT_BUILT_IN_SOURCE=<out>
#         -P BuiltInCampaignDigests.cmake
set(rows "")
foreach(name IN LISTS QT_BUILT_IN_NAMES)
  set(pack "${QT_BUILT_IN_FOLDER}/${name}")
  if(NOT EXISTS "${pack}")
    message(FATAL_ERROR "The built-in campaign ${pack} was not made")
  endif()
  file(SHA1 "${pack}" digest)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " bytes "${digest}")
  string(REGEX REPLACE ", $" "" bytes "${bytes}")
  string(APPEND rows "        {\"${name}\", {${bytes}}},\n")
endforeach()
# Each piece is one quoted argument, so the semicolons of the C++ text stay as they are.
set(text "// Written by the build from the packs in ${QT_BUILT_IN_FOLDER}.\n")
string(APPEND text "#include \"MapManager/BuiltInCampaigns.h\"\n\n")
string(APPEND text "std::vector<SBuiltInCampaign> BuiltInCampaigns()\n{\n    return {\n${rows}    };\n}\n")
set(written "")
if(EXISTS "${QT_BUILT_IN_SOURCE}")
  file(READ "${QT_BUILT_IN_SOURCE}" written)
endif()
if(NOT written STREQUAL text)
  file(WRITE "${QT_BUILT_IN_SOURCE}" "${text}")
endif()
