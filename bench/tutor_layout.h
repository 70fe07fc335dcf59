// Where the tutor's windows and controls are, from its own dialog templates, for a
// driver that sees the program only from outside (and so cannot share its headers).
#pragma once

// Outer size of the window built from the template, frame included.
bool TutorWindowSize(const char* templateName, int* w, int* h);
// Centre of a control, in the window's pixels, frame included.
bool TutorControlCentre(const char* templateName, int id, int* x, int* y);
