// The clipboard, its global memory and UTF-8 to UTF-16: text put on the clipboard the
// Win32 way reaches the display as UTF-8 with lines ending in LF, as X and Wayland
// programs expect it.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/display.h"

namespace {

struct GlobalMemory {
  std::vector<unsigned char> bytes;
};

struct ClipboardState {
  bool open = false;
  GlobalMemory* data = nullptr;  // what the clipboard holds, until it is emptied
};
ClipboardState gClipboard;

// A code point from UTF-8 at text[i], advancing i; -1 if malformed.
long DecodeUtf8(const unsigned char* text, std::size_t length, std::size_t& i) {
  const unsigned char lead = text[i];
  int extra = 0;
  long code = 0;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    code = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    code = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    code = lead & 0x07;
  } else
    return -1;
  if (i + static_cast<std::size_t>(extra) >= length) return -1;
  for (int k = 1; k <= extra; ++k) {
    const unsigned char next = text[i + static_cast<std::size_t>(k)];
    if ((next & 0xC0) != 0x80) return -1;
    code = (code << 6) | (next & 0x3F);
  }
  static constexpr long kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return -1;
  i += static_cast<std::size_t>(extra) + 1;
  return code;
}

void AppendUtf8(std::string& out, unsigned long code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// UTF-16 up to its 0 (or the end of the block) as UTF-8, CR LF as LF.
std::string DisplayText(const GlobalMemory& memory) {
  const std::size_t units = memory.bytes.size() / sizeof(WCHAR);
  std::vector<WCHAR> wide(units);
  std::memcpy(wide.data(), memory.bytes.data(), units * sizeof(WCHAR));
  std::string out;
  for (std::size_t i = 0; i < units && wide[i] != 0; ++i) {
    unsigned long code = wide[i];
    if (code == u'\r' && i + 1 < units && wide[i + 1] == u'\n') continue;
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
      code = 0x10000 + ((code - 0xD800) << 10) + (static_cast<unsigned long>(wide[i + 1]) - 0xDC00);
      ++i;
    } else if (code >= 0xD800 && code <= 0xDFFF) {
      code = 0xFFFD;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes) {
  auto* memory = new GlobalMemory;
  memory->bytes.assign(bytes, 0);
  return memory;
}

void* GlobalLock(HGLOBAL memory) {
  if (memory == nullptr) return nullptr;
  auto* block = static_cast<GlobalMemory*>(memory);
  return block->bytes.empty() ? nullptr : block->bytes.data();
}

// No lock count is kept: FALSE says the block is unlocked.
BOOL GlobalUnlock(HGLOBAL) { return FALSE; }

HGLOBAL GlobalFree(HGLOBAL memory) {
  delete static_cast<GlobalMemory*>(memory);
  return nullptr;
}

BOOL OpenClipboard(HWND) {
  if (gClipboard.open) return FALSE;
  gClipboard.open = true;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!gClipboard.open) return FALSE;
  GlobalFree(gClipboard.data);
  gClipboard.data = nullptr;
  return TRUE;
}

// The text goes to the display at once; the memory belongs to the clipboard from here.
HANDLE SetClipboardData(UINT format, HANDLE data) {
  if (!gClipboard.open || format != CF_UNICODETEXT || data == nullptr) return nullptr;
  if (gClipboard.data != data) GlobalFree(gClipboard.data);
  gClipboard.data = static_cast<GlobalMemory*>(data);
  if (j3::Display* display = j3::GetDisplay()) display->setClipboardText(DisplayText(*gClipboard.data).c_str());
  return data;
}

BOOL CloseClipboard() {
  if (!gClipboard.open) return FALSE;
  gClipboard.open = false;
  return TRUE;
}

int MultiByteToWideChar(UINT codePage, DWORD, LPCSTR text, int length, LPWSTR wide, int size) {
  if (codePage != CP_UTF8 || text == nullptr || size < 0) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  const std::size_t count = length < 0 ? std::strlen(text) + 1 : static_cast<std::size_t>(length);
  int written = 0;
  for (std::size_t i = 0; i < count;) {
    const long code = DecodeUtf8(bytes, count, i);
    if (code < 0) return 0;
    const int units = code >= 0x10000 ? 2 : 1;
    if (size > 0) {
      if (written + units > size) return 0;
      if (units == 1) {
        wide[written] = static_cast<WCHAR>(code);
      } else {
        wide[written] = static_cast<WCHAR>(0xD800 + ((code - 0x10000) >> 10));
        wide[written + 1] = static_cast<WCHAR>(0xDC00 + ((code - 0x10000) & 0x3FF));
      }
    }
    written += units;
  }
  return written;
}
