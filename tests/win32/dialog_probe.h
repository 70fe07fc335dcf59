// A dialog procedure for the test templates that records what it is sent, draws
// each owner-drawn button with a picture of a test strip, and lets a test hook
// its initialisation and commands; and a logging replacement procedure.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ui_session.h"
#include "tests/win32/test_files.h"

struct Probe {
  std::vector<std::string> log;
  HIMAGELIST strip = nullptr;  // 20 x 10: picture 0 red, picture 1 green left half
  std::map<int, int> face;     // picture drawn per control id (0 by default)
  bool colourLabels = false;   // answer WM_CTLCOLORSTATIC: dark red on yellow, hollow brush
  INT_PTR initResult = 0;
  bool keepsFocus = true;        // answer the dialog's own WM_SETFOCUS, as the program's windows do
  HCURSOR hand = nullptr;        // shown by logged buttons on a pointer move, if set
  std::map<int, WNDPROC> saved;  // procedures replaced by LoggingProc, per id
  std::function<void(HWND)> onInit;
  std::function<void(HWND, int id)> onCommand;
};

// Reset by every ProbeSession.
extern Probe probe;

INT_PTR CALLBACK ProbeDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Logs focus, pointer and destroy messages, takes the focus on a pointer move, then
// hands every message to the saved procedure.
LRESULT CALLBACK LoggingProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam);
void InstallLogging(HWND dialog, int id);

// The strip of the test bitmap 301, made once.
HIMAGELIST TestStrip();

// The entries of the log that begin with prefix, or all of them.
std::vector<std::string> Entries(const std::string& prefix = "");
std::string Joined(const std::vector<std::string>& entries);

// Runs DialogBoxParamA(test module, name, no owner, ProbeDialogProc) on a memory display.
std::unique_ptr<UiSession> ProbeSession(const char* templateName, const std::function<void(Probe&)>& setUp = {});
