// A wl_shm buffer of 0x00RRGGBB pixels in anonymous memory (memfd): nothing of it
// is ever a file in the runtime folder or anywhere else.
#pragma once

#include <wayland-client.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "display/display.h"

namespace j3 {

struct ShmBuffer {
  ShmBuffer() = default;
  ShmBuffer(const ShmBuffer&) = delete;
  ShmBuffer& operator=(const ShmBuffer&) = delete;
  ~ShmBuffer();

  wl_buffer* buffer = nullptr;
  std::uint32_t* pixels = nullptr;
  std::size_t bytes = 0;
  int width = 0;
  int height = 0;
  bool busy = false;               // attached and not yet released by the compositor
  std::vector<DisplayRect> stale;  // in framebuffer pixels: drawn since into another buffer
  void* owner = nullptr;           // what the release listener tells
};

// A width x height buffer, format XRGB8888 (or ARGB8888 with alpha, for cursors);
// nullptr where the memory cannot be had. The release listener is the caller's.
std::unique_ptr<ShmBuffer> CreateShmBuffer(wl_shm* shm, int width, int height, bool alpha);

inline Framebuffer FramebufferOf(const ShmBuffer& b) { return {b.pixels, b.width, b.height, b.width}; }

}  // namespace j3
