// Finding a module's resources: dialog templates by name, embedded files by id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>

#include "win32/handles.h"
#include "win32/module.h"

namespace j3 {

struct DialogTemplate;

// By name, ignoring case; nullptr if the module has none of that name.
const DialogTemplate* FindDialogTemplate(HINSTANCE module, LPCSTR name);
// By MAKEINTRESOURCEA(id) or "#id"; nullptr if absent.
const EmbeddedFile* FindEmbeddedFile(std::span<const EmbeddedFile> files, LPCSTR name);

// An embedded file of the list, decoded the first time it is asked for and kept for the
// whole run (nothing changes a decoded resource, so every caller shares it); nullptr if
// the file is absent or does not decode.
template <typename T>
T* DecodedResource(std::span<const EmbeddedFile> files, LPCSTR name,
                   std::unique_ptr<T> (*decode)(const std::uint8_t*, std::size_t)) {
  const EmbeddedFile* file = FindEmbeddedFile(files, name);
  if (file == nullptr) return nullptr;
  static std::map<const unsigned char*, std::unique_ptr<T>> decoded;
  auto found = decoded.find(file->data);
  if (found == decoded.end()) found = decoded.emplace(file->data, decode(file->data, file->size)).first;
  return found->second.get();
}

}  // namespace j3
