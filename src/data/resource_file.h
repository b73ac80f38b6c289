#pragma once
// Reading files that ship with the app (layouts, language files).

#include <string>

class ZVMutableData;

// Replaces `out` with the content of the file at `path`; false when it cannot be read.
bool readFileBytes(const std::string& path, ZVMutableData& out);

// Where relative resource names are looked up; "assets/" until a host sets its own.
void setResourceDirectory(const std::string& directory);
const std::string& resourceDirectory();

// Replaces `out` with the content of `name`: an absolute or "./"-relative path is read as
// given, any other name from the resource directory. Returns false when it cannot be read.
bool readResourceFile(const std::string& name, ZVMutableData& out);
