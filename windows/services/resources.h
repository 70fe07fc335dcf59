// Finding a module's resources: dialog templates by name, embedded files by id.
#pragma once

#include <span>

#include "windows/services/windowing.h"

struct DialogTemplate;

// By name, ignoring case; nullptr if the module has none of that name.
const DialogTemplate* FindDialogTemplate(HINSTANCE module, LPCSTR name);
// By MAKEINTRESOURCEA(id) or "#id"; nullptr if absent.
const EmbeddedFile* FindEmbeddedFile(std::span<const EmbeddedFile> files, LPCSTR name);
