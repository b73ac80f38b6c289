// Loads the installed phone library the way a Java VM does and finds its entry point.
#include <dlfcn.h>

#include <cstdio>

int main() {
  void* library = dlopen(PHONE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "load_phone_library: %s\n", dlerror());
    return 1;
  }
  if (dlsym(library, "JNI_OnLoad") == nullptr) {
    std::fprintf(stderr, "load_phone_library: no JNI_OnLoad in %s\n", PHONE_LIBRARY);
    return 1;
  }
  std::printf("load_phone_library: %s loads and exports JNI_OnLoad\n", PHONE_LIBRARY);
  return 0;
}
