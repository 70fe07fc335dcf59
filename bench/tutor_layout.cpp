#include "bench/tutor_layout.h"

#include "resources/program_module.h"
#include "windows/services/dialog_manager.h"
#include "windows/services/dialog_template.h"
#include "windows/services/resources.h"
#include "windows/services/window.h"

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
  for (const DialogItemTemplate& item : t->items) {
    if (item.id != id) continue;
    *x = kFrameWidth + DialogUnitsToPixelsX(item.x) + DialogUnitsToPixelsX(item.cx) / 2;
    *y = kFrameWidth + DialogUnitsToPixelsY(item.y) + DialogUnitsToPixelsY(item.cy) / 2;
    return true;
  }
  return false;
}
