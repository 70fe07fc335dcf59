/*
 * Works out window sizes and control centres in pixels from the program's dialog templates, with
 * no window created. Both functions return false for an unknown template and then leave the
 * outputs unwritten.
 */
#include "bench/tutor_layout.h"

#include "resources/program_module.h"
#include "win32/dialog_units.h"
#include "win32/dialog_template.h"
#include "win32/resources.h"
#include "win32/window.h"

using namespace j3;

bool TutorWindowSize(const char* templateName, int* w, int* h) {
  const DialogTemplate* t = FindDialogTemplate(ProgramInstance(), templateName);
  if (t == nullptr) return false;
  *w = DialogUnitsToPixelsX(t->cx) + 2 * kFrameWidth;
  *h = DialogUnitsToPixelsY(t->cy) + 2 * kFrameWidth;
  return true;
}

bool TutorControlCentre(const char* templateName, int id, int* x, int* y) {
  const DialogTemplate* t = FindDialogTemplate(ProgramInstance(), templateName);
  if (t == nullptr) return false;
  // The first item with this id wins; an odd pixel size rounds the centre down.
  for (const DialogItemTemplate& item : t->items) {
    if (item.id != id) continue;
    *x = kFrameWidth + DialogUnitsToPixelsX(item.x) + DialogUnitsToPixelsX(item.cx) / 2;
    *y = kFrameWidth + DialogUnitsToPixelsY(item.y) + DialogUnitsToPixelsY(item.cy) / 2;
    return true;
  }
  return false;
}
