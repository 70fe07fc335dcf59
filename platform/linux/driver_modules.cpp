#include "platform/linux/driver_modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

namespace j3 {

namespace {

// Each module's file and entry, by name and type: display/sdl/sdl_module.cpp's and
// platform/linux/wayland_module.cpp's.
struct Module {
  const char* file;
  const char* entry;
  const char* name;
};
constexpr Module kWayland{"j3-tense-wayland.so", "J3OpenWaylandDisplay", "wayland"};
constexpr Module kSdl{"j3-tense-sdl.so", "J3OpenSdlDisplay", "sdl"};
using Entry = Display* (*)(std::string* error, double scale, int biggestW, int biggestH);

// Where the program itself lies (never a path from the environment).
std::filesystem::path ProgramFolder() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
}

}  // namespace

std::unique_ptr<Display> LoadDisplayModule(DriverModule driver, std::string* error, double scale, WindowSize biggest) {
  const Module& wanted = driver == DriverModule::Wayland ? kWayland : kSdl;
  const std::filesystem::path folder = ProgramFolder();
  std::filesystem::path module = folder / wanted.file;
  std::error_code missing;
  if (!std::filesystem::exists(module, missing)) module = folder / ".." / J3_MODULE_FOLDER / wanted.file;
  void* library = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    *error = std::string("the ") + wanted.name + " driver cannot be loaded (" + dlerror() + ")";
    return nullptr;
  }
  // Kept loaded: the display's code lives there for the rest of the program.
  const auto open = reinterpret_cast<Entry>(dlsym(library, wanted.entry));
  if (open == nullptr) {
    *error = std::string("the ") + wanted.name + " driver at " + module.string() + " has no entry " + wanted.entry;
    return nullptr;
  }
  return std::unique_ptr<Display>(open(error, scale, biggest.w, biggest.h));
}

}  // namespace j3
