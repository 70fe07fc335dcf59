// The browser's entry: the tutor on the web display driver with the browser's voices.
// When the main window ends, the page says so and offers to start again.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "display/display.h"
#include "display/web/web_display.h"
#include "platform/web/accessible_names.h"
#include "resources/program_module.h"
#include "speech/web/web_speech.h"
#include "tutor/main_window.h"
#include "win32/program_icon.h"
#include "win32/resources.h"
#include "win32/window.h"

using namespace j3;

namespace {

EM_JS(void, j3web_ended, (), { J3Web.ended(); });
EM_JS(void, j3web_failed, (const char* message), { J3Web.failed(UTF8ToString(message)); });
EM_JS(int, j3web_wanted_set, (int w, int h), { return J3Web.wantedSet(w, h); });
// The set's file: packed inside the page (the single file), else beside it; its size,
// kept until copied; 0 where it cannot be had.
EM_ASYNC_JS(int, j3web_fetch_set, (int set), {
  const name = 'art-' + set + 'x';
  try {
    if (window.J3Packed && J3Packed.has('j3-packed-' + name)) {
      J3Web.fetchedSet = await J3Packed.inflate('j3-packed-' + name);
    } else {
      const response = await fetch(name + '.bin');
      if (!response.ok) return 0;
      J3Web.fetchedSet = new Uint8Array(await response.arrayBuffer());
    }
    return J3Web.fetchedSet.length;
  } catch (err) {
    console.warn('J3-Tense: drawing at 1x, ' + name + '.bin: ' + err);
    return 0;
  }
});
EM_JS(void, j3web_copy_set, (unsigned char* out), {
  HEAPU8.set(J3Web.fetchedSet, out);
  J3Web.fetchedSet = null;
});

constexpr const char* kTemplates[] = {"MAINDLG", "MENSDLG", "PASSDLG", "ABTDLG"};

// Win32 tells a resource number from a resource name by the pointer: below 64 KiB it
// is a number. Wasm's static data starts low unless the link moves it (GLOBAL_BASE), and
// then every template name would be taken for a number.
bool NamesAboveResourceNumbers() {
  return std::all_of(std::begin(kTemplates), std::end(kTemplates),
                     [](const char* name) { return !IS_INTRESOURCE(name); });
}

// The page fetches the one set its screen draws from, before the first window; where
// that fails it draws at 1x.
void FetchArtSet(int w, int h) {
  const int set = j3web_wanted_set(w, h);
  if (set < 2) return;
  const int size = j3web_fetch_set(set);
  if (size <= 0) return;
  std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
  j3web_copy_set(bytes.data());
  if (!AdoptProgramArtSet(set, std::move(bytes)))
    std::fprintf(stderr, "j3-tense: art-%dx.bin is not an art set; drawing at 1x\n", set);
}

// The largest of the art sets the program has (the one fetched): 1 with none. A scale
// below it draws from it, filtered down.
int LargestArtSet() {
  int set = 1;
  const auto& sets = ProgramInstance()->largerBitmaps;
  for (std::size_t k = 0; k < sets.size(); ++k)
    if (!sets[k].empty()) set = static_cast<int>(k) + 2;
  return set;
}

}  // namespace

int main() {
  if (!NamesAboveResourceNumbers()) {
    const char* message = "this build puts its data below 64 KiB (link it with -sGLOBAL_BASE=65536)";
    std::fprintf(stderr, "j3-tense: %s\n", message);
    j3web_failed(message);
    return 1;
  }
  int w = 0, h = 0;
  BiggestProgramWindow(&w, &h);
  FetchArtSet(w, h);
  // The windows are drawn at the screen's density up to the set fetched, so that
  // nothing is drawn from a smaller set blown up; at 1x without one, which the page
  // enlarges.
  const std::unique_ptr<Display> display = OpenWebDisplay(w, h, DescribeForScreenReaders, LargestArtSet());
  SetDisplay(display.get());
  const std::unique_ptr<Speech> speech = CreateWebSpeech();
  SetSpeech(speech.get());
  SetProgramIcon(LoadIconA(ProgramInstance(), MAKEINTRESOURCEA(kProgramIcon)));
  const int code = WinMain(ProgramInstance(), nullptr, nullptr, 0);
  SetSpeech(nullptr);
  j3web_ended();
  return code;
}
