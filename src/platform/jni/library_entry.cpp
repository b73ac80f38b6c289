// The game library's own object: everything it holds comes from the layers linked whole into
// it (the bridge's exports in jni_exports.cpp, SDL_main in hosts/phone).
