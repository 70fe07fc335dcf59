// Runs a program of ours (WinMain, or DialogBoxParamA on a test template) on the
// memory display and lets a test drive it like a person: pointer, keys, window
// system, then look at its state and pixels while it waits for the next input.
//
// The program runs on a thread of its own, but never at the same time as the test:
// every input call hands control to the program and returns once the program is
// waiting for input again (its queue empty, everything painted and presented).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "display/display.h"

namespace j3 {
class MemoryDisplay;
}

class UiSession {
 public:
  // Installs a fresh memory display (j3::SetDisplay) at scale (device pixels per layout
  // pixel, as a screen of that density) and runs program until it waits.
  explicit UiSession(std::function<int()> program, double scale = 1);
  // Ends a program still running with a Shutdown event and waits for it.
  ~UiSession();
  UiSession(const UiSession&) = delete;
  UiSession& operator=(const UiSession&) = delete;

  // ---- pointer: positions are client pixels of window (a dialog or a control), in its
  // layout; at a scale the pointer goes to the first device pixel of that pixel ----
  void moveTo(HWND window, int x, int y);
  void moveToControl(HWND dialog, int id);  // to the control's centre
  void moveBy(int dx, int dy);              // from where the pointer is, in screen pixels
  void press();                             // left button, where the pointer is
  void release();
  void click(HWND window, int x, int y);         // move, press, release
  void clickControl(HWND dialog, int id);        // at the control's centre
  void doubleClickControl(HWND dialog, int id);  // press, release, press (2 clicks), release

  // ---- keys: to the active window ----
  void key(j3::DisplayKey key, bool shift = false, bool ctrl = false);  // down and up
  void holdKey(j3::DisplayKey key, int repeats);                        // down, then the auto-repeats of a held key
  void letGoKey(j3::DisplayKey key);

  // ---- window system: top-level windows ----
  void closeRequest(HWND topLevel);
  void destroyFromOutside(HWND topLevel);  // as another program closing it
  void deactivate(HWND topLevel);
  void activate(HWND topLevel);
  void expose(HWND topLevel);              // as after a restore from minimised
  void minimize(HWND topLevel);            // as the window manager's minimise
  void restore(HWND topLevel);             // as a click on its task-bar entry
  void turn(j3::Arrangement arrangement);  // the screen turned, as a phone's (MemoryDisplay::turn)
  void rescale(double scale);              // the screen's density changed (MemoryDisplay::rescale)

  // ---- state, read while the program waits ----
  bool running() const;
  int exitCode() const;       // program's result once it has ended
  HWND activeWindow() const;  // the active top-level window, or nullptr
  // Presented pixel at client (x, y) of window (dialog or control), in its layout: at a
  // scale, the first device pixel of it; 0x00RRGGBB.
  std::uint32_t pixel(HWND window, int x, int y) const;
  // Presented device pixel (dx, dy) from the top-left device pixel of window's client
  // area: what a screen at the scale shows there.
  std::uint32_t devicePixel(HWND window, int dx, int dy) const;
  double scale() const;
  // Writes the top-level window as last presented, frame included, to a PNG file.
  bool savePng(HWND topLevel, const std::string& path) const;
  j3::MemoryDisplay& display();
  // The display's window that shows a top-level window, or nullptr.
  j3::DisplayWindow* displayWindow(HWND topLevel) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};
