#include "display/wayland/shm_buffer.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace j3 {

ShmBuffer::~ShmBuffer() {
  if (buffer != nullptr) wl_buffer_destroy(buffer);
  if (pixels != nullptr) munmap(pixels, bytes);
}

std::unique_ptr<ShmBuffer> CreateShmBuffer(wl_shm* shm, int width, int height, bool alpha) {
  if (shm == nullptr || width <= 0 || height <= 0) return nullptr;
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  const std::size_t bytes = stride * static_cast<std::size_t>(height);
  if (bytes > 0x7FFFFFFF) return nullptr;  // a pool's size is an int
  // Anonymous memory the compositor maps through the descriptor: no name in any folder.
  const int fd = memfd_create("j3-tense", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return nullptr;
  if (ftruncate(fd, static_cast<off_t>(bytes)) != 0) {
    close(fd);
    return nullptr;
  }
  // The compositor may not shrink it under us, and nothing else needs to grow it.
  fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_SEAL);
  void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (map == MAP_FAILED) {
    close(fd);
    return nullptr;
  }
  auto b = std::make_unique<ShmBuffer>();
  b->pixels = static_cast<std::uint32_t*>(map);
  b->bytes = bytes;
  b->width = width;
  b->height = height;
  wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(bytes));
  b->buffer = wl_shm_pool_create_buffer(pool, 0, width, height, static_cast<std::int32_t>(stride),
                                        alpha ? WL_SHM_FORMAT_ARGB8888 : WL_SHM_FORMAT_XRGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  if (b->buffer == nullptr) return nullptr;
  return b;
}

}  // namespace j3
