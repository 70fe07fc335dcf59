// One entry per decoder of embedded data and of what comes from outside (the one
// property read from the X server, the desktop's XSETTINGS; the art set a page
// fetches): decode arbitrary bytes and check that what comes back, if anything, is
// consistent. A broken promise aborts, which both libFuzzer and the corpus replay report.
#pragma once

#include <cstddef>
#include <cstdint>

void FuzzBmp(const std::uint8_t* data, std::size_t size);
void FuzzCursor(const std::uint8_t* data, std::size_t size);
void FuzzIcon(const std::uint8_t* data, std::size_t size);
void FuzzDialogFont(const std::uint8_t* data, std::size_t size);
void FuzzXSettings(const std::uint8_t* data, std::size_t size);
void FuzzArtSet(const std::uint8_t* data, std::size_t size);

// Whether the decoder gave a picture, for the replay's checks on the real files.
bool DecodesBmp(const std::uint8_t* data, std::size_t size);
bool DecodesCursor(const std::uint8_t* data, std::size_t size);
bool DecodesIcon(const std::uint8_t* data, std::size_t size);
bool DecodesDialogFont(const std::uint8_t* data, std::size_t size);
// The desktop's XSETTINGS bytes: whether they give Gdk/WindowScalingFactor.
bool DecodesXSettings(const std::uint8_t* data, std::size_t size);
// The file of an art set a page fetches: whether it reads as one (each file in it decoded too).
bool DecodesArtSet(const std::uint8_t* data, std::size_t size);
