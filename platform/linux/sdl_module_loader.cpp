#include "platform/linux/sdl_module_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace j3 {

namespace {

constexpr const char* kModule = "j3-tense-sdl.so";
// display/sdl/sdl_module.cpp's entry, by its name and type.
constexpr const char* kEntry = "J3OpenSdlDisplay";
using Entry = Display* (*)(std::string* error, int scale, int biggestW, int biggestH);

// Where the program itself lies (never a path from the environment).
std::filesystem::path ProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

std::unique_ptr<Display> LoadSdlDisplay(std::string* error, int scale, WindowSize biggest) {
  const std::filesystem::path folder = ProgramFolder();
  std::filesystem::path module = folder / kModule;
  std::error_code missing;
  if (!std::filesystem::exists(module, missing)) module = folder / ".." / J3_MODULE_FOLDER / kModule;
  void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    *error = std::string("the sdl driver cannot be loaded (") + dlerror() + ")";
    return nullptr;
  }
  // Kept loaded: the display's code lives there for the rest of the program.
  const auto open = reinterpret_cast<Entry>(dlsym(library, kEntry));
  if (open == nullptr) {
    *error = std::string("the sdl driver at ") + module.string() + " has no entry " + kEntry;
    return nullptr;
  }
  return std::unique_ptr<Display>(open(error, scale, biggest.w, biggest.h));
}

}  // namespace j3
