// The program folder and the data folder.
//
// The program folder is the executable's folder; the environment variable
// MIZUNARA_HOME overrides it. Both folder texts end with "/". Like every
// path inside the program they are Shift-JIS text (app/file_system.h).
#pragma once

#include <string>

// The program folder, ending with "/".
std::string ProgramFolder();

// Empty when the program folder can be named in Shift-JIS; otherwise the
// message that refuses it (the front ends show it and end).
std::string ProgramFolderProblem();

// The settings file: "Umayado.ini" in the program folder.
std::string SettingsFilePath();

// The folder of the derived-data files (base times, level tables, their
// dumps and backups): the program folder followed by "DATA/", whatever data
// folder the record files are in.
std::string DerivedFolder();

// "JVLINK"/"DATA_PATH" when it is not empty, used exactly as stored (it
// should end with "/"); otherwise the program folder followed by "DATA/".
std::string DataFolder();
