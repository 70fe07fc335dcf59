// What the window tests share: starting the real program on the memory display,
// and the pixels a control should show, computed from the embedded bitmap files
// independently of the image lists that the program draws with.
#pragma once

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "content/content_types.h"
#include "tests/support/picture.h"
#include "tests/support/ui_session.h"
#include "win32/dialog_template.h"

inline constexpr std::uint32_t kFace = 0xF0F0F0;  // the face colour, 0x00RRGGBB
inline constexpr std::uint32_t kDarkRed = 0x800000;

// The program, as the entry point runs it; after it, its picture strips are freed
// as the end of its process would, so that a test may run it again.
int RunProgram();

// Clicks a menu button (101 active, 102 passive, 104 About) and returns the window it
// opened, failing the test if none opened.
HWND OpenFromMenu(UiSession& session, int menuButton);

// The centre of control id of a template, in its window's pixels, frame included, as
// the end-to-end tests point at it on the screen; fails the test if there is none.
POINT ControlCentre(const j3::DialogTemplate& layout, int id);

// Decodes an embedded bitmap of the program's module, from the art set of scale n.
Picture EmbeddedPicture(int bitmapId, int n = 1);

inline constexpr std::uint32_t kTitleGreen = 0x008000;  // the title strip under the frame faces

// A control of w x h showing the placements of pictures firstBitmapId + index on its
// ground, pixels of the strip's mask colour left transparent (white, but black for the
// frame faces, which have none and so are drawn whole). At art set n the control is
// n times w x h, each placement n times as far, and each picture the set's.
Picture ExpectedControl(int width, int height, int firstBitmapId, std::span<const PicturePlacement> placements,
                        std::uint32_t mask = 0xFFFFFF, std::uint32_t ground = kFace, int n = 1);

// The presented pixels of a control: at the session's scale, its device pixels.
Picture PresentedControl(const UiSession& session, HWND control);

// For a person to look at, not a check: writes the top-level window as last presented
// to $J3_TEST_PNG_DIR/name when that variable names a folder, and nothing otherwise.
void SavePngIfAsked(const UiSession& session, HWND topLevel, const std::string& name);

// Text of a window (label or dialog).
std::string WindowText(HWND window);

// Client-area size of a window.
SIZE ClientSize(HWND window);
